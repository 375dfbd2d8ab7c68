// physical_ephemeris with the stored ephemeris: the Moon, spherical bodies,
// the refusal of dates outside the span (fields untouched), and an instant
// less than one light time after the first allowed date.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/nutation_rotation.hpp"
#include "ephemeris/precession.hpp"
#include "physical/disk_ephemeris.hpp"
#include "physical/physical_ephemeris.hpp"
#include "physical/planet_magnitude.hpp"
#include "physical/vector_ops.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

constexpr double kFirst = kFirstAllowedJd;
constexpr double kLast = kLastAllowedJd;

PhysicalEphemeris filled_with(double value) {
  PhysicalEphemeris r;
  for (double* field : {&r.light_time_minutes, &r.visual_magnitude, &r.surface_brightness, &r.equatorial_diameter,
                        &r.polar_diameter, &r.illuminated_fraction, &r.phase_angle, &r.defect,
                        &r.subearth_longitude, &r.subearth_latitude, &r.subsolar_longitude,
                        &r.subsolar_latitude, &r.subsolar_distance, &r.subsolar_position_angle,
                        &r.north_pole_distance, &r.north_pole_position_angle})
    *field = value;
  return r;
}

TEST(PhysicalEphemeris, TheMoon) {
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  PhysicalEphemeris moon;
  physical_ephemeris(engine, 2447344.5, kMoon, moon);
  EXPECT_EQ(moon.status, 0);
  EXPECT_EQ(moon.visual_magnitude, 100000000.0);
  EXPECT_EQ(moon.surface_brightness, 100000000.0);
  EXPECT_EQ(moon.polar_diameter, moon.equatorial_diameter);
  // R = 1738 km at the Moon's distance of about 363 700 km: some 1971".
  EXPECT_NEAR(moon.equatorial_diameter, 2.0 * std::asin(1738.0 / 363705.0) * 206264.8062, 3.0);
  EXPECT_NEAR(moon.light_time_minutes * 60.0, 363705.0 / 299792.458, 0.01);
  // Optical librations stay within about 8 deg in longitude, 7 in latitude.
  EXPECT_LT(std::fabs(moon.subearth_latitude), 7.0);
  const double libration = std::fmod(moon.subearth_longitude + 180.0, 360.0) - 180.0;
  EXPECT_LT(std::fabs(libration), 8.5);
}

TEST(PhysicalEphemeris, SphericalBodiesAcrossTheSpan) {
  Engine engine;
  for (double t = kFirst + 1.0; t <= kLast; t += 37.0) {
    for (const std::int16_t body : {kMercury, kVenus, kPluto, kMoon}) {
      PhysicalEphemeris r;
      physical_ephemeris(engine, t, body, r);
      ASSERT_EQ(r.status, 0);
      EXPECT_EQ(r.polar_diameter, r.equatorial_diameter) << body << " " << t;
      EXPECT_GE(r.phase_angle, 0.0);
      EXPECT_LE(r.phase_angle, 180.0);
      // Planetographic = planetocentric: the sub-Earth latitude is the
      // angle between the pole and the direction to the Earth.
      EXPECT_LE(std::fabs(r.subearth_latitude), 90.0);
    }
  }
}

TEST(PhysicalEphemeris, ADateOutsideTheSpanLeavesTheFieldsAsTheyWere) {
  struct Case {
    double jd;
    std::int16_t status;
  };
  for (const Case c : {Case{kFirst - 0.001, 1}, Case{kLast + 0.001, 2}, Case{-1.0e9, 1}, Case{1.0e9, 2}}) {
    Engine engine;
    SilentSink sink;
    engine.messages = &sink;
    PhysicalEphemeris r = filled_with(7.25);
    physical_ephemeris(engine, c.jd, kMars, r);
    EXPECT_EQ(r.status, c.status) << c.jd;
    const PhysicalEphemeris untouched = filled_with(7.25);
    EXPECT_EQ(r.light_time_minutes, untouched.light_time_minutes);
    EXPECT_EQ(r.phase_angle, untouched.phase_angle);
    EXPECT_EQ(r.north_pole_position_angle, untouched.north_pole_position_angle);
    EXPECT_EQ(r.subearth_longitude, untouched.subearth_longitude);
    EXPECT_EQ(sink.messages, 1) << "one refused lookup, one message";
  }
}

TEST(PhysicalEphemeris, WithinOneLightTimeAfterTheFirstDateUsesTheSeriesBeyondIt) {
  // Jupiter is some 35 light minutes away: at the first date plus one
  // minute the retarded instant lies before the first date, where the
  // stored series still hold; the quantities are those of the positions
  // there, as at any other date.
  for (const double t : {kFirst, kFirst + 60.0 / 86400.0}) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    SilentSink sink;
    engine.messages = &sink;
    PhysicalEphemeris r;
    physical_ephemeris(engine, t, kJupiter, r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sink.messages, 0);

    // The same quantities from the positions at the retarded instant.
    Engine reference;
    reference.accuracy_level = kReducedAccuracy;
    Vec3 earth{}, planet{}, velocity{};
    std::int16_t status = 0;
    evaluate_ephemeris(reference, t, kEarth, 1, earth, velocity, status);
    evaluate_ephemeris(reference, t, kJupiter, 1, planet, velocity, status);
    ASSERT_EQ(status, 0);
    const double retarded = t - norm3(sub3(planet, earth)) * 149597870.0 / 299792.458 / 86400.0;
    ASSERT_LT(retarded, kFirst);
    {
      const ReachBeyondSpan reach(reference);
      evaluate_ephemeris(reference, retarded, kEarth, 1, earth, velocity, status);
      evaluate_ephemeris(reference, retarded, kJupiter, 1, planet, velocity, status);
    }
    ASSERT_EQ(status, 0);
    auto to_date = [&](const Vec3& v) {
      return scale3(149597870.0, nutation_rotation(reference, t, precession_rotation(reference, 2451545.0, v, t)));
    };
    const Vec3 g = sub3(to_date(planet), to_date(earth));
    EXPECT_NEAR(r.light_time_minutes, norm3(g) / 299792.458 / 60.0, 1e-9);
    const Vec3 h = to_date(planet);
    const double phase = std::acos(dot3(h, g) / norm3(h) / norm3(g)) * 57.29577951;
    EXPECT_NEAR(r.phase_angle, phase, 1e-9);
    EXPECT_TRUE(std::isfinite(r.visual_magnitude) && std::isfinite(r.defect));
  }
}

TEST(PhysicalEphemeris, TheLastDateAndOneLightTimeAfterTheFirstAreComputed) {
  Engine engine;
  for (const double t : {kLast, kFirst + 0.1}) {
    PhysicalEphemeris r;
    physical_ephemeris(engine, t, kSaturn, r);
    EXPECT_EQ(r.status, 0) << t;
  }
}

// Planetographic longitudes are counted so that the longitude of a point
// under a fixed direction increases with time: west longitudes for direct
// rotators, east ones for retrograde rotators (Venus, Uranus, Pluto). So
// the sub-solar point's longitude grows by 360 deg in one solar day of the
// body, whichever the sense, and by half of it in half a solar day; with the
// sense flipped it would fall by as much. Mercury turns 1.5 times in one
// orbit (the 3:2 spin-orbit lock), so its solar day is two orbits and half
// of it the sub-solar point's 180 deg, from any start. The longitude is
// followed in 16 steps of under 12 deg each, so that no turn is missed.
//
// Solar days: Mercury 2 x 87.969 d, Venus 116.75 d, the Mars sol 24h39m35s,
// Jupiter and Saturn their System III periods 9h55m29.7s and 10h39m22.4s
// (the solar day is longer by P^2/P_orbit, 0.1 s), Uranus 15.57 h and
// Neptune 18.43 h of the 1982 rotation elements the program uses (before
// Voyager's 17.24 h and 16.11 h), Pluto 6.387 d, the Moon the synodic month
// 29.530589 d. What varies within half a solar day: Mars's and Venus's
// orbital motion (the Sun's direction) by up to 0.1 and 1.2 deg, the Earth's
// (for the Moon) by 0.5 deg, the Moon's own orbit moving the Sun's direction
// by 0.3 deg: 2 deg covers them.
TEST(PhysicalEphemeris, LongitudeRangesFollowTheRotationSense) {
  struct Body {
    std::int16_t body;
    double solar_day;  // days
    bool retrograde;
  };
  const Body bodies[] = {
      {kMercury, 2.0 * 87.9693, false},         {kVenus, 116.75, true},
      {kMars, (24.0 + 39.0 / 60.0 + 35.0 / 3600.0) / 24.0, false},
      {kJupiter, (9.0 + 55.0 / 60.0 + 29.7 / 3600.0) / 24.0, false},
      {kSaturn, (10.0 + 39.0 / 60.0 + 22.4 / 3600.0) / 24.0, false},
      {kUranus, 15.57 / 24.0, true},            {kNeptune, 18.43 / 24.0, false},
      {kPluto, 6.387, true},                    {kMoon, 29.530589, false},
  };
  constexpr int kSteps = 16;
  Engine engine;
  for (const Body& b : bodies) {
    for (double start = kFirst + 400.5; start < kLast - 200.0; start += 14609.0) {  // every 40 years
      double turned = 0.0;
      double previous = 0.0;
      for (int step = 0; step <= kSteps; ++step) {
        const double t = start + 0.5 * b.solar_day * step / kSteps;
        PhysicalEphemeris r;
        physical_ephemeris(engine, t, b.body, r);
        ASSERT_EQ(r.status, 0) << b.body << " " << t;
        // Direct rotators in (0, 360], retrograde ones in [0, 360).
        for (const double longitude : {r.subearth_longitude, r.subsolar_longitude}) {
          if (b.retrograde) {
            EXPECT_TRUE(longitude >= 0.0 && longitude < 360.0) << b.body << " " << t << " " << longitude;
          } else {
            EXPECT_TRUE(longitude > 0.0 && longitude <= 360.0) << b.body << " " << t << " " << longitude;
          }
        }
        EXPECT_TRUE(r.north_pole_position_angle >= 0.0 && r.north_pole_position_angle < 360.0);
        if (step > 0) turned += std::remainder(r.subsolar_longitude - previous, 360.0);
        previous = r.subsolar_longitude;
      }
      EXPECT_NEAR(turned, 180.0, 2.0) << "body " << b.body << " from " << start;
    }
  }
}

}  // namespace
}  // namespace cx
