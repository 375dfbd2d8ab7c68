/*
 * Samples the function at the nodes, then forms each coefficient as a direct cosine sum over the
 * stored values, n * n terms in all.
 */
#include "chebyshev_fit.hpp"

#include <cmath>
#include <numbers>

namespace cx::fit {

std::vector<double> chebyshev_interpolate(const std::function<double(double)>& sample, int n) {
  std::vector<double> values(static_cast<std::size_t>(n));
  // Calls `sample` exactly once per node, in the order k = 0 to n - 1; fit_candidate passes a
  // callback that ignores its argument and counts on this.
  for (int k = 0; k < n; ++k) {
    values[k] = sample(std::cos(std::numbers::pi * (k + 0.5) / n));
  }
  std::vector<double> coefficients(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
      sum += values[k] * std::cos(std::numbers::pi * j * (k + 0.5) / n);
    }
    coefficients[j] = 2.0 * sum / n;
  }
  return coefficients;
}

}  // namespace cx::fit
