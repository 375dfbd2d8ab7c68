// A catalog star's barycentric position and space motion.
#pragma once

#include "ephemeris/vec3.hpp"

namespace cx {

struct StarVectors {
  Vec3 position;  // barycentric, AU, J2000 mean equator and equinox
  Vec3 velocity;  // AU/day, same frame
};

// Turns catalog data at J2000.0 into a barycentric position and velocity.
//   ra_hours, dec_degrees      J2000.0 mean equator and equinox
//   pm_ra_s_per_century        proper motion in RA, seconds of time per
//                              Julian century (the rate of alpha itself)
//   pm_dec_arcsec_per_century  proper motion in Dec, arcseconds per century
//   parallax_arcsec            zero or negative: taken as 1e-7 arcsec, which
//                              puts the star at about 2.06e12 AU
//   radial_velocity_km_s       positive receding
// The proper motions keep their angular rate whatever the distance.
// Reference: Explanatory Supplement (1992), section 3.23, eq. 3.231-1..3.
StarVectors star_vectors(double ra_hours, double dec_degrees, double pm_ra_s_per_century,
                         double pm_dec_arcsec_per_century, double parallax_arcsec,
                         double radial_velocity_km_s);

// Moves a position along a constant velocity from epoch1 to epoch2.
//   epoch1_jd, epoch2_jd  Julian dates
//   position              AU at epoch1; velocity AU/day
Vec3 space_motion(double epoch1_jd, const Vec3& position, const Vec3& velocity, double epoch2_jd);

}  // namespace cx
