// Time zones with minutes (India +5:30, Newfoundland -3:30, Nepal +5:45)
// as typed (free format) and as CX.DFT gives them: whole and quarter hours.
#include <gtest/gtest.h>

#include <string>

#include "session/defaults_file.hpp"
#include "session/free_format.hpp"

namespace cx {
namespace {

// Whole, half and quarter hours have exact binary values, so the parsed doubles can be compared
// with EXPECT_EQ and need no tolerance.
TEST(HalfHourZones, FreeFormatTakesWholeAndQuarterHours) {
  struct Case {
    const char* token;
    bool ok;
    double value;
  } cases[] = {
      {"-6", true, -6.0},   {"+1", true, 1.0},    {"5.5", true, 5.5},     {"-3.5", true, -3.5},
      {"5.75", true, 5.75}, {"12.75", true, 12.75}, {"-9.5", true, -9.5}, {"5.3", false, 0},
      {"5.55", false, 0},   {"x", false, 0},      {"1e999", false, 0},    {"-32768", true, -32768.0},
  };
  for (const Case& c : cases) {
    // 99.0 matches no expected value, so a parse that reports kRead without storing a zone fails
    // the comparison below.
    double zone = 99.0;
    // Any result other than kRead counts as a refusal; which one is not checked.
    EXPECT_EQ(parse_free_zone(c.token, zone) == FreeFormatResult::kRead, c.ok) << c.token;
    if (c.ok) {
      EXPECT_EQ(zone, c.value) << c.token;
    }
  }
}

// The value starts in column 25: "-6" ends in column 26, while the last digit of "5.5" falls in
// column 27 and that of "-3.5" in column 28.
TEST(HalfHourZones, DefaultsFileReadsAFractionPastColumn26) {
  // These five lines stay the same, so only the appended zone line differs between cases.
  const std::string head =
      "Start date        : 880101.0\n"
      "Latitude          :     40.0\n"
      "Longitude         :    -90.0\n"
      "Interval          :      1.0\n"
      "Number of lines       :  5\n";
  struct Case {
    const char* line;
    bool ok;
    double zone;
  } cases[] = {
      {"Time zone             : -6\n", true, -6.0},
      {"Time zone             : -6   hours\n", true, -6.0},
      {"Time zone             : 5.5\n", true, 5.5},
      {"Time zone             : -3.5\n", true, -3.5},
      {"Time zone             : 5.75 Nepal\n", true, 5.75},
      {"Time zone             : 5.3\n", false, 0},
      {"Time zone             : 5.\n", true, 5.0},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a zone read earlier cannot satisfy a later check.
    InitialValues v;
    EXPECT_EQ(parse_defaults_text(head + c.line, v), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(v.time_zone, c.zone) << c.line;
    }
  }
}

}  // namespace
}  // namespace cx
