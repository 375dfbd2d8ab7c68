// The independent sky the phenomena are checked against: ERFA's reduction
// chain (reference/erfa_reference_chain.hpp: light time, deflection,
// aberration, eraPmat76, eraNut80, eraObl80) on the Swiss Ephemeris
// positions the stored series were fitted to, and the rule of each kind of
// phenomenon written out again on it. Apparent ecliptic longitudes come
// from the chain's apparent right ascension and declination with the true
// obliquity eraObl80 + deps of eraNut80.
#pragma once

#include <erfa.h>

#include <cmath>

#include "almanac/phenomena.hpp"
#include "astro/vocabulary.hpp"
#include "catalog/builtin_stars.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx::phenomena_reference {

using reference::Direction;
using reference::SwissSource;

// The reference sky at one instant (TDT).
struct RefPlace {
  double ra_hours, dec_degrees, distance_au, longitude_degrees;
};

class ReferenceSky {
 public:
  // The light time converged to 1e-12 day, so that the places are smooth
  // to far below the rates the extrema are found from.
  RefPlace body(double jd_tt, int body) {
    return with_longitude(reference::apparent_body(swiss_, jd_tt, body, reference::LightTimeRule::kConverged),
                          jd_tt);
  }
  RefPlace star(double jd_tt, EclipticStar s) {
    const BuiltinStar& b = kBuiltinStars[static_cast<std::size_t>(ecliptic_star_slot(s) - 1)];
    const reference::Star star{b.ra_hours,
                               b.dec_degrees,
                               b.pm_ra_s_per_century,
                               b.pm_dec_arcsec_per_century,
                               static_cast<double>(b.parallax_arcsec),
                               static_cast<double>(b.radial_velocity_km_s)};
    return with_longitude(reference::apparent_star(swiss_, jd_tt, star), jd_tt);
  }
  RefPlace object(double jd_tt, const Phenomenon& p) {
    return p.body >= 0 ? body(jd_tt, p.body) : star(jd_tt, p.star);
  }

 private:
  static RefPlace with_longitude(const Direction& d, double jd_tt) {
    double dpsi = 0, deps = 0, r[3], e[3], rot[3][3];
    eraNut80(jd_tt, 0.0, &dpsi, &deps);
    eraS2c(d.ra_rad, d.dec_rad, r);
    eraIr(rot);
    eraRx(eraObl80(jd_tt, 0.0) + deps, rot);
    eraRxp(rot, r, e);
    double lon = 0, lat = 0;
    eraC2s(e, &lon, &lat);
    return {d.ra_rad * kHoursPerRadian, d.dec_rad * kDegreesPerRadian, d.distance_au,
            eraAnp(lon) * kDegreesPerRadian};
  }
  SwissSource swiss_;
};

inline double separation_degrees(const RefPlace& a, const RefPlace& b) {
  return eraSeps(a.ra_hours * kRadiansPerHour, a.dec_degrees * kRadiansPerDegree, b.ra_hours * kRadiansPerHour,
                 b.dec_degrees * kRadiansPerDegree) *
         kDegreesPerRadian;
}

// The rule of each kind, written out again for the reference sky: a
// crossing function (zero at the event) or an extremum function (its rate
// changes sign at the event), and which sign change.
enum class Rule { kCrossing, kMinimum, kMaximum };

struct KindRule {
  Rule rule;
  double target;  // degrees (crossings of longitudes)
};

inline KindRule rule_of(PhenomenonKind k) {
  switch (k) {
    case PhenomenonKind::kNewMoon: return {Rule::kCrossing, 0.0};
    case PhenomenonKind::kFirstQuarter: return {Rule::kCrossing, 90.0};
    case PhenomenonKind::kFullMoon: return {Rule::kCrossing, 180.0};
    case PhenomenonKind::kLastQuarter: return {Rule::kCrossing, 270.0};
    case PhenomenonKind::kMarchEquinox: return {Rule::kCrossing, 0.0};
    case PhenomenonKind::kJuneSolstice: return {Rule::kCrossing, 90.0};
    case PhenomenonKind::kSeptemberEquinox: return {Rule::kCrossing, 180.0};
    case PhenomenonKind::kDecemberSolstice: return {Rule::kCrossing, 270.0};
    case PhenomenonKind::kPerihelion:
    case PhenomenonKind::kPerigee: return {Rule::kMinimum, 0.0};
    case PhenomenonKind::kAphelion:
    case PhenomenonKind::kApogee: return {Rule::kMaximum, 0.0};
    case PhenomenonKind::kConjunction:
    case PhenomenonKind::kInferiorConjunction:
    case PhenomenonKind::kSuperiorConjunction: return {Rule::kCrossing, 0.0};
    case PhenomenonKind::kOpposition: return {Rule::kCrossing, 180.0};
    case PhenomenonKind::kGreatestElongationEast:
    case PhenomenonKind::kGreatestElongationWest: return {Rule::kMaximum, 0.0};
    // Right ascension at its greatest when the planet turns retrograde.
    case PhenomenonKind::kStationaryRetrograde: return {Rule::kMaximum, 0.0};
    case PhenomenonKind::kStationaryDirect: return {Rule::kMinimum, 0.0};
    case PhenomenonKind::kMoonConjunction: return {Rule::kCrossing, 0.0};
  }
  return {Rule::kCrossing, 0.0};
}

inline bool is_season(PhenomenonKind k) { return k >= PhenomenonKind::kMarchEquinox && k <= PhenomenonKind::kDecemberSolstice; }
inline bool is_phase(PhenomenonKind k) { return k <= PhenomenonKind::kLastQuarter; }

// The function whose zero (crossing) or extremum marks the event, in the
// reference sky.
inline double reference_function(ReferenceSky& sky, const Phenomenon& p, double t) {
  const KindRule r = rule_of(p.kind);
  switch (p.kind) {
    case PhenomenonKind::kPerihelion:
    case PhenomenonKind::kAphelion: return sky.body(t, kSun).distance_au;
    case PhenomenonKind::kPerigee:
    case PhenomenonKind::kApogee: return sky.body(t, kMoon).distance_au;
    case PhenomenonKind::kGreatestElongationEast:
    case PhenomenonKind::kGreatestElongationWest: return separation_degrees(sky.body(t, p.body), sky.body(t, kSun));
    case PhenomenonKind::kStationaryRetrograde:
    case PhenomenonKind::kStationaryDirect: return sky.body(t, p.body).ra_hours;
    case PhenomenonKind::kMoonConjunction:
      return signed_hours(sky.body(t, kMoon).ra_hours - sky.object(t, p).ra_hours);
    default: break;
  }
  const double sun = sky.body(t, kSun).longitude_degrees;
  if (is_season(p.kind)) return signed_degrees(sun - r.target);
  const double other = sky.body(t, is_phase(p.kind) ? static_cast<int>(kMoon) : static_cast<int>(p.body)).longitude_degrees;
  return signed_degrees(other - sun - r.target);
}

// The rate of the reference function, per day, a central difference over
// +-1e-4 day (8.6 s). The Swiss Ephemeris's positions step a little at its
// segment boundaries (about 1 km for the Earth); the short difference
// keeps the rate that such a step spoils to the 8.6 s either side of it.
inline double reference_rate(ReferenceSky& sky, const Phenomenon& p, double t) {
  const double h = 1e-4;
  const bool hours = p.kind == PhenomenonKind::kStationaryRetrograde || p.kind == PhenomenonKind::kStationaryDirect;
  const double d = reference_function(sky, p, t + h) - reference_function(sky, p, t - h);
  return (hours ? signed_hours(d) : d) / (2 * h);
}

inline const char* kind_name(PhenomenonKind k) {
  static const char* names[] = {"new moon", "first quarter", "full moon", "last quarter", "march equinox",
                                "june solstice", "september equinox", "december solstice", "perihelion",
                                "aphelion", "perigee", "apogee", "conjunction", "inferior conjunction",
                                "superior conjunction", "opposition", "greatest elongation east",
                                "greatest elongation west", "stationary retrograde", "stationary direct",
                                "moon conjunction"};
  return names[static_cast<int>(k)];
}

}  // namespace cx::phenomena_reference
