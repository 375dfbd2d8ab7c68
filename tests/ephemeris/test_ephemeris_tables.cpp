// The stored ephemeris and evaluate_ephemeris.
//
// Independent references:
//  - ERFA eraEpv00 (the Earth, barycentric and heliocentric, BCRS), eraPlan94
//    (heliocentric planets, J2000 mean equator) and eraMoon98 (geocentric
//    Moon, GCRS); ICRS-aligned vectors are turned to the J2000 mean frame with
//    the frame bias matrix of eraBp00. Their own accuracy (a few km for the
//    Earth, arcseconds for the planets and the Moon) sets the tolerances.
//  - Chebyshev series summed directly as sum c_k cos(k arccos t), and at
//    t = -1 and +1 as alternating and plain sums of the coefficients.
//  - The leading coefficients and the values at JD 2447344.5 of the reference
//    tables, which were fitted to an older JPL ephemeris.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/ephemeris_tables.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

constexpr double kKmPerAu = 149597870.7;
constexpr double kCentreJd = 2447344.5;

class RecordingSink final : public MessageSink {
 public:
  void message(std::string_view text) override { lines.emplace_back(text); }
  void empty_line() override { lines.emplace_back(); }
  std::vector<std::string> lines;
};

struct Result {
  Vec3 position{};
  Vec3 velocity{};
  std::int16_t status = -1;
};

Result evaluate(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin = 0) {
  Result r;
  evaluate_ephemeris(engine, jd_tdb, body, origin, r.position, r.velocity, r.status);
  return r;
}

// Fresh engine (empty Earth cache) at the given accuracy level.
Result evaluate_fresh(double jd_tdb, std::int16_t body, std::int16_t origin = 0,
                      std::int16_t level = kFullAccuracy) {
  Engine engine;
  engine.accuracy_level = level;
  return evaluate(engine, jd_tdb, body, origin);
}

double distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// sum over k of c[k] T_k(t), the first coefficient halved, with T_k(t) = cos(k arccos t).
double direct_chebyshev(const double* c, int n, double t) {
  const double theta = std::acos(t);
  double sum = 0.5 * c[0];
  for (int k = 1; k < n; ++k) sum += c[k] * std::cos(k * theta);
  return sum;
}

Vec3 direct_table(const EphemerisTable& table, int block, int n, double t) {
  return {direct_chebyshev(table.block(0, block), n, t), direct_chebyshev(table.block(1, block), n, t),
          direct_chebyshev(table.block(2, block), n, t)};
}

// An ICRS-aligned vector in the mean equator and equinox of J2000.0.
Vec3 icrs_to_j2000(const double v[3]) {
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
  return {rb[0][0] * v[0] + rb[0][1] * v[1] + rb[0][2] * v[2],
          rb[1][0] * v[0] + rb[1][1] * v[1] + rb[1][2] * v[2],
          rb[2][0] * v[0] + rb[2][1] * v[1] + rb[2][2] * v[2]};
}

// ---------------------------------------------------------------- chebyshev_sum

TEST(ChebyshevSum, AgreesWithTheCosineForm) {
  const double c[] = {0.75, -1.25, 0.5, 0.125, -0.0625, 2.0, -0.3};
  for (int n = 1; n <= 7; ++n) {
    for (double t : {-1.0, -0.7, -0.1, 0.0, 0.33, 0.9, 1.0}) {
      EXPECT_NEAR(chebyshev_sum(c, n, t), direct_chebyshev(c, n, t), 1e-14)
          << "n " << n << " t " << t;
    }
  }
  // One term: half the coefficient, whatever t.
  EXPECT_EQ(chebyshev_sum(c, 1, 0.4), 0.375);
}

// ---------------------------------------------------------------- the tables

TEST(EphemerisTables, LayoutAndTermCounts) {
  struct Case {
    const char* name;
    const EphemerisTable& table;
    int blocks, full, reduced;
  };
  const Case cases[] = {
      {"Sun", kSunTable, 1, 40, 16},          {"Mercury", kMercuryTable, 1, 200, 120},
      {"Venus", kVenusTable, 1, 40, 20},      {"Earth", kEarthTable, 5, 50, 20},
      {"Earth velocity", kEarthVelocityTable, 1, 120, 10},
      {"Mars", kMarsTable, 1, 24, 14},        {"Jupiter", kJupiterTable, 1, 10, 6},
      {"Saturn", kSaturnTable, 1, 6, 4},      {"Uranus", kUranusTable, 1, 6, 4},
      {"Neptune", kNeptuneTable, 1, 6, 4},    {"Pluto", kPlutoTable, 1, 6, 4},
      {"Moon", kMoonTable, 5, 80, 50},
  };
  int doubles = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.block_count, c.blocks) << c.name;
    EXPECT_EQ(c.table.full_count, c.full) << c.name;
    EXPECT_EQ(c.table.reduced_count, c.reduced) << c.name;
    doubles += 3 * c.table.doubles_per_coordinate();
  }
  EXPECT_EQ(doubles * static_cast<int>(sizeof(double)), 26592);
}

// The leading coefficients against the reference tables. The barycentric
// tables differ from those by an almost common shift of the barycentre
// (c1 by up to 1.2e-5 AU, that is 900 km in the constant term) and Pluto by
// the change in its orbit; the geocentric Moon and the Earth's velocity agree
// to about one part in a million.
TEST(EphemerisTables, LeadingCoefficientsMatchTheReferenceTables) {
  struct Case {
    const char* name;
    const EphemerisTable& table;
    double tolerance;  // AU (AU/day for the velocity)
    double reference[3][3];
  };
  const Case cases[] = {
      {"Sun", kSunTable, 1.2e-5,
       {{-0.006625377586, 0.0007128130164, 7.551148716e-05},
        {0.003247907695, -0.0009294990467, 6.718931238e-05},
        {0.001429917668, -0.0004104261867, 2.709294514e-05}}},
      {"Earth", kEarthTable, 1.2e-5,
       {{-0.960753423, -0.5506528361, 0.06423666932},
        {1.331690527, -0.328232614, -0.08971104259},
        {0.5774276425, -0.1423195467, -0.03889698933}}},
      {"Earth velocity", kEarthVelocityTable, 4e-9,
       {{-0.01272389345, -0.001010069752, -0.0159300374},
        {-0.002148485526, 0.005060413509, -0.002678298172},
        {-0.0009316884665, 0.002193966246, -0.001161329698}}},
      {"Jupiter", kJupiterTable, 1.5e-5,
       {{6.475844653, -1.131491944, -0.07854664254},
        {6.741393568, 0.9670490438, -0.08144430363},
        {2.731754958, 0.4420970749, -0.0329968368}}},
      {"Pluto", kPlutoTable, 1e-3,
       {{-42.52257888, 0.4577273767, 0.002413231715},
        {-41.36710927, -0.4586410691, 0.002347304118},
        {-0.09778405663, -0.2810352808, 5.348532622e-06}}},
      {"Moon", kMoonTable, 3e-10,
       {{-0.001017538522, -7.960714258e-05, -0.0009263303055},
        {0.0002733222439, 0.0009396529339, -4.292502616e-05},
        {0.0001428482316, 0.0005065562562, -2.756242311e-05}}},
  };
  for (const Case& c : cases) {
    for (int axis = 0; axis < 3; ++axis) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(c.table.block(axis, 0)[j], c.reference[axis][j], c.tolerance)
            << c.name << " axis " << axis << " coefficient " << j + 1;
      }
    }
  }
}

// ---------------------------------------------------------------- the centre of the span

TEST(EvaluateEphemeris, CentreOfSpanValues) {
  const Result earth = evaluate_fresh(kCentreJd, kEarth);
  ASSERT_EQ(earth.status, 0);
  // Reference values to 6 decimals; the position carries the barycentre
  // shift between the two source ephemerides (about 6e-6 AU).
  const Vec3 earth_reference{0.181815, -0.915613, -0.396979};
  const Vec3 velocity_reference{0.016634, 0.002807, 0.001217};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(earth.position[i], earth_reference[i], 1e-5) << "axis " << i;
    EXPECT_NEAR(earth.velocity[i], velocity_reference[i], 1e-6) << "axis " << i;
  }
  const Result moon = evaluate_fresh(kCentreJd, kMoon);
  const double moon_km = distance(moon.position, earth.position) * kKmPerAu;
  EXPECT_NEAR(moon_km, 363705.0, 2.0);
}

// ---------------------------------------------------------------- ends of the span

TEST(EvaluateEphemeris, FirstAndLastDatesUseTheEndsOfTheSeries) {
  // T_k(-1) = (-1)^k and T_k(+1) = 1: the series collapse to alternating and
  // plain sums of the coefficients of the first and the last block.
  const auto end_value = [](const EphemerisTable& table, int block, int axis, double sign) {
    const double* c = table.block(axis, block);
    double sum = 0.5 * c[0];
    double s = sign;
    for (int k = 1; k < table.full_count; ++k, s *= sign) sum += s * c[k];
    return sum;
  };
  struct Case {
    double jd;
    double sign;
    int block;
  };
  for (const Case& c : {Case{kStoredTablesFirstJd, -1.0, 0}, Case{kStoredTablesLastJd, +1.0, 4}}) {
    const Result earth = evaluate_fresh(c.jd, kEarth);
    const Result sun = evaluate_fresh(c.jd, kSun);
    const Result mercury = evaluate_fresh(c.jd, kMercury);
    const Result moon = evaluate_fresh(c.jd, kMoon);
    ASSERT_EQ(earth.status, 0);
    ASSERT_EQ(moon.status, 0);
    for (int axis = 0; axis < 3; ++axis) {
      const double earth_x = end_value(kEarthTable, c.block, axis, c.sign);
      EXPECT_NEAR(earth.position[axis], earth_x, 1e-13) << c.jd << " axis " << axis;
      EXPECT_NEAR(earth.velocity[axis], end_value(kEarthVelocityTable, 0, axis, c.sign), 1e-15);
      EXPECT_NEAR(sun.position[axis], end_value(kSunTable, 0, axis, c.sign), 1e-15);
      EXPECT_NEAR(mercury.position[axis], end_value(kMercuryTable, 0, axis, c.sign), 1e-13);
      EXPECT_NEAR(moon.position[axis], earth_x + end_value(kMoonTable, c.block, axis, c.sign), 1e-13);
    }
  }
}

// The allowed span is the extended ephemeris' (1800 to 2200), not the
// 1988 tables'.
TEST(EvaluateEphemeris, RefusesDatesJustOutsideTheSpan) {
  struct Case {
    double jd;
    std::int16_t status;
    const char* message;
  };
  const Case cases[] = {
      {std::nextafter(kFirstAllowedJd, 0.0), 1, "Julian Date before first allowed date."},
      {kFirstAllowedJd - 1000.0, 1, "Julian Date before first allowed date."},
      {std::nextafter(kLastAllowedJd, 1e7), 2, "Julian Date after last allowed date."},
      {kLastAllowedJd + 0.5, 2, "Julian Date after last allowed date."},
  };
  for (const Case& c : cases) {
    for (std::int16_t body : {kSun, kEarth, kMoon, kPluto}) {
      RecordingSink sink;
      Engine engine;
      engine.messages = &sink;
      Vec3 position{7.0, 8.0, 9.0};
      Vec3 velocity{-1.0, -2.0, -3.0};
      std::int16_t status = 0;
      evaluate_ephemeris(engine, c.jd, body, 0, position, velocity, status);
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(position, (Vec3{7.0, 8.0, 9.0}));
      EXPECT_EQ(velocity, (Vec3{-1.0, -2.0, -3.0}));
      EXPECT_EQ(sink.lines, (std::vector<std::string>{c.message, ""})) << "body " << body;
      EXPECT_EQ(engine.earth.jd_tdb, 0.0);
    }
  }
  // Without a sink the refusal is still reported by the status.
  const Result r = evaluate_fresh(kLastAllowedJd + 1.0, kMars);
  EXPECT_EQ(r.status, 2);
}

// ---------------------------------------------------------------- origins and velocity

TEST(EvaluateEphemeris, HeliocentricReduction) {
  for (double jd : {kStoredTablesFirstJd, 2447201.3, kCentreJd, 2447490.77, kStoredTablesLastJd}) {
    const Result sun_helio = evaluate_fresh(jd, kSun, 1);
    EXPECT_EQ(sun_helio.position, (Vec3{0.0, 0.0, 0.0}));
    const Vec3 sun = evaluate_fresh(jd, kSun, 0).position;
    for (std::int16_t body = kMercury; body <= kMoon; ++body) {
      const Vec3 bary = evaluate_fresh(jd, body, 0).position;
      const Vec3 helio = evaluate_fresh(jd, body, 1).position;
      EXPECT_LT(distance(helio, minus(bary, sun)), 1e-15) << "body " << body << " jd " << jd;
    }
    // The Moon is the geocentric Moon plus the geocentre.
    const Vec3 moon_minus_earth =
        minus(evaluate_fresh(jd, kMoon, 0).position, evaluate_fresh(jd, kEarth, 0).position);
    const double half_days = 40.0;
    int block = static_cast<int>((jd - kStoredTablesFirstJd) / 80.0);
    if (block > 4) block = 4;
    const double tk = (jd - (kStoredTablesFirstJd + 80.0 * block + half_days)) / half_days;
    EXPECT_LT(distance(moon_minus_earth, direct_table(kMoonTable, block, 80, tk)), 1e-14);
  }
}

TEST(EvaluateEphemeris, VelocityOnlyForTheBarycentricEarth) {
  for (std::int16_t body = -1; body <= 12; ++body) {
    for (std::int16_t origin : {std::int16_t{0}, std::int16_t{1}}) {
      Engine engine;
      Vec3 position{};
      Vec3 velocity{5.0, 5.0, 5.0};
      std::int16_t status = -1;
      evaluate_ephemeris(engine, 2447300.25, body, origin, position, velocity, status);
      ASSERT_EQ(status, 0);
      if (body == kEarth && origin == 0) {
        EXPECT_GT(length(velocity), 0.015);
      } else {
        EXPECT_EQ(velocity, (Vec3{0.0, 0.0, 0.0})) << "body " << body << " origin " << origin;
      }
    }
  }
}

TEST(EvaluateEphemeris, UnknownBodiesAreTheSun) {
  const Vec3 sun = evaluate_fresh(2447400.0, kSun).position;
  for (std::int16_t body : {std::int16_t{-3}, std::int16_t{11}, std::int16_t{99}}) {
    EXPECT_EQ(evaluate_fresh(2447400.0, body, 0).position, sun);
    EXPECT_EQ(evaluate_fresh(2447400.0, body, 1).position, (Vec3{0.0, 0.0, 0.0}));
  }
}

// The velocity table against the central difference of the position table.
TEST(EvaluateEphemeris, EarthVelocityIsTheRateOfThePosition) {
  double worst_km_per_day = 0.0;
  for (double jd = kStoredTablesFirstJd + 0.5; jd < kStoredTablesLastJd - 0.5; jd += 0.731) {
    const double h = 0.05;
    const Vec3 before = evaluate_fresh(jd - h, kEarth).position;
    const Vec3 after = evaluate_fresh(jd + h, kEarth).position;
    const Vec3 rate{(after[0] - before[0]) / (2 * h), (after[1] - before[1]) / (2 * h),
                    (after[2] - before[2]) / (2 * h)};
    worst_km_per_day =
        std::max(worst_km_per_day, distance(rate, evaluate_fresh(jd, kEarth).velocity) * kKmPerAu);
  }
  std::printf("Earth velocity table vs rate of the position table: %.2f km/day\n", worst_km_per_day);
  // Fit error of the velocity (21 km/day) plus the differencing error.
  EXPECT_LT(worst_km_per_day, 40.0);
}

// ---------------------------------------------------------------- accuracy levels and the cache

TEST(EvaluateEphemeris, ReducedAccuracyUsesTheReducedCounts) {
  struct Case {
    const char* name;
    std::int16_t body;
    const EphemerisTable& table;
    bool segmented;
    int reduced;
  };
  const Case cases[] = {
      {"Sun", kSun, kSunTable, false, 16},      {"Mercury", kMercury, kMercuryTable, false, 120},
      {"Venus", kVenus, kVenusTable, false, 20}, {"Earth", kEarth, kEarthTable, true, 20},
      {"Mars", kMars, kMarsTable, false, 14},   {"Jupiter", kJupiter, kJupiterTable, false, 6},
      {"Saturn", kSaturn, kSaturnTable, false, 4}, {"Uranus", kUranus, kUranusTable, false, 4},
      {"Neptune", kNeptune, kNeptuneTable, false, 4}, {"Pluto", kPluto, kPlutoTable, false, 4},
  };
  const double jd = 2447417.9;  // block 3, tk = -0.2525
  const double t = (jd - kCentreJd) / 200.0;
  const double tk = (jd - (kStoredTablesFirstJd + 3 * 80.0 + 40.0)) / 40.0;
  for (std::int16_t level : {std::int16_t{kReducedAccuracy}, std::int16_t{3}}) {
    for (const Case& c : cases) {
      const Result reduced = evaluate_fresh(jd, c.body, 0, level);
      const Result full = evaluate_fresh(jd, c.body, 0, kFullAccuracy);
      const Vec3 wanted = c.segmented ? direct_table(c.table, 3, c.reduced, tk)
                                      : direct_table(c.table, 0, c.reduced, t);
      EXPECT_LT(distance(reduced.position, wanted), 1e-12) << c.name << " level " << level;
      EXPECT_GT(distance(reduced.position, full.position), 1e-14) << c.name;
    }
    // The Moon: 50 terms of its block plus the Earth at 20.
    const Result moon = evaluate_fresh(jd, kMoon, 0, level);
    const Vec3 geo = direct_table(kMoonTable, 3, 50, tk);
    const Vec3 earth = direct_table(kEarthTable, 3, 20, tk);
    EXPECT_LT(distance(moon.position, Vec3{geo[0] + earth[0], geo[1] + earth[1], geo[2] + earth[2]}),
              1e-12);
    // The Earth's velocity: 10 terms.
    const Result e = evaluate_fresh(jd, kEarth, 0, level);
    EXPECT_LT(distance(e.velocity, direct_table(kEarthVelocityTable, 0, 10, t)), 1e-14);
  }
}

TEST(EvaluateEphemeris, EarthCacheOrderOfAccuracyLevels) {
  const double jd = 2447250.125;
  const Vec3 full_position = evaluate_fresh(jd, kEarth, 0, kFullAccuracy).position;
  const Vec3 reduced_position = evaluate_fresh(jd, kEarth, 0, kReducedAccuracy).position;
  ASSERT_GT(distance(full_position, reduced_position) * kKmPerAu, 1.0);

  // Reduced, then full: the full request re-evaluates the table.
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  EXPECT_EQ(evaluate(engine, jd, kEarth).position, reduced_position);
  EXPECT_EQ(engine.earth.accuracy_level, kReducedAccuracy);
  engine.accuracy_level = kFullAccuracy;
  EXPECT_EQ(evaluate(engine, jd, kEarth).position, full_position);
  EXPECT_EQ(engine.earth.accuracy_level, kFullAccuracy);
  EXPECT_EQ(engine.earth.jd_tdb, jd);
  EXPECT_EQ(engine.earth.position, full_position);

  // Full, then reduced: the reduced request re-evaluates the table too, so
  // that a reduced place never depends on a full one computed before it.
  engine.accuracy_level = kReducedAccuracy;
  const Result served = evaluate(engine, jd, kEarth, 1);
  EXPECT_EQ(engine.earth.accuracy_level, kReducedAccuracy);
  const Vec3 sun_reduced = evaluate_fresh(jd, kSun, 0, kReducedAccuracy).position;
  EXPECT_LT(distance(served.position, minus(reduced_position, sun_reduced)), 1e-15);

  // The cached value serves the very same date and level only; 5e-9 day
  // away the table is evaluated.
  engine.earth.position = {1.0, 2.0, 3.0};
  EXPECT_EQ(evaluate(engine, jd, kEarth).position, (Vec3{1.0, 2.0, 3.0}));
  EXPECT_NE(evaluate(engine, jd + 5e-9, kEarth).position, (Vec3{1.0, 2.0, 3.0}));
  EXPECT_EQ(engine.earth.jd_tdb, jd + 5e-9);
  engine.earth.position = {1.0, 2.0, 3.0};
  engine.accuracy_level = kFullAccuracy;
  EXPECT_NE(evaluate(engine, jd + 5e-9, kEarth).position, (Vec3{1.0, 2.0, 3.0}));
  EXPECT_EQ(engine.earth.accuracy_level, kFullAccuracy);
}

TEST(EvaluateEphemeris, MoonReadsButNeverWritesTheEarthCache) {
  const double jd = 2447333.3;
  const Vec3 geo = minus(evaluate_fresh(jd, kMoon).position, evaluate_fresh(jd, kEarth).position);

  Engine engine;
  engine.earth = {jd, kFullAccuracy, Vec3{1.0, 2.0, 3.0}};
  const Vec3 moon = evaluate(engine, jd, kMoon).position;
  EXPECT_LT(distance(moon, Vec3{geo[0] + 1.0, geo[1] + 2.0, geo[2] + 3.0}), 1e-14);

  // A reduced cache entry does not serve a full-accuracy Moon, and the Moon
  // leaves the cache as it found it.
  engine.earth = {jd, kReducedAccuracy, Vec3{1.0, 2.0, 3.0}};
  EXPECT_EQ(evaluate(engine, jd, kMoon).position, evaluate_fresh(jd, kMoon).position);
  EXPECT_EQ(engine.earth.position, (Vec3{1.0, 2.0, 3.0}));
  EXPECT_EQ(engine.earth.accuracy_level, kReducedAccuracy);

  Engine empty;
  evaluate(empty, jd, kMoon);
  EXPECT_EQ(empty.earth.jd_tdb, 0.0);
}

// ---------------------------------------------------------------- continuity

// Where two 80-day sub-intervals meet, the end of one block and the start of
// the next agree within the fit errors (Earth 0.73 km, Moon 0.003 km).
TEST(EvaluateEphemeris, ContinuousAcrossSubIntervalBoundaries) {
  struct Case {
    const char* name;
    std::int16_t body;
    const EphemerisTable& table;
    double tolerance_km;
  };
  const Case cases[] = {{"Earth", kEarth, kEarthTable, 1.5}, {"Moon", kMoon, kMoonTable, 0.01}};
  for (const Case& c : cases) {
    double worst_km = 0.0;
    for (int k = 1; k <= 4; ++k) {
      const double boundary = kStoredTablesFirstJd + 80.0 * k;
      const double gap_km = distance(direct_table(c.table, k - 1, c.table.full_count, 1.0),
                                     direct_table(c.table, k, c.table.full_count, -1.0)) *
                            kKmPerAu;
      EXPECT_LT(gap_km, c.tolerance_km) << c.name << " boundary " << k;
      // Through the evaluator: just before (block k-1) and at the boundary (block k).
      const double below = std::nextafter(boundary, 0.0);
      const double step_km =
          distance(evaluate_fresh(below, c.body).position, evaluate_fresh(boundary, c.body).position) *
          kKmPerAu;
      // The barycentric Moon carries the Earth's gap as well.
      EXPECT_LT(step_km, 1.5) << c.name << " " << k;
      worst_km = std::max(worst_km, gap_km);
    }
    std::printf("%s: largest gap between blocks %.4f km\n", c.name, worst_km);
  }
}

// ---------------------------------------------------------------- independent ephemerides

TEST(EvaluateEphemeris, EarthAgreesWithErfaEpv00) {
  double worst_bary_km = 0.0, worst_helio_km = 0.0, worst_velocity = 0.0;
  for (double jd = kStoredTablesFirstJd; jd <= kStoredTablesLastJd; jd += 0.9) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    const Result bary = evaluate_fresh(jd, kEarth, 0);
    const Result helio = evaluate_fresh(jd, kEarth, 1);
    worst_bary_km = std::max(worst_bary_km, distance(bary.position, icrs_to_j2000(pvb[0])) * kKmPerAu);
    worst_helio_km = std::max(worst_helio_km, distance(helio.position, icrs_to_j2000(pvh[0])) * kKmPerAu);
    worst_velocity = std::max(worst_velocity, distance(bary.velocity, icrs_to_j2000(pvb[1])) * kKmPerAu);
  }
  std::printf("Earth vs eraEpv00: barycentric %.2f km, heliocentric %.2f km, velocity %.2f km/day\n",
              worst_bary_km, worst_helio_km, worst_velocity);
  EXPECT_LT(worst_bary_km, 15.0);
  EXPECT_LT(worst_helio_km, 12.0);
  EXPECT_LT(worst_velocity, 100.0);
}

TEST(EvaluateEphemeris, PlanetsAgreeWithErfaPlan94) {
  // eraPlan94 is an analytical theory good to arcseconds for the inner
  // planets and to tens of arcseconds for Mars to Uranus; each limit lies a
  // little above the difference seen here, far below the degrees that a
  // wrong table, axis or frame would give.
  struct Case {
    std::int16_t body;
    double tolerance_arcsec;
  };
  const Case cases[] = {{kMercury, 6.0}, {kVenus, 7.0}, {kMars, 20.0}, {kJupiter, 15.0},
                        {kSaturn, 15.0}, {kUranus, 86.0}, {kNeptune, 12.0}};
  for (const auto [body, tolerance_arcsec] : cases) {
    // eraPlan94 numbers the planets as the body numbers do (3 is the
    // Earth-Moon barycentre there, and is skipped).
    double worst_arcsec = 0.0;
    for (double jd = kStoredTablesFirstJd; jd <= kStoredTablesLastJd; jd += 3.7) {
      double pv[2][3];
      ASSERT_EQ(eraPlan94(jd, 0.0, body, pv), 0);
      const Vec3 helio = evaluate_fresh(jd, body, 1).position;
      const Vec3 reference{pv[0][0], pv[0][1], pv[0][2]};
      worst_arcsec = std::max(worst_arcsec, distance(helio, reference) / length(reference) * ERFA_DR2AS);
    }
    std::printf("body %d vs eraPlan94: %.2f arcsec\n", body, worst_arcsec);
    EXPECT_LT(worst_arcsec, tolerance_arcsec) << "body " << body;
  }
}

TEST(EvaluateEphemeris, MoonAgreesWithErfaMoon98) {
  double worst_km = 0.0;
  for (double jd = kStoredTablesFirstJd; jd <= kStoredTablesLastJd; jd += 0.37) {
    double pv[2][3];
    eraMoon98(jd, 0.0, pv);
    const Vec3 geo = minus(evaluate_fresh(jd, kMoon).position, evaluate_fresh(jd, kEarth).position);
    worst_km = std::max(worst_km, distance(geo, icrs_to_j2000(pv[0])) * kKmPerAu);
  }
  std::printf("geocentric Moon vs eraMoon98: %.2f km\n", worst_km);
  EXPECT_LT(worst_km, 15.0);
}

}  // namespace
}  // namespace cx

namespace cx {
namespace {

TEST(EphemerisRange, ADateThatIsNotANumberIsRefusedAndLeavesTheOutputs) {
  Engine engine;
  SilentSink sink;
  engine.messages = &sink;
  Vec3 position{1.0, 2.0, 3.0}, velocity{4.0, 5.0, 6.0};
  std::int16_t status = 0;
  evaluate_ephemeris(engine, std::nan(""), kEarth, 0, position, velocity, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(sink.messages, 1);
  EXPECT_EQ(position, (Vec3{1.0, 2.0, 3.0}));
  EXPECT_EQ(velocity, (Vec3{4.0, 5.0, 6.0}));
}

}  // namespace
}  // namespace cx

namespace cx {
namespace {

// The evaluation sums x, y and z side by side; each coordinate must still
// be exactly the Clenshaw sum of its own series.
TEST(EphemerisEvaluation, EachCoordinateIsItsOwnChebyshevSum) {
  const struct {
    std::int16_t body;
    const EphemerisTable* table;
  } cases[] = {{kMercury, &kMercuryTable}, {kVenus, &kVenusTable}, {kMars, &kMarsTable},
               {kJupiter, &kJupiterTable}, {kPluto, &kPlutoTable}};
  for (std::int16_t level : {kFullAccuracy, kReducedAccuracy}) {
    for (double jd : {2447144.5, 2447201.37, 2447344.5, 2447500.01, 2447544.5}) {
      const double t = (jd - 2447344.5) / 200.0;
      for (const auto& c : cases) {
        Engine engine;
        engine.accuracy_level = level;
        Vec3 position{}, velocity{};
        std::int16_t status = 9;
        evaluate_ephemeris(engine, jd, c.body, 0, position, velocity, status);
        ASSERT_EQ(status, 0);
        const int n = level == kFullAccuracy ? c.table->full_count : c.table->reduced_count;
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_EQ(position[static_cast<std::size_t>(axis)], chebyshev_sum(c.table->block(axis, 0), n, t))
              << "body " << c.body << " axis " << axis << " jd " << jd;
        }
      }
    }
  }
}

}  // namespace
}  // namespace cx
