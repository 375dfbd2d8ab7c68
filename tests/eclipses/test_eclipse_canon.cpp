// Well-known eclipses against the published values of the eclipse canons:
// Espenak and Meeus, Five Millennium Canon of Solar Eclipses: -1999 to
// +3000 (NASA TP-2006-214141, 2006) and Five Millennium Canon of Lunar
// Eclipses (NASA TP-2009-214172, 2009), as tabulated on NASA's eclipse
// pages (eclipse.gsfc.nasa.gov): greatest eclipse in TD, gamma, magnitude,
// the place of greatest eclipse, the central duration and the path width.
// The canons use the same Moon radii and Danjon's shadow rule; their
// Delta T differs from the program's by up to a second in these years,
// which moves the longitude by 0.004 degree.
// Tolerances: half a printed digit of the canon plus what the two
// ephemerides may differ by (0.0003 in magnitude and gamma, 2 s in time).
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/eclipse_list.hpp"
#include "ephemeris/engine.hpp"

namespace cx {
namespace {

double jd_of(int y, int m, int d, int hh, int mm, int ss) {
  // Gregorian calendar date to JD (Meeus, chapter 7).
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = y / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + d + b - 1524.5 +
         (hh + mm / 60.0 + ss / 3600.0) / 24.0;
}

struct SolarCase {
  const char* name;
  int y, m, d, hh, mm, ss;  // greatest eclipse, TD
  SolarEclipseType type;
  double gamma, magnitude, lat, lon;  // degrees, east positive
  double duration_s, width_km;
};

// Greatest eclipse TD; the place to the canon's tenth of a degree.
const SolarCase kSolar[] = {
    {"1999 Aug 11", 1999, 8, 11, 11, 4, 9, SolarEclipseType::kTotal, 0.5062, 1.0286, 45 + 4 / 60.0, 24 + 18 / 60.0, 143, 112},
    {"2017 Feb 26", 2017, 2, 26, 14, 54, 33, SolarEclipseType::kAnnular, -0.4578, 0.9922, -(34 + 42 / 60.0), -(31 + 12 / 60.0), 44, 31},
    {"2017 Aug 21", 2017, 8, 21, 18, 26, 40, SolarEclipseType::kTotal, 0.4367, 1.0306, 36 + 58 / 60.0, -(87 + 40 / 60.0), 160, 115},
    {"2019 Jul 02", 2019, 7, 2, 19, 24, 7, SolarEclipseType::kTotal, -0.6466, 1.0459, -(17 + 24 / 60.0), -109.0, 273, 201},
    {"2023 Apr 20", 2023, 4, 20, 4, 17, 56, SolarEclipseType::kHybrid, -0.3952, 1.0132, -(9 + 36 / 60.0), 125 + 48 / 60.0, 76, 49},
    {"2024 Apr 08", 2024, 4, 8, 18, 18, 29, SolarEclipseType::kTotal, 0.3431, 1.0566, 25 + 17 / 60.0, -(104 + 8 / 60.0), 268, 198},
};

TEST(EclipseCanon, SolarEclipsesAsPublished) {
  Engine engine;
  EngineSky sky(engine);
  for (const SolarCase& c : kSolar) {
    SCOPED_TRACE(c.name);
    const double jd = jd_of(c.y, c.m, c.d, c.hh, c.mm, c.ss);
    bool refused = true;
    const std::optional<SolarEclipse> e = solar_eclipse_near(sky, EclipseFigures{}, jd, refused);
    ASSERT_FALSE(refused);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->type, c.type);
    EXPECT_NEAR((e->greatest_jd_tdt - jd) * 86400.0, 0.0, 2.5);
    EXPECT_NEAR(e->gamma, c.gamma, 0.0003);
    EXPECT_NEAR(e->magnitude, c.magnitude, 0.0003);
    EXPECT_NEAR(e->latitude_degrees, c.lat, 0.05);
    EXPECT_NEAR(e->longitude_degrees, c.lon, 0.05);
    ASSERT_TRUE(e->duration_seconds && e->path_width_km);
    EXPECT_NEAR(*e->duration_seconds, c.duration_s, 1.5);
    EXPECT_NEAR(*e->path_width_km, c.width_km, 1.5);
  }
}

// NAN: a value not taken from the canon.
struct LunarCase {
  const char* name;
  int y, m, d, hh, mm, ss;
  LunarEclipseType type;
  double gamma, umbral, penumbral;
};

const LunarCase kLunar[] = {
    {"2018 Jan 31", 2018, 1, 31, 13, 31, 0, LunarEclipseType::kTotal, -0.3014, 1.3155, 2.2941},
    {"2018 Jul 27", 2018, 7, 27, 20, 22, 54, LunarEclipseType::kTotal, 0.1168, 1.6087, NAN},
    {"2019 Jan 21", 2019, 1, 21, 5, 13, 27, LunarEclipseType::kTotal, 0.3684, 1.1953, 2.1687},
    {"2017 Feb 11", 2017, 2, 11, 0, 45, 3, LunarEclipseType::kPenumbral, -1.0255, NAN, 0.9885},
};

TEST(EclipseCanon, LunarEclipsesAsPublished) {
  Engine engine;
  EngineSky sky(engine);
  for (const LunarCase& c : kLunar) {
    SCOPED_TRACE(c.name);
    const double jd = jd_of(c.y, c.m, c.d, c.hh, c.mm, c.ss);
    bool refused = true;
    const std::optional<LunarEclipse> e = lunar_eclipse_near(sky, EclipseFigures{}, {0.0, 0.0}, jd, refused);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->type, c.type);
    EXPECT_NEAR((e->greatest.jd_tdt - jd) * 86400.0, 0.0, 2.5);
    EXPECT_NEAR(e->gamma, c.gamma, 0.0003);
    if (!std::isnan(c.umbral)) {
      EXPECT_NEAR(e->umbral_magnitude, c.umbral, 0.0005);
    }
    if (!std::isnan(c.penumbral)) {
      EXPECT_NEAR(e->penumbral_magnitude, c.penumbral, 0.0005);
    }
  }
}

// The window's polynomials against the elements computed exactly from two
// places, between the nodes, over the whole window of the 2024 April 8
// eclipse: x, y and the radii to 5e-7 Earth radii (3 m, two milliseconds of
// the shadow's motion), d and mu to 5e-9 rad. The exact values themselves
// scatter by about a metre: the light-time iteration of a place stops when
// two emission instants agree to 1e-8 day, 0.9 m of the Moon's motion.
TEST(EclipseGeometry, TheWindowReproducesTheExactElementsBetweenItsNodes) {
  Engine engine;
  EngineSky sky(engine);
  const EclipseFigures figures;
  BesselianWindow window;
  ASSERT_TRUE(window.fit(sky, figures, 2460409.26, 0.2));
  double worst_length = 0.0, worst_angle = 0.0;
  for (int i = 0; i <= 40; ++i) {
    const double t = window.begin() + (window.end() - window.begin()) * (i + 0.37) / 41.0;
    BesselianElements exact;
    ASSERT_TRUE(besselian_elements_at(sky, figures, t, exact));
    const BesselianElements fitted = window.at(t);
    for (const double d : {fitted.x - exact.x, fitted.y - exact.y, fitted.l1 - exact.l1, fitted.l2 - exact.l2}) {
      worst_length = std::fmax(worst_length, std::fabs(d));
    }
    worst_angle = std::fmax(worst_angle, std::fabs(fitted.d - exact.d));
    worst_angle = std::fmax(worst_angle, std::fabs(std::remainder(fitted.mu - exact.mu, 2.0 * kPi)));
  }
  EXPECT_LT(worst_length, 5e-7);
  EXPECT_LT(worst_angle, 5e-9);
}

// The fraction of the disc covered, against the lens area worked out by
// hand for simple cases.
TEST(EclipseGeometry, ObscuredFraction) {
  EXPECT_DOUBLE_EQ(obscured_fraction(1.0, 1.0, 2.0), 0.0);
  EXPECT_DOUBLE_EQ(obscured_fraction(1.0, 1.1, 0.05), 1.0);
  EXPECT_NEAR(obscured_fraction(1.0, 0.5, 0.2), 0.25, 1e-15);
  // Equal discs at one radius: 2 (pi/3 - sqrt(3)/4) / pi.
  EXPECT_NEAR(obscured_fraction(1.0, 1.0, 1.0), 2.0 * (kPi / 3.0 - std::sqrt(3.0) / 4.0) / kPi, 1e-14);
}

}  // namespace
}  // namespace cx
