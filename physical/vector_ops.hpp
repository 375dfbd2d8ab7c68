// The small vector operations of the physical ephemeris, on rectangular
// 3-vectors of doubles. dot3 sums y, z, then x: the order is kept so that
// the rounding of every derived angle is reproducible to the last bit.
#pragma once

#include <cmath>

#include "ephemeris/vec3.hpp"

namespace cx {

inline double dot3(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[0] * b[0]; }
inline double norm3(const Vec3& a) { return std::sqrt(dot3(a, a)); }
inline Vec3 set3(double x, double y, double z) { return {x, y, z}; }
inline Vec3 sub3(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 scale3(double s, const Vec3& a) { return {s * a[0], s * a[1], s * a[2]}; }
inline Vec3 cross3(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace cx
