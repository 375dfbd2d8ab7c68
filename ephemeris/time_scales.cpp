#include "ephemeris/time_scales.hpp"

#include <cmath>

namespace cx {

namespace {
// 1950 January 1.0, the epoch of the two periodic terms' arguments.
constexpr double kJd1950 = 2433282.5;
}  // namespace

TdbMinusTdt tdb_minus_tdt(double jd) {
  // Julian centuries from 1950 January 1.0.
  const double t = (jd - kJd1950) / kDaysPerJulianCentury;
  // Mean anomaly of the Earth g and the argument h of the term driven by
  // Jupiter, radians.
  const double g = 628.3019415 * t + 6.248291;
  const double h = 575.3380832 * t + 5.652593;
  const double delta = 0.001658 * std::sin(g + 0.01671 * std::sin(g)) + 2.073e-05 * std::sin(h);
  return {jd - delta / kSecondsPerDay, delta};
}

}  // namespace cx
