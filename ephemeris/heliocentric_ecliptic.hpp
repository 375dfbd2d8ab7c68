// Heliocentric ecliptic coordinates of a body, referred to the mean
// ecliptic and equinox of the date.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"

namespace cx {

struct EclipticPlace {
  double longitude_rad = 0.0;  // (-pi, pi], from the mean equinox of date
  double latitude_rad = 0.0;   // [-pi/2, pi/2]
  double distance_au = 0.0;    // from the centre of the Sun
  std::int16_t status = 0;     // the ephemeris status: 0 done, 1 before, 2 after the span
};

// The body's heliocentric position from the stored ephemeris, precessed
// from the mean equator of J2000.0 to that of the date (IAU 1976) and turned
// about the equinox by the mean obliquity of the date (Lieske et al. 1977):
// geometric, no light time or aberration.
//   engine  accuracy level and caches; refused dates are reported to its sink
//   jd_tdb  the date, TDB
//   body    0..10 (Body); the Sun gives the origin itself
// A refused date leaves the coordinates 0 with the ephemeris status.
// Reference: Explanatory Supplement (1992), sections 3.21 and 3.222.
EclipticPlace heliocentric_ecliptic(Engine& engine, double jd_tdb, std::int16_t body);

}  // namespace cx
