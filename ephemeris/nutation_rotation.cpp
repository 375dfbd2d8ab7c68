#include "ephemeris/nutation_rotation.hpp"

#include <cmath>

#include "platform/astro_vocabulary.hpp"
#include "time/nutation.hpp"

namespace cx {

Mat3 nutation_matrix(double mean_obliquity_rad, double true_obliquity_rad, double dpsi_rad) {
  const double ce0 = std::cos(mean_obliquity_rad), se0 = std::sin(mean_obliquity_rad);
  const double ce = std::cos(true_obliquity_rad), se = std::sin(true_obliquity_rad);
  const double cp = std::cos(dpsi_rad), sp = std::sin(dpsi_rad);
  return {{
      {cp, -sp * ce0, -sp * se0},
      {sp * ce, cp * ce0 * ce + se0 * se, cp * se0 * ce - ce0 * se},
      {sp * se, cp * ce0 * se - se0 * ce, cp * se0 * se + ce0 * ce},
  }};
}

namespace {
// At reduced accuracy a matrix serves dates within a day of its own.
constexpr double kReducedReuseDays = 1.0;
}  // namespace

Vec3 nutation_rotation(Engine& engine, double jd, const Vec3& vector) {
  NutationCache& cache = engine.nutation;
  const bool reuse = is_reduced_accuracy(engine.accuracy_level) && std::fabs(jd - cache.jd) < kReducedReuseDays;
  if (!reuse) {
    const double t = (jd - kJ2000) / kDaysPerJulianCentury;
    const double eps0_arcsec = mean_obliquity_1976_arcsec(t);
    const NutationAngles n = nutation(t, engine.accuracy_level);
    cache.matrix = nutation_matrix(eps0_arcsec / kArcsecPerRadian,
                                   (eps0_arcsec + n.deps_arcsec) / kArcsecPerRadian,
                                   n.dpsi_arcsec / kArcsecPerRadian);
    cache.jd = jd;
  }
  return apply(cache.matrix, vector);
}

}  // namespace cx
