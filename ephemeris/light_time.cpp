#include "ephemeris/light_time.hpp"

#include <cmath>

#include "ephemeris/ephemeris.hpp"

namespace cx {

namespace {
// Two emission instants this close (about 0.9 ms) end the iteration.
constexpr double kConvergenceDays = 1e-8;
}  // namespace

GeometricVector geometric_vector(const Vec3& object, const Vec3& observer) {
  const Vec3 u{object[0] - observer[0], object[1] - observer[1], object[2] - observer[2]};
  return {u, length(u) / kLightSpeedAuPerDay};
}

LightTimeSolution solve_light_time(Engine& engine, double jd_tdb, std::int16_t body,
                                   const Vec3& observer_position) {
  LightTimeSolution solution;
  Vec3 position{};
  Vec3 velocity{};

  evaluate_ephemeris(engine, jd_tdb, body, kBarycentric, position, velocity, solution.status);
  if (solution.status != 0) return solution;
  GeometricVector g = geometric_vector(position, observer_position);
  solution.distance_au = kLightSpeedAuPerDay * g.light_time_days;

  double t1 = jd_tdb - g.light_time_days;
  for (;;) {
    evaluate_ephemeris(engine, t1, body, kBarycentric, position, velocity, solution.status);
    if (solution.status != 0) return solution;
    ++solution.correction_passes;
    g = geometric_vector(position, observer_position);
    const double t2 = jd_tdb - g.light_time_days;
    if (std::fabs(t2 - t1) < kConvergenceDays || is_reduced_accuracy(engine.accuracy_level)) break;
    t1 = t2;
  }
  solution.observer_to_body = g.observer_to_object;
  solution.light_time_days = g.light_time_days;
  return solution;
}

}  // namespace cx
