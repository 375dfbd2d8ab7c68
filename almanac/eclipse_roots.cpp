#include "almanac/eclipse_roots.hpp"

#include <cmath>

#include "almanac/event_search.hpp"

namespace cx {

namespace {

// The rate's central difference over +-1e-4 day: the eclipse distances
// change on time scales of hours (a local contact with the Earth's
// rotation), so the shorter difference keeps its truncation error far
// below a millisecond while the values, of order 1, lose nothing to
// rounding.
constexpr double kEclipseRateHalfStepDays = 1e-4;

}  // namespace

double least_value_instant(const TimeFunction& f, double begin, double end, double step) {
  const int n = static_cast<int>(std::ceil((end - begin) / step));
  const auto grid = [&](int i) { return i >= n ? end : begin + step * i; };
  int best = 0;
  double best_value = f(begin);
  for (int i = 1; i <= n; ++i) {
    const double v = f(grid(i));
    if (v < best_value) {
      best = i;
      best_value = v;
    }
  }
  if (best == 0 || best == n) return grid(best);
  return refine_extremum(f, grid(best - 1), grid(best), grid(best + 1), kEclipseTimeToleranceDays,
                         kEclipseRateHalfStepDays);
}

Dip dip_below_zero(const TimeFunction& f, double begin, double end, double step) {
  Dip dip;
  dip.least = least_value_instant(f, begin, end, step);
  dip.least_value = f(dip.least);
  if (dip.least_value >= 0.0) return dip;
  const double fb = f(begin);
  if (fb > 0.0) dip.enter = refine_root(f, begin, fb, dip.least, dip.least_value, kEclipseTimeToleranceDays);
  const double fe = f(end);
  if (fe > 0.0) dip.leave = refine_root(f, dip.least, dip.least_value, end, fe, kEclipseTimeToleranceDays);
  return dip;
}

}  // namespace cx
