// TDB - TDT and the light-time iteration: its value at the formula's epoch
// and its size over the span against ERFA's eraDtdb, and the pass counts
// and the distance returned by solve_light_time.
#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/light_time.hpp"
#include "ephemeris/time_scales.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

// ERFA's eraDtdb at the geocentre sums the full Fairhead-Bretagnon series;
// the two periodic terms kept here (the Earth's orbit with its
// eccentricity, and Jupiter's pull, 21 us) leave out terms that stay
// within 7.5 us over the span, so dropping Jupiter's (23 us) or shifting
// the argument by half a day (19 us) shows.
TEST(TdbMinusTdt, AtTheFormulasEpoch) {
  const TdbMinusTdt d = tdb_minus_tdt(2433282.5);
  EXPECT_NEAR(d.tdb_minus_tdt_seconds, eraDtdb(2433282.5, 0.0, 0.0, 0.0, 0.0, 0.0), 1e-6);
  EXPECT_NEAR(d.tdb_minus_tdt_seconds, -7.1e-05, 0.05e-05);
}

TEST(TdbMinusTdt, StaysSmallAndAgreesWithErfaOverTheSpan) {
  double worst = 0.0;
  for (double jd = 2447144.5; jd <= 2447544.5; jd += 0.37) {
    const TdbMinusTdt d = tdb_minus_tdt(jd);
    const double full_series = eraDtdb(jd, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_LT(std::fabs(d.tdb_minus_tdt_seconds), 0.0017) << jd;
    worst = std::max(worst, std::fabs(d.tdb_minus_tdt_seconds - full_series));
    // The converse step goes from TDB back to TDT: the date less the
    // difference, to the 40 us resolution of a Julian date near 2.4e6.
    EXPECT_NEAR((jd - d.converse_jd) * 86400.0, full_series, 1e-4) << jd;
  }
  std::printf("TDB - TDT against eraDtdb over the span: %.2e s\n", worst);
  EXPECT_LT(worst, 1e-05);
}

TEST(GeometricVector, DifferenceAndLightTime) {
  const GeometricVector g = geometric_vector(Vec3{5.0, 1.0, -1.0}, Vec3{2.0, -3.0, -1.0});
  EXPECT_EQ(g.observer_to_object, (Vec3{3.0, 4.0, 0.0}));
  EXPECT_DOUBLE_EQ(g.light_time_days, 5.0 / 173.1446333);
}

Vec3 earth_at(Engine& engine, double jd) {
  Vec3 p{}, v{};
  std::int16_t status = 9;
  evaluate_ephemeris(engine, jd, kEarth, 0, p, v, status);
  EXPECT_EQ(status, 0);
  return p;
}

TEST(SolveLightTime, PassCountsAtTheCentreOfTheSpan) {
  const double t = 2447344.5;
  const struct {
    std::int16_t body;
    int passes;
  } cases[] = {{kMoon, 1}, {kSun, 1}, {kMercury, 2}, {kJupiter, 2}, {kPluto, 2}};
  for (const auto& c : cases) {
    Engine engine;
    const Vec3 e = earth_at(engine, t);
    const LightTimeSolution s = solve_light_time(engine, t, c.body, e);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.correction_passes, c.passes) << "body " << c.body;
  }
}

TEST(SolveLightTime, SolvesTheLightTimeEquation) {
  // At the solution, c * tau equals the distance from the observer at t to
  // the body at t - tau, to the 1e-8 day tolerance (1.7e-6 AU of light path).
  for (const std::int16_t body : std::initializer_list<std::int16_t>{kSun, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune,
                            kPluto, kMoon}) {
    Engine engine;
    const double t = 2447290.3;
    const Vec3 e = earth_at(engine, t);
    const LightTimeSolution s = solve_light_time(engine, t, body, e);
    Vec3 p{}, v{};
    std::int16_t status = 0;
    evaluate_ephemeris(engine, t - s.light_time_days, body, 0, p, v, status);
    const double path = length(geometric_vector(p, e).observer_to_object);
    EXPECT_NEAR(path / 173.1446333, s.light_time_days, 2e-8) << "body " << body;
  }
}

// At full accuracy the ephemeris is summed twice, at the instant and at the
// first emission estimate; the place at the final emission instant comes
// from the chord through them and must equal the series' own place there
// to far below the printed digits (1e-7 rad of RA is 1e-7 AU at 1 AU).
TEST(SolveLightTime, ChordPlaceEqualsTheSeriesAtTheEmissionInstant) {
  double worst_au = 0.0;
  for (const double t : {2447290.3, 2447344.5, 2461398.5, 2396759.25, 2524000.75}) {
    for (const std::int16_t body : {kMercury, kVenus, kMars, kJupiter, kSaturn, kPluto}) {
      Engine engine;
      const Vec3 e = earth_at(engine, t);
      const LightTimeSolution s = solve_light_time(engine, t, body, e);
      ASSERT_EQ(s.status, 0);
      EXPECT_EQ(s.series_evaluations, 2) << "body " << body << " at " << t;
      Vec3 p{}, v{};
      std::int16_t status = 0;
      evaluate_ephemeris(engine, t - s.light_time_days, body, 0, p, v, status);
      const Vec3 series = geometric_vector(p, e).observer_to_object;
      const double d = length(Vec3{series[0] - s.observer_to_body[0], series[1] - s.observer_to_body[1],
                                   series[2] - s.observer_to_body[2]});
      EXPECT_LT(d, 1e-11) << "body " << body << " at " << t;
      worst_au = std::max(worst_au, d);
    }
  }
  std::printf("light time: chord place vs series, worst %.2g AU\n", worst_au);
}

TEST(SolveLightTime, DistanceIsTheGeometricDistanceAtTheInstant) {
  Engine engine;
  const double t = 2447344.5;
  const Vec3 e = earth_at(engine, t);
  Vec3 jupiter{}, v{};
  std::int16_t status = 0;
  evaluate_ephemeris(engine, t, kJupiter, 0, jupiter, v, status);
  const LightTimeSolution s = solve_light_time(engine, t, kJupiter, e);
  EXPECT_DOUBLE_EQ(s.distance_au, length(geometric_vector(jupiter, e).observer_to_object));
  // c times the final light time differs (Jupiter moved during the light time).
  EXPECT_GT(std::fabs(s.distance_au - 173.1446333 * s.light_time_days), 1e-5);
}

TEST(SolveLightTime, ReducedAccuracyMakesExactlyOneCorrectionPass) {
  for (const std::int16_t body : std::initializer_list<std::int16_t>{kMercury, kPluto, kMoon}) {
    Engine engine;
    engine.accuracy_level = 2;
    const Vec3 e = earth_at(engine, 2447344.5);
    EXPECT_EQ(solve_light_time(engine, 2447344.5, body, e).correction_passes, 1) << body;
  }
}

TEST(SolveLightTime, ObserverAsObjectGivesTheZeroVector) {
  Engine engine;
  const Vec3 e = earth_at(engine, 2447344.5);
  const LightTimeSolution s = solve_light_time(engine, 2447344.5, kEarth, e);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.observer_to_body, (Vec3{0.0, 0.0, 0.0}));
  EXPECT_EQ(s.light_time_days, 0.0);
  EXPECT_EQ(s.correction_passes, 1);
}

TEST(SolveLightTime, EmissionBeforeTheFirstDateComesFromTheSeriesBeyondIt) {
  // Pluto's light time is over 4 h (28 AU or more): at 2 h after the first
  // date the instant is allowed and its light left before that date, where
  // the stored series still hold. The solution is the light time's own
  // equation, |P(t - tau) - E(t)| = c tau, with P taken beyond the span.
  Engine engine;
  SilentSink sink;
  engine.messages = &sink;
  const double t = kFirstAllowedJd + 2.0 / 24.0;
  const Vec3 e = earth_at(engine, t);
  const LightTimeSolution s = solve_light_time(engine, t, kPluto, e);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(sink.messages, 0);
  EXPECT_GT(s.light_time_days, 2.0 / 24.0);
  const ReachBeyondSpan reach(engine);
  Vec3 p{}, v{};
  std::int16_t status = 0;
  evaluate_ephemeris(engine, t - s.light_time_days, kPluto, 0, p, v, status);
  ASSERT_EQ(status, 0);
  const Vec3 u{p[0] - e[0], p[1] - e[1], p[2] - e[2]};
  EXPECT_NEAR(std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) / kLightSpeedAuPerDay, s.light_time_days, 1e-9);
}

TEST(SolveLightTime, AnInstantBeforeTheFirstDateIsStillRefused) {
  Engine engine;
  SilentSink sink;
  engine.messages = &sink;
  const double t = kFirstAllowedJd - 1.0 / 86400.0;
  const LightTimeSolution s = solve_light_time(engine, t, kSun, Vec3{0.0, 0.0, 0.0});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(sink.messages, 1);
  EXPECT_FALSE(engine.reach_beyond_span);
}

}  // namespace
}  // namespace cx
