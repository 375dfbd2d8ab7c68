// Precession of the mean equator and equinox between two epochs by the
// IAU 1976 precession (Lieske et al. 1977).
#pragma once

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

// The three equatorial precession angles, arcseconds.
struct PrecessionAngles {
  double zeta_arcsec;
  double z_arcsec;
  double theta_arcsec;
};

// Equatorial precession angles zeta_A, z_A, theta_A from the mean equator
// and equinox of epoch1 to those of epoch2.
//   epoch1_jd, epoch2_jd  Julian dates (TDB)
// Valid for a few centuries about J2000.0.
// Reference: Lieske et al. (1977), A&A 58, 1, eq. 6; Explanatory Supplement
// (1992), table 3.211.1.
PrecessionAngles precession_angles(double epoch1_jd, double epoch2_jd);

// The rotation matrix built from the precession angles: a vector on the
// mean equator and equinox of epoch1 times it gives the same vector on those
// of epoch2.
Mat3 precession_matrix(const PrecessionAngles& angles);

// Precesses a rectangular equatorial vector from the mean equator and
// equinox of epoch1 to those of epoch2.
//   engine    accuracy level and the precession cache
//   epoch1_jd Julian date of the input frame
//   vector    any unit; the rotation keeps its length
//   epoch2_jd Julian date of the output frame
// The cached matrix serves epochs that both repeat within 1e-6 day and, at
// reduced accuracy, epochs that both lie within 1 day of the cached ones (an
// error of at most 0.14 arcsec per day of difference); any other request
// builds and caches a new matrix.
Vec3 precession_rotation(Engine& engine, double epoch1_jd, const Vec3& vector, double epoch2_jd);

}  // namespace cx
