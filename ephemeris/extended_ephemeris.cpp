#include "ephemeris/extended_ephemeris.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/program_name.hpp"

extern "C" const unsigned char cx_extended_ephemeris_begin[];
extern "C" const unsigned char cx_extended_ephemeris_end[];

namespace cx {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the stored ephemeris is read with little-endian loads");

// The pointers refer to the linked image and own nothing. One list of widths, x terms then y then
// z, serves every block of the body, so all blocks are block_bits long and block k starts at bit k
// * block_bits.
struct StoredBody {
  int terms = 0;
  int reduced_terms = 0;
  int blocks = 0;
  std::uint64_t block_bits = 0;
  double quantum = 0.0;
  const double* edges = nullptr;        // blocks + 1 dates
  const std::uint8_t* widths = nullptr;  // 3 * terms
  const unsigned char* bits = nullptr;
};

struct StoredEphemeris {
  double first_jd = 0.0;
  double last_jd = 0.0;
  double earth_moon_ratio = 0.0;
  std::array<StoredBody, kExtendedBodyCount> bodies;
};

// Copies the bytes because a field or a packed word may lie at an address not aligned for T. The
// caller answers for the bounds.
template <class T>
T read(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

[[noreturn]] void corrupt() {
  std::fprintf(stderr, "%s: the built-in extended ephemeris is damaged.\n", kProgramName);
  std::abort();
}

// Kept out of line, so that stored() below stays a test of its guard.
[[gnu::noinline]] StoredEphemeris load() {
  const unsigned char* data = cx_extended_ephemeris_begin;
  const auto size = static_cast<std::size_t>(cx_extended_ephemeris_end - cx_extended_ephemeris_begin);
  if (size < 40 || std::memcmp(data, "CXEPHEM1", 8) != 0 ||
      read<std::uint32_t>(data + 32) != kExtendedBodyCount) {
    corrupt();
  }
  StoredEphemeris e;
  e.first_jd = read<double>(data + 8);
  e.last_jd = read<double>(data + 16);
  e.earth_moon_ratio = read<double>(data + 24);
  for (int i = 0; i < kExtendedBodyCount; ++i) {
    const unsigned char* entry = data + 40 + 48 * i;
    StoredBody& b = e.bodies[i];
    b.terms = static_cast<int>(read<std::uint32_t>(entry + 4));
    b.blocks = static_cast<int>(read<std::uint32_t>(entry + 8));
    b.block_bits = read<std::uint32_t>(entry + 12);
    b.quantum = std::ldexp(1.0, read<std::int32_t>(entry + 16));
    b.reduced_terms = static_cast<int>(read<std::uint32_t>(entry + 20));
    const auto edges = read<std::uint64_t>(entry + 24);
    const auto widths = read<std::uint64_t>(entry + 32);
    const auto bits = read<std::uint64_t>(entry + 40);
    if (b.terms < 1 || b.terms > kExtendedMaxTerms || b.reduced_terms < 1 || b.reduced_terms > b.terms ||
        b.blocks < 1 || edges % 8 != 0 ||
        bits + (b.block_bits * static_cast<std::uint64_t>(b.blocks) + 7) / 8 + 8 > size) {
      corrupt();
    }
    // The section starts on a 64-byte boundary and the edges at a multiple
    // of 8 within it, so they can be read in place.
    b.edges = reinterpret_cast<const double*>(data + edges);
    b.widths = data + widths;
    b.bits = data + bits;
  }
  return e;
}

const StoredEphemeris& stored() {
  static const StoredEphemeris e = load();
  return e;
}

// Coefficient of `width` bits (two's complement, least significant bit
// first) at bit `position` of the stream; widths never exceed 56.
double coefficient(const unsigned char* bits, std::uint64_t position, unsigned width) {
  // A coefficient of width 0 takes no space in the stream; without this exit the shifts below
  // would be by 64, which is undefined.
  if (width == 0) return 0.0;
  const std::uint64_t word = read<std::uint64_t>(bits + position / 8) >> (position % 8);
  // Moving the field to the top and back copies its sign bit downwards: width 3 with bits 110
  // becomes -2.
  const auto v = static_cast<std::int64_t>(word << (64 - width)) >> (64 - width);
  return static_cast<double>(v);
}

int block_index(const StoredBody& b, double jd_tdb) {
  const double* end = b.edges + b.blocks + 1;
  return std::clamp(static_cast<int>(std::upper_bound(b.edges, end, jd_tdb) - b.edges) - 1, 0, b.blocks - 1);
}

const ExtendedBlock& block_for(ExtendedBlockCache& cache, int body, const StoredBody& b, double jd_tdb) {
  ExtendedBlock& block = cache.bodies[body];
  // The same block for a date whether or not it is already decoded, so
  // that a result never depends on the dates asked before it.
  if (block.index >= 0 && (jd_tdb >= block.first_jd || block.index == 0) &&
      (jd_tdb < block.last_jd || block.index == b.blocks - 1)) {
    return block;
  }
  const int k = block_index(b, jd_tdb);
  block.index = k;
  block.first_jd = b.edges[k];
  block.last_jd = b.edges[k + 1];
  block.centre_jd = 0.5 * (b.edges[k] + b.edges[k + 1]);
  block.half_days = 0.5 * (b.edges[k + 1] - b.edges[k]);
  std::uint64_t position = b.block_bits * static_cast<std::uint64_t>(k);
  const int n = 3 * b.terms;
  for (int i = 0; i < n; ++i) {
    block.coefficients[i] = coefficient(b.bits, position, b.widths[i]) * b.quantum;
    position += b.widths[i];
  }
  return block;
}

// Two doubles as the lanes of one vector register.
using Pair = double __attribute__((vector_size(16)));

// One body's series at one date, summed by Clenshaw's recurrence for the
// three coordinates side by side and, with the rate, for the derivative:
// d/dt of sum c_k T_k is sum k c_k U_(k-1), the same recurrence on the
// second-kind polynomials, then per day instead of per unit of t. Each
// coordinate's chain has exactly its own arithmetic, so that chains of
// different bodies can run in one loop (the processor then overlaps them
// instead of waiting on each in turn) with the same bits as alone.
template <bool kWithRate>
struct SeriesSum {
  const double* cx;
  const double* cy;
  const double* cz;
  double t;
  int n;  // terms summed
  // The chains b_k, b_(k+1), b_(k+2): x and y side by side as the two lanes
  // of one vector; z alone, or with the rate beside the rate's own z chain;
  // the rate's x and y again as one vector. Each lane does exactly the
  // arithmetic of its coordinate's chain alone (a lane of a vector
  // operation rounds as the scalar one does), so the bits are those of
  // three, or six, separate chains.
  Pair xy{}, xy1{}, xy2{};
  Pair z_rate{}, z_rate1{}, z_rate2{};  // with the rate; lane 0: z, lane 1: the rate's z
  double z = 0.0, z1 = 0.0, z2 = 0.0;   // without it
  Pair rate_xy{}, rate_xy1{}, rate_xy2{};

  SeriesSum(const ExtendedBlock& block, const StoredBody& body, int terms, double jd_tdb)
      : cx(block.coefficients.data()),
        cy(cx + body.terms),
        cz(cy + body.terms),
        t((jd_tdb - block.centre_jd) / block.half_days),
        n(terms) {}

  // b_k = c_k + 2t b_(k+1) - b_(k+2) on the lanes of a vector.
  static Pair next(Pair c, Pair two_t, Pair b1, Pair b2) { return c + two_t * b1 - b2; }

  // The positions' term k; for k = 0 the z lane alone counts (the rate
  // has no term 0, and its z is then read from the chain before it).
  void position_step(int k) {
    const Pair two_t = {2.0 * t, 2.0 * t};
    xy2 = xy1;
    xy1 = xy;
    xy = next(Pair{cx[k], cy[k]}, two_t, xy1, xy2);
    if constexpr (kWithRate) {
      z_rate2 = z_rate1;
      z_rate1 = z_rate;
      // k c_k for the rate's lane: the product the rate's chain takes.
      z_rate = next(Pair{cz[k], k * cz[k]}, two_t, z_rate1, z_rate2);
    } else {
      z2 = z1;
      z1 = z;
      z = cz[k] + 2.0 * t * z1 - z2;
    }
  }
  // Term k >= 1 (the rate has no term 0).
  void step(int k) {
    position_step(k);
    if constexpr (kWithRate) {
      const Pair two_t = {2.0 * t, 2.0 * t};
      rate_xy2 = rate_xy1;
      rate_xy1 = rate_xy;
      rate_xy = next(Pair{k * cx[k], k * cy[k]}, two_t, rate_xy1, rate_xy2);
    }
  }
  Vec3 position() const {
    const double z_sum = kWithRate ? (z_rate[0] - z_rate2[0]) * 0.5 : (z - z2) * 0.5;
    return {(xy[0] - xy2[0]) * 0.5, (xy[1] - xy2[1]) * 0.5, z_sum};
  }
  // After position_step(0): the rate's chains end at term 1, its z in the
  // chain one step back.
  Vec3 rate(double half_days) const {
    return {rate_xy[0] / half_days, rate_xy[1] / half_days, z_rate1[1] / half_days};
  }
};

template <bool kWithRate>
void sum_alone(SeriesSum<kWithRate>& a) {
  for (int k = a.n - 1; k >= 1; --k) a.step(k);
  a.position_step(0);
}

// Two series in one loop: the longer one's first terms alone, then both.
template <bool kWithRate>
void sum_together(SeriesSum<kWithRate>& a, SeriesSum<kWithRate>& b) {
  SeriesSum<kWithRate>& longer = a.n >= b.n ? a : b;
  const int shorter_n = std::min(a.n, b.n);
  int k = longer.n - 1;
  for (; k >= shorter_n; --k) longer.step(k);
  for (; k >= 1; --k) {
    a.step(k);
    b.step(k);
  }
  a.position_step(0);
  b.position_step(0);
}

int terms_summed(const StoredBody& body, bool reduced) { return reduced ? body.reduced_terms : body.terms; }

template <bool kWithRate>
void pair_of(ExtendedBlockCache& cache, double jd_tdb, bool reduced, int first, int second, Vec3& first_position,
             Vec3& second_position, Vec3* first_rate, Vec3* second_rate) {
  const StoredBody& fb = stored().bodies[first];
  const StoredBody& sb = stored().bodies[second];
  const ExtendedBlock& f_block = block_for(cache, first, fb, jd_tdb);
  const ExtendedBlock& s_block = block_for(cache, second, sb, jd_tdb);
  SeriesSum<kWithRate> f(f_block, fb, terms_summed(fb, reduced), jd_tdb);
  SeriesSum<kWithRate> s(s_block, sb, terms_summed(sb, reduced), jd_tdb);
  sum_together(f, s);
  first_position = f.position();
  second_position = s.position();
  if constexpr (kWithRate) {
    *first_rate = f.rate(f_block.half_days);
    *second_rate = s.rate(s_block.half_days);
  }
}

}  // namespace

double extended_first_jd() { return stored().first_jd; }
double extended_last_jd() { return stored().last_jd; }
double extended_earth_moon_ratio() { return stored().earth_moon_ratio; }

ExtendedBlockDates extended_block_dates(int body, double jd_tdb) {
  const StoredBody& b = stored().bodies[body];
  const int k = block_index(b, jd_tdb);
  return {b.edges[k], b.edges[k + 1]};
}

Vec3 extended_position(ExtendedBlockCache& cache, int body, double jd_tdb, bool reduced, Vec3* rate) {
  const StoredBody& stored_body = stored().bodies[body];
  const ExtendedBlock& block = block_for(cache, body, stored_body, jd_tdb);
  const int n = terms_summed(stored_body, reduced);
  if (rate == nullptr) {
    SeriesSum<false> sum(block, stored_body, n, jd_tdb);
    sum_alone(sum);
    return sum.position();
  }
  SeriesSum<true> sum(block, stored_body, n, jd_tdb);
  sum_alone(sum);
  *rate = sum.rate(block.half_days);
  return sum.position();
}

void extended_position_pair(ExtendedBlockCache& cache, double jd_tdb, bool reduced, int first, int second,
                            Vec3& first_position, Vec3& second_position, Vec3* first_rate, Vec3* second_rate) {
  if (first_rate != nullptr && second_rate != nullptr) {
    pair_of<true>(cache, jd_tdb, reduced, first, second, first_position, second_position, first_rate,
                  second_rate);
  } else if (first_rate == nullptr && second_rate == nullptr) {
    pair_of<false>(cache, jd_tdb, reduced, first, second, first_position, second_position, nullptr, nullptr);
  } else {
    first_position = extended_position(cache, first, jd_tdb, reduced, first_rate);
    second_position = extended_position(cache, second, jd_tdb, reduced, second_rate);
  }
}

}  // namespace cx
