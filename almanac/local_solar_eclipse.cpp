#include "almanac/local_solar_eclipse.hpp"

#include <cmath>

#include "almanac/eclipse_roots.hpp"
#include "almanac/rise_set_horizon.hpp"

namespace cx {

namespace {

// Steps of the scans: ten minutes. The local phases of an eclipse last
// more than that wherever they happen, except a last few seconds at the
// path's edge, which the scan for the least value still finds.
constexpr double kScanStepDays = 10.0 / kMinutesPerDay;

LocalContact contact_at(const BesselianWindow& w, const Observer& observer,
                        const EclipseFigures& figures, double t) {
  const ObserverInShadow o = observer_in_shadow(w.at(t), observer, figures);
  return {t, o.sun_altitude_degrees, o.sun_azimuth_degrees};
}

}  // namespace

double sun_horizon_altitude_degrees() {
  // The Sun's horizontal parallax and semidiameter at 1 AU, arcsec (those
  // of the program's places).
  static const double altitude = std::asin(sine_of_standard_altitude(8.794148, 959.6414)) * kDegreesPerRadian;
  return altitude;
}

double obscured_fraction(double sun_radius, double moon_radius, double distance) {
  const double r1 = sun_radius, r2 = moon_radius, d = distance;
  if (d >= r1 + r2) return 0.0;
  if (d <= std::fabs(r1 - r2)) {
    const double r = std::fmin(r1, r2);
    return (r * r) / (r1 * r1);
  }
  const double a1 = r1 * r1 * safe_acos((d * d + r1 * r1 - r2 * r2) / (2.0 * d * r1));
  const double a2 = r2 * r2 * safe_acos((d * d + r2 * r2 - r1 * r1) / (2.0 * d * r2));
  const double k = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
  return (a1 + a2 - 0.5 * std::sqrt(std::fmax(k, 0.0))) / (kPi * r1 * r1);
}

LocalSolarEclipse local_solar_eclipse(const BesselianWindow& w, const Observer& observer,
                                      const EclipseFigures& figures) {
  LocalSolarEclipse local;
  const auto shadow = [&](double t) { return observer_in_shadow(w.at(t), observer, figures); };
  // The squares: Delta^2 - L^2 has the sign and the roots of Delta - L but
  // no corner where the axis passes over the place (Delta alone is a V
  // there), so that its least value is found to the millisecond and an
  // annular or total phase of a few seconds on the central line is not
  // missed.
  const Dip outer = dip_below_zero(
      [&](double t) {
        const ObserverInShadow o = shadow(t);
        return o.distance * o.distance - o.l1 * o.l1;
      },
      w.begin(), w.end(), kScanStepDays);
  if (outer.least_value >= 0.0) return local;
  const double max_t = least_value_instant(
      [&](double t) {
        const double d = shadow(t).distance;
        return d * d;
      },
      w.begin(), w.end(), kScanStepDays);
  const Dip inner = dip_below_zero(
      [&](double t) {
        const ObserverInShadow o = shadow(t);
        return o.distance * o.distance - o.l2 * o.l2;
      },
      w.begin(), w.end(), kScanStepDays);
  // Nothing is seen where the Sun stays below the horizon from the first
  // contact to the last: samples a few minutes apart (the Sun's altitude
  // changes by at most a degree in four minutes).
  const double first = outer.enter.value_or(w.begin()), last = outer.leave.value_or(w.end());
  bool seen = false;
  constexpr int kHorizonSamples = 96;
  for (int i = 0; i <= kHorizonSamples && !seen; ++i) {
    seen = shadow(first + (last - first) * i / kHorizonSamples).sun_altitude_degrees >= sun_horizon_altitude_degrees();
  }
  if (!seen) return local;
  const ObserverInShadow at_max = shadow(max_t);
  local.type = LocalEclipseType::kPartial;
  if (outer.enter) local.c1 = contact_at(w, observer, figures, *outer.enter);
  if (outer.leave) local.c4 = contact_at(w, observer, figures, *outer.leave);
  local.maximum = contact_at(w, observer, figures, max_t);
  const double sum = at_max.l1 + at_max.l2;
  if (inner.least_value < 0.0) {
    local.type = at_max.l2 < 0.0 ? LocalEclipseType::kTotal : LocalEclipseType::kAnnular;
    if (inner.enter) local.c2 = contact_at(w, observer, figures, *inner.enter);
    if (inner.leave) local.c3 = contact_at(w, observer, figures, *inner.leave);
  }
  local.magnitude = at_max.distance < std::fabs(at_max.l2) ? (at_max.l1 - at_max.l2) / sum
                                                           : (at_max.l1 - at_max.distance) / sum;
  local.obscuration = obscured_fraction(0.5 * sum, 0.5 * (at_max.l1 - at_max.l2), at_max.distance);
  return local;
}

}  // namespace cx
