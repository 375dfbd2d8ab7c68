// The Clenshaw recurrence for a Chebyshev series, shared by the program's
// ephemeris evaluation and the fitter that measures its fits.
#pragma once

namespace cx {

// f(t) = c0/2 + c1 T1(t) + ... + c(n-1) T(n-1)(t) for t in [-1, +1], from
// the first n coefficients, summed backwards: b_k = c_k + 2t b_(k+1) -
// b_(k+2), f = (b_0 - b_2) / 2. Reference: Press et al., Numerical Recipes,
// section 5.5.
inline double clenshaw_sum(const double* coefficients, int n, double t) {
  double b = coefficients[n - 1];
  double b1 = 0.0;
  double b2 = 0.0;
  for (int k = n - 2; k >= 0; --k) {
    b2 = b1;
    b1 = b;
    b = coefficients[k] + 2.0 * t * b1 - b2;
  }
  return (b - b2) * 0.5;
}

}  // namespace cx
