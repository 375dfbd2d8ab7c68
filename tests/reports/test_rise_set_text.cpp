// The altitude column of the rise, transit and set table at its limit: an
// object whose apparent meridian altitude is -2 degrees or lower shows
// "--". The apparent altitude is the true one, 90 - |latitude -
// declination|, plus the table's refraction (tested against Bennett's
// formula in test_rise_set_refraction.cpp).
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/refraction.hpp"
#include "almanac/rise_set_table.hpp"
#include "almanac/rise_set_transit.hpp"
#include "tests/support/transit_line.hpp"
#include "reports/rise_set_text.hpp"

namespace cx {
namespace {

// True meridian altitudes from -3.5 to -1 degrees; with the refraction of
// 0.6 to 0.9 degrees there, the apparent ones run from about -2.9 to -0.35.
TEST(TransitAltitude, ShownDownToMinusTwoDegreesApparent) {
  int shown = 0, dashed = 0;
  for (double t = -3.5; t <= -1.0; t += 0.05) {
    const RiseSetLine line = transit_line(50.0, t - 40.0);  // 90 - (50 - dec) = t
    const double apparent = t + refraction(t);
    const bool wanted_shown = apparent > -2.0;
    EXPECT_EQ(transit_altitude_text(line) != "--", wanted_shown) << "true " << t << ", apparent " << apparent;
    (wanted_shown ? shown : dashed) += 1;
  }
  // Both sides of the limit are tried, each within a degree of it.
  EXPECT_GT(shown, 5);
  EXPECT_GT(dashed, 5);
}

}  // namespace
}  // namespace cx
