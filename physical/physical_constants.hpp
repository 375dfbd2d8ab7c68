// The degree and radian factors of the physical ephemeris. They are
// ten-digit values, not full double precision: the published tables of this
// computation were made with them, and the printed results agree to the last
// digit shown only when the same factors are used. Every other constant of
// the physical ephemeris is the shared one (astro/vocabulary.hpp).
#pragma once

#include "astro/vocabulary.hpp"

namespace cx {

struct PhysicalConstants {
  double radians_per_degree;  // 0.01745329252, ten digits
  double degrees_per_radian;  // 57.29577951, ten digits
  double arcsec_per_radian;   // 206264.8062, ten digits
};

inline constexpr PhysicalConstants kPhysical{0.01745329252, 57.29577951, 206264.8062};

}  // namespace cx
