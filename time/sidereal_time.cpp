/*
 * Computes sidereal time in hours from a UT date given in two parts. For apparent time the
 * nutation angles first become a correction in seconds, and both kinds then go through the same
 * polynomial.
 */
#include "time/sidereal_time.hpp"

#include <cmath>

#include "time/nutation.hpp"

namespace cx {

double equation_of_equinoxes_seconds(double t, std::int16_t accuracy_level) {
  const double eps0 = mean_obliquity_1976_arcsec(t) / kArcsecPerRadian;
  const NutationAngles n = nutation(t, accuracy_level);
  const double eps = eps0 + n.deps_arcsec / kArcsecPerRadian;
  // An angle of 15 arcsec is 1 s of time.
  return n.dpsi_arcsec * std::cos(eps) / kArcsecPerTimeSecond;
}

double sidereal_time_with_equation(double jd_ut_part1, double jd_ut_part2, double equation_of_equinoxes_s) {
  // The two parts stay separate for the large linear terms, so rounding in their sum t reaches
  // only the small T^2 and T^3 terms.
  const double t_hi = (jd_ut_part1 - kJ2000) / kDaysPerJulianCentury;
  const double t_lo = jd_ut_part2 / kDaysPerJulianCentury;
  const double t = t_hi + t_lo;

  // IAU 1982: 67310.54841 s + (876600 h + 8640184.812866 s) T + 0.093104 T^2
  // - 6.2e-6 T^3, the daily rotation 876600 h = 3155760000 s per century
  // applied to each part of T separately; small terms first.
  const double seconds = equation_of_equinoxes_s - 6.2e-6 * t * t * t + 0.093104 * t * t +
                         8640184.812866 * t_lo + 3155760000.0 * t_lo +
                         8640184.812866 * t_hi + 3155760000.0 * t_hi + 67310.54841;

  return reduce_hours(seconds / kSecondsPerHour);
}

double sidereal_time(double jd_ut_part1, double jd_ut_part2, std::int16_t kind,
                     std::int16_t accuracy_level) {
  const double t = (jd_ut_part1 - kJ2000) / kDaysPerJulianCentury + jd_ut_part2 / kDaysPerJulianCentury;
  // Mean time skips the nutation series, so accuracy_level has no effect on it.
  const double equation_of_equinoxes_s = kind > 0 ? equation_of_equinoxes_seconds(t, accuracy_level) : 0.0;
  return sidereal_time_with_equation(jd_ut_part1, jd_ut_part2, equation_of_equinoxes_s);
}

}  // namespace cx
