/*
 * Turns a table request into site constants, finds when an object crosses the Greenwich meridian,
 * and derives from two such crossings the transit at the site and its altitude. Greenwich transits
 * come first, because consecutive pairs give both the daily motion and the interval in which the
 * local transit is interpolated. The hour-angle rate from the daily motion then drives the
 * refinement of the Moon's local transit. Hour angles are positive after the meridian, so both
 * iterations step back in time by hour angle over rate.
 */
#include "almanac/rise_set_transit.hpp"

#include <cmath>

#include "almanac/refraction.hpp"
#include "ephemeris/place.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

namespace {

constexpr double kRefractedBelowDegrees = 30.0;   // transit altitudes that get refraction

}  // namespace

TableSite table_site(const RiseSetRequest& request) {
  TableSite site;
  site.object_number = request.object_number;
  site.latitude_degrees = request.latitude_degrees;
  site.sin_phi = std::sin(request.latitude_degrees * kRadiansPerDegree);
  site.cos_phi = std::cos(request.latitude_degrees * kRadiansPerDegree);
  const double lambda = longitude_reduced_once(request.longitude_degrees);
  site.longitude_degrees = lambda;
  site.zone_days = request.time_zone_hours / kHoursPerDay;
  // West longitudes give the small fractions: 90 west becomes 0.25, while 15 east becomes -0.0417
  // and wraps to 0.9583, close to the later Greenwich transit.
  site.meridian_lag = reduce_to_turn(-lambda / 360.0, 1.0);
  site.careful = is_careful_object(request.object_number, request.latitude_degrees);
  return site;
}

std::optional<GreenwichTransit> greenwich_transit(PlaceTrack& places, double first_guess_jd,
                                                  double rate, double tolerance_days, RiseSetOutcome& outcome) {
  double t = first_guess_jd;
  Place place;
  int passes = 0;
  for (;;) {
    const PlaceTrack::PlaceAndSiderealTime sky = places.with_sidereal_time(t);
    const double theta_hours = sky.sidereal_hours;
    place = sky.place;
    if (place.status != 0) return std::nullopt;
    const double hour_angle = signed_hours(theta_hours - place.ra_hours);
    // Hours become rotations, then days: an hour angle of 0.5 at rate 1.0027 moves t back by about
    // 0.0208 day.
    const double correction = hour_angle / kHoursPerDay / rate;
    t -= correction;
    ++passes;
    if (std::fabs(correction) <= tolerance_days) break;
    if (passes >= kTransitPassGuard) {
      ++outcome.guard_stops;
      break;
    }
  }
  if (passes > outcome.most_transit_passes) outcome.most_transit_passes = passes;
  // The place belongs to the instant before the last correction, so after convergence it is at
  // most tolerance_days away from t.
  return GreenwichTransit{t, place.ra_hours, place.dec_degrees, place.horizontal_parallax_arcsec,
                          place.semidiameter_arcsec};
}

DailyMotion daily_motion(const GreenwichTransit& previous, const GreenwichTransit& current) {
  const double dt = current.jd_tdt - previous.jd_tdt;
  DailyMotion motion;
  motion.ra_hours_per_day = signed_hours(current.ra_hours - previous.ra_hours) / dt;
  motion.dec_degrees_per_day = (current.dec_degrees - previous.dec_degrees) / dt;
  // Motion eastward in right ascension delays the next transit: a gain of 0.9 hours a day lowers
  // the rate by 0.0375 to about 0.9652. The division by dt needs two distinct transits.
  motion.rate = kSiderealRate - motion.ra_hours_per_day / kHoursPerDay;
  return motion;
}

LocalTransit local_transit(PlaceTrack& places, const TableSite& site, const GreenwichTransit& previous,
                           const GreenwichTransit& current) {
  const double f = site.meridian_lag;
  LocalTransit transit;
  // With a lag of 0.25 the instant lies a quarter of the way from previous to current.
  transit.jd_tdt = (1.0 - f) * previous.jd_tdt + f * current.jd_tdt;
  transit.hp_arcsec = current.hp_arcsec;
  transit.sd_arcsec = current.sd_arcsec;
  if (site.careful) {
    const PlaceTrack::PlaceAndSiderealTime sky = places.with_sidereal_time(transit.jd_tdt);
    const Place& at_l = sky.place;
    transit.ra_hours = at_l.ra_hours;
    transit.dec_degrees = at_l.dec_degrees;
    const double theta_hours = sky.sidereal_hours;
    transit.hour_angle_turns =
        reduce_to_half_turn(theta_hours + site.longitude_degrees / kDegreesPerHour - at_l.ra_hours, kHoursPerDay) /
        kHoursPerDay;
    if (at_l.status == 0) {
      transit.hp_arcsec = at_l.horizontal_parallax_arcsec;
      transit.sd_arcsec = at_l.semidiameter_arcsec;
    }
  } else {
    transit.dec_degrees = (1.0 - f) * previous.dec_degrees + f * current.dec_degrees;
  }
  return transit;
}

LocalTransit refined_local_transit(PlaceTrack& places, const TableSite& site, const LocalTransit& interpolated, double rate,
                                   double tolerance_days) {
  if (site.object_number != kMoon) return interpolated;
  LocalTransit transit = interpolated;
  for (int passes = 0; passes < kTransitPassGuard; ++passes) {
    // The first step uses the hour angle that local_transit stored, which is a real one because
    // the Moon is always careful.
    const double step = transit.hour_angle_turns / rate;
    const double t = transit.jd_tdt - step;
    const PlaceTrack::PlaceAndSiderealTime sky = places.with_sidereal_time(t);
    const Place& place = sky.place;
    // A failed place discards the passes already made, so no half-refined transit is returned.
    if (place.status != 0) return interpolated;
    const double theta_hours = sky.sidereal_hours;
    transit.jd_tdt = t;
    transit.ra_hours = place.ra_hours;
    transit.dec_degrees = place.dec_degrees;
    transit.hp_arcsec = place.horizontal_parallax_arcsec;
    transit.sd_arcsec = place.semidiameter_arcsec;
    transit.hour_angle_turns =
        reduce_to_half_turn(theta_hours + site.longitude_degrees / kDegreesPerHour - place.ra_hours, kHoursPerDay) /
        kHoursPerDay;
    // Tested after the place is stored, so the returned instant and place belong together.
    if (std::fabs(step) <= tolerance_days) break;
  }
  return transit;
}

// Needs midnight_jd_tdt already set in the line, since the marker depends on the hours since then.
void write_transit_columns(RiseSetLine& line, const TableSite& site, const LocalTransit& transit) {
  line.local_transit_jd_tdt = transit.jd_tdt;
  const double transit_hours = (transit.jd_tdt - line.midnight_jd_tdt) * kHoursPerDay;
  line.transit_marker = day_marker(transit_hours);

  // Altitude at transit, and on which side of the zenith.
  double a = transit.dec_degrees - site.latitude_degrees + 90.0;
  line.side_letter = 's';
  // Past 90 the object culminates beyond the zenith: latitude 10 and declination 23 give 103,
  // shown as 77 with 'n'.
  if (a > 90.0) {
    a = 180.0 - a;
    line.side_letter = 'n';
  }
  if (a <= kRefractedBelowDegrees) a += refraction(a);
  line.transit_altitude_degrees = a;
}

}  // namespace cx
