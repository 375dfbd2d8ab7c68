// The altitude and azimuth of a direction given by its Greenwich hour angle
// and declination, seen from a place on the celestial sphere (the
// navigator's spherical triangle: pole, zenith, body).
// Reference: Bowditch, American Practical Navigator (2002), chapter 20;
// Meeus, Astronomical Algorithms (1998), eq. 13.5-13.6.
#pragma once

namespace cx {

struct Horizon {
  double altitude_degrees = 0.0;  // geocentric, airless
  double azimuth_degrees = 0.0;   // from north through east, [0, 360)
};

//   gha_degrees, dec_degrees  Greenwich hour angle and declination, degrees
//   latitude_degrees          north positive
//   longitude_degrees         east positive
Horizon horizon_of(double gha_degrees, double dec_degrees, double latitude_degrees, double longitude_degrees);

}  // namespace cx
