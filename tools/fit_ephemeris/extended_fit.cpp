#include "extended_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chebyshev_fit.hpp"
#include "fit_constants.hpp"

namespace cx::fit {

namespace {

// Nodes of the fit of each block; its first `terms` coefficients are kept.
// The discarded tail bounds the truncation error.
constexpr int kFitNodes = 48;

struct Candidate {
  std::vector<double> starts;
  std::vector<std::array<std::vector<double>, 3>> coefficients;  // per block
  int terms = 0;
  int quantum_exponent = 0;
  std::vector<std::uint8_t> widths;
  std::vector<std::int64_t> values;
  std::size_t bytes = 0;
};

int bit_length(std::uint64_t v) {
  int n = 0;
  while (v != 0) {
    ++n;
    v >>= 1;
  }
  return n;
}

// Block edges: the source's segment edges, each segment cut into pieces of
// about its typical length divided by `per_segment`.
std::vector<double> block_edges(const std::vector<double>& segment_edges, int per_segment) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < segment_edges.size(); ++i) gaps.push_back(segment_edges[i] - segment_edges[i - 1]);
  std::vector<double> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  const double typical = sorted[sorted.size() / 2];
  std::vector<double> edges{segment_edges.front()};
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    const int pieces = per_segment * std::max(1, static_cast<int>(std::ceil(gaps[i] / typical - 0.25)));
    for (int k = 1; k <= pieces; ++k) {
      edges.push_back(k == pieces ? segment_edges[i + 1]
                                  : segment_edges[i] + gaps[i] * k / pieces);
    }
  }
  return edges;
}

// Fewest terms whose discarded tail (the sum of the dropped coefficients'
// magnitudes bounds what they can add) stays within `tail_budget` AU in
// every block; 0 if none below kFitNodes - 4 does.
int fewest_terms(const std::vector<std::array<std::vector<double>, 3>>& coefficients, double tail_budget) {
  for (int n = 2; n < kFitNodes - 4; ++n) {
    bool fits = true;
    for (std::size_t b = 0; b < coefficients.size() && fits; ++b) {
      double sum = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        double tail = 0.0;
        for (int j = n; j < kFitNodes; ++j) tail += std::fabs(coefficients[b][axis][j]);
        sum += tail * tail;
      }
      fits = std::sqrt(sum) <= tail_budget;
    }
    if (fits) return n;
  }
  return 0;
}

Candidate fit_candidate(const ExtendedBodyDefinition& d, std::vector<double> starts) {
  Candidate c;
  c.starts = std::move(starts);
  const std::size_t blocks = c.starts.size() - 1;
  c.coefficients.resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    const double centre = 0.5 * (c.starts[b] + c.starts[b + 1]);
    const double half = 0.5 * (c.starts[b + 1] - c.starts[b]);
    std::vector<std::array<double, 3>> samples;
    for (int k = 0; k < kFitNodes; ++k) {
      samples.push_back(d.sample(centre + half * std::cos(M_PI * (k + 0.5) / kFitNodes)));
    }
    for (int axis = 0; axis < 3; ++axis) {
      int node = 0;
      c.coefficients[b][axis] = chebyshev_interpolate(
          [&](double) { return samples[static_cast<std::size_t>(node++)][axis]; }, kFitNodes);
    }
  }
  c.terms = fewest_terms(c.coefficients, 0.5 * d.budget_km / kKmPerAu);
  if (c.terms == 0) {
    // Name the worst block, which usually hides a jump of the source.
    double worst = 0.0;
    std::size_t at = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      double sum = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        double tail = 0.0;
        for (int j = kFitNodes - 8; j < kFitNodes; ++j) tail += std::fabs(c.coefficients[b][axis][j]);
        sum += tail * tail;
      }
      if (std::sqrt(sum) > worst) {
        worst = std::sqrt(sum);
        at = b;
      }
    }
    std::printf("    worst block %.5f to %.5f: last 8 coefficients %.3g km\n", c.starts[at],
                 c.starts[at + 1], worst * kKmPerAu);
    return c;
  }
  // Rounding each of n coefficients by half a quantum moves a coordinate by
  // at most n q / 2 (|T_j| <= 1); three coordinates: sqrt(3) n q / 2.
  const double quantum_bound = 0.5 * d.budget_km / kKmPerAu / (std::sqrt(3.0) * c.terms * 0.5);
  c.quantum_exponent = static_cast<int>(std::floor(std::log2(quantum_bound)));
  const double q = std::ldexp(1.0, c.quantum_exponent);
  const int n = c.terms;
  std::vector<std::uint64_t> largest(static_cast<std::size_t>(3 * n), 0);
  c.values.reserve(blocks * 3 * n);
  for (std::size_t b = 0; b < blocks; ++b) {
    for (int axis = 0; axis < 3; ++axis) {
      for (int j = 0; j < n; ++j) {
        const auto v = static_cast<std::int64_t>(std::llround(c.coefficients[b][axis][j] / q));
        c.values.push_back(v);
        largest[axis * n + j] = std::max(largest[axis * n + j], static_cast<std::uint64_t>(std::llabs(v)));
      }
    }
  }
  std::size_t bits_per_block = 0;
  for (std::uint64_t m : largest) {
    const int w = m == 0 ? 0 : bit_length(m) + 1;
    c.widths.push_back(static_cast<std::uint8_t>(w));
    bits_per_block += static_cast<std::size_t>(w);
  }
  c.bytes = (blocks * bits_per_block + 7) / 8 + 8 * c.starts.size() + c.widths.size();
  return c;
}

double clenshaw(const std::int64_t* v, int n, double q, double t) {
  double b = 0.0, b1 = 0.0, b2 = 0.0;
  for (int k = n - 1; k >= 0; --k) {
    b2 = b1;
    b1 = b;
    b = static_cast<double>(v[k]) * q + 2.0 * t * b1 - b2;
  }
  return (b - b2) * 0.5;
}

}  // namespace

std::size_t ExtendedBody::block_bits() const {
  std::size_t bits = 0;
  for (std::uint8_t w : widths) bits += w;
  return bits;
}

std::size_t ExtendedBody::stored_bytes() const {
  return (block_bits() * static_cast<std::size_t>(block_count()) + 7) / 8 + 8 + 8 * block_starts.size() +
         widths.size();
}

int ExtendedBody::locate(double jd) const {
  const auto it = std::upper_bound(block_starts.begin(), block_starts.end(), jd);
  const int k = static_cast<int>(it - block_starts.begin()) - 1;
  return std::clamp(k, 0, block_count() - 1);
}

std::array<double, 3> ExtendedBody::position(int block, double jd, int sum_terms) const {
  const int n = sum_terms == 0 ? terms : sum_terms;
  const double centre = 0.5 * (block_starts[block] + block_starts[block + 1]);
  const double half = 0.5 * (block_starts[block + 1] - block_starts[block]);
  const double q = std::ldexp(1.0, quantum_exponent);
  const std::int64_t* v = values.data() + static_cast<std::size_t>(block) * 3 * terms;
  std::array<double, 3> p{};
  for (int axis = 0; axis < 3; ++axis) p[axis] = clenshaw(v + axis * terms, n, q, (jd - centre) / half);
  return p;
}

std::array<double, 3> ExtendedBody::velocity(int block, double jd) const {
  // Central difference of the series itself (a check, not the program's way).
  // The step is what the two dates differ by after rounding (a Julian date
  // near 2.4e6 carries 5e-10 day): 2e-3 day taken as exact would be off by
  // 2e-7 of the velocity.
  const double before = jd - 1e-3, after = jd + 1e-3, step = after - before;
  const std::array<double, 3> a = position(block, before), b = position(block, after);
  return {(b[0] - a[0]) / step, (b[1] - a[1]) / step, (b[2] - a[2]) / step};
}

ExtendedBody fit_extended_body(const ExtendedBodyDefinition& d, double first_jd, double last_jd,
                               double margin_days) {
  const double lo = first_jd - margin_days, hi = last_jd + margin_days;
  std::vector<double> edges = find_segment_boundaries(d.sample, lo - d.longest_segment_days,
                                                      hi + d.longest_segment_days, d.scan_step_days,
                                                      d.jump_threshold_km);
  // Keep the edges from the last one at or before `lo` to the first at or
  // after `hi`; without one there, the span's own end is the edge.
  std::vector<double> kept;
  for (double e : edges) {
    if (e <= lo) kept.assign(1, e);
    else if (e < hi) kept.push_back(e);
    else { kept.push_back(e); break; }
  }
  if (kept.empty() || kept.front() > lo) kept.insert(kept.begin(), lo);
  if (kept.back() < hi) kept.push_back(hi);
  // The source's file for 1800-2399 begins at the first allowed date and the
  // one before it ends there: their positions differ a little, an edge that
  // is always there even when its jump is too small to be found.
  const auto after = std::upper_bound(kept.begin(), kept.end(), first_jd);
  const bool present = (after != kept.end() && *after - first_jd < 0.01) ||
                       (after != kept.begin() && first_jd - *(after - 1) < 0.01);
  if (!present) kept.insert(after, first_jd);

  Candidate best;
  int best_per_segment = 0;
  for (int per_segment : d.blocks_per_segment) {
    Candidate c = fit_candidate(d, block_edges(kept, per_segment));
    std::printf("  %s: %d blocks per segment: %zu blocks, %d terms, %zu bytes\n", d.name,
                 per_segment, c.starts.size() - 1, c.terms, c.terms == 0 ? 0 : c.bytes);
    if (c.terms != 0 && (best.terms == 0 || c.bytes < best.bytes)) {
      best = std::move(c);
      best_per_segment = per_segment;
    }
  }
  if (best.terms == 0) {
    std::fprintf(stderr, "fit_ephemeris: no block length meets the budget of %s\n", d.name);
    std::exit(1);
  }
  ExtendedBody body;
  body.name = d.name;
  body.frame = d.frame;
  body.terms = best.terms;
  // The reduced level keeps its meaning here too: the first terms of the
  // same series, as many as its own, looser budget needs.
  body.reduced_terms = std::min(best.terms, fewest_terms(best.coefficients, d.reduced_budget_km / kKmPerAu));
  body.blocks_per_segment = best_per_segment;
  body.quantum_exponent = best.quantum_exponent;
  body.block_starts = std::move(best.starts);
  body.widths = std::move(best.widths);
  body.values = std::move(best.values);
  body.segment_count = kept.size() - 1;
  return body;
}

}  // namespace cx::fit
