// The observer-to-object vector and the light-time iteration for a
// solar-system body.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

struct GeometricVector {
  Vec3 observer_to_object;  // AU, frame of the inputs
  double light_time_days;   // |vector| / c
};

// The vector from an observer to an object and the light time along it.
//   object, observer  positions in one frame and origin, AU
// The light time is the plain travel time |object - observer| / c, without
// the gravitational (Shapiro) delay.
GeometricVector geometric_vector(const Vec3& object, const Vec3& observer);

struct LightTimeSolution {
  Vec3 observer_to_body{};       // AU, J2000 mean equator; body at emission
  double light_time_days = 0.0;  // of the last evaluation
  double distance_au = 0.0;      // geometric distance at the observation instant
  std::int16_t status = 0;       // date status of evaluate_ephemeris; 0 = done
  int correction_passes = 0;     // emission instants tried after the first evaluation
  int series_evaluations = 0;    // of those and the first, the ones summed from the ephemeris
};

// Finds the instant at which the light arriving at the observer at t left
// the body, by iterating t1 = t - tau until two successive emission instants
// agree to 1e-8 day; at reduced accuracy a single correction pass is made.
// The ephemeris is summed at t and at the first estimate t - tau(t); the
// passes after that take the body's place from the chord through those two
// places (within 1e-12 AU of the orbit), and return to the series only if
// they do not settle or leave the allowed span.
//   engine             accuracy level and the ephemeris state
//   jd_tdb             observation instant, TDB
//   body               body number 0..10
//   observer_position  observer's barycentric position at jd_tdb, AU, J2000
// The body's position is taken at the last emission instant tried, the
// observer's at jd_tdb. A refused date (also an emission instant before the
// first allowed date) stops the iteration with that date status; the
// ephemeris has then written its message.
// Reference: Explanatory Supplement (1992), section 3.32 (iterated light
// time in the barycentric frame).
LightTimeSolution solve_light_time(Engine& engine, double jd_tdb, std::int16_t body,
                                   const Vec3& observer_position);

}  // namespace cx
