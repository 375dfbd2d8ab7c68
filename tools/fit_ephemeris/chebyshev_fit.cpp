#include "chebyshev_fit.hpp"

#include <cmath>
#include <numbers>

namespace cx::fit {

std::vector<double> chebyshev_interpolate(const std::function<double(double)>& sample, int n) {
  std::vector<double> values(static_cast<std::size_t>(n));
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

double chebyshev_value(const double* coefficients, int n, double t) {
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

}  // namespace cx::fit
