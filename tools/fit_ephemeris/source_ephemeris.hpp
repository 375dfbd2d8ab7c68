// The numerical ephemeris the stored tables are fitted to: the Swiss
// Ephemeris (compressed JPL DE431 files), geometric positions without light
// time, aberration or deflection, in the mean equator and equinox of J2000.0
// (the frame bias from the ICRS is applied), AU and AU/day.
#pragma once

#include <array>

namespace cx::fit {

enum class Quantity {
  kBarycentricPosition,  // of the Sun, a planet or the geocentre
  kGeocentricMoon,       // Moon minus geocentre
  kEarthVelocity,        // barycentric velocity of the geocentre
};

// The quantity for Swiss Ephemeris body `swe_body` (SE_SUN, SE_EARTH ...) at
// TDB Julian date `jd_tdb` (passed to the library as its ephemeris time).
// Exits the tool with a message if the library does not deliver it from its
// own files.
std::array<double, 3> sample_source(int swe_body, Quantity quantity, double jd_tdb);

// Opens the source with its data files from `ephemeris_path`.
void open_source(const char* ephemeris_path);

}  // namespace cx::fit
