// Rectangular vectors and 3x3 rotation matrices of the ephemeris engine.
#pragma once

#include <array>
#include <cmath>

namespace cx {

using Vec3 = std::array<double, 3>;
// m[row][column]; applying it gives out[i] = sum_j m[i][j] * in[j].
using Mat3 = std::array<std::array<double, 3>, 3>;

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 apply(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

}  // namespace cx
