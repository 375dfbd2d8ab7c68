// The nutation rotation from the mean to the true equator and equinox of a
// date (IAU 1980 theory of nutation, IAU 1976 mean obliquity).
#pragma once

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

// The nutation matrix R1(-eps) R3(-dpsi) R1(eps0) for a mean obliquity
// eps0, a true obliquity eps = eps0 + deps and a nutation in longitude dpsi,
// all radians.
Mat3 nutation_matrix(double mean_obliquity_rad, double true_obliquity_rad, double dpsi_rad);

// Rotates a rectangular equatorial vector from the mean equator and equinox
// of a date to the true equator and equinox of that date.
//   engine  accuracy level (also the nutation series' term count) and the
//           nutation cache
//   jd      Julian date, TDB (a star's chain passes its date unchanged)
//   vector  mean equator and equinox of jd, any unit
// At full accuracy the matrix is rebuilt on every call; at reduced accuracy
// the cached matrix serves any date within 1 day of its own (an error of at
// most about 0.04 arcsec from the change of the nutation in a day).
// Reference: Explanatory Supplement (1992), section 3.222, eq. 3.222-3.
Vec3 nutation_rotation(Engine& engine, double jd, const Vec3& vector);

}  // namespace cx
