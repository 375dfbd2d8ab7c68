// A time zone as the screens show it: whole zones in their three-column
// integer field, zones with minutes (India +5:30, Newfoundland -3:30, Nepal
// +5:45) as hours and minutes.
#include <gtest/gtest.h>

#include "time/zone_text.hpp"

namespace cx {
namespace {

TEST(ZoneText, ShownAsHoursAndMinutes) {
  EXPECT_EQ(zone_text(-6.0, true), " -6");
  EXPECT_EQ(zone_text(2.0, true), " +2");
  EXPECT_EQ(zone_text(5.5, true), " +5:30");
  EXPECT_EQ(zone_text(-3.5, true), " -3:30");
  EXPECT_EQ(zone_text(5.75, true), " +5:45");
  EXPECT_EQ(zone_text(-0.5, true), " -0:30");
  EXPECT_EQ(zone_text(12.75, true), "+12:45");
  // Without the plus sign a whole east zone is the bare integer.
  EXPECT_EQ(zone_text(2.0, false), "  2");
  EXPECT_EQ(zone_text(-12.0, false), "-12");
}

}  // namespace
}  // namespace cx
