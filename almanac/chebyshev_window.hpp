// A few smooth functions of time, sampled once at Chebyshev nodes over a
// window of a few hours and then evaluated anywhere inside it from the
// interpolating polynomials: the eclipse searches take hundreds of values of
// the shadow geometry in a window, and each exact value costs two places.
//
// Why this is exact enough: the geocentric places of the Sun and the Moon
// are smooth on the scale of hours (the Moon's largest periodic terms have
// periods of days), so an interpolant of degree 11 over 10 hours reproduces
// them as well as the exact places repeat themselves: within about a metre
// in the fundamental plane (the light-time iteration of a place stops at
// 1e-8 day), a millisecond of the shadow's motion; a test compares it with
// the exact values between the nodes.
// Reference: Press et al., Numerical Recipes (2007), section 5.8.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace cx {

inline constexpr std::size_t kWindowNodes = 12;
inline constexpr std::size_t kWindowMaxSeries = 10;

using WindowSample = std::array<double, kWindowMaxSeries>;

class ChebyshevWindow {
 public:
  ChebyshevWindow() = default;
  // Samples `series` functions of the instant (days) at the nodes of
  // [centre - half_width, centre + half_width]; `sample` fills the first
  // `series` entries of its array and returns false when it cannot (a date
  // the ephemeris refuses), which makes fit return false too.
  bool fit(double centre, double half_width, std::size_t series,
           const std::function<bool(double, WindowSample&)>& sample);
  // The interpolated values at t (days, inside the window).
  WindowSample at(double t) const;
  double begin() const { return centre_ - half_width_; }
  double end() const { return centre_ + half_width_; }
  double centre() const { return centre_; }

 private:
  double centre_ = 0.0;
  double half_width_ = 1.0;
  std::size_t series_ = 0;
  std::array<std::array<double, kWindowNodes>, kWindowMaxSeries> coefficients_{};
};

}  // namespace cx
