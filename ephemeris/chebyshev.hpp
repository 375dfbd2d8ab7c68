// Sums of Chebyshev series, the form of every stored ephemeris.
#pragma once

#include "ephemeris/vec3.hpp"

namespace cx {

// The three series of x, y and z, each c[0]/2 + c[1] T1(t) + ... + c[n-1]
// T(n-1)(t), at normalised time t, n at least 1. The three Clenshaw
// recurrences run side by side: each is exactly chebyshev_sum's (the same
// operations in the same order, so the same result to the last bit), but
// interleaved they keep the processor's floating-point units busy instead of
// waiting on one chain.
// Reference: Press et al., Numerical Recipes, section 5.8.
inline Vec3 chebyshev_sum3(const double* cx, const double* cy, const double* cz, int n, double t) {
  double bx = cx[n - 1], by = cy[n - 1], bz = cz[n - 1];
  double bx1 = 0.0, by1 = 0.0, bz1 = 0.0;
  double bx2 = 0.0, by2 = 0.0, bz2 = 0.0;
  for (int k = n - 2; k >= 0; --k) {
    bx2 = bx1;
    bx1 = bx;
    bx = cx[k] + 2.0 * t * bx1 - bx2;
    by2 = by1;
    by1 = by;
    by = cy[k] + 2.0 * t * by1 - by2;
    bz2 = bz1;
    bz1 = bz;
    bz = cz[k] + 2.0 * t * bz1 - bz2;
  }
  return {(bx - bx2) * 0.5, (by - by2) * 0.5, (bz - bz2) * 0.5};
}

}  // namespace cx
