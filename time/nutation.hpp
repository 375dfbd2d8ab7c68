// Nutation in longitude and obliquity by the 1980 IAU theory of nutation.
#pragma once

#include <cstdint>

namespace cx {

struct NutationAngles {
  double dpsi_arcsec;  // nutation in longitude
  double deps_arcsec;  // nutation in obliquity
};

// Five fundamental (Delaunay) arguments of the 1980 theory, radians reduced
// into one circle (negative before J2000.0 where the angle is): l mean anomaly of the Moon, l' mean anomaly of the Sun, F Moon's
// argument of latitude, D mean elongation of the Moon from the Sun, Omega
// longitude of the Moon's mean ascending node.
//   t_centuries  TDB (TDT) in Julian centuries of 36525 days from J2000.0
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// section 3.222.
struct FundamentalArguments {
  double l, l_prime, f, d, omega;
};
FundamentalArguments nutation_arguments_1980(double t_centuries);

// Nutation angles from the 1980 IAU series.
//   t_centuries     TDB (TDT) in Julian centuries of 36525 days from J2000.0
//   accuracy_level  2 or more: the four largest terms only (errors up to
//                   about 0.3 arcsec in dpsi); otherwise all 106 terms
// The terms are evaluated in 32-bit reals (contributing about 1e-6 arcsec of
// rounding) and summed in 64-bit reals from the smallest term up. The cosines
// and sines of the argument multiples come from five cosines and sines by the
// multiple-angle identities.
// Reference: Explanatory Supplement (1992), section 3.222, table 3.222.1.
NutationAngles nutation(double t_centuries, std::int16_t accuracy_level);

}  // namespace cx
