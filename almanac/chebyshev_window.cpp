/*
 * Fits Chebyshev polynomials to several functions at once and evaluates them. fit takes all the
 * samples first, then gets each series' coefficients from cosine sums; at maps t to u, -1 to 1
 * across the window, and sums the polynomials. A successful fit must come before at, since a false
 * return leaves the new centre and width beside the earlier coefficients.
 */
#include "almanac/chebyshev_window.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

bool ChebyshevWindow::fit(double centre, double half_width, std::size_t series,
                          const std::function<bool(double, WindowSample&)>& sample) {
  centre_ = centre;
  half_width_ = half_width;
  series_ = series < kWindowMaxSeries ? series : kWindowMaxSeries;
  std::array<WindowSample, kWindowNodes> values{};
  std::array<double, kWindowNodes> node_angle{};
  constexpr double n = static_cast<double>(kWindowNodes);
  for (std::size_t k = 0; k < kWindowNodes; ++k) {
    node_angle[k] = kPi * (static_cast<double>(k) + 0.5) / n;
    if (!sample(centre + half_width * std::cos(node_angle[k]), values[k])) return false;
  }
  for (std::size_t s = 0; s < series_; ++s) {
    for (std::size_t j = 0; j < kWindowNodes; ++j) {
      double sum = 0.0;
      for (std::size_t k = 0; k < kWindowNodes; ++k) {
        sum += values[k][s] * std::cos(static_cast<double>(j) * node_angle[k]);
      }
      coefficients_[s][j] = 2.0 * sum / n;
    }
    // Halved here so that at can add c[0] whole: twelve samples of 5 sum to 60, which becomes 10
    // above and 5 here.
    coefficients_[s][0] *= 0.5;
  }
  return true;
}

WindowSample ChebyshevWindow::at(double t) const {
  // Clenshaw's recurrence for sum c_j T_j(u).
  const double u = (t - centre_) / half_width_;
  WindowSample out{};
  for (std::size_t s = 0; s < series_; ++s) {
    const auto& c = coefficients_[s];
    double b1 = 0.0, b2 = 0.0;
    for (std::size_t j = kWindowNodes - 1; j >= 1; --j) {
      const double b0 = 2.0 * u * b1 - b2 + c[j];
      b2 = b1;
      b1 = b0;
    }
    out[s] = u * b1 - b2 + c[0];
  }
  return out;
}

}  // namespace cx
