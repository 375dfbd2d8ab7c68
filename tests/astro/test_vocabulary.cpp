// The shared constants against ERFA's own, and the angle helpers at the
// edges where a hand-written reduction goes wrong: the period itself, the
// half-turn boundary, tiny negatives that round onto the period, huge
// arguments, NaN and infinities, and cosines that overshoot 1 by one ulp.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

#include "astro/vocabulary.hpp"
#include "platform/layout.hpp"

namespace cx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each constant is paired with ERFA's macro for the same quantity. EXPECT_DOUBLE_EQ allows four
// units of the last place, so a constant reached by a different order of operations still agrees.
// ERFA_DR2AS / 15 serves for time seconds because 15 arcseconds of rotation make one second of
// time: 206264.806 / 15 is about 13750.987.
TEST(AstroConstants, AgreeWithErfa) {
  struct Case {
    const char* name;
    double ours, erfa;
  };
  const Case cases[] = {
      {"arcsec per radian", kArcsecPerRadian, ERFA_DR2AS},
      {"degrees per radian", kDegreesPerRadian, ERFA_DR2D},
      {"radians per degree", kRadiansPerDegree, ERFA_DD2R},
      {"two pi", kTwoPi, ERFA_D2PI},
      {"J2000", kJ2000, ERFA_DJ00},
      {"days per Julian century", kDaysPerJulianCentury, ERFA_DJC},
      {"seconds per day", kSecondsPerDay, ERFA_DAYSEC},
      {"speed of light, m/s", kLightSpeedMPerS, ERFA_CMPS},
      {"time seconds per radian", kTimeSecondsPerRadian, ERFA_DR2AS / 15.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.ours, c.erfa) << c.name;
  // 86400 s over the IAU 1976 light time for 1 AU, 499.004782 s.
  EXPECT_NEAR(kLightSpeedAuPerDay, 86400.0 / 499.004782, 5e-8);
}

TEST(AstroConstants, MeanObliquityMatchesErfaObl80) {
  for (const double jd : {2447144.5, 2447344.5, 2447544.5, 2451545.0, 2488070.0}) {
    // The polynomial takes Julian centuries from J2000.0, negative before it: 2447144.5 gives
    // about -0.1205 and 2488070.0 exactly 1. eraObl80 takes the date itself in two parts and
    // returns radians, hence the conversion to arcseconds.
    const double t = (jd - kJ2000) / kDaysPerJulianCentury;
    EXPECT_NEAR(mean_obliquity_1976_arcsec(t), eraObl80(jd, 0.0) * ERFA_DR2AS, 1e-9) << jd;
  }
}

struct ReduceCase {
  const char* what;
  double angle, wanted;
};

// Runs one table through one helper, passed as a function pointer so that the reductions share the
// loop. The array arrives as a bare pointer, so n must be its true length; the callers take it
// from std::size.
void expect_cases(double (*reduce)(double), const ReduceCase* cases, std::size_t n, const char* routine) {
  for (std::size_t i = 0; i < n; ++i) {
    const ReduceCase& c = cases[i];
    const double got = reduce(c.angle);
    // NaN compares unequal even to itself, so a wanted NaN needs its own branch. In the other
    // branch 0.0 and -0.0 count as equal: the sign of a zero result is not tested here.
    if (std::isnan(c.wanted)) {
      EXPECT_TRUE(std::isnan(got)) << routine << ": " << c.what << " got " << got;
    } else {
      EXPECT_DOUBLE_EQ(got, c.wanted) << routine << ": " << c.what;
    }
  }
}

TEST(AngleHelpers, ReduceRadiansIntoZeroToTwoPi) {
  const double below_two_pi = std::nextafter(kTwoPi, 0.0);
  // The range is half open, [0, two pi). Adding a turn to -1e-20 rounds to two pi itself, the
  // excluded end, so the wanted answer is 0.
  const ReduceCase cases[] = {
      {"zero", 0.0, 0.0},
      {"exactly two pi", kTwoPi, 0.0},
      {"just below two pi stays", below_two_pi, below_two_pi},
      {"minus two pi", -kTwoPi, 0.0},
      {"tiny negative rounds onto two pi", -1e-20, 0.0},
      {"minus a quarter turn", -0.5 * kPi, 1.5 * kPi},
      {"pi stays", kPi, kPi},
      {"three and a half turns", 7.0 * kPi, kPi},
      {"NaN", kNaN, kNaN},
      {"infinity", kInf, kNaN},
      {"minus infinity", -kInf, kNaN},
  };
  expect_cases(reduce_radians, cases, std::size(cases), "reduce_radians");
  // Only the range is asserted for these. Near 1e17 neighbouring doubles are 16 apart, more than
  // two turns, so the angle within the turn has no physical meaning. A NaN would fail both
  // comparisons.
  for (const double huge : {1e300, -1e300, 1e17, -123456789.0}) {
    const double r = reduce_radians(huge);
    EXPECT_TRUE(r >= 0.0 && r < kTwoPi) << huge << " gave " << r;
  }
}

TEST(AngleHelpers, ReduceDegreesAndHours) {
  // -721 leaves a remainder of -1, and one added turn makes it 359. The tiny negative is below
  // half the spacing of doubles just under 360 (about 5.7e-14), so adding the period would round
  // to 360.
  const ReduceCase degrees[] = {
      {"minus 30", -30.0, 330.0},
      {"exactly 360", 360.0, 0.0},
      {"two turns and a half degree", 720.5, 0.5},
      {"minus 721", -721.0, 359.0},
      {"just below 360 stays", std::nextafter(360.0, 0.0), std::nextafter(360.0, 0.0)},
      {"tiny negative", -1e-14, 0.0},
      {"NaN", kNaN, kNaN},
  };
  expect_cases(reduce_degrees, degrees, std::size(degrees), "reduce_degrees");
  const ReduceCase hours[] = {
      {"exactly 24", 24.0, 0.0},
      {"25.5", 25.5, 1.5},
      {"minus 1", -1.0, 23.0},
      {"tiny negative", -1e-17, 0.0},
      {"infinity", kInf, kNaN},
  };
  expect_cases(reduce_hours, hours, std::size(hours), "reduce_hours");
}

TEST(AngleHelpers, SignedReductionIsHalfOpenAtMinusPi) {
  // The smallest step inside the excluded end: -pi itself must move to pi, while this neighbour
  // must stay negative.
  const double above_minus_pi = std::nextafter(-kPi, 0.0);
  const ReduceCase radians[] = {
      {"pi stays", kPi, kPi},
      {"minus pi becomes pi", -kPi, kPi},
      {"just above minus pi stays", above_minus_pi, above_minus_pi},
      {"an inside value is not touched", 0.3, 0.3},
      {"an inside negative is not touched", -2.9, -2.9},
      {"three quarter turn", 1.5 * kPi, -0.5 * kPi},
      {"minus three quarter turn", -1.5 * kPi, 0.5 * kPi},
      {"two pi", kTwoPi, 0.0},
      {"NaN", kNaN, kNaN},
  };
  expect_cases(signed_radians, radians, std::size(radians), "signed_radians");
  const ReduceCase degrees[] = {
      {"180 stays", 180.0, 180.0},
      {"minus 180 becomes 180", -180.0, 180.0},
      {"190", 190.0, -170.0},
      {"minus 190", -190.0, 170.0},
      {"540", 540.0, 180.0},
      {"minus 179.5 stays", -179.5, -179.5},
      {"minus infinity", -kInf, kNaN},
  };
  expect_cases(signed_degrees, degrees, std::size(degrees), "signed_degrees");
  // 9.3e18 lies just past 2^63, about 9.22e18, where converting the angle to a 64-bit integer
  // would overflow.
  for (const double huge : {1e300, -1e300, 9.3e18}) {
    const double r = signed_radians(huge);
    EXPECT_TRUE(r > -kPi && r <= kPi) << huge << " gave " << r;
  }
}

TEST(AngleHelpers, SignedHoursAndTheOnceReducedLongitude) {
  const ReduceCase hours[] = {
      {"12 stays", 12.0, 12.0},
      {"minus 12 becomes 12", -12.0, 12.0},
      {"13 is minus 11", 13.0, -11.0},
      {"minus 23.5 is half an hour", -23.5, 0.5},
      {"35.75 is 11.75", 35.75, 11.75},
      {"NaN", kNaN, kNaN},
  };
  expect_cases(signed_hours, hours, std::size(hours), "signed_hours");
  // A typed longitude keeps both ends of the half turn and is moved by one
  // turn at most.
  const ReduceCase longitudes[] = {
      {"180 stays", 180.0, 180.0},
      {"minus 180 stays", -180.0, -180.0},
      {"181 is minus 179", 181.0, -179.0},
      {"minus 270 is 90", -270.0, 90.0},
      {"540 is 180", 540.0, 180.0},
      {"600 moves one turn only", 600.0, 240.0},
      {"minus 90 untouched", -90.0, -90.0},
  };
  // One shift of 360 brings 540 to 180 but 600 only to 240, so a result beyond the half turn is
  // expected here, unlike from signed_degrees, which also turns -180 into 180.
  expect_cases(longitude_reduced_once, longitudes, std::size(longitudes), "longitude_reduced_once");
}

TEST(AngleHelpers, ArcCosineAndSineTolerateOneUlpOvershoot) {
  const double above_one = std::nextafter(1.0, 2.0);  // 1 + 2.2e-16
  const double below_minus_one = std::nextafter(-1.0, -2.0);
  ASSERT_TRUE(std::isnan(std::acos(above_one)));  // what the clamp is for
  EXPECT_EQ(safe_acos(above_one), 0.0);
  EXPECT_DOUBLE_EQ(safe_acos(below_minus_one), kPi);
  EXPECT_DOUBLE_EQ(safe_asin(above_one), 0.5 * kPi);
  EXPECT_DOUBLE_EQ(safe_asin(below_minus_one), -0.5 * kPi);
  EXPECT_DOUBLE_EQ(safe_acos(0.5), 1.0471975511965979);  // pi / 3
  EXPECT_DOUBLE_EQ(safe_asin(0.5), 0.52359877559829887);  // pi / 6
  // A clamp built from comparisons can turn NaN into one of its limits, depending on the order of
  // its operands; these two lines require that NaN comes through.
  EXPECT_TRUE(std::isnan(safe_acos(kNaN)));
  EXPECT_TRUE(std::isnan(safe_asin(kNaN)));
}

TEST(CheckedRound, NearestHalvesAwayAndDefinedForNaNAndOverflow) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  // Two rows defeat rounding by floor(x + 0.5): 0.49999999999999994 + 0.5 rounds to 1, and 2^52 +
  // 1.5 is a tie that rounds to 2^52 + 2. At the top, 2^63 - 1 has no double of its own, so 2^63
  // is the first double out of range and gives kMax; -2^63 is exact and still fits.
  const struct {
    const char* what;
    double x;
    long long wanted;
  } cases[] = {
      {"half up", 2.5, 3},
      {"half away below zero", -2.5, -3},
      {"just below a half", 0.49999999999999994, 0},
      {"359.5 gives 360", 359.5, 360},
      {"2^52 + 1 exactly", 4503599627370497.0, 4503599627370497LL},
      {"minus 2^63 is representable", -9223372036854775808.0, kMin},
      {"2^63 is one too many", 9223372036854775808.0, kMax},
      {"far above", 1e300, kMax},
      {"far below", -1e300, kMin},
      {"infinity", kInf, kMax},
      {"minus infinity", -kInf, kMin},
      {"NaN", kNaN, kNotAnInteger},
  };
  for (const auto& c : cases) EXPECT_EQ(checked_round(c.x), c.wanted) << c.what;
  // A NaN printed in a narrow integer field shows as asterisks.
  EXPECT_EQ(format_integer(checked_round(kNaN), 4, -1, false), "****");
}

}  // namespace
}  // namespace cx
