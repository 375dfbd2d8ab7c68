/*
 * Converts a star's catalog angles and motions into a rectangular position and velocity, and
 * carries a position along a constant velocity. The two functions share no state: the vectors made
 * at J2000.0 by star_vectors can be advanced by space_motion, whose first epoch must then be
 * J2000.0.
 */
#include "ephemeris/star_vectors.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

namespace {
constexpr double kArcsecPerHour = 54000.0;  // 15 degrees of RA per hour
constexpr double kSmallestParallaxArcsec = 1e-07;
}  // namespace

StarVectors star_vectors(double ra_hours, double dec_degrees, double pm_ra_s_per_century,
                         double pm_dec_arcsec_per_century, double parallax_arcsec,
                         double radial_velocity_km_s) {
  // Parallax is a divisor in the distance and both transverse rates, so zero would give infinities
  // and a negative value would flip the star to the opposite side of the sky.
  const double parallax = parallax_arcsec <= 0.0 ? kSmallestParallaxArcsec : parallax_arcsec;
  const double distance_au = kArcsecPerRadian / parallax;
  const double ra = ra_hours * kArcsecPerHour / kArcsecPerRadian;
  const double dec = dec_degrees * kArcsecPerDegree / kArcsecPerRadian;
  const double ca = std::cos(ra), sa = std::sin(ra);
  const double cd = std::cos(dec), sd = std::sin(dec);

  // Transverse rates (AU/day) from the angular rates at the star's
  // distance: 1 arcsec per century at parallax p is 1/(p * 36525) AU/day.
  const double a = pm_ra_s_per_century * kArcsecPerTimeSecond * cd / (parallax * kDaysPerJulianCentury);
  const double b = pm_dec_arcsec_per_century / (parallax * kDaysPerJulianCentury);
  const double r = radial_velocity_km_s * kSecondsPerDay / kAuKm;

  StarVectors s;
  s.position = {distance_au * cd * ca, distance_au * cd * sa, distance_au * sd};
  // Sums three perpendicular components: a toward increasing right ascension, b toward increasing
  // declination, r outward along the position.
  s.velocity = {-a * sa - b * sd * ca + r * cd * ca, a * ca - b * sd * sa + r * cd * sa,
                b * cd + r * sd};
  return s;
}

Vec3 space_motion(double epoch1_jd, const Vec3& position, const Vec3& velocity, double epoch2_jd) {
  const double dt = epoch2_jd - epoch1_jd;
  return {position[0] + velocity[0] * dt, position[1] + velocity[1] * dt,
          position[2] + velocity[2] * dt};
}

}  // namespace cx
