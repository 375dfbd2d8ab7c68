// The TDT - UT of the navigation report: the 1988 value inside the span of
// the 1988 tables, Delta T of the year outside it.
#include <gtest/gtest.h>

#include "almanac/navigation_table.hpp"

namespace cx {
namespace {

TEST(NavigationTimeScale, The1988ValueInsideThe1988TablesOnly) {
  // 1987 Dec 15 0h, 1988 Jan 1 0h, 1989 Jan 18 0h: the 1988 value.
  for (const double jd : {2447144.5, 2447161.5, 2447544.5}) {
    EXPECT_EQ(navigation_tdt_minus_ut_seconds(jd), 56.2) << jd;
  }
  // Outside: the observed Delta T of the year (IERS, 2020 January 1:
  // 69.36 s; Astronomical Almanac, 1900 January 1: -2.72 s).
  EXPECT_NEAR(navigation_tdt_minus_ut_seconds(2458849.5), 69.36, 0.02);
  EXPECT_NEAR(navigation_tdt_minus_ut_seconds(2415020.5), -2.72, 0.15);
}

}  // namespace
}  // namespace cx
