/*
 * Turns the engine's apparent places of the Sun and the Moon into rectangular vectors in AU and
 * gives sidereal time on whatever Delta T the sky supplies.
 */
#include "almanac/eclipse_sky.hpp"

#include <cmath>

#include "ephemeris/place.hpp"
#include "time/delta_t.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

Vec3 unit_vector(double ra_radians, double dec_radians) {
  const double c = std::cos(dec_radians);
  return {c * std::cos(ra_radians), c * std::sin(ra_radians), std::sin(dec_radians)};
}

namespace {

Vec3 place_vector(const Place& p) {
  const Vec3 u = unit_vector(p.ra_hours * kRadiansPerHour, p.dec_degrees * kRadiansPerDegree);
  return {u[0] * p.distance_au, u[1] * p.distance_au, u[2] * p.distance_au};
}

}  // namespace

bool EngineSky::places(double jd_tdt, SunAndMoon& out) {
  // The engine is held by reference, so its accuracy level is put back before the status test and
  // neither return leaves it changed.
  const std::int16_t saved = engine_.accuracy_level;
  engine_.accuracy_level = kFullAccuracy;
  const Place sun = compute_place(engine_, jd_tdt, kApparentPlace, kSun);
  const Place moon = sun.status == 0 ? compute_place(engine_, jd_tdt, kApparentPlace, kMoon) : Place{};
  engine_.accuracy_level = saved;
  if (sun.status != 0 || moon.status != 0) return false;
  out.sun = place_vector(sun);
  out.moon = place_vector(moon);
  return true;
}

double EngineSky::delta_t_seconds(double jd_tdt) { return cx::delta_t_seconds(jd_tdt); }

double greenwich_apparent_sidereal_radians(EclipseSky& sky, double jd_tdt) {
  const double jd_ut = jd_tdt - sky.delta_t_seconds(jd_tdt) / kSecondsPerDay;
  // Julian days begin at noon; this steps back to the preceding midnight, so 2451545.25 splits
  // into 2451544.5 and 0.75.
  const double day = std::floor(jd_ut - 0.5) + 0.5;
  return sidereal_time(day, jd_ut - day, kApparentSiderealTime, kFullAccuracy) * kRadiansPerHour;
}

}  // namespace cx
