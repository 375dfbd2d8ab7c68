// atan2 without the library's correctly rounded slow paths.
//
// glibc's atan2 spends some 160 instructions on an argument to round its
// result correctly; a place read from a fit (whose own error is a
// milliarcsecond, 5e-9 rad) needs the angle to far less than that. Here the
// ratio of the smaller to the larger coordinate, t in [0, 1], is brought
// below tan 15 deg by atan t = 30 deg + atan((sqrt 3 t - 1) / (t + sqrt 3))
// and summed as the odd series t - t^3/3 + ... + t^25/25, whose first term
// left out is below 2e-17 there; the octant and quadrant follow from the
// signs and the order of the coordinates. Within 1e-15 rad of atan2
// everywhere (tests/astro/test_quick_atan2.cpp). Zeros, infinities and
// NaN go to the library.
#pragma once

#include <cmath>
#include <numbers>

namespace cx {

inline double quick_atan2(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (!(ax > 0.0 || ay > 0.0) || !std::isfinite(ax) || !std::isfinite(ay)) return std::atan2(y, x);
  constexpr double kSqrt3 = std::numbers::sqrt3;
  constexpr double kTan15Degrees = 2.0 - std::numbers::sqrt3;
  const bool steep = ay > ax;
  double t = steep ? ax / ay : ay / ax;  // [0, 1]
  double base = 0.0;
  if (t > kTan15Degrees) {
    t = (kSqrt3 * t - 1.0) / (t + kSqrt3);
    base = std::numbers::pi / 6.0;
  }
  const double t2 = t * t;
  const double series =
      1.0 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9 - t2 * (1.0 / 11 - t2 * (1.0 / 13 - t2 * (
      1.0 / 15 - t2 * (1.0 / 17 - t2 * (1.0 / 19 - t2 * (1.0 / 21 - t2 * (1.0 / 23 - t2 * (1.0 / 25))))))))))));
  double angle = base + t * series;  // atan of the ratio, [0, pi/4]
  if (steep) angle = std::numbers::pi / 2.0 - angle;
  if (x < 0.0) angle = std::numbers::pi - angle;
  return std::signbit(y) ? -angle : angle;
}

}  // namespace cx
