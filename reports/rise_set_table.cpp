#include "reports/rise_set_table.hpp"

#include <cmath>
#include <numbers>

#include "ephemeris/place.hpp"
#include "platform/layout.hpp"
#include "reports/refraction.hpp"
#include "reports/rise_set_longitude.hpp"
#include "time/angle_text.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::int16_t kApparentPlace = 1;
constexpr std::int16_t kApparentSiderealTime = 1;
constexpr std::int16_t kSunNumber = 0;
constexpr std::int16_t kMercuryNumber = 1;
constexpr std::int16_t kVenusNumber = 2;
constexpr std::int16_t kMoonNumber = 10;
constexpr double kTransitTolerance = 0.0001;      // days
constexpr double kMoonTransitTolerance = 0.00001; // days
constexpr double kHorizonArcsec = 2040.0;         // refraction at the horizon, 34'
constexpr double kFirstEstimateClamp = 0.999;     // cos H0 at the transit declination
constexpr double kRefractedBelowDegrees = 30.0;   // transit altitudes that get refraction
constexpr double kShownAboveDegrees = -2.0;       // lower transit altitudes show "--"
constexpr double kHighLatitudeDegrees = 50.0;

// An hour angle or a difference of right ascensions brought into
// [-12, 12) hours by one turn either way.
double one_turn_into_half_day(double hours) {
  if (hours < -12.0) return hours + 24.0;
  if (hours >= 12.0) return hours - 24.0;
  return hours;
}

// Text of an event instant: "hh mm" of the zone time and the day marker,
// counted from the local midnight m0 that starts the line's date.
void set_time_of(TableEvent& event, double jd_tdt, double midnight_jd) {
  event.jd_tdt = jd_tdt;
  const double hours = (jd_tdt - midnight_jd) * 24.0;
  event.marker = day_marker(hours);
  event.time_text = sexagesimal_text(hours, 3, 0, 2, -1, 5);
}

TableEvent no_crossing(HorizonEvent kind, double midnight_jd) {
  TableEvent event;
  event.kind = kind;
  event.jd_tdt = midnight_jd;
  event.marker = ' ';
  const bool above = kind == HorizonEvent::kStaysAbove;
  event.time_text = above ? "** **" : "-- --";
  event.azimuth_text = above ? "***" : "---";
  return event;
}

// Whole degrees in 3 characters: the first three of F4.0 ("120." -> "120").
std::string azimuth_text(double azimuth_degrees) {
  return format_fixed(azimuth_degrees, 4, 0, false).substr(0, 3);
}

// Azimuth from north through east of the point where the parallel of
// declination dec meets the horizon at hour angle H; `rising` takes the
// eastern solution.
double horizon_azimuth_degrees(double cos_h, double dec_radians, double sin_phi, double cos_phi, bool rising) {
  const double sin_h = std::sqrt(1.0 - cos_h * cos_h);
  double z = std::atan2(rising ? sin_h : -sin_h, std::tan(dec_radians) * cos_phi - cos_h * sin_phi) * kDegreesPerRadian;
  if (z < 0.0) z += 360.0;
  return z;
}

}  // namespace

bool is_careful_object(std::int16_t object_number, double latitude_degrees) {
  if (object_number == kMercuryNumber || object_number == kMoonNumber) return true;
  const bool high_latitude = std::fabs(latitude_degrees) > kHighLatitudeDegrees;
  return high_latitude && (object_number == kSunNumber || object_number == kVenusNumber);
}

RiseSetOutcome rise_set_table(Engine& engine, const RiseSetRequest& request,
                              const std::function<void(const RiseSetLine&)>& emit) {
  RiseSetOutcome outcome;
  const std::int16_t object = request.object_number;
  const double step = request.step_days;
  const double phi_degrees = request.latitude_degrees;
  const double sin_phi = std::sin(phi_degrees * kRadiansPerDegree);
  const double cos_phi = std::cos(phi_degrees * kRadiansPerDegree);
  const double lambda = longitude_reduced_once(request.longitude_degrees);
  const double zone_days = request.time_zone_hours / 24.0;
  // The fraction of a rotation by which the local meridian follows the
  // Greenwich meridian (above 0.5 for east longitudes).
  double f = -lambda / 360.0;
  if (f < 0.0) f += 1.0;
  const double tolerance = object == kMoonNumber ? kMoonTransitTolerance : kTransitTolerance;
  const bool careful = is_careful_object(object, phi_degrees);

  double tp = request.first_jd_tdt - 2.0 * step / kSiderealRate;
  double ra_p = 0.0;
  double dec_p = 0.0;
  double rate = kSiderealRate;  // hour-angle rotations per day
  double rate_kept = kSiderealRate;
  bool still_up = false;
  double last_set_jd = 0.0;
  std::string last_set_azimuth = "---";
  double last_set_azimuth_degrees = 0.0;

  const long repeats = static_cast<long>(request.number_of_lines) + 2;
  for (long k = 1; k <= repeats; ++k) {
    // Transit over the Greenwich meridian: Newton steps on the hour angle.
    double t = tp + step / rate;
    Place place;
    int passes = 0;
    for (;;) {
      const double theta_hours = sidereal_time(t, 0.0, kApparentSiderealTime, engine.accuracy_level);
      place = compute_place(engine, t, kApparentPlace, object);
      if (place.status != 0) {
        outcome.completed = false;
        return outcome;
      }
      const double hour_angle = one_turn_into_half_day(theta_hours - place.ra_hours);
      const double correction = hour_angle / 24.0 / rate;
      t -= correction;
      ++passes;
      if (std::fabs(correction) <= tolerance) break;
      if (passes >= kTransitPassGuard) {
        ++outcome.guard_stops;
        break;
      }
    }
    if (passes > outcome.most_transit_passes) outcome.most_transit_passes = passes;
    const double ra = place.ra_hours;
    const double dec = place.dec_degrees;
    double hp_arcsec = place.horizontal_parallax_arcsec;
    double sd_arcsec = place.semidiameter_arcsec;

    if (k >= 2) {
      // Daily motion between the two transits.
      const double dt = t - tp;
      const double ra_rate = one_turn_into_half_day(ra - ra_p) / dt;  // hours per day
      const double dec_rate = (dec - dec_p) / dt;                      // degrees per day
      rate = kSiderealRate - ra_rate / 24.0;
      rate_kept = rate;

      RiseSetLine line;
      const double g = f <= 0.5 ? tp : t;
      const double m0 = std::floor(g - 0.5) + 0.5 - zone_days;  // local midnight of the line's date
      const double m1 = m0 + 1.0;
      line.greenwich_transit_jd_tdt = g;
      line.midnight_jd_tdt = m0;

      // Local transit, interpolated by the longitude.
      const double l = (1.0 - f) * tp + f * t;
      line.local_transit_jd_tdt = l;
      const double transit_hours = (l - m0) * 24.0;
      line.transit_marker = day_marker(transit_hours);
      line.transit_time_text = sexagesimal_text(transit_hours, 3, 0, 2, -1, 5);

      double ra_l = 0.0;
      double dec_l = 0.0;
      if (careful) {
        const Place at_l = compute_place(engine, l, kApparentPlace, object);
        ra_l = at_l.ra_hours;
        dec_l = at_l.dec_degrees;
        if (at_l.status == 0) {
          hp_arcsec = at_l.horizontal_parallax_arcsec;
          sd_arcsec = at_l.semidiameter_arcsec;
        }
      } else {
        dec_l = (1.0 - f) * dec_p + f * dec;
      }

      // Altitude at transit, and on which side of the zenith.
      double a = dec_l - phi_degrees + 90.0;
      line.side_letter = 's';
      if (a > 90.0) {
        a = 180.0 - a;
        line.side_letter = 'n';
      }
      if (a <= kRefractedBelowDegrees) a += refraction(a);
      line.transit_altitude_degrees = a;
      line.altitude_text = a > kShownAboveDegrees ? format_fixed(a, 3, 0, false).substr(0, 2) : "--";

      // Semi-diurnal arc for the standard altitude, first estimate.
      const double sin_h0 = std::sin((hp_arcsec - sd_arcsec - kHorizonArcsec) / 3600.0 * kRadiansPerDegree);
      const auto cos_hour_angle = [&](double dec_degrees) {
        const double d = dec_degrees * kRadiansPerDegree;
        return (sin_h0 - sin_phi * std::sin(d)) / (cos_phi * std::cos(d));
      };
      double cos_h0 = cos_hour_angle(dec_l);
      if (!(cos_h0 <= kFirstEstimateClamp)) cos_h0 = kFirstEstimateClamp;  // NaN included
      if (cos_h0 < -kFirstEstimateClamp) cos_h0 = -kFirstEstimateClamp;
      const double half_arc_days = std::acos(cos_h0) / kTwoPi / rate;

      // A fresh place at an event's first estimate: its declination, and
      // the hour-angle rate from the motion in right ascension since L.
      const auto refine = [&](double jd_estimate, double& dec_event, double& rate_event) {
        if (careful) {
          const Place at_event = compute_place(engine, jd_estimate, kApparentPlace, object);
          dec_event = at_event.dec_degrees;
          rate_event = kSiderealRate - one_turn_into_half_day(at_event.ra_hours - ra_l) / (jd_estimate - l) / 24.0;
        } else {
          dec_event = dec_p + (jd_estimate - tp) * dec_rate;
          rate_event = rate;
        }
      };

      // Rise.
      double r = m0;
      if (still_up) {
        line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
      } else {
        double dec_r = 0.0;
        double rate_r = rate;
        refine(l - half_arc_days, dec_r, rate_r);
        const double cos_h = cos_hour_angle(dec_r);
        if (std::fabs(cos_h) <= 1.0) {
          r = l - std::acos(cos_h) / kTwoPi / rate_r;
          line.rise.kind = HorizonEvent::kCrossing;
          set_time_of(line.rise, r, m0);
          line.rise.azimuth_degrees = horizon_azimuth_degrees(cos_h, dec_r * kRadiansPerDegree, sin_phi, cos_phi, true);
          line.rise.azimuth_text = azimuth_text(line.rise.azimuth_degrees);
          still_up = true;
        } else if (cos_h < -1.0) {
          if (k <= 2) {
            line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
          } else {
            r = last_set_jd;
            line.rise.kind = HorizonEvent::kCarriedOver;
            set_time_of(line.rise, r, m0);
            line.rise.azimuth_text = last_set_azimuth;
            line.rise.azimuth_degrees = last_set_azimuth_degrees;
          }
          still_up = true;
        } else {  // cos H > 1, or no number at all: below the horizon
          line.rise = no_crossing(HorizonEvent::kStaysBelow, m0);
          line.set = no_crossing(HorizonEvent::kStaysBelow, m0);
          still_up = false;
          last_set_jd = m1;
          last_set_azimuth = line.set.azimuth_text;
          last_set_azimuth_degrees = line.set.azimuth_degrees;
        }
      }

      // Set, when the object is up after the rise.
      if (still_up) {
        double dec_s = 0.0;
        double rate_s = rate;
        refine(l + half_arc_days, dec_s, rate_s);
        const double cos_h = cos_hour_angle(dec_s);
        if (std::fabs(cos_h) <= 1.0) {
          const double s = l + std::acos(cos_h) / kTwoPi / rate_s;
          line.set.kind = HorizonEvent::kCrossing;
          set_time_of(line.set, s, m0);
          line.set.azimuth_degrees = horizon_azimuth_degrees(cos_h, dec_s * kRadiansPerDegree, sin_phi, cos_phi, false);
          line.set.azimuth_text = azimuth_text(line.set.azimuth_degrees);
          still_up = false;
        } else if (cos_h < -1.0) {
          line.set = no_crossing(HorizonEvent::kStaysAbove, m0);
          still_up = true;
        } else {  // grazing: up at the rise, below at the set
          line.set.kind = HorizonEvent::kGrazing;
          set_time_of(line.set, r, m0);
          line.set.azimuth_text = line.rise.azimuth_text;
          line.set.azimuth_degrees = line.rise.azimuth_degrees;
          still_up = false;
        }
        if (line.set.kind != HorizonEvent::kStaysAbove) {
          last_set_jd = line.set.jd_tdt;
          last_set_azimuth = line.set.azimuth_text;
          last_set_azimuth_degrees = line.set.azimuth_degrees;
        }
      }

      if (k >= 3) {
        if (k == 3 && f > 0.5) {
          RiseSetLine first;
          first.short_line = true;
          first.greenwich_transit_jd_tdt = tp;
          emit(first);
        }
        emit(line);
      }
    }

    tp = t;
    ra_p = ra;
    dec_p = dec;
    rate = rate_kept;
  }
  return outcome;
}

}  // namespace cx
