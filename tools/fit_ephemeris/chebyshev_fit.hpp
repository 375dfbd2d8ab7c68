// Chebyshev interpolation at the nodes of the first kind. The fits are
// measured with the program's own evaluation (ephemeris/clenshaw.hpp).
#pragma once

#include <functional>
#include <vector>

namespace cx::fit {

// The n coefficients c1..cn of the series f(t) = c1/2 + c2 T1(t) + ... that
// interpolates `sample` at the n Chebyshev nodes t_k = cos(pi (k + 1/2) / n),
// k = 0..n-1, of [-1, +1]:  c_(j+1) = (2/n) sum_k f(t_k) cos(pi j (k + 1/2) / n).
// The interpolant is within a small factor (log n) of the best polynomial of
// degree n-1 in the maximum norm. Reference: Press et al., Numerical Recipes,
// section 5.8.
std::vector<double> chebyshev_interpolate(const std::function<double(double)>& sample, int n);

}  // namespace cx::fit
