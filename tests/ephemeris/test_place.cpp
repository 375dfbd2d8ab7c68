// compute_place: the stated apparent places of the Sun and the Moon at the
// centre of the span, parallax and semidiameter forms, stars, the refusals
// and the object numbers that designate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "ephemeris/place_chains.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

// Calls compute_place on fixed dates and checks the returned status, angles, distance and sizes,
// then tests the vector-to-angle step to_spherical by itself. Kind 1 asks for the apparent place
// and kind 2 for the astrometric one; a negative object number -n reads star slot n of the table
// that engine.stars points to. Accuracy level, star table and message sink are set on the Engine
// before the call, and table and sink are held by pointer, so both must outlive it. The sink here
// stores a blank line as an empty string, which lets a test check the order of messages and
// blanks.
class RecordingSink final : public MessageSink {
 public:
  void message(std::string_view text) override { lines.emplace_back(text); }
  void empty_line() override { lines.emplace_back(); }
  std::vector<std::string> lines;
};

double hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }
// The sign comes from d alone and applies to the whole sum: dms(-20, 35, 36) is -(20 + 0.5933) =
// -20.5933. Minutes and seconds are passed as positive numbers, and an angle between 0 and -1
// degree cannot be written this way.
double dms(double d, double m, double s) { return (d < 0 ? -1.0 : 1.0) * (std::fabs(d) + m / 60.0 + s / 3600.0); }

// The distance tolerance is set for each body because the Moon is some 400 times nearer than the
// Sun: 1e-6 AU would be a coarse test of 0.0024312 AU.
struct StatedPlace {
  std::int16_t body;
  double ra_hours, dec_degrees, distance_au, distance_tolerance;
};

TEST(ComputePlace, StatedApparentPlacesAtTheCentreOfTheSpan) {
  // Stated to the printed second of arc (0.1 s of RA = 1.4 arcsec here).
  const StatedPlace cases[] = {
      {kSun, hms(6, 44, 57.0), dms(23, 2, 27), 1.016684, 1e-6},
      {kMoon, hms(20, 53, 38.8), dms(-20, 35, 36), 0.0024312, 1e-7},
  };
  for (const StatedPlace& c : cases) {
    Engine engine;
    const Place p = compute_place(engine, 2447344.5, 1, c.body);
    ASSERT_EQ(p.status, 0);
    const double cos_dec = std::cos(c.dec_degrees * M_PI / 180.0);
    // One hour of right ascension is 15 degrees, or 54000 arcsec, and the cosine of the
    // declination turns it into arc on the sky. For the Moon, 0.1 s of time is 1.5 * cos(20.6
    // degrees) = 1.4 arcsec, just inside the limit.
    EXPECT_NEAR((p.ra_hours - c.ra_hours) * 54000.0 * cos_dec, 0.0, 1.5) << "body " << c.body;
    EXPECT_NEAR((p.dec_degrees - c.dec_degrees) * 3600.0, 0.0, 1.0) << "body " << c.body;
    EXPECT_NEAR(p.distance_au, c.distance_au, c.distance_tolerance) << "body " << c.body;
    EXPECT_EQ(p.magnitude, 0.0);
  }
}

TEST(ComputePlace, NearBodiesTakeTheExactFormsAtFullAccuracyOnly) {
  constexpr double k = 206264.8062471;
  for (const std::int16_t body : std::initializer_list<std::int16_t>{kSun, kMoon, kVenus}) {
    Engine full;
    Engine reduced;
    reduced.accuracy_level = 2;
    const double jd = 2447344.5;
    const Place f = compute_place(full, jd, 1, body);
    const Place r = compute_place(reduced, jd, 1, body);
    ASSERT_EQ(f.status, 0);
    ASSERT_EQ(r.status, 0);
    // The exact forms are expected only of near bodies, so the test first makes sure of the
    // distance; the Sun, at 1.0167 AU, is inside the limit. Jupiter serves as the case beyond 1.1
    // AU in the next test.
    ASSERT_LT(f.distance_au, 1.1);
    const double unit_sd = body == kSun ? 959.6414 : body == kMoon ? 2.39634584 : 8.3445;
    // Dividing by k turns the ratio in arcsec into a sine, and multiplying by k brings the angle
    // back to arcsec. For the Moon the ratio is 8.794148 / 0.0024312 = 3617 arcsec, or 60.3
    // arcmin, and asin adds about 0.19 arcsec.
    EXPECT_DOUBLE_EQ(f.horizontal_parallax_arcsec, std::asin(8.794148 / (f.distance_au * k)) * k);
    EXPECT_DOUBLE_EQ(f.semidiameter_arcsec, std::asin(unit_sd / (f.distance_au * k)) * k);
    EXPECT_DOUBLE_EQ(r.horizontal_parallax_arcsec, 8.794148 / r.distance_au);
    EXPECT_DOUBLE_EQ(r.semidiameter_arcsec, unit_sd / r.distance_au);
  }
  // The Moon: parallax about 57 arcmin, where asin and the ratio differ.
  Engine engine;
  const Place moon = compute_place(engine, 2447344.5, 1, kMoon);
  EXPECT_NEAR(moon.horizontal_parallax_arcsec / 60.0, 60.3, 0.1);
  // asin x - x = x^3/6 = 0.19 arcsec at x = 0.0175 rad.
  EXPECT_NEAR(moon.horizontal_parallax_arcsec - 8.794148 / moon.distance_au, 0.186, 0.01);
}

TEST(ComputePlace, FarBodiesTakeTheRatios) {
  Engine engine;
  const Place p = compute_place(engine, 2447344.5, 1, kJupiter);
  ASSERT_EQ(p.status, 0);
  EXPECT_GT(p.distance_au, 1.1);
  EXPECT_DOUBLE_EQ(p.semidiameter_arcsec, 98.4432 / p.distance_au);
  EXPECT_DOUBLE_EQ(p.horizontal_parallax_arcsec, 8.794148 / p.distance_au);
}

TEST(ComputePlace, AstrometricPlaceOmitsDeflectionAberrationAndRotations) {
  Engine engine;
  const Place apparent = compute_place(engine, 2447344.5, 1, kMars);
  const Place astrometric = compute_place(engine, 2447344.5, 2, kMars);
  const Place kind_five = compute_place(engine, 2447344.5, 5, kMars);
  ASSERT_EQ(astrometric.status, 0);
  // Exact equality holds because the distance must not depend on the kind: the corrections that
  // separate the two places alter the direction only.
  EXPECT_EQ(astrometric.distance_au, apparent.distance_au);
  // Kind 5 must give the same right ascension as kind 2 to the last bit, so the astrometric branch
  // is not tied to the value 2.
  EXPECT_EQ(kind_five.ra_hours, astrometric.ra_hours);
  // Precession over 11.5 years moves RA by roughly 35 s of time.
  EXPECT_GT(std::fabs(apparent.ra_hours - astrometric.ra_hours) * 3600.0, 20.0);
}

// Slots count from 1 and the array from 0, so slot 200 fills index 199 and is asked for as object
// -200. The slot must be at least 1, since 0 would become a huge index in the cast.
ObjectTable table_with(int slot, const CatalogObject& star) {
  ObjectTable t;
  t.slots[static_cast<std::size_t>(slot - 1)] = star;
  return t;
}

TEST(ComputePlace, StarOutputs) {
  CatalogObject sirius;
  sirius.ra_hours = 6.7524769;
  sirius.dec_degrees = -16.7161167;
  sirius.pm_ra_s_per_century = -3.847;
  sirius.pm_dec_arcsec_per_century = -120.53;
  sirius.parallax_arcsec = 0.37921f;
  sirius.radial_velocity_km_s = -7.6f;
  sirius.magnitude = -1.46f;
  const ObjectTable table = table_with(200, sirius);
  Engine engine;
  engine.stars = &table;
  for (const std::int16_t kind : std::initializer_list<std::int16_t>{1, 2}) {
    const Place p = compute_place(engine, 2447344.5, kind, -200);
    ASSERT_EQ(p.status, 0);
    // The expected value is the float widened to double. The double literal 0.37921 is a slightly
    // different number and would fail the exact comparison.
    EXPECT_EQ(p.parallax_arcsec, static_cast<double>(0.37921f));
    EXPECT_EQ(p.magnitude, static_cast<double>(-1.46f));
    EXPECT_EQ(p.horizontal_parallax_arcsec, 0.0);
    EXPECT_EQ(p.semidiameter_arcsec, 0.0);
    // Within a few arcminutes of the catalogue place (precession, motion).
    EXPECT_NEAR(p.dec_degrees, sirius.dec_degrees, 0.1);
    EXPECT_NEAR(p.ra_hours, sirius.ra_hours, 0.01);
  }
}

TEST(ComputePlace, StarAtZeroParallaxIsPlaced) {
  CatalogObject quasar;  // a radio source: no parallax, no motion
  quasar.ra_hours = 12.5;
  quasar.dec_degrees = 2.0;
  const ObjectTable table = table_with(1, quasar);
  Engine engine;
  engine.stars = &table;
  const Place p = compute_place(engine, 2447344.5, 2, -1);
  ASSERT_EQ(p.status, 0);
  EXPECT_EQ(p.parallax_arcsec, 0.0);
  EXPECT_EQ(p.distance_au, 0.0);
  // At 2e12 AU the Earth's offset from the barycentre (1 AU) is 1e-7 arcsec.
  EXPECT_NEAR(p.ra_hours, 12.5, 1e-10);
  EXPECT_NEAR(p.dec_degrees, 2.0, 1e-10);
}

TEST(ComputePlace, EarthAsObjectHasNoPlace) {
  for (const std::int16_t level : std::initializer_list<std::int16_t>{1, 2}) {
    for (const std::int16_t kind : std::initializer_list<std::int16_t>{1, 2}) {
      Engine engine;
      engine.accuracy_level = level;
      const Place p = compute_place(engine, 2447344.5, kind, kEarth);
      EXPECT_EQ(p.status, 1);
      EXPECT_EQ(p.ra_hours, 0.0);
      EXPECT_EQ(p.dec_degrees, 0.0);
      EXPECT_EQ(p.distance_au, 0.0);
      // With a distance of zero, the ratio 8.794148 / distance would be infinite, so the parallax
      // must not be formed that way here.
      EXPECT_TRUE(std::isfinite(p.horizontal_parallax_arcsec));
    }
  }
}

TEST(ComputePlace, ObjectNumbersAboveTenDesignateNothing) {
  for (const std::int16_t object : std::initializer_list<std::int16_t>{11, 99, 32767}) {
    Engine engine;
    const Place p = compute_place(engine, 2447344.5, 1, object);
    // Status 0 comes with an all-zero place, so the status alone does not tell a caller that the
    // number designates nothing.
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.ra_hours, 0.0);
    EXPECT_EQ(p.dec_degrees, 0.0);
    EXPECT_EQ(p.distance_au, 0.0);
    EXPECT_EQ(p.parallax_arcsec, 0.0);
    EXPECT_EQ(p.horizontal_parallax_arcsec, 0.0);
    EXPECT_EQ(p.semidiameter_arcsec, 0.0);
    EXPECT_EQ(p.magnitude, 0.0);
  }
}

TEST(ComputePlace, MissingStarSlotsHaveNoPlace) {
  const ObjectTable table;
  Engine with_table;
  with_table.stars = &table;
  EXPECT_EQ(compute_place(with_table, 2447344.5, 1, -201).status, 1);
  // -32768 has no positive counterpart in std::int16_t, so this is the edge case for turning an
  // object number into a slot.
  EXPECT_EQ(compute_place(with_table, 2447344.5, 1, -32768).status, 1);
  Engine without_table;
  EXPECT_EQ(compute_place(without_table, 2447344.5, 1, -1).status, 1);
}

TEST(ComputePlace, RefusedDatesForBodiesAndStars) {
  const ObjectTable table = ObjectTable::built_in();
  const struct {
    double jd;
    const char* message;
  } dates[] = {{kFirstAllowedJd - 1.0, "Julian Date before first allowed date."},
               {kLastAllowedJd + 1.0, "Julian Date after last allowed date."},
               {-1e300, "Julian Date before first allowed date."},
               {1e300, "Julian Date after last allowed date."}};
  for (const auto& d : dates) {
    for (const std::int16_t object : std::initializer_list<std::int16_t>{kSun, kMoon, kPluto, static_cast<std::int16_t>(-1)}) {
      for (const std::int16_t kind : std::initializer_list<std::int16_t>{1, 2}) {
        // A new sink for each call makes the count below mean one message and one blank line per
        // refusal, however many positions the place needs.
        RecordingSink sink;
        Engine engine;
        engine.messages = &sink;
        engine.stars = &table;
        const Place p = compute_place(engine, d.jd, kind, object);
        // Both ends of the span give status 1 here, whereas heliocentric_ecliptic returns 2 for a
        // date after the last; only the message tells the two apart.
        EXPECT_EQ(p.status, 1) << d.jd << " object " << object;
        EXPECT_EQ(p.ra_hours, 0.0);
        EXPECT_EQ(p.dec_degrees, 0.0);
        EXPECT_EQ(p.distance_au, 0.0);
        EXPECT_EQ(p.parallax_arcsec, 0.0);
        ASSERT_EQ(sink.lines.size(), 2u);
        EXPECT_EQ(sink.lines[0], d.message);
        EXPECT_EQ(sink.lines[1], "");
      }
    }
  }
}

TEST(ComputePlace, NotANumberDateHasNoPlace) {
  // A NaN date fails neither range test of the ephemeris; it must not reach
  // the light-time loop, whose convergence test it would never pass.
  const ObjectTable table = ObjectTable::built_in();
  for (const std::int16_t object : std::initializer_list<std::int16_t>{kMars, kSun, static_cast<std::int16_t>(-3)}) {
    Engine engine;
    engine.stars = &table;
    const Place p = compute_place(engine, std::nan(""), 1, object);
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.ra_hours, 0.0);
  }
}

TEST(ToSpherical, RightAscensionWrapsIntoTheDay) {
  // The angle is -1e-9 rad, or -3.8e-9 h, which wraps to 24 h less 3.8e-9 h and so falls inside
  // the 1e-8 h window.
  const Spherical just_below = to_spherical(Vec3{1.0, -1e-9, 0.0});
  EXPECT_LT(just_below.ra_hours, 24.0);
  EXPECT_GT(just_below.ra_hours, 24.0 - 1e-8);
  EXPECT_DOUBLE_EQ(to_spherical(Vec3{0.0, 2.0, 0.0}).ra_hours, 6.0);
  EXPECT_DOUBLE_EQ(to_spherical(Vec3{-1.0, 0.0, 0.0}).ra_hours, 12.0);
  // At the pole x and y are both zero and right ascension has no meaning, so only the declination
  // is checked.
  EXPECT_DOUBLE_EQ(to_spherical(Vec3{0.0, 0.0, -3.0}).dec_degrees, -90.0);
  EXPECT_NEAR(to_spherical(Vec3{1.0, 1.0, std::sqrt(2.0)}).dec_degrees, 45.0, 1e-12);
}

}  // namespace
}  // namespace cx
