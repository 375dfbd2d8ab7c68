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
  if (width == 0) return 0.0;
  const std::uint64_t word = read<std::uint64_t>(bits + position / 8) >> (position % 8);
  const auto v = static_cast<std::int64_t>(word << (64 - width)) >> (64 - width);
  return static_cast<double>(v);
}

const ExtendedBlock& block_for(ExtendedBlockCache& cache, int body, const StoredBody& b, double jd_tdb) {
  ExtendedBlock& block = cache.bodies[body];
  // The same block for a date whether or not it is already decoded, so
  // that a result never depends on the dates asked before it.
  if (block.index >= 0 && (jd_tdb >= block.first_jd || block.index == 0) &&
      (jd_tdb < block.last_jd || block.index == b.blocks - 1)) {
    return block;
  }
  const double* end = b.edges + b.blocks + 1;
  const int k = std::clamp(static_cast<int>(std::upper_bound(b.edges, end, jd_tdb) - b.edges) - 1, 0,
                           b.blocks - 1);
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

}  // namespace

double extended_first_jd() { return stored().first_jd; }
double extended_last_jd() { return stored().last_jd; }
double extended_earth_moon_ratio() { return stored().earth_moon_ratio; }

Vec3 extended_position(ExtendedBlockCache& cache, int body, double jd_tdb, bool reduced, Vec3* rate) {
  const StoredBody& stored_body = stored().bodies[body];
  const int n = reduced ? stored_body.reduced_terms : stored_body.terms;
  const ExtendedBlock& block = block_for(cache, body, stored_body, jd_tdb);
  const double t = (jd_tdb - block.centre_jd) / block.half_days;
  const double* cx = block.coefficients.data();
  const double* cy = cx + stored_body.terms;
  const double* cz = cy + stored_body.terms;
  // Clenshaw's recurrence for the three coordinates side by side; with the
  // rate, its three recurrences run in the same loop, so that the processor
  // overlaps six dependent chains instead of waiting on three twice. Each
  // chain keeps exactly its own arithmetic.
  double bx = 0.0, by = 0.0, bz = 0.0, bx1 = 0.0, by1 = 0.0, bz1 = 0.0, bx2 = 0.0, by2 = 0.0, bz2 = 0.0;
  const auto position_step = [&](int k) {
    bx2 = bx1;
    bx1 = bx;
    bx = cx[k] + 2.0 * t * bx1 - bx2;
    by2 = by1;
    by1 = by;
    by = cy[k] + 2.0 * t * by1 - by2;
    bz2 = bz1;
    bz1 = bz;
    bz = cz[k] + 2.0 * t * bz1 - bz2;
  };
  if (rate == nullptr) {
    for (int k = n - 1; k >= 0; --k) position_step(k);
  } else {
    // d/dt of sum c_k T_k is sum k c_k U_(k-1): the same recurrence on the
    // second-kind polynomials, then per day instead of per unit of t.
    double ux = 0.0, uy = 0.0, uz = 0.0, ux1 = 0.0, uy1 = 0.0, uz1 = 0.0, ux2 = 0.0, uy2 = 0.0, uz2 = 0.0;
    for (int k = n - 1; k >= 1; --k) {
      position_step(k);
      ux2 = ux1;
      ux1 = ux;
      ux = k * cx[k] + 2.0 * t * ux1 - ux2;
      uy2 = uy1;
      uy1 = uy;
      uy = k * cy[k] + 2.0 * t * uy1 - uy2;
      uz2 = uz1;
      uz1 = uz;
      uz = k * cz[k] + 2.0 * t * uz1 - uz2;
    }
    position_step(0);
    *rate = {ux / block.half_days, uy / block.half_days, uz / block.half_days};
  }
  return {(bx - bx2) * 0.5, (by - by2) * 0.5, (bz - bz2) * 0.5};
}

}  // namespace cx
