// The disk quantities on made-up geometries where the answer is known from
// first principles: full phase, a far-side Sun, a pole toward and away from
// the observer, longitudes at the prime meridian for both rotation senses,
// spherical bodies, and the Moon.
#include <gtest/gtest.h>

#include <cmath>

#include "physical/disk_ephemeris.hpp"
#include "physical/physical_constants.hpp"
#include "physical/planet_magnitude.hpp"
#include "physical/vector_ops.hpp"

namespace cx {
namespace {

constexpr double kAu = 149597870.0;
constexpr double kDegPerRad = 57.29577951308232;

RotationElements sphere(double radius_km, double sense) {
  return {radius_km, radius_km, 0.0, 0.0, 0.0, 0.0, sense};
}

RotationElements spheroid(double radius_km, double flattening, double sense) {
  return {radius_km, (1.0 - flattening) * radius_km, flattening, 0.0, 0.0, 0.0, sense};
}

Vec3 unit(const Vec3& v) { return scale3(1.0 / norm3(v), v); }

// Body at RA 0 Dec 0 beyond the Sun-Earth line.
BodyGeometry opposition_geometry(const Vec3& pole, const Vec3& meridian) {
  return {{5.2 * kAu, 0.0, 0.0}, {1.0 * kAu, 0.0, 0.0}, unit(pole), unit(meridian)};
}

TEST(DiskEphemeris, FullPhasePutsTheSubSolarPointAtTheCentre) {
  PhysicalEphemeris result;
  disk_ephemeris(5, spheroid(71398.0, 0.0648088, 1.0), opposition_geometry({0, 0, 1}, {0, 1, 0}), result);
  // Sun, Earth and body on one line; the unit vectors carry a last-bit
  // rounding, which acos turns into some 1e-8 radian.
  EXPECT_LT(result.phase_angle, 1e-6);
  EXPECT_NEAR(result.illuminated_fraction, 1.0, 1e-15);
  EXPECT_EQ(result.subsolar_position_angle, 0.0);
  EXPECT_EQ(result.subsolar_distance, 0.0);
  EXPECT_NEAR(result.defect, 0.0, 1e-12);
  // Semi-diameter asin(R / D) at D = 4.2 AU, and the polar diameter of a
  // pole in the plane of the sky: (1 - f) times it.
  const double semi = std::asin(71398.0 / (4.2 * kAu)) * 206264.8062;
  EXPECT_NEAR(result.equatorial_diameter, 2.0 * semi, 1e-12);
  EXPECT_NEAR(result.polar_diameter, 2.0 * semi * (1.0 - 0.0648088), 1e-12);
  // The pole in the sky plane, due north: PA 0 and its full apparent distance.
  EXPECT_NEAR(result.north_pole_position_angle, 0.0, 1e-9);
  EXPECT_NEAR(result.north_pole_distance, (1.0 - 0.0648088) * 71398.0 / (4.2 * kAu) * 206264.8062, 1e-9);
  EXPECT_NEAR(result.subearth_latitude, 0.0, 1e-12);
}

TEST(DiskEphemeris, PhaseAboveNinetyDegreesPutsTheSubSolarPointOnTheFarSide) {
  // An inferior planet between the Sun and the Earth and off the line:
  // the phase angle follows from the triangle's sides by the law of cosines.
  struct Case {
    Vec3 body_au;
    Vec3 earth_au;
  };
  const Case cases[] = {{{0.70, 0.10, 0.02}, {1.0, 0.0, 0.0}}, {{0.20, 0.60, -0.01}, {0.0, 1.0, 0.0}},
                        {{0.72, -0.3, 0.0}, {0.9, -0.2, 0.1}}};
  for (const Case& c : cases) {
    const BodyGeometry geometry{scale3(kAu, c.body_au), scale3(kAu, c.earth_au), {0, 0, 1}, {1, 0, 0}};
    PhysicalEphemeris result;
    disk_ephemeris(2, sphere(6051.0, -1.0), geometry, result);
    const double r = norm3(c.body_au), delta = norm3(sub3(c.body_au, c.earth_au)), big_r = norm3(c.earth_au);
    const double phase = std::acos((r * r + delta * delta - big_r * big_r) / (2.0 * r * delta)) * kDegPerRad;
    ASSERT_GT(phase, 90.0);
    EXPECT_NEAR(result.phase_angle, phase, 1e-6);
    EXPECT_NEAR(result.illuminated_fraction, (1.0 + std::cos(phase / kDegPerRad)) / 2.0, 1e-9);
    EXPECT_LT(result.subsolar_distance, 0.0);
    // A sphere: the classical defect 2 s (1 - k), the dark part of the
    // diameter through the sub-solar point.
    EXPECT_NEAR(result.defect, result.equatorial_diameter * (1.0 - result.illuminated_fraction), 1e-9);
    EXPECT_EQ(result.polar_diameter, result.equatorial_diameter);
  }
}

TEST(DiskEphemeris, NorthPoleTowardAndAwayFromTheObserver) {
  // Observer toward -x from the body. A pole tilted 30 deg toward the
  // observer shows north of centre at positive distance; tilted away,
  // negative; pointing at the observer, both values 0.
  const double c30 = std::cos(30.0 / kDegPerRad), s30 = std::sin(30.0 / kDegPerRad);
  struct Case {
    Vec3 pole;
    double sign;
  };
  const Case cases[] = {{{-s30, 0, c30}, 1.0}, {{s30, 0, c30}, -1.0}};
  for (const Case& c : cases) {
    PhysicalEphemeris result;
    disk_ephemeris(4, spheroid(3393.4, 0.0051865, 1.0), opposition_geometry(c.pole, {0, 1, 0}), result);
    EXPECT_NEAR(result.north_pole_position_angle, 0.0, 1e-9);
    EXPECT_EQ(std::copysign(1.0, result.north_pole_distance), c.sign);
    // The sub-Earth latitude: the Earth lies 30 deg from the equator on the
    // pole's side when the pole tilts toward it (planetographic, Mars' f).
    const double lat_c = 30.0 * c.sign / kDegPerRad;
    const double lat_g = std::atan(std::tan(lat_c) / std::pow(1.0 - 0.0051865, 2)) * kDegPerRad;
    EXPECT_NEAR(result.subearth_latitude, lat_g, 1e-6);
  }

  PhysicalEphemeris result;
  disk_ephemeris(4, spheroid(3393.4, 0.0051865, 1.0), opposition_geometry({-1, 0, 0}, {0, 1, 0}), result);
  EXPECT_EQ(result.north_pole_position_angle, 0.0);
  EXPECT_EQ(result.north_pole_distance, 0.0);
  // Seen pole-on, the outline is the equator: polar = equatorial diameter.
  EXPECT_DOUBLE_EQ(result.polar_diameter, result.equatorial_diameter);
}

TEST(DiskEphemeris, LongitudesOfBothRotationSenses) {
  // The prime meridian facing the Earth (and the Sun, at opposition): a
  // right-handed longitude of 0 is 360 west for a direct rotator and 0 for
  // a retrograde one. Turned 10 deg, 350 west and 10 east.
  const double c10 = std::cos(10.0 / kDegPerRad), s10 = std::sin(10.0 / kDegPerRad);
  struct Case {
    Vec3 meridian;
    double sense;
    double longitude;
  };
  // The body frame (M, P x M, P) with P = z: the Earth at -x lies at
  // right-handed longitude +10 deg when M = (-cos 10, +sin 10, 0).
  const Case cases[] = {{{-1, 0, 0}, 1.0, 360.0},
                        {{-1, 0, 0}, -1.0, 0.0},
                        {{-c10, s10, 0}, 1.0, 350.0},
                        {{-c10, s10, 0}, -1.0, 10.0},
                        {{-c10, -s10, 0}, 1.0, 10.0},
                        {{-c10, -s10, 0}, -1.0, 350.0}};
  for (const Case& c : cases) {
    PhysicalEphemeris result;
    disk_ephemeris(5, spheroid(71398.0, 0.0648088, c.sense), opposition_geometry({0, 0, 1}, c.meridian), result);
    EXPECT_NEAR(result.subearth_longitude, c.longitude, 1e-9) << c.sense << " " << c.meridian[1];
    EXPECT_NEAR(result.subsolar_longitude, c.longitude, 1e-9) << c.sense << " " << c.meridian[1];
  }
}

TEST(DiskEphemeris, SphericalBodiesHaveEqualDiametersAndPlanetocentricLatitudes) {
  const double c = std::cos(0.4), s = std::sin(0.4);
  for (const std::int16_t body : {std::int16_t{1}, std::int16_t{2}, std::int16_t{9}, std::int16_t{10}}) {
    const BodyGeometry geometry{{0.4 * kAu, 0.3 * kAu, 0.01 * kAu}, {-0.6 * kAu, 0.8 * kAu, 0.0},
                                {0.0, -s, c}, {1.0, 0.0, 0.0}};
    PhysicalEphemeris result;
    disk_ephemeris(body, sphere(2000.0, 1.0), geometry, result);
    EXPECT_EQ(result.polar_diameter, result.equatorial_diameter) << body;
    const Vec3 body_to_earth = unit(sub3(geometry.earth_km, geometry.body_km));
    EXPECT_NEAR(result.subearth_latitude, std::asin(dot3(body_to_earth, geometry.pole)) * kDegPerRad, 1e-6) << body;
  }
}

TEST(DiskEphemeris, TheMoonHasNoMagnitudes) {
  const BodyGeometry geometry{{1.0 * kAu + 384400.0, 0.0, 3000.0}, {1.0 * kAu, 0.0, 0.0}, {0, 0, 1}, {1, 0, 0}};
  PhysicalEphemeris result;
  disk_ephemeris(10, sphere(1738.0, 1.0), geometry, result);
  EXPECT_EQ(result.visual_magnitude, 100000000.0);
  EXPECT_EQ(result.surface_brightness, 100000000.0);
  // 1738 km at about 384400 km: 31.1 arcminutes across.
  const double distance_km = std::hypot(384400.0, 3000.0);
  EXPECT_NEAR(result.equatorial_diameter / 60.0, 2.0 * std::asin(1738.0 / distance_km) * kDegPerRad * 60.0, 1e-6);
}

TEST(PlanetMagnitude, SaturnsRingsBrightenBothFacesAlikeAfterTheSurfaceBrightness) {
  const double r = 9.5, delta = 8.7, phase = 5.0, s_eq = 9.6, s_pol = 8.7, k = 0.998;
  const Brightness globe = planet_magnitude(6, r, delta, phase, s_eq, s_pol, k, 0.0);
  for (const double latitude : {5.0, 17.5, 26.9}) {
    const Brightness north = planet_magnitude(6, r, delta, phase, s_eq, s_pol, k, latitude);
    const Brightness south = planet_magnitude(6, r, delta, phase, s_eq, s_pol, k, -latitude);
    EXPECT_EQ(north.visual_magnitude, south.visual_magnitude) << latitude;
    // The surface brightness is that of the globe: no ring terms in it.
    EXPECT_EQ(north.surface_brightness, globe.surface_brightness) << latitude;
    // The ring terms of the planetocentric latitude B of the Earth.
    const double b = std::atan(std::pow(1.0 - 0.1076209, 2) * std::tan(latitude / kDegPerRad));
    EXPECT_NEAR(north.visual_magnitude - globe.visual_magnitude,
                1.25 * std::sin(b) * std::sin(b) - 2.6 * std::sin(b), 1e-11);
    EXPECT_LT(north.visual_magnitude, globe.visual_magnitude);  // open rings brighten
  }
  // With no rings, V is the globe alone: -8.88 + 5 log10(r Delta) + 0.043 i.
  EXPECT_NEAR(globe.visual_magnitude, -8.88 + 5.0 * std::log10(r * delta) + 0.043 * phase, 1e-12);
  EXPECT_NEAR(globe.surface_brightness - globe.visual_magnitude, 2.5 * std::log10(M_PI * s_eq * s_pol * k), 1e-9);
}

TEST(PlanetMagnitude, PhaseLawsAtTheirPublishedPoints) {
  // Almanac phase laws at i = 50 deg (x = 0.5) and distances 1 AU.
  struct Case {
    std::int16_t body;
    double v;
  };
  const Case cases[] = {{1, -0.42 + 3.8 * 0.5 - 2.73 * 0.25 + 2.0 * 0.125},
                        {2, -4.4 + 0.09 * 0.5 + 2.39 * 0.25 - 0.65 * 0.125},
                        {4, -1.52 + 0.8},
                        {5, -9.4 + 0.25},
                        {7, -7.19 + 0.1},
                        {8, -6.87},
                        {9, -1.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(planet_magnitude(c.body, 1.0, 1.0, 50.0, 1.0, 1.0, 0.5, 0.0).visual_magnitude, c.v, 1e-12) << c.body;
  }
}

TEST(DiskEphemeris, ExactOppositionInAnyDirectionHasPhaseZeroNotNaN) {
  // Sun, Earth and body on one line along directions where the two unit
  // vectors' dot product rounds to 1 + 2.2e-16: the phase must still be 0
  // (an arc cosine of the unclamped value would be NaN and poison the
  // magnitude and the defect).
  for (const Vec3& d : {Vec3{2, 1, -9}, Vec3{1, 7, -2}, Vec3{3, 8, 9}}) {
    const BodyGeometry geometry{scale3(5.0 * kAu, d), scale3(1.0 * kAu, d), {0, 0, 1}, {0, 1, 0}};
    PhysicalEphemeris result;
    disk_ephemeris(5, spheroid(71398.0, 0.0648088, 1.0), geometry, result);
    EXPECT_LT(result.phase_angle, 1e-6) << d[0] << " " << d[1] << " " << d[2];
    EXPECT_NEAR(result.illuminated_fraction, 1.0, 1e-15);
    EXPECT_TRUE(std::isfinite(result.visual_magnitude));
  }
}

}  // namespace
}  // namespace cx
