// The extended ephemeris: the Sun, the planets, the Earth-Moon barycentre
// and the geocentric Moon from 1800 Jan 1 to 2200 Jan 1 TDB, as Chebyshev
// blocks whose coefficients are stored as integers of the fewest bits (see
// docs/ephemeris-tables.md). It serves every date outside the span of the
// 1988 tables. Mercury and Venus are kept heliocentric, the Moon geocentric,
// the rest barycentric, as the source ephemeris itself segments them.
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/vec3.hpp"

namespace cx {

// Order of the stored bodies: the program's body numbers, with the
// Earth-Moon barycentre in the Earth's place.
inline constexpr int kExtendedBodyCount = 11;
inline constexpr int kExtendedBarycentre = 3;
// Most terms a stored series may have.
inline constexpr int kExtendedMaxTerms = 48;

// One decoded block of one body: its coefficients as doubles (x terms, then
// y, then z), so that the dates of a light-time iteration or of one line of
// a table decode it once.
struct ExtendedBlock {
  std::int32_t index = -1;  // -1 = empty
  double first_jd = 0.0;     // the block serves [first_jd, last_jd)
  double last_jd = 0.0;      // (the first and last blocks beyond too)
  double centre_jd = 0.0;
  double half_days = 0.0;
  std::array<double, 3 * kExtendedMaxTerms> coefficients{};
};
struct ExtendedBlockCache {
  std::array<ExtendedBlock, kExtendedBodyCount> bodies;
};

// The allowed span (TDB Julian dates, both ends allowed) and the
// Earth/Moon mass ratio the barycentre was stored with.
double extended_first_jd();
double extended_last_jd();
double extended_earth_moon_ratio();

// Position (AU, J2000 mean equator) of stored body `body` (0..10) in its
// stored frame at `jd_tdb`, and its rate (AU/day) when `rate` is not null.
// `reduced` sums only the series' first terms, as many as the reduced
// accuracy level needs (about 0.2" at the body's least distance). Dates a
// little beyond the span are served by the first and last blocks, which
// reach to the source's own segment edges beyond it.
Vec3 extended_position(ExtendedBlockCache& cache, int body, double jd_tdb, bool reduced,
                       Vec3* rate = nullptr);

// The dates [first, last) of the block of stored body `body` that serves
// `jd_tdb` (the first and last blocks also serve the dates beyond them):
// over it the body's stored series is one polynomial.
struct ExtendedBlockDates {
  double first_jd = 0.0;
  double last_jd = 0.0;
};
ExtendedBlockDates extended_block_dates(int body, double jd_tdb);

// Two bodies (first != second) at one date: the same values, bit for bit,
// as two calls of extended_position, their series summed in one loop.
void extended_position_pair(ExtendedBlockCache& cache, double jd_tdb, bool reduced, int first, int second,
                            Vec3& first_position, Vec3& second_position, Vec3* first_rate = nullptr,
                            Vec3* second_rate = nullptr);

}  // namespace cx
