// The layout notation: field edit rules (right alignment, asterisks on
// overflow, the optional leading zero, SP), positioning, and record ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/layout.hpp"

namespace cx {
namespace {

struct FixedCase {
  double value;
  int width, decimals;
  bool plus;
  const char* expected;
};

TEST(LayoutFixed, FollowsTheFortranEditRules) {
  const FixedCase cases[] = {
      {2447161.5, 13, 5, false, "2447161.50000"},
      {880101.0, 14, 6, false, " 880101.000000"},
      {40.0, 6, 2, true, "+40.00"},
      {-90.0, 7, 2, true, " -90.00"},
      {1.0, 9, 6, true, "+1.000000"},
      {0.0, 6, 2, true, " +0.00"},
      {0.5, 4, 2, false, "0.50"},
      {0.5, 3, 2, false, ".50"},       // only the leading zero does not fit
      {-0.5, 4, 2, false, "-.50"},
      {-0.5, 3, 2, false, "***"},
      {12345.0, 4, 0, false, "****"},
      {45.3, 3, 0, false, "45."},       // F3.0 keeps the point
      {123.4, 4, 0, false, "123."},
      {0.4, 3, 0, false, " 0."},
      {-1.5, 3, 0, false, "-2."},       // an exact half goes away from zero
      {2.25, 5, 1, false, "  2.3"},
      {0.125, 5, 2, false, " 0.13"},    // exact binary halves round away from zero
      {99.5, 4, 0, false, "100."},      // and may carry into a new digit
      {2.675, 5, 2, false, " 2.67"},    // 2.675 is just below the half in binary
      {1.0 / 3.0, 7, 3, false, "  0.333"},
      {-0.0001, 6, 2, false, " -0.00"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(format_fixed(c.value, c.width, c.decimals, c.plus), c.expected)
        << "F" << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(LayoutFixed, NonFiniteValuesFillTheFieldWithAsterisks) {
  EXPECT_EQ(format_fixed(std::numeric_limits<double>::quiet_NaN(), 7, 2, false), "*******");
  EXPECT_EQ(format_fixed(std::numeric_limits<double>::infinity(), 5, 1, false), "*****");
  EXPECT_EQ(format_fixed(1e300, 8, 2, false), "********");
}

TEST(LayoutInteger, FollowsTheFortranEditRules) {
  struct Case {
    long long value;
    int width, min_digits;
    bool plus;
    const char* expected;
  } cases[] = {
      {1988, 6, -1, false, "  1988"}, {5, 2, -1, false, " 5"},    {100, 2, -1, false, "**"},
      {-6, 3, -1, true, " -6"},       {6, 3, -1, true, " +6"},    {0, 3, -1, true, " +0"},
      {-10, 2, -1, false, "**"},      {7, 4, 2, false, "  07"},   {0, 3, 0, false, "   "},
      {0, 3, 0, true, "   "},  // Iw.0 of zero is all blanks, whatever the sign control
      {-7, 5, 3, false, " -007"},     {7, 5, 3, true, " +007"},
      {-32768, 6, -1, false, "-32768"}, {-32768, 5, -1, false, "*****"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_integer(c.value, c.width, c.min_digits, c.plus), c.expected) << c.value;
  }
}

TEST(LayoutRecord, PositionsCountTheControlBlankAndMovesWriteNothing) {
  // T24 puts the first character at record position 24: 23 characters
  // before it, the control blank among them.
  Layout title;
  title.T(24).A("AB");
  ASSERT_EQ(title.lines().size(), 1u);
  EXPECT_EQ(title.lines()[0], std::string(23, ' ') + "AB");

  // Tabbing back overwrites; moving past the end adds nothing by itself.
  Layout box;
  box.T(3).A("|      |").T(5).A("xy").T(40);
  EXPECT_EQ(box.lines()[0], "  | xy   |");

  Layout line;
  line.X(1).F(2447161.5, 13, 5).I(1988, 6).X(1).A("Jan").I(1, 3);
  EXPECT_EQ(line.lines()[0], " 2447161.50000  1988 Jan  1");
}

TEST(LayoutRecord, SlashEndsTheLineAndAnEmptyRecordIsEmpty) {
  Layout layout;
  layout.end_line().end_line().A(" Prompt: ");
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_EQ(layout.lines()[0], "");
  EXPECT_EQ(layout.lines()[1], "");
  EXPECT_EQ(layout.lines()[2], " Prompt: ");
}

TEST(LayoutRecord, TextFieldsCutOrRightAlign) {
  Layout layout;
  layout.A("ABCDEFGHIJ", 6).A("|").A("XY", 4).A("|").A("W ", 1);
  EXPECT_EQ(layout.lines()[0], "ABCDEF|  XY|W");
}

TEST(LayoutRecord, SignPlusLastsUntilSwitchedOff) {
  Layout layout;
  layout.I(5, 3).SP().I(5, 3).F(1.5, 5, 1).SS().I(5, 3);
  EXPECT_EQ(layout.lines()[0], "  5 +5 +1.5  5");
}

}  // namespace
}  // namespace cx
