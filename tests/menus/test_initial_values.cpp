// Initial values: the fixed-column reader of CX.DFT and the F1 dialog with
// its free-format answers.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "session/defaults_file.hpp"
#include "session/free_format.hpp"
#include "session/initial_values_dialog.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ScreenGrid;
using testing::screen_rows;

// The 5 passed to read_fixed_real is the number of implied decimals: digits without a point are
// scaled by 10^-5, so 880101 gives 8.80101, while a written point overrides the scaling. Blanks
// are skipped even between digits, and a blank field is 0. An exponent works on top of the
// scaling: 25E-1 is 25 x 10^-5 x 10^-1 = 0.000025. A letter O, a second point, an exponent without
// digits and a tab are refused.
TEST(DefaultsFile, FixedColumnRealsFollowTheImpliedDecimalRule) {
  struct Case {
    const char* field;
    bool ok;
    double value;
  } cases[] = {
      {"  880101.0   ", true, 880101.0}, {"  880101     ", true, 8.80101},  {"             ", true, 0.0},
      {" - 9 0 . 5   ", true, -90.5},    {"  1.5D2      ", true, 150.0},    {"  25E-1      ", true, 0.000025},
      {"  +40        ", true, 0.0004},   {"  2447161.5  ", true, 2447161.5}, {"  4O.0       ", false, 0},
      {"  1.2.3      ", false, 0},       {"  1E         ", false, 0},       {"  \t1.0      ", false, 0},
  };
  for (const Case& c : cases) {
    auto v = read_fixed_real(c.field, 5);
    // Must stop the test on a mismatch, because the dereference below needs a value.
    ASSERT_EQ(v.has_value(), c.ok) << c.field;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.field;
    }
  }
  // Integers follow the same blank rules, so "1 2" is 12, but a decimal point is refused rather
  // than cut off.
  EXPECT_EQ(read_fixed_integer(" -6"), -6);
  EXPECT_EQ(read_fixed_integer("1 2"), 12);
  EXPECT_EQ(read_fixed_integer("   "), 0);
  EXPECT_FALSE(read_fixed_integer("1.5").has_value());
}

TEST(DefaultsFile, AllSixOrNothing) {
  // The text mixes forms the reader must accept: values shorter than their field, a count of 120
  // right after the colon, a CR before one line end, and text after the sixth line.
  const std::string good =
      "Start date        : 880101\n"   // no point: 8.80101, a day count
      "Latitude          :     51.5\n"
      "Longitude         :     -0.1\n"
      "Interval          :      0.5\n"
      "Number of lines       :120\n"
      "Time zone             : +1\r\n"
      "an ignored seventh line\n";
  InitialValues v;
  ASSERT_TRUE(parse_defaults_text(good, v));
  EXPECT_DOUBLE_EQ(v.start_date, 8.80101);
  EXPECT_DOUBLE_EQ(v.latitude, 51.5);
  EXPECT_DOUBLE_EQ(v.longitude, -0.1);
  EXPECT_DOUBLE_EQ(v.tabulation_interval, 0.5);
  EXPECT_EQ(v.number_of_lines, 120);
  EXPECT_EQ(v.time_zone, 1);

  // One object serves both failing calls, so the two checks at the end cover both. Its built-in
  // 880101.0 and 5 differ from the 8.80101 and 120 in the text, so a partial copy of the good
  // lines would show.
  InitialValues untouched;
  const std::string five = good.substr(0, good.find("Time zone"));
  EXPECT_FALSE(parse_defaults_text(five, untouched));
  std::string bad_sixth = good;
  // The first five values stay good here; only the last one turns from +1 into x1.
  bad_sixth.replace(bad_sixth.find("+1"), 2, "x1");
  EXPECT_FALSE(parse_defaults_text(bad_sixth, untouched));
  EXPECT_DOUBLE_EQ(untouched.start_date, 880101.0);  // nothing was copied
  EXPECT_EQ(untouched.number_of_lines, 5);
}

// The variables are reused from call to call. An invalid answer must leave its target alone, so r
// is still -15.0 after "abc" and after "1e999", which is beyond the range of a double.
TEST(FreeFormat, TokensFollowTheListedCases) {
  double r = 7.0;
  EXPECT_EQ(parse_free_real("45.5", r), FreeFormatResult::kRead);
  EXPECT_DOUBLE_EQ(r, 45.5);
  EXPECT_EQ(parse_free_real("-1.5D1", r), FreeFormatResult::kRead);
  EXPECT_DOUBLE_EQ(r, -15.0);
  EXPECT_EQ(parse_free_real("abc", r), FreeFormatResult::kInvalid);
  EXPECT_EQ(parse_free_real("1e999", r), FreeFormatResult::kInvalid);
  EXPECT_DOUBLE_EQ(r, -15.0);
  // The 16-bit target holds -32768 to 32767: 40000 is refused instead of wrapping, while the
  // lowest value is still read. A fraction is refused, not rounded.
  std::int16_t n = 5;
  EXPECT_EQ(parse_free_integer("12.5", n), FreeFormatResult::kInvalid);
  EXPECT_EQ(parse_free_integer("40000", n), FreeFormatResult::kInvalid);
  EXPECT_EQ(parse_free_integer("-32768", n), FreeFormatResult::kRead);
  EXPECT_EQ(n, -32768);
  EXPECT_EQ(parse_free_integer("+12", n), FreeFormatResult::kRead);
  EXPECT_EQ(n, 12);
}

// The dialog as drawn with the built-in values right after the menu.
ScreenGrid& dialog(ScreenGrid& g, int first_row, const char* date, const char* lat, const char* lon,
                   const char* interval, const char* lines, const char* zone) {
  // The dialog takes 13 rows from first_row: title, prompt two rows down, then the ten-row box.
  // Starting at row 8, the box covers rows 11 to 20.
  g.at(first_row, 28, "* * Initial Values * *").at(first_row + 2, 20, "Press F key to modify:");
  const int b = first_row + 3;
  g.at(b, 18, "╔═══════════════════════╤════════════════╗")
      .at(b + 1, 18, "║ F1 Date               │                ║")
      .at(b + 2, 18, "║ F2 Latitude           │                ║")
      .at(b + 3, 18, "║ F3 Longitude          │                ║")
      .at(b + 4, 18, "║ F4 Tabulation Interval│                ║")
      .at(b + 5, 18, "║ F5 Number of lines    │                ║")
      .at(b + 6, 18, "║ F6 Time Zone          │                ║")
      .at(b + 7, 18, "╟───────────────────────┼────────────────╢")
      .at(b + 8, 18, "║ F7 Accept values      │                ║")
      .at(b + 9, 18, "╚═══════════════════════╧════════════════╝");
  // Values go in after the empty box, since they overwrite its blank cells. The strings carry
  // their own leading blanks, so each column is where a field starts. The right-hand cell spans
  // columns 43 to 58: a 14-character date from column 44 leaves one blank before the frame, a
  // 15-character one leaves none.
  g.at(b + 1, 44, date).at(b + 2, 47, lat).at(b + 3, 46, lon).at(b + 4, 48, interval).at(b + 5, 48, lines).at(b + 6, 47, zone);
  return g;
}

TEST(InitialValuesDialog, ShowsTheValuesInTheirFields) {
  testing::TemporaryDirectory dir;
  HeadlessBackend keys;
  HeadlessBackend* k = &keys;
  k->function(10).function(1);
  k->key(function_key(8)).key(character_key('x'));  // ignored in the dialog
  k->function(7).function(10);
  run_main_program(keys);
  // waits: 0 start box, 1 menu, 2 dialog, 3 after F8, 4 after 'x', 5 menu again
  ASSERT_GE(keys.waits.size(), 6u);
  const auto rows = screen_rows(keys.waits[2]);
  ScreenGrid expected;
  dialog(expected, 8, " 880101.000000", "+40.00", " -90.00", "+1.000000", " 5", " -6");
  const auto want = screen_rows(expected.text());
  // The comparison starts at row 7 because the expected grid leaves out what stands above the
  // dialog.
  for (int r = 7; r <= 24; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
  // Comparing whole screens shows that the ignored keys neither echo nor redraw anything.
  EXPECT_EQ(keys.waits[3], keys.waits[2]);
  EXPECT_EQ(keys.waits[4], keys.waits[2]);
}

TEST(InitialValuesDialog, EditsOneFieldPerKey) {
  testing::TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(1);
  // The answer ends at the comma, so the latitude becomes 45.5 and the rest of the line is
  // dropped.
  keys.function(2).line("").line("  45.5 , ignored");  // an empty line does not end the answer
  // The empty line here answers the pause after the error, not the prompt; without it "120" would
  // be taken by the pause.
  keys.function(5).line("12.5").line("").line("120");  // invalid, pause, then accepted
  keys.function(6).line("/");                          // unchanged
  // The D exponent makes this 100, shown as +100.00, which fills the seven columns of the
  // longitude.
  keys.function(3).line("1D2");
  keys.function(7).function(10);
  run_main_program(keys);
  std::string last_dialog;
  for (const std::string& w : keys.waits) {
    // Overwritten on each match, so the dialog drawn after the last edit remains.
    if (w.find("* * Initial Values * *") != std::string::npos) last_dialog = w;
  }
  const auto rows = screen_rows(last_dialog);
  // The dialog that follows an answer starts one row higher.
  EXPECT_EQ(rows[7].substr(28, 22), "* * Initial Values * *");
  ScreenGrid expected;
  // The count 120 was accepted but needs three digits in a two-column field, hence the asterisks.
  // The time zone is still -6 after the slash.
  dialog(expected, 7, " 880101.000000", "+45.50", "+100.00", "+1.000000", "**", " -6");
  const auto want = screen_rows(expected.text());
  for (int r = 7; r <= 20; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;

  bool saw_invalid = false;
  for (const std::string& w : keys.waits) {
    const auto wr = screen_rows(w);
    // The message is visible only while the program pauses, so it has to be looked for among the
    // recorded waits.
    if (wr[9] == "Invalid character in input!  Try again.") {
      saw_invalid = true;
      EXPECT_EQ(wr[10], testing::kPause);
    }
  }
  EXPECT_TRUE(saw_invalid);
}

// A date that does not exist gets the dialog's usual refusal and pause, and
// the question again; the field keeps its value until a date that exists is
// typed. Each of these became another date before (Feb 30 was Mar 2).
TEST(InitialValuesDialog, ImpossibleDatesAreRefusedAndAskedAgain) {
  for (const char* impossible : {"20270230", "890229.0", "881301.0", "880101.246000", "880101.0060"}) {
    SCOPED_TRACE(impossible);
    testing::TemporaryDirectory dir;
    HeadlessBackend keys;
    keys.function(10).function(1).function(1).line(impossible).line("").line("20270228.0").function(7).function(10);
    run_main_program(keys);
    int refusals = 0;
    std::string last_dialog;
    for (std::size_t i = 0; i < keys.waits.size(); ++i) {
      const auto wr = screen_rows(keys.waits[i]);
      if (wr[9] == "Invalid character in input!  Try again.") {
        ++refusals;
        EXPECT_EQ(wr[10], testing::kPause);
        ASSERT_LT(i + 1, keys.waits.size());
        EXPECT_EQ(screen_rows(keys.waits[i + 1])[10], "Enter starting date [JD or yymmdd.hhmmss]:");
      }
      if (keys.waits[i].find("* * Initial Values * *") != std::string::npos) last_dialog = keys.waits[i];
    }
    EXPECT_EQ(refusals, 1);
    ScreenGrid expected;
    dialog(expected, 7, "20270228.000000", "+40.00", " -90.00", "+1.000000", " 5", " -6");
    const auto rows = screen_rows(last_dialog);
    const auto want = screen_rows(expected.text());
    for (int r = 7; r <= 20; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
  }
}

// A latitude beyond a pole and a zone beyond the world's (UT - 12 h to
// UT + 14 h; -14 h let through) get the same refusal; the limits themselves
// are taken. Latitude 91 gave a "circumpolar" table before, zone 32767 was
// kept.
TEST(InitialValuesDialog, OutOfRangeLatitudesAndZonesAreRefusedAndAskedAgain) {
  struct Case {
    int key;
    const char* refused;
    const char* taken;
    const char* latitude_shown;
    const char* zone_shown;
  } cases[] = {{2, "90.01", "90", "+90.00", " -6"},
               {2, "-91", "-90", "-90.00", " -6"},
               {6, "14.25", "14", "+40.00", "+14"},
               {6, "-15", "-14", "+40.00", "-14"},
               {6, "32767", "-12", "+40.00", "-12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    testing::TemporaryDirectory dir;
    HeadlessBackend keys;
    keys.function(10).function(1).function(c.key).line(c.refused).line("").line(c.taken).function(7).function(10);
    run_main_program(keys);
    int refusals = 0;
    std::string last_dialog;
    for (const std::string& w : keys.waits) {
      if (screen_rows(w)[9] == "Invalid character in input!  Try again.") ++refusals;
      if (w.find("* * Initial Values * *") != std::string::npos) last_dialog = w;
    }
    EXPECT_EQ(refusals, 1);
    ScreenGrid expected;
    dialog(expected, 7, " 880101.000000", c.latitude_shown, " -90.00", "+1.000000", " 5", c.zone_shown);
    const auto rows = screen_rows(last_dialog);
    const auto want = screen_rows(expected.text());
    for (int r = 7; r <= 20; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
  }
}

// In CX.DFT a latitude beyond a pole or a zone beyond the world's makes the
// file unreadable.
TEST(DefaultsFile, OutOfRangeLatitudesAndZonesAreUnreadable) {
  const auto text = [](const char* latitude, const char* zone) {
    return std::string("Start date        : 880101.0\n") + "Latitude          :" + latitude + "\n" +
           "Longitude         :    -90.0\n" + "Interval          :      1.0\n" + "Number of lines       :  5\n" +
           "Time zone             :" + zone + "\n";
  };
  InitialValues v;
  EXPECT_FALSE(parse_defaults_text(text("     90.5", " -6"), v));
  EXPECT_FALSE(parse_defaults_text(text("    -91.0", " -6"), v));
  EXPECT_FALSE(parse_defaults_text(text("     40.0", " 15"), v));
  EXPECT_FALSE(parse_defaults_text(text("     40.0", "-14.25"), v));
  EXPECT_EQ(v.latitude, InitialValues{}.latitude);
  EXPECT_TRUE(parse_defaults_text(text("    -90.0", " 14"), v));
  EXPECT_EQ(v.latitude, -90.0);
  EXPECT_EQ(v.time_zone, 14.0);
}

// In CX.DFT a start date that does not exist makes the file unreadable, as a
// value that is no number does: all six or nothing.
TEST(DefaultsFile, AnImpossibleStartDateIsUnreadable) {
  const std::string rest =
      "Latitude          :     51.5\n"
      "Longitude         :     -0.1\n"
      "Interval          :      1.5\n"  // an interval keeps its rule: 1 day and 50 hours
      "Number of lines       :  1\n"
      "Time zone             : +1\n";
  for (const char* date : {"20270230.0", "890229.0", "880101.25", "880132.0"}) {
    InitialValues v;
    EXPECT_FALSE(parse_defaults_text(std::string("Start date        : ") + date + "\n" + rest, v)) << date;
    EXPECT_EQ(v.start_date, InitialValues{}.start_date);
  }
  InitialValues v;
  EXPECT_TRUE(parse_defaults_text("Start date        : 20280229.0\n" + rest, v));
  EXPECT_EQ(v.start_date, 20280229.0);
  EXPECT_EQ(v.tabulation_interval, 1.5);
}

// A start date written with its whole year is shown in a field one column
// wider, which fills its cell up to the frame; the other entries keep theirs.
TEST(InitialValuesDialog, FourDigitYearDatesFillTheirCell) {
  // The dialog reads free format, without implied decimals: 18000101 typed without a point stays
  // 18000101, where the fixed-column reader would scale it.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"20261224.0", "20261224.000000"},
      {"21991231.235959", "21991231.235959"},
      {"18000101", "18000101.000000"},
      {"2447161.5", "2447161.500000"},  // a Julian date keeps its 14 columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh directory without CX.DFT keeps the other five fields at their built-in values.
    testing::TemporaryDirectory dir;
    HeadlessBackend keys;
    // The first F1 opens the dialog from the menu, the second selects the date.
    keys.function(10).function(1).function(1).line(c.typed).function(7).function(10);
    run_main_program(keys);
    std::string last_dialog;
    for (const std::string& w : keys.waits) {
      if (w.find("* * Initial Values * *") != std::string::npos) last_dialog = w;
    }
    const auto rows = screen_rows(last_dialog);
    ScreenGrid expected;
    dialog(expected, 7, c.shown, "+40.00", " -90.00", "+1.000000", " 5", " -6");
    const auto want = screen_rows(expected.text());
    for (int r = 7; r <= 20; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
  }
}

// CX.DFT holds a four-digit-year date in its 13 columns to the minute.
TEST(InitialValuesDialog, DefaultsFileWithAFourDigitYear) {
  testing::TemporaryDirectory dir;
  // The date starts right after the colon and uses 8 + 1 + 4 = 13 columns. Its written point keeps
  // the implied decimals out of play.
  dir.write_file("CX.DFT",
                 "Start date        :20261224.1230\n"
                 "Latitude          :     40.0\n"
                 "Longitude         :    -90.0\n"
                 "Interval          :      1.0\n"
                 "Number of lines       :  5\n"
                 "Time zone             : -6\n");
  HeadlessBackend keys;
  keys.function(10).function(1).function(7).function(10);
  run_main_program(keys);
  std::string first_dialog;
  for (const std::string& w : keys.waits) {
    // Keeps the first match only. No answer has been given yet, so the dialog still starts at row
    // 8.
    if (first_dialog.empty() && w.find("* * Initial Values * *") != std::string::npos) first_dialog = w;
  }
  const auto rows = screen_rows(first_dialog);
  ScreenGrid expected;
  dialog(expected, 8, "20261224.123000", "+40.00", " -90.00", "+1.000000", " 5", " -6");
  const auto want = screen_rows(expected.text());
  for (int r = 7; r <= 24; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
}

TEST(InitialValuesDialog, PromptsStandAfterTwoEmptyLines) {
  testing::TemporaryDirectory dir;
  HeadlessBackend keys;
  // Typed without Enter, so the prompt stays open with a partial echo; the next line completes the
  // answer to 880102.0.
  keys.function(10).function(1).function(1).type("8801");
  keys.line("02.0").function(7).function(10);
  run_main_program(keys);
  // The wait after "8801" was typed shows the prompt with the echo.
  bool found = false;
  for (const std::string& w : keys.waits) {
    const auto rows = screen_rows(w);
    // The whole row must match, so the echo holds just the four characters typed so far.
    if (rows[10] == "Enter starting date [JD or yymmdd.hhmmss]: 8801") found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace cx
