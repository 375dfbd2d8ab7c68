#include "reports/rise_set_horizon.hpp"

#include <cmath>
#include <numbers>

#include "ephemeris/place.hpp"
#include "platform/layout.hpp"
#include "reports/refraction.hpp"
#include "time/angle_text.hpp"

namespace cx {

namespace {

constexpr double kFirstEstimateClamp = 0.999;  // cos H0 at the transit declination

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

void write_crossing(TableEvent& event, double jd_tdt, double cos_h, double dec_degrees, const EventSky& sky,
                    double midnight_jd, bool rising) {
  event.kind = HorizonEvent::kCrossing;
  set_time_of(event, jd_tdt, midnight_jd);
  event.azimuth_degrees =
      horizon_azimuth_degrees(cos_h, dec_degrees * kRadiansPerDegree, sky.site.sin_phi, sky.site.cos_phi, rising);
  event.azimuth_text = azimuth_text(event.azimuth_degrees);
}

}  // namespace

EventPlace event_place(const EventSky& sky, double jd_tdt) {
  EventPlace p;
  if (sky.site.careful) {
    // A fresh place: its declination, and the hour-angle rate from the
    // motion in right ascension since the local transit.
    const Place at_event = compute_place(sky.engine, jd_tdt, kApparentPlace, sky.site.object_number);
    p.dec_degrees = at_event.dec_degrees;
    p.rate = kSiderealRate -
             one_turn_into_half_day(at_event.ra_hours - sky.transit.ra_hours) / (jd_tdt - sky.transit.jd_tdt) / 24.0;
  } else {
    p.dec_degrees = sky.previous.dec_degrees + (jd_tdt - sky.previous.jd_tdt) * sky.motion.dec_degrees_per_day;
    p.rate = sky.motion.rate;
  }
  return p;
}

double cos_hour_angle(const EventSky& sky, double dec_degrees) {
  const double d = dec_degrees * kRadiansPerDegree;
  return (sky.sin_h0 - sky.site.sin_phi * std::sin(d)) / (sky.site.cos_phi * std::cos(d));
}

double first_half_arc_days(const EventSky& sky) {
  double cos_h0 = cos_hour_angle(sky, sky.transit.dec_degrees);
  if (!(cos_h0 <= kFirstEstimateClamp)) cos_h0 = kFirstEstimateClamp;  // NaN included
  if (cos_h0 < -kFirstEstimateClamp) cos_h0 = -kFirstEstimateClamp;
  return std::acos(cos_h0) / kTwoPi / sky.motion.rate;
}

double find_rise(RiseSetLine& line, const EventSky& sky, double half_arc_days, bool first_lines,
                 HorizonCarry& carry) {
  const double m0 = line.midnight_jd_tdt;
  const double l = sky.transit.jd_tdt;
  if (carry.still_up) {
    line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
    return m0;
  }
  const EventPlace p = event_place(sky, l - half_arc_days);
  const double cos_h = cos_hour_angle(sky, p.dec_degrees);
  if (std::fabs(cos_h) <= 1.0) {
    const double r = l - std::acos(cos_h) / kTwoPi / p.rate;
    write_crossing(line.rise, r, cos_h, p.dec_degrees, sky, m0, true);
    carry.still_up = true;
    return r;
  }
  if (cos_h < -1.0) {
    double r = m0;
    if (first_lines) {
      line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
    } else {
      r = carry.last_set_jd;
      line.rise.kind = HorizonEvent::kCarriedOver;
      set_time_of(line.rise, r, m0);
      line.rise.azimuth_text = carry.last_set_azimuth;
      line.rise.azimuth_degrees = carry.last_set_azimuth_degrees;
    }
    carry.still_up = true;
    return r;
  }
  // cos H > 1, or no number at all: below the horizon all day, no set.
  line.rise = no_crossing(HorizonEvent::kStaysBelow, m0);
  line.set = no_crossing(HorizonEvent::kStaysBelow, m0);
  carry.still_up = false;
  carry.last_set_jd = m0 + 1.0;
  carry.last_set_azimuth = line.set.azimuth_text;
  carry.last_set_azimuth_degrees = line.set.azimuth_degrees;
  return m0;
}

void find_set(RiseSetLine& line, const EventSky& sky, double half_arc_days, double rise_jd, HorizonCarry& carry) {
  if (!carry.still_up) return;
  const double m0 = line.midnight_jd_tdt;
  const double l = sky.transit.jd_tdt;
  const EventPlace p = event_place(sky, l + half_arc_days);
  const double cos_h = cos_hour_angle(sky, p.dec_degrees);
  if (std::fabs(cos_h) <= 1.0) {
    const double s = l + std::acos(cos_h) / kTwoPi / p.rate;
    write_crossing(line.set, s, cos_h, p.dec_degrees, sky, m0, false);
    carry.still_up = false;
  } else if (cos_h < -1.0) {
    line.set = no_crossing(HorizonEvent::kStaysAbove, m0);
    carry.still_up = true;
    return;  // no set: the previous set stays the one a later rise may take over
  } else {  // grazing: up at the rise, below at the set
    line.set.kind = HorizonEvent::kGrazing;
    set_time_of(line.set, rise_jd, m0);
    line.set.azimuth_text = line.rise.azimuth_text;
    line.set.azimuth_degrees = line.rise.azimuth_degrees;
    carry.still_up = false;
  }
  carry.last_set_jd = line.set.jd_tdt;
  carry.last_set_azimuth = line.set.azimuth_text;
  carry.last_set_azimuth_degrees = line.set.azimuth_degrees;
}

}  // namespace cx
