// The stored solar-system ephemeris: Chebyshev series of the barycentric
// positions of the Sun, the planets and the geocentre, the geocentric Moon and
// the geocentre's barycentric velocity, over 400 days of TDB.
//
// Frame: mean equator and equinox of J2000.0, rectangular. Units: AU for
// positions, AU/day for the velocity. Each coordinate series reads
//   f(t) = c1/2 + c2 T1(t) + c3 T2(t) + ... + cn T(n-1)(t),   t in [-1, +1],
// the first stored coefficient being twice the constant term.
//
// The coefficient values are generated (ephemeris/ephemeris_tables.cpp, made
// by tools/fit_ephemeris; see docs/ephemeris-tables.md).
#pragma once

#include <cstdint>

namespace cx {

// The span covered by every table, TDB Julian dates; both ends are allowed.
struct EphemerisSpan {
  double last_jd;
  double first_jd;
  double centre_jd;
  double half_span_days;
};
inline constexpr EphemerisSpan kEphemerisSpan{2447544.5, 2447144.5, 2447344.5, 200.0};

// A segmented table divides the span into this many sub-intervals of
// 2 * half_span / kSubIntervalCount = 80 days.
inline constexpr int kSubIntervalCount = 5;

// One table: three coordinate arrays (x, then y, then z) stored one after the
// other. A whole-span table has one block of `full_count` coefficients per
// coordinate; a segmented table has kSubIntervalCount consecutive blocks,
// block k serving the sub-interval that starts 80 k days after the first
// date. Within a block the coefficients go by increasing degree. The reduced
// count takes the first coefficients of the same block.
struct EphemerisTable {
  const double* coefficients;
  std::int16_t block_count;  // 1 (whole span) or kSubIntervalCount
  std::int16_t full_count;
  std::int16_t reduced_count;

  int doubles_per_coordinate() const { return block_count * full_count; }
  // First coefficient of block `block` of coordinate `axis` (0 x, 1 y, 2 z).
  const double* block(int axis, int block_index) const {
    return coefficients + axis * doubles_per_coordinate() + block_index * full_count;
  }
};

// Barycentric positions, AU.
extern const EphemerisTable kSunTable;
extern const EphemerisTable kMercuryTable;
extern const EphemerisTable kVenusTable;
extern const EphemerisTable kEarthTable;  // the geocentre, segmented
extern const EphemerisTable kMarsTable;
extern const EphemerisTable kJupiterTable;
extern const EphemerisTable kSaturnTable;
extern const EphemerisTable kUranusTable;
extern const EphemerisTable kNeptuneTable;
extern const EphemerisTable kPlutoTable;
// The geocentre's barycentric velocity, AU/day, whole span.
extern const EphemerisTable kEarthVelocityTable;
// The geocentric Moon (Moon minus geocentre), AU, segmented.
extern const EphemerisTable kMoonTable;

}  // namespace cx
