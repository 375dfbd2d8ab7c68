#include "ephemeris/light_time.hpp"

#include <cmath>

#include "ephemeris/ephemeris.hpp"

namespace cx {

namespace {
// Two emission instants this close (about 0.9 ms) end the iteration.
constexpr double kConvergenceDays = 1e-8;
// Chord passes before the series is asked again (two always suffice).
constexpr int kMostChordPasses = 4;

Vec3 along_chord(const Vec3& from, const Vec3& rate, double days) {
  return {from[0] + rate[0] * days, from[1] + rate[1] * days, from[2] + rate[2] * days};
}
}  // namespace

GeometricVector geometric_vector(const Vec3& object, const Vec3& observer) {
  const Vec3 u{object[0] - observer[0], object[1] - observer[1], object[2] - observer[2]};
  return {u, length(u) / kLightSpeedAuPerDay};
}

LightTimeSolution solve_light_time(Engine& engine, double jd_tdb, std::int16_t body,
                                   const Vec3& observer_position) {
  LightTimeSolution solution;
  Vec3 at_instant{};
  Vec3 velocity{};

  evaluate_ephemeris(engine, jd_tdb, body, kBarycentric, at_instant, velocity, solution.status);
  if (solution.status != 0) return solution;
  solution.series_evaluations = 1;
  GeometricVector g = geometric_vector(at_instant, observer_position);
  solution.distance_au = kLightSpeedAuPerDay * g.light_time_days;
  // The instant is in the span; the light may have left before it (the
  // Sun's 8 minutes before 1800 Jan 1 0h), which the stored series reach.
  const ReachBeyondSpan reach(engine);

  double t1 = jd_tdb - g.light_time_days;
  Vec3 position{};
  evaluate_ephemeris(engine, t1, body, kBarycentric, position, velocity, solution.status);
  if (solution.status != 0) return solution;
  ++solution.series_evaluations;
  ++solution.correction_passes;
  g = geometric_vector(position, observer_position);
  double t2 = jd_tdb - g.light_time_days;

  if (!is_reduced_accuracy(engine.accuracy_level) && std::fabs(t2 - t1) >= kConvergenceDays &&
      t1 != jd_tdb) {
    // The body's path over the light time is, to a fraction of a metre, the
    // straight chord through its places at the emission estimate t1 and at
    // the instant: the next emission instants lie within a few 1e-6 day of
    // t1, where the chord departs from the orbit by |acceleration| d (tau -
    // d)/2, under 1e-12 AU for Mercury. So the passes that follow take the
    // place from the chord instead of summing the series again. An emission
    // instant before the allowed span still goes to the series, which
    // refuses it (one after it cannot come: it precedes jd_tdb).
    const double chord_days = jd_tdb - t1;
    const Vec3 rate{(at_instant[0] - position[0]) / chord_days, (at_instant[1] - position[1]) / chord_days,
                    (at_instant[2] - position[2]) / chord_days};
    const Vec3 from = position;
    for (int pass = 0; pass < kMostChordPasses && t2 >= kFirstAllowedJd - kSeriesReachDays; ++pass) {
      t1 = t2;
      ++solution.correction_passes;
      g = geometric_vector(along_chord(from, rate, t1 - (jd_tdb - chord_days)), observer_position);
      t2 = jd_tdb - g.light_time_days;
      if (std::fabs(t2 - t1) < kConvergenceDays) {
        solution.observer_to_body = g.observer_to_object;
        solution.light_time_days = g.light_time_days;
        return solution;
      }
    }
    // Not settled on the chord: the series from here on.
    for (;;) {
      t1 = t2;
      evaluate_ephemeris(engine, t1, body, kBarycentric, position, velocity, solution.status);
      if (solution.status != 0) return solution;
      ++solution.series_evaluations;
      ++solution.correction_passes;
      g = geometric_vector(position, observer_position);
      t2 = jd_tdb - g.light_time_days;
      if (std::fabs(t2 - t1) < kConvergenceDays) break;
    }
  }
  solution.observer_to_body = g.observer_to_object;
  solution.light_time_days = g.light_time_days;
  return solution;
}

}  // namespace cx
