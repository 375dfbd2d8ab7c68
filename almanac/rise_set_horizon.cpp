#include "almanac/rise_set_horizon.hpp"

#include <algorithm>
#include <cmath>

#include "almanac/refraction.hpp"
#include "ephemeris/place.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

namespace {

constexpr double kFirstEstimateClamp = 0.999;  // cos H0 at the transit declination
constexpr double kHorizonArcsec = 2040.0;      // refraction at the horizon, 34'
// A secant step longer than this (days) is not trusted; the plain step is taken.
constexpr double kLargestSecantStepDays = 0.25;

// An event's instant and its day marker, counted from the local midnight
// m0 that starts the line's date.
void set_time_of(TableEvent& event, double jd_tdt, double midnight_jd) {
  event.jd_tdt = jd_tdt;
  event.marker = day_marker((jd_tdt - midnight_jd) * kHoursPerDay);
}

TableEvent no_crossing(HorizonEvent kind, double midnight_jd) {
  TableEvent event;
  event.kind = kind;
  event.jd_tdt = midnight_jd;
  event.marker = ' ';
  return event;
}

// Azimuth from north through east of the point where the parallel of
// declination dec meets the horizon at hour angle H; `rising` takes the
// eastern solution.
double horizon_azimuth_degrees(double cos_h, double dec_radians, double sin_phi, double cos_phi, bool rising) {
  const double sin_h = std::sqrt(1.0 - cos_h * cos_h);
  return reduce_degrees(std::atan2(rising ? sin_h : -sin_h, std::tan(dec_radians) * cos_phi - cos_h * sin_phi) *
                        kDegreesPerRadian);
}

void set_crossing(TableEvent& event, double jd_tdt, double cos_h, double dec_degrees, const EventSky& sky,
                    double midnight_jd, bool rising) {
  event.kind = HorizonEvent::kCrossing;
  set_time_of(event, jd_tdt, midnight_jd);
  event.azimuth_degrees =
      horizon_azimuth_degrees(cos_h, dec_degrees * kRadiansPerDegree, sky.site.sin_phi, sky.site.cos_phi, rising);
  event.azimuth_known = true;
}

void count_passes(RiseSetOutcome& outcome, const RefinedEvent& e) {
  if (e.passes > outcome.most_event_passes) outcome.most_event_passes = e.passes;
  if (e.guard_stop) ++outcome.event_guard_stops;
}

}  // namespace

double sine_of_standard_altitude(double hp_arcsec, double sd_arcsec) {
  return std::sin((hp_arcsec - sd_arcsec - kHorizonArcsec) / kArcsecPerDegree * kRadiansPerDegree);
}

namespace {

double lagrange(const double (&t)[3], const double (&v)[3], double x) {
  const double l0 = (x - t[1]) * (x - t[2]) / ((t[0] - t[1]) * (t[0] - t[2]));
  const double l1 = (x - t[0]) * (x - t[2]) / ((t[1] - t[0]) * (t[1] - t[2]));
  const double l2 = (x - t[0]) * (x - t[1]) / ((t[2] - t[0]) * (t[2] - t[1]));
  return l0 * v[0] + l1 * v[1] + l2 * v[2];
}

// The hour-angle rate from the right ascension at an instant, as the motion
// since the local transit (at the transit itself, the line's rate).
double rate_since_transit(const EventSky& sky, double jd_tdt, double ra_hours) {
  const double since_transit = jd_tdt - sky.transit.jd_tdt;
  return since_transit == 0.0
             ? sky.motion.rate
             : kSiderealRate - signed_hours(ra_hours - sky.transit.ra_hours) / since_transit / kHoursPerDay;
}

}  // namespace

double PlaceParabola::ra_at(double jd) const {
  // Unwrapped around the middle place, so that 0h is not a jump.
  const double unwrapped[3] = {ra_hours[1] + signed_hours(ra_hours[0] - ra_hours[1]), ra_hours[1],
                               ra_hours[1] + signed_hours(ra_hours[2] - ra_hours[1])};
  return lagrange(jd_tdt, unwrapped, jd);
}

double PlaceParabola::dec_at(double jd) const { return lagrange(jd_tdt, dec_degrees, jd); }

PlaceParabola parabola_through(PlaceTrack& places, const GreenwichTransit& previous,
                               const LocalTransit& transit, const GreenwichTransit& current) {
  constexpr double kLeastSpacingDays = 0.05;  // closer points make the parabola ill-conditioned
  PlaceParabola p;
  p.jd_tdt[0] = previous.jd_tdt;
  p.jd_tdt[1] = transit.jd_tdt;
  p.jd_tdt[2] = current.jd_tdt;
  p.ra_hours[0] = previous.ra_hours;
  p.ra_hours[1] = transit.ra_hours;
  p.ra_hours[2] = current.ra_hours;
  p.dec_degrees[0] = previous.dec_degrees;
  p.dec_degrees[1] = transit.dec_degrees;
  p.dec_degrees[2] = current.dec_degrees;
  if (std::fabs(transit.jd_tdt - previous.jd_tdt) < kLeastSpacingDays ||
      std::fabs(current.jd_tdt - transit.jd_tdt) < kLeastSpacingDays) {
    const double halfway = 0.5 * (previous.jd_tdt + current.jd_tdt);
    const Place middle = places.at(halfway);
    p.jd_tdt[1] = halfway;
    p.ra_hours[1] = middle.ra_hours;
    p.dec_degrees[1] = middle.dec_degrees;
  }
  return p;
}

EventPlace event_place(const EventSky& sky, double jd_tdt) {
  EventPlace p;
  p.sin_h0 = sky.sin_h0;
  if (sky.parabola != nullptr) {
    p.dec_degrees = sky.parabola->dec_at(jd_tdt);
    p.rate = rate_since_transit(sky, jd_tdt, sky.parabola->ra_at(jd_tdt));
  } else if (sky.site.careful) {
    // A fresh place: its declination, its standard altitude, and the
    // hour-angle rate from the motion in right ascension since the local
    // transit (at the transit itself, the line's rate).
    const Place at_event = sky.places.at(jd_tdt);
    p.dec_degrees = at_event.dec_degrees;
    if (at_event.status == 0 && sky.altitude_from_each_place) {
      p.sin_h0 = sine_of_standard_altitude(at_event.horizontal_parallax_arcsec, at_event.semidiameter_arcsec);
    }
    p.rate = rate_since_transit(sky, jd_tdt, at_event.ra_hours);
  } else {
    p.dec_degrees = sky.previous.dec_degrees + (jd_tdt - sky.previous.jd_tdt) * sky.motion.dec_degrees_per_day;
    p.rate = sky.motion.rate;
  }
  return p;
}

double cos_hour_angle(const EventSky& sky, double dec_degrees) {
  return cos_hour_angle(sky.site, sky.sin_h0, dec_degrees);
}

double cos_hour_angle(const TableSite& site, double sin_h0, double dec_degrees) {
  const double d = dec_degrees * kRadiansPerDegree;
  return (sin_h0 - site.sin_phi * std::sin(d)) / (site.cos_phi * std::cos(d));
}

double first_half_arc_days(const EventSky& sky) {
  double cos_h0 = cos_hour_angle(sky, sky.transit.dec_degrees);
  if (!(cos_h0 <= kFirstEstimateClamp)) cos_h0 = kFirstEstimateClamp;  // NaN included
  if (cos_h0 < -kFirstEstimateClamp) cos_h0 = -kFirstEstimateClamp;
  return std::acos(cos_h0) / kTwoPi / sky.motion.rate;
}

RefinedEvent converge_event(const EventSky& sky, double first_estimate_jd, bool rising) {
  const double l = sky.transit.jd_tdt;
  const double side = rising ? -1.0 : 1.0;
  RefinedEvent e;
  // Takes the object at t and returns how far from t the event then lies:
  // where the declination at t meets the horizon, or, where it does not,
  // the culmination on that side, whose place then says whether the object
  // gets there at all.
  const auto offset_from = [&](double t) {
    e.place = event_place(sky, t);
    e.cos_h = cos_hour_angle(sky.site, e.place.sin_h0, e.place.dec_degrees);
    ++e.passes;
    const double turns = side * safe_acos(e.cos_h) / kTwoPi - sky.transit.hour_angle_turns;
    return l + turns / e.place.rate - t;
  };
  double t = first_estimate_jd;
  double d = offset_from(t);
  e.jd_tdt = t;
  if (std::isnan(d)) return e;
  // Each pass moves the estimate to where the place there puts the event.
  // Where the offset shrinks slowly and steadily (near a lower culmination
  // the event moves almost as fast as the estimate), the secant through the
  // last two offsets goes the same way in one step. Once two passes fall on either
  // side of the event, it is closed in between them (false position,
  // Illinois variant): near a grazing the passes would otherwise swing to
  // and fro.
  bool have_previous = false;
  bool closed_in = false;
  double a = 0.0;  // the previous estimate, or the far end once closed in
  double d_a = 0.0;
  for (;;) {
    double next = t + d;
    if (closed_in) {
      next = t - d * (t - a) / (d - d_a);
    } else if (have_previous && d != d_a) {
      // Taken only where it goes the same way as the plain step, further,
      // and not too far: where the offset does not shrink steadily, the
      // plain steps carry on.
      const double step = -d * (t - a) / (d - d_a);
      if (step * d > 0.0 && std::fabs(step) >= std::fabs(d) && std::fabs(step) <= kLargestSecantStepDays) {
        next = t + step;
      }
    }
    if (std::fabs(next - t) < kEventToleranceDays) {
      e.jd_tdt = next;
      break;
    }
    if (e.passes >= kEventPassGuard) {
      e.jd_tdt = next;
      e.guard_stop = true;
      break;
    }
    const double d_next = offset_from(next);
    if (closed_in) {
      if (d_next * d < 0.0) {
        a = t;
        d_a = d;
      } else {
        d_a /= 2.0;
      }
    } else {
      closed_in = d_next * d < 0.0;
      a = t;
      d_a = d;
      have_previous = true;
    }
    t = next;
    d = d_next;
    e.jd_tdt = t;
  }
  return e;
}

namespace {

// How far the object is above the standard altitude at t, as cos H(t) -
// cos H0(t): positive above, negative below, with the hour angle turning
// from its value at the local transit at the rate of the place at t.
struct Margin {
  double value;
  double cos_h;
  EventPlace place;
};

Margin margin_at(const EventSky& sky, double t) {
  Margin m;
  m.place = event_place(sky, t);
  m.cos_h = cos_hour_angle(sky.site, m.place.sin_h0, m.place.dec_degrees);
  const double hour_angle = kTwoPi * (sky.transit.hour_angle_turns + m.place.rate * (t - sky.transit.jd_tdt));
  m.value = std::cos(hour_angle) - m.cos_h;
  return m;
}

}  // namespace

bool above_sought_altitude(const EventSky& sky, double jd_tdt) { return margin_at(sky, jd_tdt).value > 0.0; }

RefinedEvent refine_event(const EventSky& sky, double first_estimate_jd, bool rising) {
  RefinedEvent e = converge_event(sky, first_estimate_jd, rising);
  if (!sky.site.careful || !(std::fabs(e.cos_h) > 1.0)) return e;
  // Converged on a culmination that does not reach the horizon. For an
  // object with fresh places that is not yet the answer: its declination
  // keeps changing while the hour angle passes the meridian, so its lowest
  // (or highest) altitude comes some minutes off the meridian and lies up
  // to a minute of arc beyond the altitude there (the Moon, at a quarter of
  // a degree an hour). Around the culmination a short dip below, or peek
  // above, the horizon is looked for, and the event is its crossing of the
  // wanted sense on this line's side: a set goes down before the lowest
  // point of a dip and a rise comes up after it; at an upper culmination a
  // rise comes up before the highest point of a peek and a set goes down
  // after it.
  const double t_c = e.jd_tdt;
  const bool above_at_culmination = e.cos_h < -1.0;
  constexpr int kSamples = 10;  // either side of the culmination
  constexpr double kSampleStepDays = 0.003;
  const bool want_first = rising != above_at_culmination;
  double found_lo = 0.0;
  double found_hi = 0.0;
  bool found = false;
  double t_prev = t_c - kSamples * kSampleStepDays;
  double m_prev = margin_at(sky, t_prev).value;
  for (int i = -kSamples + 1; i <= kSamples; ++i) {
    const double t = t_c + i * kSampleStepDays;
    const double m = margin_at(sky, t).value;
    const bool going_down = m_prev > 0.0 && m <= 0.0;
    const bool coming_up = m_prev <= 0.0 && m > 0.0;
    if (rising ? coming_up : going_down) {
      found_lo = t_prev;
      found_hi = t;
      found = true;
      if (want_first) break;
    }
    t_prev = t;
    m_prev = m;
  }
  e.passes += 2 * kSamples;
  if (!found) return e;
  // Bisection on the margin to the refinement's tolerance. The object is
  // above at the early end of a set's bracket and below at a rise's, and
  // stays so as that end moves in.
  const bool above_at_lo = !rising;
  double lo = found_lo;
  double hi = found_hi;
  while (hi - lo >= kEventToleranceDays) {
    const double mid = 0.5 * (lo + hi);
    ++e.passes;
    if ((margin_at(sky, mid).value > 0.0) == above_at_lo) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  e.jd_tdt = 0.5 * (lo + hi);
  const Margin at_event = margin_at(sky, e.jd_tdt);
  e.place = at_event.place;
  e.cos_h = std::clamp(at_event.cos_h, -1.0, 1.0);
  return e;
}

double find_rise(RiseSetLine& line, const EventSky& sky, double half_arc_days, bool first_lines,
                 HorizonCarry& carry, RiseSetOutcome& outcome) {
  const double m0 = line.midnight_jd_tdt;
  const double l = sky.transit.jd_tdt;
  if (carry.still_up) {
    line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
    return m0;
  }
  const RefinedEvent e = refine_event(sky, l - half_arc_days, true);
  count_passes(outcome, e);
  const double cos_h = e.cos_h;
  if (std::fabs(cos_h) <= 1.0) {
    set_crossing(line.rise, e.jd_tdt, cos_h, e.place.dec_degrees, sky, m0, true);
    carry.still_up = true;
    return e.jd_tdt;
  }
  if (cos_h < -1.0) {
    double r = m0;
    if (first_lines) {
      line.rise = no_crossing(HorizonEvent::kStaysAbove, m0);
    } else {
      r = carry.last_set_jd;
      line.rise.kind = HorizonEvent::kCarriedOver;
      set_time_of(line.rise, r, m0);
      line.rise.azimuth_known = carry.last_set_azimuth_known;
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
  carry.last_set_azimuth_known = line.set.azimuth_known;
  carry.last_set_azimuth_degrees = line.set.azimuth_degrees;
  return m0;
}

void find_set(RiseSetLine& line, const EventSky& sky, double half_arc_days, double rise_jd, HorizonCarry& carry,
              RiseSetOutcome& outcome) {
  if (!carry.still_up) return;
  const double m0 = line.midnight_jd_tdt;
  const double l = sky.transit.jd_tdt;
  const RefinedEvent e = refine_event(sky, l + half_arc_days, false);
  count_passes(outcome, e);
  const double cos_h = e.cos_h;
  if (std::fabs(cos_h) <= 1.0) {
    set_crossing(line.set, e.jd_tdt, cos_h, e.place.dec_degrees, sky, m0, false);
    carry.still_up = false;
  } else if (cos_h < -1.0) {
    line.set = no_crossing(HorizonEvent::kStaysAbove, m0);
    carry.still_up = true;
    return;  // no set: the previous set stays the one a later rise may take over
  } else {  // grazing: up at the rise, below at the set
    line.set.kind = HorizonEvent::kGrazing;
    set_time_of(line.set, rise_jd, m0);
    line.set.azimuth_known = line.rise.azimuth_known;
    line.set.azimuth_degrees = line.rise.azimuth_degrees;
    carry.still_up = false;
  }
  carry.last_set_jd = line.set.jd_tdt;
  carry.last_set_azimuth_known = line.set.azimuth_known;
  carry.last_set_azimuth_degrees = line.set.azimuth_degrees;
}

}  // namespace cx
