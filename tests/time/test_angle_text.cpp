// Sexagesimal, degree-minute and geographic-position texts: worked
// examples, the rounding rules (halves away from zero, carries into the next
// field, the anti-truncation factor) and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "time/angle_text.hpp"

namespace cx {
namespace {

struct SexagesimalCase {
  double value;
  std::int16_t unit, sign_mode, leading, decimals, width;
  std::string expected;
};

TEST(SexagesimalText, Cases) {
  const double pi = std::numbers::pi;
  const SexagesimalCase cases[] = {
      {12.5, 3, 0, 2, 4, 16, "   12 30 00.0000"},
      {-23.4392911, 4, 2, 2, 3, 16, "   -23 26 21.448"},
      {-23.4392911, 4, 1, 2, 3, 16, "   -23 26 21.448"},
      {23.4392911, 4, 2, 2, 3, 16, "   +23 26 21.448"},
      {23.4392911, 4, 1, 2, 3, 16, "    23 26 21.448"},
      {0.0, 4, 2, 2, 3, 16, "     0 00 00.000"},  // zero has a blank sign
      {pi, 1, 0, 2, 1, 12, "  12 00 00.0"},
      {pi, 2, 0, 3, 1, 12, " 180 00 00.0"},
      {-pi / 2, 2, 2, 2, 0, 10, " -90 00 00"},
      {23.99999999, 3, 0, 2, 4, 13, "24 00 00.0000"},
      {359.9999999, 4, 0, 2, 0, 9, " ** 00 00"},
      {-1.5, 3, 0, 2, 0, 9, " 22 30 00"},
      {-3.5, 3, 0, 2, 4, 14, " 20 30 00.0000"},
      {10.25, 4, 1, 2, -1, 7, "  10 15"},
      {1.0, 3, 0, 2, 4, 10, "**********"},  // 2 + 3 + 3 + 5 = 13 > 10
      // Rounding carries into minutes and hours; no field shows 60.
      {1.0 - 0.4 / 3600, 3, 0, 2, 0, 9, "  1 00 00"},
      {10.0 + 59.0 / 60 + 40.0 / 3600, 4, 1, 2, -1, 7, "  11 00"},
      // Halves away from zero: 56.25 s to one decimal is 56.3 for either sign.
      {0.015625, 3, 1, 1, 1, 11, "  0 00 56.3"},
      {-0.015625, 3, 1, 1, 1, 11, " -0 00 56.3"},
      // 0.3 s is just below 0.3 in binary; the anti-truncation factor keeps
      // its digit.
      {0.3 / 3600, 3, 0, 1, 1, 10, " 0 00 00.3"},
      {-48.0 / 3600, 4, 2, 1, 0, 10, "  -0 00 48"},
      // Hours field too narrow for the value: asterisks in that field only.
      {123.0, 3, 1, 2, 0, 10, "  ** 00 00"},
      // Refusals before formatting.
      {1.0, 3, 0, 0, 0, 10, "**********"},  // no leading digit
      {1.0, 3, 0, 2, 0, 3, "***"},          // width below 4
      {1.0, 3, 0, 2, 0, 41, std::string(41, '*')},
      {1.0, 3, 0, 2, 5, 10, "**********"},  // 2 + 5 + 4 > 10
      {std::nan(""), 3, 0, 2, 0, 9, "*********"},
      {std::numeric_limits<double>::infinity(), 3, 1, 2, 0, 9, "*********"},
  };
  for (const SexagesimalCase& c : cases) {
    EXPECT_EQ(sexagesimal_text(c.value, c.unit, c.sign_mode, c.leading, c.decimals, c.width),
              c.expected)
        << "sexagesimal_text(" << c.value << ", " << c.unit << ", " << c.sign_mode << ", "
        << c.leading << ", " << c.decimals << ", " << c.width << ")";
  }
}

TEST(SexagesimalText, HugeValueKeepsItsWidth) {
  // Far beyond any hours field: the split carries no meaning, but the text
  // keeps its width and shows asterisks where the hours go.
  const std::string got = sexagesimal_text(1e300, 4, 1, 2, 0, 10);
  EXPECT_EQ(got.size(), 10u);
  EXPECT_EQ(got.substr(0, 4), "  **") << got;
}

struct DegreeMinuteCase {
  double value;
  std::int16_t mode, width;
  std::string expected;
};

TEST(DegreeMinuteText, Cases) {
  const DegreeMinuteCase cases[] = {
      {123.4567, 1, 8, "123 27.4"},
      {-90.0, 1, 8, "270 00.0"},
      {-5.5, 2, 8, "s 5 30.0"},
      {5.5, 2, 8, "n 5 30.0"},
      {45.25, 3, 8, "+45 15.0"},
      {-0.6, 3, 8, "- 0 36.0"},
      {0.0, 2, 8, "  0 00.0"},
      {-0.0001, 3, 8, "  0 00.0"},  // rounds to zero: no sign
      {90.0, 1, 10, "   90 00.0"},
      {90.0, 1, 7, "*******"},
      {90.0, 1, 41, std::string(41, '*')},
      {359.9999, 1, 8, "360 00.0"},  // rounds up to the full circle
      {120.0, 3, 8, "+** 00.0"},    // three degree digits in a two-digit field
      {0.0625, 1, 8, "  0 03.8"},   // 3.75' to a tenth, half away from zero
      {-0.0625, 3, 8, "- 0 03.8"},
      {std::nan(""), 1, 8, "********"},
  };
  for (const DegreeMinuteCase& c : cases) {
    EXPECT_EQ(degree_minute_text(c.value, c.mode, c.width), c.expected)
        << "degree_minute_text(" << c.value << ", " << c.mode << ", " << c.width << ")";
  }
}

struct PositionCase {
  double longitude, latitude;
  double reduced_longitude;
  std::string longitude_text, latitude_text;
};

TEST(PositionText, Cases) {
  const PositionCase cases[] = {
      {-90.0, 40.0, -90.0, "W  90 00.0", "N  40 00.0"},
      {270.0, -33.5, -90.0, "W  90 00.0", "S  33 30.0"},
      {200.0, 0.0, -160.0, "W 160 00.0", "    0 00.0"},
      {-200.0, 0.0, 160.0, "E 160 00.0", "    0 00.0"},
      {180.0, 90.0, 180.0, "E 180 00.0", "N  90 00.0"},
      {0.01, 0.0, 0.01, "E   0 00.6", "    0 00.0"},
      {0.0001, -0.0001, 0.0001, "    0 00.0", "    0 00.0"},
      {600.0, 0.0, 240.0, "E 240 00.0", "    0 00.0"},  // one step only
  };
  for (const PositionCase& c : cases) {
    double longitude = c.longitude;
    const PositionText got = position_text(longitude, c.latitude);
    EXPECT_EQ(got.longitude, c.longitude_text) << "position_text(" << c.longitude << ")";
    EXPECT_EQ(got.latitude, c.latitude_text) << "position_text(.., " << c.latitude << ")";
    EXPECT_DOUBLE_EQ(longitude, c.reduced_longitude) << "reduced " << c.longitude;
  }
}

}  // namespace
}  // namespace cx
