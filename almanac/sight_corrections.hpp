// From a sextant altitude Hs to the observed altitude Ho of a body's
// centre, one correction after the other, as a navigator works them in the
// order of the sight-reduction form:
//   index correction  IC = -(index error)  (an error "on the arc" is positive)
//   dip               -1.76' sqrt(h), h the height of eye in metres
//   refraction        Bennett's formula for an apparent altitude Ha,
//                     scaled by (P / 1010) 283 / (273 + T) when both are given
//   semidiameter      +SD for the lower limb, -SD for the upper; the Moon's
//                     augmented for its nearness to the observer
//   parallax          in altitude, HP cos H; the Moon's with the Earth's
//                     flattening at the observer's latitude
//   additional        Venus and Mars: their parallax and their phase, the
//                     offset of the centre of light from the centre of the disc
// Values only: every angle in degrees or arcminutes as named.
// References: The Nautical Almanac, "Sight reduction procedures" (the
// altitude corrections); G. G. Bennett, J. Navigation 35 (1982) 255,
// Meeus, Astronomical Algorithms (1998), eq. 16.4 (refraction); Bowditch,
// American Practical Navigator (2002), chapter 20.
#pragma once

#include <cstdint>
#include <optional>

namespace cx {

enum class Limb : std::uint8_t { kCentre, kLower, kUpper };

// What the observer measured with, common to every sight of a set.
struct SightConditions {
  double index_error_arcmin = 0.0;  // on the arc positive
  double height_of_eye_m = 0.0;
  // Both or neither: the standard atmosphere (10 C, 1010 hPa) without them.
  std::optional<double> temperature_c;
  std::optional<double> pressure_hpa;
};

// What the corrections need of the body at the instant of the sight.
struct CorrectionBody {
  bool moon = false;
  bool venus_or_mars = false;
  double semidiameter_arcmin = 0.0;         // geocentric; 0 for a star
  double horizontal_parallax_arcmin = 0.0;  // equatorial; 0 for a star
  double phase_angle_degrees = 0.0;         // Sun-body-Earth, for the phase of Venus and Mars
  // Angle at the body from the upward vertical to the direction of the Sun,
  // degrees: where the bright limb faces (Venus and Mars).
  double sun_from_vertical_degrees = 0.0;
  double latitude_degrees = 0.0;  // of the observer (the Moon's flattening)
  double azimuth_degrees = 0.0;   // of the body, from north through east
};

// Each correction in arcminutes with its sign, and the altitudes between.
struct AltitudeCorrections {
  double index_arcmin = 0.0;
  double dip_arcmin = 0.0;
  double apparent_altitude_degrees = 0.0;  // Ha = Hs + IC + dip
  double refraction_arcmin = 0.0;
  double semidiameter_arcmin = 0.0;
  double parallax_arcmin = 0.0;
  double additional_arcmin = 0.0;
  double ho_degrees = 0.0;
};

// Dip of the sea horizon, arcminutes (positive; the correction is its
// negative), for a height of eye in metres: 1.76' sqrt(h), the Nautical
// Almanac's rule (terrestrial refraction included). Zero for h <= 0.
double dip_arcmin(double height_of_eye_m);

// Refraction, arcminutes (positive; the correction is its negative), for
// an apparent altitude Ha in degrees: Bennett's R = cot(Ha + 7.31/(Ha + 4.4)),
// times (P / 1010) (283 / (273 + T)) when temperature and pressure are
// given. Good to 0.07' above 5 degrees, about 0.5' near the horizon.
double apparent_refraction_arcmin(double apparent_altitude_degrees, const SightConditions& conditions);

// The offset of a planet's centre of light from the centre of its disc,
// arcminutes, toward the Sun: (4 / 3 pi) SD (1 - cos i) for the phase
// angle i (the centroid of the lit half-disc and the half-ellipse of the
// terminator).
double centre_of_light_offset_arcmin(double semidiameter_arcmin, double phase_angle_degrees);

// Parallax in altitude of the Moon, arcminutes, for the topocentric
// altitude of its centre: HP cos H, HP reduced to the observer's distance
// from the centre (1 - f sin^2 phi), plus the term from the vertical's
// deviation from the geocentric radius (HP f sin 2phi sin H cos Zn: the
// parallax acts along the radius); f = 1/298.257.
double moon_parallax_in_altitude_arcmin(double hp_arcmin, double altitude_degrees, double latitude_degrees,
                                        double azimuth_degrees);

// Every correction from Hs to Ho, for a sight of `limb` of `body` (a star
// or a planet: kCentre). The body's altitude must be above about -1
// degree: the caller refuses an apparent altitude below kLowestApparentAltitude.
AltitudeCorrections correct_sextant_altitude(double hs_degrees, Limb limb, const CorrectionBody& body,
                                             const SightConditions& conditions);

// Below this apparent altitude (degrees) refraction is not known well
// enough to reduce a sight.
inline constexpr double kLowestApparentAltitudeDegrees = -1.0;

}  // namespace cx
