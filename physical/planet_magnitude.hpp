// Visual magnitude and surface brightness of a planet's illuminated disk.
#pragma once

#include <cstdint>

namespace cx {

// Stands for "not computed" in the magnitude fields of the Moon.
inline constexpr double kNoMagnitude = 100000000.0;

struct Brightness {
  double visual_magnitude;    // V
  double surface_brightness;  // magnitudes per square arcsecond of the lit disk
};

// V = V0 + 5 log10(r Delta) + Delta m(i), with the phase laws of the
// Astronomical Almanac (Harris 1961, in Kuiper and Middlehurst, Planets and
// Satellites; Explanatory Supplement 1992, section 7.4); for Saturn the ring brightening 1.25 sin^2 B - 2.6 sin B is
// added to V after the surface brightness has been formed from the globe.
//   body                     1..9 (not 3); 10 the Moon: both results are
//                            kNoMagnitude
//   r_au, delta_au           heliocentric and geocentric distances, AU
//   phase_angle_degrees      i, 0..180
//   equatorial_semidiameter_arcsec, polar_semidiameter_arcsec
//   illuminated_fraction     k, 0..1 (the surface brightness is -inf at 0)
//   subearth_latitude_degrees  planetographic; Saturn's ring opening B is
//                            the planetocentric latitude of the Earth
Brightness planet_magnitude(std::int16_t body, double r_au, double delta_au, double phase_angle_degrees,
                            double equatorial_semidiameter_arcsec, double polar_semidiameter_arcsec,
                            double illuminated_fraction, double subearth_latitude_degrees);

}  // namespace cx
