#include "physical/planet_magnitude.hpp"

#include <cmath>

#include "physical/physical_constants.hpp"

namespace cx {

namespace {

constexpr double kSaturnFlattening = 0.1076209;  // as in the rotation elements

// V0 (magnitude at r = Delta = 1 AU and zero phase), by body number; the
// phase laws follow in phase_law().
constexpr double kV0[10] = {0.0, -0.42, -4.4, 0.0, -1.52, -9.4, -8.88, -7.19, -6.87, -1.0};

// Delta m of the phase angle i (degrees); the cubic laws in nested form.
double phase_law(std::int16_t body, double i) {
  const double x = i / 100.0;
  switch (body) {
    case kMercury: return ((2.0 * x - 2.73) * x + 3.8) * x;
    case kVenus: return ((-0.65 * x + 2.39) * x + 0.09) * x;
    case kMars: return 0.016 * i;
    case kJupiter: return 0.005 * i;
    case kSaturn: return 0.043 * i;
    case kUranus: return 0.002 * i;
    default: return 0.0;
  }
}

}  // namespace

Brightness planet_magnitude(std::int16_t body, double r_au, double delta_au, double phase_angle_degrees,
                            double equatorial_semidiameter_arcsec, double polar_semidiameter_arcsec,
                            double illuminated_fraction, double subearth_latitude_degrees) {
  if (body == kMoon) return {kNoMagnitude, kNoMagnitude};
  const double v0 = kV0[(body >= kSun && body <= kPluto) ? body : std::int16_t{kSun}];
  Brightness result{};
  result.visual_magnitude = 5.0 * std::log10(r_au * delta_au) + v0 + phase_law(body, phase_angle_degrees);
  // The magnitude spread over the lit part of the elliptic disk, pi a b k.
  result.surface_brightness = 2.5 * std::log10(equatorial_semidiameter_arcsec * polar_semidiameter_arcsec *
                                               illuminated_fraction * kPi) +
                              result.visual_magnitude;
  if (body == kSaturn) {
    // The rings: B from the planetographic latitude of the Earth through
    // the globe's flattening; only |B| counts, both faces brighten alike.
    const double oblate = 1.0 - kSaturnFlattening;
    const double b = std::atan(oblate * oblate *
                               std::tan(std::fabs(subearth_latitude_degrees) * kPhysical.radians_per_degree));
    const double sin_b = std::sin(b);
    result.visual_magnitude += 1.25 * sin_b * sin_b - 2.6 * sin_b;
  }
  return result;
}

}  // namespace cx
