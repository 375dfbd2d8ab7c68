#include "segment_boundaries.hpp"
#include "fit_constants.hpp"

#include <cmath>

namespace cx::fit {

namespace {

constexpr double kWeights[7] = {1, -6, 15, -20, 15, -6, 1};

// Sixth differences |d6|, km, centred on first_jd + (k + 3) step.
std::vector<double> sixth_differences(const PositionSampler& sample, double first_jd, int count,
                                      double step) {
  std::vector<std::array<double, 3>> p(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) p[k] = sample(first_jd + k * step);
  std::vector<double> d(static_cast<std::size_t>(count), 0.0);
  for (int k = 0; k + 6 < count; ++k) {
    double sum = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
      double s = 0.0;
      for (int m = 0; m < 7; ++m) s += kWeights[m] * p[k + m][axis];
      sum += s * s;
    }
    d[k + 3] = std::sqrt(sum) * kKmPerAu;
  }
  return d;
}

// The jump near `approximate` (within 2 steps), to step / 64: the two
// largest neighbouring sixth differences at the fine step straddle it.
double refine(const PositionSampler& sample, double approximate, double step) {
  const double fine = step / 64.0;
  const double start = approximate - 3.0 * step;
  const int count = static_cast<int>(6.0 * step / fine) + 1;
  const std::vector<double> d = sixth_differences(sample, start, count, fine);
  int best = 3;
  for (int k = 3; k + 4 < count; ++k) {
    if (d[k] + d[k + 1] > d[best] + d[best + 1]) best = k;
  }
  return start + (best + 0.5) * fine;
}

}  // namespace

std::vector<double> find_segment_boundaries(const PositionSampler& sample, double first_jd,
                                            double last_jd, double step_days, double threshold_km) {
  const int count = static_cast<int>((last_jd - first_jd) / step_days) + 1;
  const std::vector<double> d = sixth_differences(sample, first_jd, count, step_days);
  std::vector<double> boundaries;
  for (int k = 4; k + 4 < count; ++k) {
    // A jump shows in two neighbouring differences; take the pair once.
    if (d[k] < threshold_km || d[k] < d[k - 1] || d[k] <= d[k + 1]) continue;
    const double approximate = first_jd + (k + (d[k + 1] > d[k - 1] ? 0.5 : -0.5)) * step_days;
    // Twice: a block edge must fall closer to the jump than the fit's
    // outermost node, which for a short block is a few seconds in.
    const double b = refine(sample, refine(sample, approximate, step_days), step_days / 64.0);
    if (boundaries.empty() || b - boundaries.back() > 4.0 * step_days) boundaries.push_back(b);
  }
  return boundaries;
}

}  // namespace cx::fit
