// Orientation and figure of the planets and the Moon: the direction of the
// north pole and the prime meridian in the mean equator and equinox of
// J2000.0, and the radii of the reference spheroid.
#pragma once

#include <cstdint>

namespace cx {

struct RotationElements {
  double radius_km;               // equatorial radius R
  double polar_radius_km;         // (1 - f) R
  double flattening;              // f
  double pole_ra_degrees;         // alpha0, J2000 mean equator and equinox
  double pole_dec_degrees;        // delta0
  double prime_meridian_degrees;  // W, counted from the equator's node on the J2000 equator
  double sense;                   // +1 direct rotation (west longitudes), -1 retrograde
};

// Rotation elements of a body at a Julian date.
//   jd    Julian date (the caller passes the instant less the light time,
//         so that W is the orientation at which the light left the body)
//   body  1 Mercury, 2 Venus, 4 Mars ... 9 Pluto, 10 Moon; the Sun and the
//         Earth are never passed (they get Mercury's elements)
// Linear pole and meridian models with d days and T Julian centuries from
// J2000.0; for the Moon the periodic terms in E1..E5. Reference: Davies et
// al., Celest. Mech. 46, 187 (1989), the IAU rotation elements; radii and
// flattenings as used in the Explanatory Supplement (1992), section 7.4.
RotationElements rotation_elements(double jd, std::int16_t body);

}  // namespace cx
