/*
 * Gets the altitude from the cosine of the zenith distance and the azimuth from a two-argument
 * arctangent, which settles the quadrant.
 */
#include "almanac/horizon.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

Horizon horizon_of(double gha_degrees, double dec_degrees, double latitude_degrees, double longitude_degrees) {
  const double phi = latitude_degrees * kRadiansPerDegree;
  const double sin_phi = std::sin(phi);
  const double cos_phi = std::cos(phi);
  const double lha = (gha_degrees + longitude_degrees) * kRadiansPerDegree;
  const double dec = dec_degrees * kRadiansPerDegree;
  // Rounding can put the cosine of the zenith distance a hair beyond 1.
  const double cos_z = cos_phi * std::cos(dec) * std::cos(lha) + sin_phi * std::sin(dec);
  Horizon h;
  h.altitude_degrees = 90.0 - safe_acos(cos_z) * kDegreesPerRadian;
  // With latitude 45, declination 0 and hour angle 0 the arguments are -0 and about -0.71: -180
  // degrees, reduced to 180, due south.
  h.azimuth_degrees = reduce_degrees(
      std::atan2(-std::sin(lha), std::tan(dec) * cos_phi - std::cos(lha) * sin_phi) * kDegreesPerRadian);
  return h;
}

}  // namespace cx
