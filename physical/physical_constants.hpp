// The astronomical constants of the physical ephemeris. The degree and
// radian factors are ten-digit values, not full double precision: the
// published tables of this computation were made with them, and the printed
// results agree to the last digit shown only when the same factors are used.
#pragma once

namespace cx {

struct PhysicalConstants {
  double pi;
  double two_pi;
  double radians_per_degree;   // ten digits
  double degrees_per_radian;   // ten digits
  double arcsec_per_radian;
  double jd_j2000;             // Julian date of J2000.0
  double au_km;                // astronomical unit, km
  double light_speed_km_s;     // speed of light, km/s
};

inline constexpr PhysicalConstants kPhysical{
    3.141592653589793, 6.283185307179586, 0.01745329252, 57.29577951,
    206264.8062,       2451545.0,         149597870.0,   299792.458};

}  // namespace cx
