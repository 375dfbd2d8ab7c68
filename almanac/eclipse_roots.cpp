#include "almanac/eclipse_roots.hpp"

#include <cmath>

namespace cx {

double sign_change_between(const TimeFunction& f, double a, double fa, double b, double fb) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  int side = 0;
  for (int pass = 0; pass < 100 && b - a > kEclipseTimeToleranceDays; ++pass) {
    const double t = (a * fb - b * fa) / (fb - fa);
    const double ft = f(t);
    if (ft == 0.0) return t;
    if ((ft < 0.0) == (fa < 0.0)) {
      a = t;
      fa = ft;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = t;
      fb = ft;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}

std::vector<SignChange> sign_changes(const TimeFunction& f, double begin, double end, double step) {
  std::vector<SignChange> found;
  double a = begin;
  double fa = f(a);
  while (a < end) {
    const double b = std::fmin(a + step, end);
    const double fb = f(b);
    if ((fa < 0.0) != (fb < 0.0)) found.push_back({sign_change_between(f, a, fa, b, fb), fb >= 0.0});
    a = b;
    fa = fb;
  }
  return found;
}

double least_value_instant(const TimeFunction& f, double begin, double end, double step) {
  double best = begin;
  double best_value = f(begin);
  for (double t = begin + step; t <= end + 0.5 * step; t += step) {
    const double at = std::fmin(t, end);
    const double v = f(at);
    if (v < best_value) {
      best = at;
      best_value = v;
    }
  }
  // The slope by central differences; 1e-4 day keeps the difference well
  // above rounding for the functions of this program (distances of order 1
  // changing by 1e-2 a minute) and its truncation error far below it.
  constexpr double h = 1e-4;
  const TimeFunction slope = [&f](double t) { return (f(t + h) - f(t - h)) / (2.0 * h); };
  const double a = std::fmax(begin, best - step);
  const double b = std::fmin(end, best + step);
  const double sa = slope(a);
  const double sb = slope(b);
  if (sa < 0.0 && sb > 0.0) return sign_change_between(slope, a, sa, b, sb);
  return best;
}

}  // namespace cx

namespace cx {

Dip dip_below_zero(const TimeFunction& f, double begin, double end, double step) {
  Dip dip;
  dip.least = least_value_instant(f, begin, end, step);
  dip.least_value = f(dip.least);
  if (dip.least_value >= 0.0) return dip;
  const double fb = f(begin);
  if (fb > 0.0) dip.enter = sign_change_between(f, begin, fb, dip.least, dip.least_value);
  const double fe = f(end);
  if (fe > 0.0) dip.leave = sign_change_between(f, dip.least, dip.least_value, end, fe);
  return dip;
}

}  // namespace cx
