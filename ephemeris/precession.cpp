#include "ephemeris/precession.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

PrecessionAngles precession_angles(double epoch1_jd, double epoch2_jd) {
  const double t0 = (epoch1_jd - kJ2000) / kDaysPerJulianCentury;
  const double t = (epoch2_jd - epoch1_jd) / kDaysPerJulianCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  // Zeta and z share this linear rate and differ only in their higher terms. With epoch1 at
  // J2000.0, t0 is 0 and the rate is 2306.2181; one century on, t = 1 gives zeta = 2306.537978 and
  // z = 2307.330983 arcsec.
  const double rate = 2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0;
  return {
      rate * t + (0.30188 - 0.000344 * t0) * t2 + 0.017998 * t3,
      rate * t + (1.09468 + 0.000066 * t0) * t2 + 0.018203 * t3,
      (2004.3109 - 0.85330 * t0 - 0.000217 * t0 * t0) * t + (-0.42665 - 0.000217 * t0) * t2 -
          0.041833 * t3,
  };
}

Mat3 precession_matrix(const PrecessionAngles& angles) {
  const double zeta = angles.zeta_arcsec / kArcsecPerRadian;
  const double z = angles.z_arcsec / kArcsecPerRadian;
  const double theta = angles.theta_arcsec / kArcsecPerRadian;
  const double czeta = std::cos(zeta), szeta = std::sin(zeta);
  const double cz = std::cos(z), sz = std::sin(z);
  const double ctheta = std::cos(theta), stheta = std::sin(theta);
  // R3(-z) R2(theta) R3(-zeta).
  return {{
      {czeta * ctheta * cz - szeta * sz, -szeta * ctheta * cz - czeta * sz, -stheta * cz},
      {czeta * ctheta * sz + szeta * cz, -szeta * ctheta * sz + czeta * cz, -stheta * sz},
      {czeta * stheta, -szeta * stheta, ctheta},
  }};
}

Vec3 precession_rotation(Engine& engine, double epoch1_jd, const Vec3& vector, double epoch2_jd) {
  // The matrix is kept for the very same pair of epochs only (the objects of
  // one instant). Served to a nearby epoch it would carry that epoch's
  // precession, 0.14 arcsec a day, into a place that then depends on what
  // was computed before it.
  PrecessionCache& cache = engine.precession;
  if (epoch1_jd != cache.epoch1 || epoch2_jd != cache.epoch2) {
    cache.matrix = precession_matrix(precession_angles(epoch1_jd, epoch2_jd));
    cache.epoch1 = epoch1_jd;
    cache.epoch2 = epoch2_jd;
  }
  return apply(cache.matrix, vector);
}

}  // namespace cx
