// The layout notation: field edit rules (right alignment, asterisks on
// overflow, the optional leading zero, SP), positioning, and record ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The decimal text of value to `decimals` places with its point ("120."
// at none), halves away from zero,
// made from the exact binary value as glibc's printf writes it in full (a
// double has at most 1074 decimals): the first dropped digit decides,
// since the exact remainder is at least a half exactly when it is 5 or
// more.
std::string exactly_rounded(double value, int decimals) {
  std::vector<char> full(1500);
  std::snprintf(full.data(), full.size(), "%.1100f", std::fabs(value));
  std::string text(full.data());
  const std::size_t point = text.find('.');
  const char first_dropped = text[point + 1 + static_cast<std::size_t>(decimals)];
  text.resize(point + 1 + static_cast<std::size_t>(decimals));
  if (first_dropped >= '5') {
    int i = static_cast<int>(text.size()) - 1;
    for (; i >= 0; --i) {
      char& c = text[static_cast<std::size_t>(i)];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    }
    if (i < 0) text.insert(text.begin(), '1');
  }
  return (value < 0 ? "-" : "") + text;
}

// Every magnitude and number of decimals a layout can ask for, against the
// exact rounding: small fractions, values with 15 to 17 significant digits,
// Julian dates, exact binary halves (a multiple of 2^-(d+1)) and their
// neighbours one unit of the last place away, and values beyond 2^63.
TEST(LayoutFixed, EveryValueIsRoundedFromItsExactBinaryValue) {
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> decimals_of(0, 24);
  std::uniform_int_distribution<int> exponent_of(-30, 70);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = decimals_of(random);
    double value = std::ldexp(unit(random) + 0.5, exponent_of(random));
    switch (i % 4) {
      case 0: break;
      case 1: value = 2451545.0 + 73000.0 * unit(random); break;  // a Julian date of the span
      case 2: {
        // An exact half at these decimals, or a neighbour of one.
        const double step = std::ldexp(1.0, -(decimals + 1));
        value = std::round(value / step) * step;
        if (i % 8 == 6) value = std::nextafter(value, i % 16 == 6 ? 0.0 : 1e300);
        break;
      }
      case 3: value = -value; break;
    }
    if (!(std::fabs(value) < 1e40)) continue;
    const std::string wanted = exactly_rounded(value, decimals);
    const std::string got = format_fixed(value, 90, decimals, false);
    ASSERT_EQ(got.substr(got.find_first_not_of(' ')), wanted)
        << "F90." << decimals << " of " << std::hexfloat << value;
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

// Fields written side by side, over each other and far to the right: each
// keeps its own columns, a field written back over an earlier one leaves
// the rest of the record as it was, and a record longer than a screen line
// is as long as its last field.
TEST(LayoutRecord, FieldsTouchTheirNeighboursWithoutOverwritingThem) {
  Layout touching;
  touching.X(1).I(2026, 4).A("Jan", 3).I(1, 2).F(2461041.75, 14, 6).A('x').A("ab", 3).I(-5, 2).F(0.5, 3, 2);
  EXPECT_EQ(touching.lines()[0], " 2026Jan 12461041.750000x ab-5.50");

  Layout over;
  over.T(10).A("abcdef").T(5).A("XY").T(12).I(7, 2);
  EXPECT_EQ(over.lines()[0], "    XY   ab 7ef");

  Layout wide;
  wide.T(200).A("end").end_line().T(3).A("n");
  ASSERT_EQ(wide.line_count(), 2u);
  EXPECT_EQ(wide.line(0), std::string(199, ' ') + "end");
  EXPECT_EQ(wide.line(1), "  n");

  // A later record starts blank however long the earlier one was.
  Layout after;
  after.A(std::string(150, '#')).end_line().T(140).A("z").end_line().A(' ');
  ASSERT_EQ(after.line_count(), 3u);
  EXPECT_EQ(after.line(1), std::string(139, ' ') + "z");
  EXPECT_EQ(after.line(2), " ");
}

TEST(LayoutRecord, SignPlusLastsUntilSwitchedOff) {
  Layout layout;
  layout.I(5, 3).SP().I(5, 3).F(1.5, 5, 1).SS().I(5, 3);
  EXPECT_EQ(layout.lines()[0], "  5 +5 +1.5  5");
}

}  // namespace
}  // namespace cx
