// quick_atan2 against the library's correctly rounded atan2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "astro/quick_atan2.hpp"

namespace cx {
namespace {

// Every quadrant and octant, the axes and the diagonals, the reduction's
// edge at tan 15 deg, and magnitudes from 1e-300 to 1e300.
TEST(QuickAtan2, WithinOneFemtoradianOfAtan2) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  double worst = 0.0;
  const auto check = [&worst](double y, double x) {
    const double d = std::fabs(quick_atan2(y, x) - std::atan2(y, x));
    if (d > worst) worst = d;
    ASSERT_LE(d, 1e-15) << "y " << y << " x " << x;
  };
  for (int i = 0; i < 1000000; ++i) check(unit(rng), unit(rng));
  for (int i = 0; i < 200000; ++i) {
    const double scale = std::pow(10.0, exponent(rng));
    check(unit(rng) * scale, unit(rng) * scale);
  }
  const double tan15 = 2.0 - std::sqrt(3.0);
  for (const double r : {0.0, 1e-17, 1e-8, tan15, std::nextafter(tan15, 0.0), std::nextafter(tan15, 1.0), 0.5,
                         0.999999, 1.0, 1.000001, 2.0, 1e8}) {
    for (const double sy : {1.0, -1.0}) {
      for (const double sx : {1.0, -1.0}) {
        check(sy * r, sx * 1.0);
        check(sy * 1.0, sx * r);
      }
    }
  }
  RecordProperty("worst_rad", std::to_string(worst));
}

// The signs of zero, the axes and what the library answers for the rest.
TEST(QuickAtan2, ZerosAxesAndNonFiniteAsTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double y : {0.0, -0.0, 1.0, -1.0, inf, -inf}) {
    for (const double x : {0.0, -0.0, 1.0, -1.0, inf, -inf}) {
      EXPECT_EQ(quick_atan2(y, x), std::atan2(y, x)) << "y " << y << " x " << x;
      EXPECT_EQ(std::signbit(quick_atan2(y, x)), std::signbit(std::atan2(y, x))) << "y " << y << " x " << x;
    }
  }
  EXPECT_TRUE(std::isnan(quick_atan2(nan, 1.0)));
  EXPECT_TRUE(std::isnan(quick_atan2(1.0, nan)));
}

}  // namespace
}  // namespace cx
