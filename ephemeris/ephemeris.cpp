#include "ephemeris/ephemeris.hpp"

#include <cmath>

#include "ephemeris/chebyshev.hpp"
#include "ephemeris/ephemeris_tables.hpp"
#include "ephemeris/extended_ephemeris.hpp"
#include "platform/message_sink.hpp"

namespace cx {

namespace {

// Two Earth requests closer than this (about 0.9 ms) share one evaluation.
constexpr double kEarthCacheDays = 1e-8;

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

// Block `block` of each coordinate of `table`, summed at normalised time t.
Vec3 evaluate_table(const EphemerisTable& table, int block, std::int16_t accuracy_level, double t) {
  return chebyshev_sum3(table.block(0, block), table.block(1, block), table.block(2, block),
                        term_count(table, accuracy_level), t);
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

bool earth_cache_serves(const Engine& engine, double jd_tdb) {
  return std::fabs(jd_tdb - engine.earth.jd_tdb) < kEarthCacheDays &&
         engine.accuracy_level >= engine.earth.accuracy_level;
}

void refuse(Engine& engine, const char* text) {
  if (engine.messages == nullptr) return;
  engine.messages->message(text);
  engine.messages->empty_line();
}

}  // namespace

double chebyshev_sum(const double* coefficients, int n, double t) {
  double b = coefficients[n - 1];
  double b1 = 0.0;
  double b2 = 0.0;
  for (int k = n - 2; k >= 0; --k) {
    b2 = b1;
    b1 = b;
    b = coefficients[k] + 2.0 * t * b1 - b2;
  }
  return (b - b2) * 0.5;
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
// geocentric Moon, and its rate when `rate` is not null.
Vec3 extended_earth(Engine& engine, double jd_tdb, bool reduced, Vec3* rate) {
  const double f = 1.0 / (1.0 + extended_earth_moon_ratio());
  Vec3 barycentre_rate{}, moon_rate{};
  const Vec3 barycentre = extended_position(engine.extended, kExtendedBarycentre, jd_tdb, reduced,
                                            rate != nullptr ? &barycentre_rate : nullptr);
  const Vec3 moon =
      extended_position(engine.extended, kMoon, jd_tdb, reduced, rate != nullptr ? &moon_rate : nullptr);
  if (rate != nullptr) *rate = minus(barycentre_rate, scaled(moon_rate, f));
  return minus(barycentre, scaled(moon, f));
}

// The extended ephemeris, jd_tdb in the allowed span outside the 1988 one.
void evaluate_extended(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                       Vec3& position, Vec3& velocity) {
  ExtendedBlockCache& blocks = engine.extended;
  const bool reduced = engine.accuracy_level >= kReducedAccuracy;
  const auto sun = [&] { return extended_position(blocks, kSun, jd_tdb, reduced); };
  if (body == kEarth) {
    Vec3 rate{};
    if (earth_cache_serves(engine, jd_tdb)) {
      position = engine.earth.position;
      if (origin_code == 0) extended_earth(engine, jd_tdb, reduced, &rate);
    } else {
      position = extended_earth(engine, jd_tdb, reduced, origin_code == 0 ? &rate : nullptr);
      engine.earth = {jd_tdb, engine.accuracy_level, position};
    }
    if (origin_code == 0) velocity = rate;
  } else if (body == kMoon) {
    const Vec3 earth = earth_cache_serves(engine, jd_tdb) ? engine.earth.position
                                                          : extended_earth(engine, jd_tdb, reduced, nullptr);
    position = plus(earth, extended_position(blocks, kMoon, jd_tdb, reduced));
  } else if (body == kMercury || body == kVenus) {
    // Stored heliocentric.
    const Vec3 heliocentric = extended_position(blocks, body, jd_tdb, reduced);
    position = origin_code != 0 ? heliocentric : plus(heliocentric, sun());
    return;
  } else if (body_table(body) != nullptr) {
    position = extended_position(blocks, body, jd_tdb, reduced);
  } else {
    position = origin_code == 1 ? Vec3{0.0, 0.0, 0.0} : sun();
    return;
  }
  if (origin_code != 0) position = minus(position, sun());
}

}  // namespace

void evaluate_ephemeris(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                        Vec3& position, Vec3& velocity, std::int16_t& status) {
  // A date that is not a number lies in no span: refused as before it,
  // rather than reaching the block arithmetic.
  if (jd_tdb < kFirstAllowedJd || std::isnan(jd_tdb)) {
    status = 1;
    refuse(engine, "Julian Date before first allowed date.");
    return;
  }
  if (jd_tdb > kLastAllowedJd) {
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
