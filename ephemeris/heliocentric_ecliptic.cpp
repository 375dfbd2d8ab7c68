/*
 * Turns a stored heliocentric position into ecliptic longitude, latitude and distance by
 * precessing the equatorial vector and then tilting its axes by the obliquity.
 */
#include "ephemeris/heliocentric_ecliptic.hpp"

#include <cmath>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/precession.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

EclipticPlace heliocentric_ecliptic(Engine& engine, double jd_tdb, std::int16_t body) {
  EclipticPlace e;
  Vec3 j2000_au{}, velocity{};
  evaluate_ephemeris(engine, jd_tdb, body, kHeliocentric, j2000_au, velocity, e.status);
  if (e.status != 0) return e;
  const Vec3 p = precession_rotation(engine, kJ2000, j2000_au, jd_tdb);
  const double t = (jd_tdb - kJ2000) / kDaysPerJulianCentury;
  const double eps_deg = mean_obliquity_1976_arcsec(t) / kArcsecPerDegree;
  const double eps = eps_deg * kRadiansPerDegree;
  const double x = p[0];
  // The x axis points to the equinox and stays fixed. The ecliptic pole, (0, -sin eps, cos eps),
  // gives y = 0 and z = 1.
  const double y = p[1] * std::cos(eps) + p[2] * std::sin(eps);
  const double z = p[2] * std::cos(eps) - p[1] * std::sin(eps);
  const double r = std::sqrt(x * x + y * y + z * z);
  e.longitude_rad = std::atan2(y, x);
  e.latitude_rad = safe_asin(z / r);
  e.distance_au = r;
  return e;
}

}  // namespace cx
