#include "ephemeris/ephemeris.hpp"

#include <algorithm>
#include <cmath>

#include "ephemeris/clenshaw.hpp"
#include "ephemeris/ephemeris_tables.hpp"
#include "ephemeris/extended_ephemeris.hpp"
#include "platform/message_sink.hpp"

namespace cx {

namespace {

static_assert(kStoredTablesFirstJd == kEphemerisSpan.first_jd);
static_assert(kStoredTablesLastJd == kEphemerisSpan.last_jd);

const EphemerisTable* body_table(std::int16_t body) {
  switch (body) {
    case kMercury: return &kMercuryTable;
    case kVenus: return &kVenusTable;
    case kMars: return &kMarsTable;
    case kJupiter: return &kJupiterTable;
    case kSaturn: return &kSaturnTable;
    case kUranus: return &kUranusTable;
    case kNeptune: return &kNeptuneTable;
    case kPluto: return &kPlutoTable;
    default: return nullptr;
  }
}

int term_count(const EphemerisTable& table, std::int16_t accuracy_level) {
  return is_reduced_accuracy(accuracy_level) ? table.reduced_count : table.full_count;
}

// The polynomials T0(t) .. T(n-1)(t). The plain recurrence T(k+1) = 2t Tk -
// T(k-1) is one chain of n dependent steps. The identity T(a+b) = 2 Ta Tb -
// T(|a-b|) shortens it: T2, T4, T8 and T16 by doubling and the others up to
// T31 from those, a few steps deep; from T32 on T(k) = 2 T16 T(k-16) -
// T(k-32) runs sixteen chains side by side, two neighbours at a time as a
// two-lane vector. For |t| <= 1 each Tk is cos(k acos t) and each step adds
// a rounding of 1e-16 or so: some 1e-15 at T199, against coefficients that
// have fallen by many orders of magnitude by then.
constexpr int kPolynomialStride = 16;
constexpr int kMostTerms = 256;
// Every buffer holds at least the polynomials found before the stride loop.
constexpr int kFirstStrided = 2 * kPolynomialStride;

using Pair = double __attribute__((vector_size(16)));

Pair load_pair(const double* x) {
  Pair v;
  __builtin_memcpy(&v, x, sizeof v);
  return v;
}

void store_pair(double* x, Pair v) { __builtin_memcpy(x, &v, sizeof v); }

// T0 .. T(n-1) into p, which has room for kMostTerms values.
void chebyshev_polynomials(double t, int n, double* p) {
  p[0] = 1.0;
  p[1] = t;
  p[2] = 2.0 * t * t - 1.0;
  p[3] = 2.0 * p[2] * t - t;
  p[4] = 2.0 * p[2] * p[2] - 1.0;
  p[5] = 2.0 * p[4] * t - p[3];
  p[6] = 2.0 * p[4] * p[2] - p[2];
  p[7] = 2.0 * p[4] * p[3] - t;
  p[8] = 2.0 * p[4] * p[4] - 1.0;
  if (n <= 9) return;
  const double two_t8 = 2.0 * p[8];
  for (int k = 9; k < 16; ++k) p[k] = two_t8 * p[k - 8] - p[16 - k];
  p[16] = two_t8 * p[8] - 1.0;
  if (n <= 17) return;
  const double two_t16 = 2.0 * p[16];
  for (int k = 17; k < kFirstStrided; ++k) p[k] = two_t16 * p[k - 16] - p[32 - k];
  const Pair two_t16_pair = {two_t16, two_t16};
  int k = kFirstStrided;
  for (; k + 1 < n; k += 2) {
    store_pair(p + k, two_t16_pair * load_pair(p + k - kPolynomialStride) - load_pair(p + k - 2 * kPolynomialStride));
  }
  if (k < n) p[k] = two_t16 * p[k - kPolynomialStride] - p[k - 2 * kPolynomialStride];
}

// c0/2 + c1 T1 + ... with eight partial sums (k mod 8), so that the
// additions do not wait on one another; the pairs are summed as two-lane
// vectors, which the compiler keeps in the processor's vector registers.
double series_sum(const double* c, int n, const double* p) {
  Pair s0 = {0.5 * c[0], 0.0}, s1 = {0.0, 0.0}, s2 = {0.0, 0.0}, s3 = {0.0, 0.0};
  int k = 1;
  for (; k + 7 < n; k += 8) {
    s0 += load_pair(c + k) * load_pair(p + k);
    s1 += load_pair(c + k + 2) * load_pair(p + k + 2);
    s2 += load_pair(c + k + 4) * load_pair(p + k + 4);
    s3 += load_pair(c + k + 6) * load_pair(p + k + 6);
  }
  double tail = 0.0;
  for (; k < n; ++k) tail += c[k] * p[k];
  const Pair s = (s0 + s1) + (s2 + s3);
  return (s[0] + s[1]) + tail;
}

// Block `block` of each coordinate of `table`, summed at normalised time t:
// the polynomials once, then the three coordinates' sums from them, with
// exactly chebyshev_sum's arithmetic.
Vec3 evaluate_table(const EphemerisTable& table, int block, std::int16_t accuracy_level, double t) {
  const int n = term_count(table, accuracy_level);
  const double* cx = table.block(0, block);
  const double* cy = table.block(1, block);
  const double* cz = table.block(2, block);
  if (n > kMostTerms) return {clenshaw_sum(cx, n, t), clenshaw_sum(cy, n, t), clenshaw_sum(cz, n, t)};
  double p[kMostTerms];
  chebyshev_polynomials(t, n, p);
  return {series_sum(cx, n, p), series_sum(cy, n, p), series_sum(cz, n, p)};
}

// The 80-day sub-interval of a date and the normalised time within it.
struct SubInterval {
  int block;
  double t;
};
SubInterval locate_sub_interval(double jd_tdb) {
  const double half_days = kEphemerisSpan.half_span_days / kSubIntervalCount;
  int block = static_cast<int>((jd_tdb - kEphemerisSpan.first_jd) / (2.0 * half_days));
  if (block > kSubIntervalCount - 1) block = kSubIntervalCount - 1;  // the last date itself
  const double centre_jd = kEphemerisSpan.first_jd + 2.0 * half_days * block + half_days;
  return {block, (jd_tdb - centre_jd) / half_days};
}

// The cached Earth serves only the very date and accuracy it was found for:
// a request a fraction of a millisecond away, or one at the other level (the
// reduced series place the Earth some kilometres off the full ones), would
// otherwise get a value that depends on what was asked before it.
bool earth_cache_serves(const Engine& engine, double jd_tdb) {
  return jd_tdb == engine.earth.jd_tdb &&
         is_reduced_accuracy(engine.accuracy_level) == is_reduced_accuracy(engine.earth.accuracy_level);
}

void refuse(Engine& engine, const char* text) {
  if (engine.messages == nullptr) return;
  engine.messages->message(text);
  engine.messages->empty_line();
}

}  // namespace

double chebyshev_sum(const double* coefficients, int n, double t) {
  if (n > kMostTerms) return clenshaw_sum(coefficients, n, t);
  double p[kMostTerms];
  chebyshev_polynomials(t, n, p);
  return series_sum(coefficients, n, p);
}

namespace {

// The 1988 tables, jd_tdb inside their span.
void evaluate_stored_tables(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                            Vec3& position, Vec3& velocity) {
  // One normalised time for every whole-span table at this date.
  const double t = (jd_tdb - kEphemerisSpan.centre_jd) / kEphemerisSpan.half_span_days;
  const std::int16_t level = engine.accuracy_level;

  if (body == kEarth) {
    if (earth_cache_serves(engine, jd_tdb)) {
      position = engine.earth.position;
    } else {
      const SubInterval s = locate_sub_interval(jd_tdb);
      position = evaluate_table(kEarthTable, s.block, level, s.t);
      engine.earth = {jd_tdb, level, position};
    }
    if (origin_code == kBarycentric) velocity = evaluate_table(kEarthVelocityTable, 0, level, t);
  } else if (body == kMoon) {
    // Geocentric Moon plus the geocentre; the Earth found here (same block,
    // same normalised time) is not stored in the cache.
    const SubInterval s = locate_sub_interval(jd_tdb);
    const Vec3 moon = evaluate_table(kMoonTable, s.block, level, s.t);
    const Vec3 earth = earth_cache_serves(engine, jd_tdb)
                           ? engine.earth.position
                           : evaluate_table(kEarthTable, s.block, level, s.t);
    position = {moon[0] + earth[0], moon[1] + earth[1], moon[2] + earth[2]};
  } else if (const EphemerisTable* table = body_table(body)) {
    position = evaluate_table(*table, 0, level, t);
  } else {
    // The Sun, and any number that names no body: the Sun's barycentric
    // position, or the origin itself when heliocentric.
    position = origin_code == kHeliocentric ? Vec3{0.0, 0.0, 0.0} : evaluate_table(kSunTable, 0, level, t);
    return;
  }

  if (origin_code != kBarycentric) {
    const Vec3 sun = evaluate_table(kSunTable, 0, level, t);
    position = {position[0] - sun[0], position[1] - sun[1], position[2] - sun[2]};
  }
}

Vec3 plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scaled(const Vec3& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }

// The geocentre: the Earth-Moon barycentre less the Moon's share of the
// geocentric Moon.
Vec3 geocentre(const Vec3& barycentre, const Vec3& moon) {
  const double f = 1.0 / (1.0 + extended_earth_moon_ratio());
  return minus(barycentre, scaled(moon, f));
}

// The geocentre at jd_tdb, and its rate when `rate` is not null; `moon`
// receives the geocentric Moon summed on the way.
Vec3 extended_earth(Engine& engine, double jd_tdb, bool reduced, Vec3* rate, Vec3& moon) {
  Vec3 barycentre{}, barycentre_rate{}, moon_rate{};
  extended_position_pair(engine.extended, jd_tdb, reduced, kExtendedBarycentre, kMoon, barycentre, moon,
                         rate != nullptr ? &barycentre_rate : nullptr, rate != nullptr ? &moon_rate : nullptr);
  if (rate != nullptr) *rate = geocentre(barycentre_rate, moon_rate);
  return geocentre(barycentre, moon);
}

// The extended ephemeris, jd_tdb in the allowed span outside the 1988 one.
void evaluate_extended(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                       Vec3& position, Vec3& velocity) {
  ExtendedBlockCache& blocks = engine.extended;
  const bool reduced = is_reduced_accuracy(engine.accuracy_level);
  const bool barycentric = origin_code == kBarycentric;
  const auto sun = [&] { return extended_position(blocks, kSun, jd_tdb, reduced); };
  if (body == kEarth) {
    // The rate only for a barycentric request, as the stored tables give it.
    // Every value summed here is a function of the date and level alone, so
    // the cache entry holds what a fresh evaluation would give, bit for bit.
    EarthCache& cache = engine.earth;
    if (earth_cache_serves(engine, jd_tdb) && (cache.has_velocity || !barycentric)) {
      position = cache.position;
      if (barycentric) velocity = cache.velocity;
    } else {
      Vec3 moon{};
      position = extended_earth(engine, jd_tdb, reduced, barycentric ? &velocity : nullptr, moon);
      cache = {jd_tdb, engine.accuracy_level, position, true, moon, barycentric, velocity};
    }
  } else if (body == kMoon) {
    // The geocentric Moon is summed once: the geocentre needs it too.
    Vec3 moon{};
    Vec3 earth{};
    if (earth_cache_serves(engine, jd_tdb) && engine.earth.has_moon) {
      moon = engine.earth.moon;
      earth = engine.earth.position;
    } else if (earth_cache_serves(engine, jd_tdb)) {
      moon = extended_position(blocks, kMoon, jd_tdb, reduced);
      earth = engine.earth.position;
    } else {
      Vec3 barycentre{};
      extended_position_pair(blocks, jd_tdb, reduced, kExtendedBarycentre, kMoon, barycentre, moon);
      earth = geocentre(barycentre, moon);
    }
    position = plus(earth, moon);
  } else if (body == kMercury || body == kVenus) {
    // Stored heliocentric.
    const Vec3 heliocentric = extended_position(blocks, body, jd_tdb, reduced);
    position = barycentric ? plus(heliocentric, sun()) : heliocentric;
    return;
  } else if (body_table(body) != nullptr) {
    position = extended_position(blocks, body, jd_tdb, reduced);
  } else {
    position = origin_code == kHeliocentric ? Vec3{0.0, 0.0, 0.0} : sun();
    return;
  }
  if (!barycentric) position = minus(position, sun());
}

}  // namespace

SeriesPiece series_piece(std::int16_t body, double jd_tdb) {
  const bool sub_intervals = body == kEarth || body == kMoon;
  if (jd_tdb >= kStoredTablesFirstJd && jd_tdb <= kStoredTablesLastJd) {
    if (!sub_intervals) return {kStoredTablesFirstJd, kStoredTablesLastJd};
    const SubInterval s = locate_sub_interval(jd_tdb);
    const double length = 2.0 * kEphemerisSpan.half_span_days / kSubIntervalCount;
    const double first = kEphemerisSpan.first_jd + length * s.block;
    return {first, first + length};
  }
  const int stored_body = body == kEarth ? kExtendedBarycentre : body;
  const ExtendedBlockDates block = extended_block_dates(stored_body, jd_tdb);
  SeriesPiece piece{block.first_jd, block.last_jd};
  if (jd_tdb < kStoredTablesFirstJd) piece.last_jd = std::min(piece.last_jd, kStoredTablesFirstJd);
  if (jd_tdb > kStoredTablesLastJd) piece.first_jd = std::max(piece.first_jd, kStoredTablesLastJd);
  return piece;
}

bool refused_outside_span(Engine& engine, double jd_tdb) {
  if (jd_tdb >= kFirstAllowedJd && jd_tdb <= kLastAllowedJd) return false;
  refuse(engine, jd_tdb > kLastAllowedJd ? "Julian Date after last allowed date." : "Julian Date before first allowed date.");
  return true;
}

void evaluate_ephemeris(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                        Vec3& position, Vec3& velocity, std::int16_t& status) {
  // A date that is not a number lies in no span: refused as before it,
  // rather than reaching the block arithmetic.
  const double reach = engine.reach_beyond_span ? kSeriesReachDays : 0.0;
  if (jd_tdb < kFirstAllowedJd - reach || std::isnan(jd_tdb)) {
    status = 1;
    refuse(engine, "Julian Date before first allowed date.");
    return;
  }
  if (jd_tdb > kLastAllowedJd + reach) {
    status = 2;
    refuse(engine, "Julian Date after last allowed date.");
    return;
  }
  velocity = {0.0, 0.0, 0.0};
  status = 0;
  if (jd_tdb >= kStoredTablesFirstJd && jd_tdb <= kStoredTablesLastJd) {
    evaluate_stored_tables(engine, jd_tdb, body, origin_code, position, velocity);
  } else {
    evaluate_extended(engine, jd_tdb, body, origin_code, position, velocity);
  }
}

}  // namespace cx
