/*
 * Computes a body's pole direction, prime meridian angle and radii for one Julian date, using only
 * its arguments and constants. The Moon gets a series of sines and cosines, while the other bodies
 * are read from a table of straight-line models indexed by body number. Both branches fill the
 * equatorial radius and flattening, from which the polar radius is then formed.
 */
#include "physical/rotation_elements.hpp"

#include <cmath>

#include "physical/physical_constants.hpp"

namespace cx {

namespace {

// One body's linear model: alpha0 = ra0 + ra_rate T, delta0 = dec0 +
// dec_rate T (degrees, T in Julian centuries), W = w0 + w_rate d (degrees,
// d in days); R in km; f; s.
struct LinearRotation {
  // Rows are filled by position, so two swapped numbers would still compile. The sense must agree
  // with the sign of w_rate, and Saturn's flattening is repeated in planet_magnitude.cpp.
  double ra0, ra_rate, dec0, dec_rate, w0, w_rate, radius_km, flattening, sense;
};

// Indexed by body number; rows 0 (Sun), 3 (Earth) and 10 (Moon) are not
// used as linear models.
constexpr LinearRotation kLinear[10] = {
    {281.0225, -0.0326, 61.4505, -0.0052, 329.7132, 6.1385025, 2439.0, 0.0, 1.0},             // (unused)
    {281.0225, -0.0326, 61.4505, -0.0052, 329.7132, 6.1385025, 2439.0, 0.0, 1.0},             // Mercury
    {272.7791, 0.0, 67.2135, 0.0, 159.9058, -1.4814205, 6051.0, 0.0, -1.0},                   // Venus
    {281.0225, -0.0326, 61.4505, -0.0052, 329.7132, 6.1385025, 2439.0, 0.0, 1.0},             // (unused)
    {317.681, -0.1075, 52.8858, -0.0615, 176.6505, 350.891983, 3393.4, 0.0051865, 1.0},       // Mars
    {268.0536, -0.0078, 64.4919, 0.003, 284.9461, 870.536, 71398.0, 0.0648088, 1.0},          // Jupiter
    {40.6609, -0.0366, 83.5225, -0.004, 38.9016, 810.7939023635, 60000.0, 0.1076209, 1.0},    // Saturn
    {257.4338, 0.0, -15.1023, 0.0, 261.6185, -554.913, 25400.0, 0.03, -1.0},                  // Uranus
    {295.3348, 0.0, 40.6482, 0.0, 107.2069, 468.75, 24300.0, 0.0259, 1.0},                    // Neptune
    {311.6257, 0.0, 4.1838, 0.0, 252.6596, -56.364, 1500.0, 0.0, -1.0},                       // Pluto
};

constexpr double kMoonRadiusKm = 1738.0;

}  // namespace

RotationElements rotation_elements(double jd, std::int16_t body) {
  // Negative before J2000.0; the models run both ways from it.
  const double d = jd - kJ2000;
  const double t = d / kDaysPerJulianCentury;
  RotationElements elements{};
  // Must be tested first: the table ends at row 9, so body 10 has no row.
  if (body == kMoon) {
    const double rad = kPhysical.radians_per_degree;
    // The arguments are converted to radians here, but the series coefficients below stay in
    // degrees.
    const double e1 = (125.045 - 0.052992 * d) * rad;
    const double e2 = (249.39 - 0.105984 * d) * rad;
    const double e3 = (196.694 + 13.012 * d) * rad;
    const double e4 = (176.63 + 13.340716 * d) * rad;
    const double e5 = (358.219 + 0.9856 * d) * rad;
    elements.pole_ra_degrees =
        270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) - 0.017 * std::sin(e4);
    elements.pole_dec_degrees =
        66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) + 0.007 * std::cos(e4);
    elements.prime_meridian_degrees = 38.314 + 13.1763581 * d + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) -
                                      0.064 * std::sin(e3) + 0.016 * std::sin(e4) + 0.025 * std::sin(e5);
    elements.radius_km = kMoonRadiusKm;
    elements.flattening = 0.0;
    elements.sense = 1.0;
  } else {
    // Numbers outside 1..9 fall back to row 1; body 3 passes the test and reads its own row, a
    // copy of Mercury's.
    const LinearRotation& row = kLinear[(body >= kMercury && body <= kPluto) ? body : std::int16_t{kMercury}];
    elements.pole_ra_degrees = row.ra0 + row.ra_rate * t;
    elements.pole_dec_degrees = row.dec0 + row.dec_rate * t;
    // Not reduced to one turn: Jupiter at d = 10 gives 284.9461 + 8705.36 = 8990.3061 degrees.
    elements.prime_meridian_degrees = row.w0 + row.w_rate * d;
    elements.radius_km = row.radius_km;
    elements.flattening = row.flattening;
    elements.sense = row.sense;
  }
  // For Saturn, 0.8923791 * 60000 = 53542.746 km; zero flattening leaves both radii equal.
  elements.polar_radius_km = (1.0 - elements.flattening) * elements.radius_km;
  return elements;
}

}  // namespace cx
