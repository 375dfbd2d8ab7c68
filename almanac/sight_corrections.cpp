#include "almanac/sight_corrections.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

namespace {

constexpr double kDipArcminPerRootMetre = 1.76;
constexpr double kStandardPressureHpa = 1010.0;
constexpr double kStandardTemperatureKelvin = 283.0;
constexpr double kZeroCelsiusKelvin = 273.0;

double sin_deg(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double cos_deg(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

// Parallax in altitude, arcminutes, of a body at a topocentric altitude:
// sin p = rho sin HP cos H (the triangle Earth's centre - observer - body).
double parallax_arcmin(double hp_arcmin, double altitude_degrees, double rho) {
  return std::asin(rho * std::sin(hp_arcmin / 60.0 * kRadiansPerDegree) * cos_deg(altitude_degrees)) *
         kDegreesPerRadian * 60.0;
}

}  // namespace

double dip_arcmin(double height_of_eye_m) {
  if (!(height_of_eye_m > 0.0)) return 0.0;
  return kDipArcminPerRootMetre * std::sqrt(height_of_eye_m);
}

double apparent_refraction_arcmin(double apparent_altitude_degrees, const SightConditions& conditions) {
  const double h = apparent_altitude_degrees;
  double r = 1.0 / std::tan((h + 7.31 / (h + 4.4)) * kRadiansPerDegree);
  if (conditions.temperature_c && conditions.pressure_hpa) {
    r *= (*conditions.pressure_hpa / kStandardPressureHpa) *
         (kStandardTemperatureKelvin / (kZeroCelsiusKelvin + *conditions.temperature_c));
  }
  return r;
}

double centre_of_light_offset_arcmin(double semidiameter_arcmin, double phase_angle_degrees) {
  return 4.0 / (3.0 * kPi) * semidiameter_arcmin * (1.0 - cos_deg(phase_angle_degrees));
}

double moon_parallax_in_altitude_arcmin(double hp_arcmin, double altitude_degrees, double latitude_degrees,
                                        double azimuth_degrees) {
  // The observer stands 1 - f sin^2 phi equatorial radii from the centre,
  // on a radius that leans f sin 2phi from the vertical toward the
  // equator: the parallax, which acts along that radius, has a share
  // toward the pole as well as toward the horizon.
  const double phi = latitude_degrees;
  const double rho = 1.0 - kEarthFlattening * sin_deg(phi) * sin_deg(phi);
  const double p = parallax_arcmin(hp_arcmin, altitude_degrees, rho);
  const double lean = kEarthFlattening * sin_deg(2.0 * phi);  // radians
  return p + hp_arcmin * lean * sin_deg(altitude_degrees) * cos_deg(azimuth_degrees);
}

AltitudeCorrections correct_sextant_altitude(double hs_degrees, Limb limb, const CorrectionBody& body,
                                             const SightConditions& conditions) {
  AltitudeCorrections c;
  c.index_arcmin = -conditions.index_error_arcmin;
  c.dip_arcmin = -dip_arcmin(conditions.height_of_eye_m);
  c.apparent_altitude_degrees = hs_degrees + (c.index_arcmin + c.dip_arcmin) / 60.0;
  c.refraction_arcmin = -apparent_refraction_arcmin(c.apparent_altitude_degrees, conditions);
  // The altitude of the limb (or of the centre of light) without the air.
  const double h_limb = c.apparent_altitude_degrees + c.refraction_arcmin / 60.0;

  double sd = body.semidiameter_arcmin;
  // The Moon is nearer to the observer than to the Earth's centre by about
  // R sin H: its disc looks larger the higher it stands.
  if (body.moon) sd *= 1.0 + std::sin(body.horizontal_parallax_arcmin / 60.0 * kRadiansPerDegree) * sin_deg(h_limb);
  if (limb == Limb::kLower) c.semidiameter_arcmin = sd;
  if (limb == Limb::kUpper) c.semidiameter_arcmin = -sd;
  const double h_centre = h_limb + c.semidiameter_arcmin / 60.0;

  const double hp = body.horizontal_parallax_arcmin;
  if (body.moon) {
    c.parallax_arcmin = moon_parallax_in_altitude_arcmin(hp, h_centre, body.latitude_degrees, body.azimuth_degrees);
  } else if (body.venus_or_mars) {
    // The bright limb faces the Sun: the centre of the disc lies from the
    // centre of light away from it.
    const double phase = centre_of_light_offset_arcmin(body.semidiameter_arcmin, body.phase_angle_degrees);
    c.additional_arcmin = parallax_arcmin(hp, h_centre, 1.0) - phase * cos_deg(body.sun_from_vertical_degrees);
  } else if (hp > 0.0) {
    c.parallax_arcmin = parallax_arcmin(hp, h_centre, 1.0);
  }
  c.ho_degrees = h_centre + (c.parallax_arcmin + c.additional_arcmin) / 60.0;
  return c;
}

}  // namespace cx
