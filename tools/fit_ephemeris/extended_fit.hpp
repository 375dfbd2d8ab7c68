// The extended ephemeris: every body over 1800-2200 as Chebyshev blocks whose
// coefficients are integers times a power-of-two quantum, each order of each
// coordinate stored in the fewest bits its largest value over the whole span
// needs. The fitter picks, per body, the block length (a whole fraction of
// the source's own segment) and the term count that meet the body's error
// budget with the fewest bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "segment_boundaries.hpp"

namespace cx::fit {

// How a body is stored; the program rebuilds barycentric positions from it.
enum class Frame : std::uint32_t { kBarycentric = 0, kHeliocentric = 1, kGeocentric = 2 };

struct ExtendedBodyDefinition {
  const char* name;
  Frame frame;
  PositionSampler sample;
  double scan_step_days;      // step of the search for the source's segment edges
  double jump_threshold_km;   // sixth difference that counts as a jump
  double longest_segment_days;  // the search starts this far before the span
  double budget_km;           // largest position error allowed (fit + rounding)
  double reduced_budget_km;   // the same for the reduced accuracy level
  std::vector<int> blocks_per_segment;  // candidates for the block length
};

struct ExtendedBody {
  std::string name;
  Frame frame = Frame::kBarycentric;
  int terms = 0;
  int reduced_terms = 0;  // the first terms, summed at reduced accuracy
  int blocks_per_segment = 0;
  int quantum_exponent = 0;             // quantum = 2^quantum_exponent AU
  std::vector<double> block_starts;     // block k is [starts[k], starts[k+1]]
  std::vector<std::uint8_t> widths;     // bits of coefficient j of axis a: widths[a * terms + j]
  std::vector<std::int64_t> values;     // block-major, then axis, then order
  std::size_t segment_count = 0;

  int block_count() const { return static_cast<int>(block_starts.size()) - 1; }
  std::size_t block_bits() const;
  std::size_t stored_bytes() const;  // block starts, widths and bit stream
  // The position (AU) from the stored integers at jd inside block `block`,
  // summing the first `sum_terms` terms (all by default).
  std::array<double, 3> position(int block, double jd, int sum_terms = 0) const;
  // Its derivative, AU/day.
  std::array<double, 3> velocity(int block, double jd) const;
  int locate(double jd) const;  // block serving jd
};

// Fits one body over [first_jd - margin, last_jd + margin] at least (the
// first and last blocks reach to the source's segment edges beyond).
ExtendedBody fit_extended_body(const ExtendedBodyDefinition& definition, double first_jd,
                               double last_jd, double margin_days);

}  // namespace cx::fit
