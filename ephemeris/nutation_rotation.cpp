#include "ephemeris/nutation_rotation.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"
#include "time/nutation.hpp"

namespace cx {

namespace {

// Cosine and sine of an angle below 1e-3 rad (the nutation angles stay
// under 1e-4): the first terms of the series already end below the rounding
// of a 64-bit real (x^6/720 < 2e-21).
struct SmallAngle {
  double c, s;
};
SmallAngle small_angle(double x) {
  const double x2 = x * x;
  return {1.0 - x2 * (0.5 - x2 / 24.0), x * (1.0 - x2 * (1.0 / 6.0 - x2 / 120.0))};
}

}  // namespace

Mat3 nutation_matrix(double mean_obliquity_rad, double true_obliquity_rad, double dpsi_rad) {
  const double ce0 = std::cos(mean_obliquity_rad), se0 = std::sin(mean_obliquity_rad);
  // The true obliquity differs from the mean by the small deps: its cosine
  // and sine by the addition theorem, and those of dpsi by their series,
  // instead of two more pairs of trigonometric calls.
  const SmallAngle de = small_angle(true_obliquity_rad - mean_obliquity_rad);
  const double ce = ce0 * de.c - se0 * de.s, se = se0 * de.c + ce0 * de.s;
  const SmallAngle dp = small_angle(dpsi_rad);
  const double cp = dp.c, sp = dp.s;
  return {{
      {cp, -sp * ce0, -sp * se0},
      {sp * ce, cp * ce0 * ce + se0 * se, cp * se0 * ce - ce0 * se},
      {sp * se, cp * ce0 * se - se0 * ce, cp * se0 * se + ce0 * ce},
  }};
}

Vec3 nutation_rotation(Engine& engine, double jd, const Vec3& vector) {
  // The matrix depends on the date and on the series the level selects (the
  // short one is up to 0.3 arcsec off the full one), so it is kept for that
  // date and level only: the objects of one instant share it, and no place
  // takes the nutation of another date or of the other level.
  NutationCache& cache = engine.nutation;
  const bool reduced = is_reduced_accuracy(engine.accuracy_level);
  if (jd != cache.jd || reduced != cache.reduced) {
    const double t = (jd - kJ2000) / kDaysPerJulianCentury;
    const double eps0_arcsec = mean_obliquity_1976_arcsec(t);
    const NutationAngles n = nutation(t, engine.accuracy_level);
    cache.matrix = nutation_matrix(eps0_arcsec / kArcsecPerRadian,
                                   (eps0_arcsec + n.deps_arcsec) / kArcsecPerRadian,
                                   n.dpsi_arcsec / kArcsecPerRadian);
    cache.jd = jd;
    cache.reduced = reduced;
  }
  return apply(cache.matrix, vector);
}

}  // namespace cx
