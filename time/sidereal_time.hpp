// Greenwich mean and apparent sidereal time.
#pragma once

#include <cstdint>

#include "astro/vocabulary.hpp"

namespace cx {

// The two kinds of sidereal time; any kind of 0 or less is mean, above 0
// apparent.
enum SiderealKind : std::int16_t { kMeanSiderealTime = 0, kApparentSiderealTime = 1 };

// Greenwich sidereal time, hours in [0, 24).
//   jd_ut_part1, jd_ut_part2  the UT1 Julian date as the sum of two parts,
//                  e.g. the date at 0h and the fraction of the day, so that
//                  no precision is lost in forming the centuries from J2000.0
//   kind           0 or less: mean sidereal time (IAU 1982 expression);
//                  greater than 0: apparent sidereal time, the mean time plus
//                  the equation of the equinoxes dpsi cos(eps), with dpsi and
//                  eps = eps0 + deps from the 1980 nutation and eps0 from
//                  the IAU 1976 mean obliquity
//   accuracy_level passed to the nutation series (2 or more: four terms)
// The nutation is evaluated at the UT instant; the 1 minute or so between UT
// and TDT changes the equation of the equinoxes by under 1e-5 s.
// Reference: Aoki et al. (1982), A&A 105, 359; Explanatory Supplement (1992),
// section 2.24.
double sidereal_time(double jd_ut_part1, double jd_ut_part2, std::int16_t kind,
                     std::int16_t accuracy_level);

// The equation of the equinoxes dpsi cos(eps), seconds of time, at
// `t_centuries` from J2000.0 (the sum of the two parts' centuries, as
// sidereal_time forms it), with the nutation at `accuracy_level`.
double equation_of_equinoxes_seconds(double t_centuries, std::int16_t accuracy_level);

// The Greenwich mean sidereal time plus `equation_of_equinoxes_s` seconds,
// hours in [0, 24): sidereal_time's own arithmetic, for a caller that has
// the equation of the equinoxes already (interpolated over a table, say).
double sidereal_time_with_equation(double jd_ut_part1, double jd_ut_part2, double equation_of_equinoxes_s);

}  // namespace cx
