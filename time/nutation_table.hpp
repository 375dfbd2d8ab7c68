// The coefficient table of the 1980 IAU theory of nutation.
#pragma once

#include <array>
#include <cstdint>

namespace cx {

inline constexpr int kNutationTermCount = 106;

// One term of the series: the argument is A = l*l + lp*l' + f*F + d*D + om*Omega
// (Delaunay arguments of the Moon and Sun); the term adds (S + S' T) sin A to
// the nutation in longitude and (C + C' T) cos A to the nutation in obliquity,
// T in Julian centuries from J2000.0. Coefficients in 0.0001 arcsec, rates in
// 0.0001 arcsec per century, all stored as 32-bit reals.
struct NutationTerm {
  std::array<std::int8_t, 5> multiplier;  // of l, l', F, D, Omega
  float s;        // sin A coefficient for dpsi
  float s_rate;   // its rate per Julian century
  float c;        // cos A coefficient for deps
  float c_rate;   // its rate per Julian century
};

// The 106 terms, the 20 with rates first and the largest four in rows 1 to 4.
extern const std::array<NutationTerm, kNutationTermCount> nutation_1980_terms;

}  // namespace cx
