// Refraction and day markers of the rise, transit and set table.
// References: the refraction figures stated for the formula with every
// intermediate in single precision (0 -> 0.48386 deg, -1 -> 0.65461,
// 30 -> 0.028622, 45 -> 0.016581, 87 and above -> 0), and Bennett's
// cotangent formula evaluated here in double precision at the apparent
// altitude, which the routine must invert.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "almanac/refraction.hpp"

namespace cx {
namespace {

struct RefractionCase {
  double altitude_degrees;
  double wanted_degrees;
  double tolerance_degrees;
};

TEST(Refraction, StatedValues) {
  const RefractionCase cases[] = {
      {0.0, 0.48386, 0.000005},   {-1.0, 0.65461, 0.000005}, {30.0, 0.028622, 0.0000005},
      {45.0, 0.016581, 0.0000005}, {87.0, 0.0, 0.0},          {89.9, 0.0, 0.0},
      {90.0, 0.0, 0.0},           {120.0, 0.0, 0.0},
  };
  for (const RefractionCase& c : cases) {
    const double got = refraction(c.altitude_degrees);
    EXPECT_NEAR(got, c.wanted_degrees, c.tolerance_degrees) << "refraction(" << c.altitude_degrees << ")";
  }
}

// Bennett's formula gives the refraction for an apparent altitude; the
// routine solves for the apparent altitude from the true one. So the
// apparent altitude h + R(h) put into Bennett's formula directly must give
// R(h) back, to the accuracy of two fixed-point steps: about 0.1' at the
// horizon, where R changes fastest, and a few hundredths above 2 degrees.
TEST(Refraction, InvertsBennettsFormula) {
  for (double h = -1.0; h < 86.0; h += 0.5) {
    const double r = refraction(h);
    const double apparent = h + r;
    const double bennett_arcmin =
        1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(r * 60.0, bennett_arcmin, h < 2.0 ? 0.15 : 0.03) << "h = " << h;
  }
}

TEST(Refraction, StaysFiniteAndSmallBelowTheHorizon) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double h : {-2.0, -3.0, -4.0, -4.4, -4.5, -5.54, -10.0, -90.0, -1e30, nan}) {
    const double r = refraction(h);
    EXPECT_TRUE(std::isfinite(r)) << h;
    EXPECT_GE(r, 0.0) << h;
    EXPECT_LT(r, 1.5) << h;  // degrees
  }
  // Below -4 degrees the value at -4 is kept.
  EXPECT_EQ(refraction(-7.0), refraction(-4.0));
  EXPECT_EQ(refraction(nan), refraction(-4.0));
}

// Bennett's formula and its small-angle form, arcminutes, in double
// precision at an apparent altitude x (degrees).
double bennett_arcmin(double x) { return 1.0 / std::tan((x + 7.31 / (x + 4.4)) * M_PI / 180.0); }
double small_angle_arcmin(double x) { return 1.0 / ((x + 7.31 / (x + 4.4)) * M_PI / 180.0); }

// The apparent altitude is found in as many fixed-point steps as the
// altitude calls for: from 16 degrees up none (Bennett at the true
// altitude), from 4 to 16 one step of the small-angle form, below 4 a
// linear first guess 32.5' - 6.5' h before it; from 87 degrees the
// refraction is 0. Each limit is tried a tenth of a degree on either side,
// where the number of steps changes the result by 0.01' or more (0.05' at
// 87 degrees), against the steps evaluated here in double precision; the
// routine's single precision is good to some 1e-5'.
TEST(Refraction, EachLimitOfTheStepsOnBothSides) {
  const auto one_step = [](double h) { return bennett_arcmin(h + small_angle_arcmin(h) / 60.0); };
  const auto two_steps = [](double h) {
    const double first_guess = h + (32.5 - 6.5 * h) / 60.0;
    return bennett_arcmin(h + small_angle_arcmin(first_guess) / 60.0);
  };
  const struct {
    double h;
    double wanted_arcmin;
  } cases[] = {
      {3.9, two_steps(3.9)},       {4.1, one_step(4.1)},   {15.9, one_step(15.9)},
      {16.1, bennett_arcmin(16.1)}, {86.9, bennett_arcmin(86.9)}, {87.1, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(refraction(c.h) * 60.0, c.wanted_arcmin, 2e-4) << "h = " << c.h;
  }
  // The steps differ there by more than the tolerance, so a limit moved by
  // a tenth of a degree shows.
  EXPECT_GT(std::fabs(two_steps(4.1) - one_step(4.1)), 0.005);
  EXPECT_GT(std::fabs(one_step(16.1) - bennett_arcmin(16.1)), 0.005);
}

// The clamp at -4 degrees: below it the value at -4, above it the two
// steps of the scheme (which near the formula's pole at -4.4 is not
// monotonic: 10.6' at -4, 13.8' at -3.9, 52.6' at -3).
TEST(Refraction, TheLowestAltitudeOnBothSides) {
  const auto two_steps = [](double h) {
    const double first_guess = h + (32.5 - 6.5 * h) / 60.0;
    return bennett_arcmin(h + small_angle_arcmin(first_guess) / 60.0);
  };
  EXPECT_EQ(refraction(-4.1), refraction(-4.0));
  EXPECT_NEAR(refraction(-4.0) * 60.0, two_steps(-4.0), 0.01);
  EXPECT_NEAR(refraction(-3.9) * 60.0, two_steps(-3.9), 0.01);
  EXPECT_GT(std::fabs(two_steps(-4.1) - two_steps(-4.0)), 0.1);
}

struct MarkerCase {
  double hours;
  char wanted;
};

TEST(DayMarker, ByWholeDaysFromMidnight) {
  const MarkerCase cases[] = {
      {-48.0, '<'}, {-25.0, '<'}, {-23.0, 'p'}, {-24.0, 'p'}, {-0.01, 'p'}, {0.0, ' '},  {12.0, ' '},
      {23.99, ' '}, {24.0, 'f'},  {47.9, 'f'},  {48.0, '>'},  {71.9, '>'}, {-60.0, '<'},
      {-1e9, '<'},  {1e9, '>'},
  };
  for (const MarkerCase& c : cases) EXPECT_EQ(day_marker(c.hours), c.wanted) << "hours " << c.hours;
  EXPECT_EQ(day_marker(std::numeric_limits<double>::quiet_NaN()), ' ');
}

}  // namespace
}  // namespace cx
