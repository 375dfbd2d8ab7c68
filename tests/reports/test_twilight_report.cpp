// The twilight report as whole screens through the headless backend: the
// title, the place, the legend of the markers, the heads and one line per
// date, the times checked against the true Sun (twilight_reference.hpp);
// the output file's copy; the dates refused outside the span; and the
// markers of the polar day and night.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "reports/twilight_report.hpp"
#include "tests/reports/twilight_reference.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ReportRun;

// The report as the F11 sub-menu starts it: after a displayed line, so its
// first line starts a row below the cleared work area's top.
ReportRun run_report(const testing::SessionStep& report, const InitialValues& iv, const std::vector<std::string>& typed,
                     const std::string& path = "") {
  return testing::run_report(report, iv, typed, path, testing::as_left_by_the_main_menu);
}

const char* const kHeads[] = {
    "                         Twilight, Sunrise and Sunset",
    "",
    "   Longitude W  90 00.0   Latitude  N  40 00.0   Time Zone   UT -6",
    "   -- -- Sun never so high   // // twilight all night   ** ** Sun up all day",
    "               Morning twilight          Sun           Evening twilight",
    "     Date     Astr.  Naut.  Civil     Rise    Set     Civil  Naut.  Astr.",
    "               h  m   h  m   h  m     h  m    h  m     h  m   h  m   h  m",
};

// A date line with its times blanked, for the layout alone.
std::string without_times(std::string row) {
  for (int column : testing::kTwilightTimeColumns) {
    if (row.size() >= static_cast<std::size_t>(column + 5) && std::isdigit(static_cast<unsigned char>(row[column + 4]))) {
      row.replace(column, 5, "hh mm");
    }
  }
  return row;
}

void check_times(const std::vector<std::string>& date_rows, double latitude, double longitude,
                 double first_midnight_ut) {
  static char ephemeris_path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephemeris_path);
  reference::SwissSource::use_the_file_from_1800();
  testing::TrueSun sun{reference::SwissSource{}, latitude, longitude};
  testing::TwilightTally tally;
  for (std::size_t d = 0; d < date_rows.size(); ++d) {
    const testing::TrueDate truth = testing::sample_date(sun, first_midnight_ut + static_cast<double>(d));
    testing::check_printed_date(sun, truth, testing::printed_times(date_rows[d]), date_rows[d].substr(0, 11), tally);
  }
}

TEST(TwilightReport, BuiltInValuesGiveTheWholeScreenWithFiveDatesAndThePause) {
  const ReportRun run = run_report(twilight_report, InitialValues{}, {""});
  const auto& rows = run.screen_rows;
  // The cleared work area: the first line on row 8.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r], "") << r;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[8 + i], kHeads[i]) << "row " << 8 + i;
  std::vector<std::string> dates;
  for (int d = 0; d < 5; ++d) {
    const std::string& row = rows[15 + d];
    EXPECT_EQ(without_times(row),
              "1988 Jan  " + std::to_string(d + 1) + "   hh mm  hh mm  hh mm    hh mm   hh mm    hh mm  hh mm  hh mm")
        << row;
    dates.push_back(row);
  }
  EXPECT_EQ(rows[20], testing::kPause);
  for (int r = 21; r < 25; ++r) EXPECT_EQ(rows[r], "") << r;
  // 1988 Jan 1 0h of zone -6 is JD 2447161.75 (UT).
  check_times(dates, 40.0, -90.0, 2447161.75);
  EXPECT_EQ(run.accuracy_level_after, kReducedAccuracy);
}

TEST(TwilightReport, TheOutputFileGetsEveryLineAsShown) {
  const std::string path = testing::temp_path("twilight_report_copy.txt");
  std::remove(path.c_str());
  const ReportRun run = run_report(twilight_report, InitialValues{}, {""}, path);
  std::remove(path.c_str());
  ASSERT_EQ(run.file_lines.size(), 12u);  // seven lines of title and heads, five dates; no pause
  for (std::size_t i = 0; i < run.file_lines.size(); ++i) {
    const std::string& shown = run.screen_rows[8 + i];
    EXPECT_EQ(shown.empty() ? "" : testing::as_record(shown), run.file_lines[i]) << i;
  }
  EXPECT_TRUE(run.file_lines_end_in_crlf);
}

TEST(TwilightReport, PolarDayAndNightShowTheirMarkersAndTheTimesThatRemain) {
  // 70 N 20 E: in June the Sun never sets, nor goes 6 degrees down; in
  // December it never rises, but comes within 6, 12 and 18 degrees.
  InitialValues june;
  june.start_date = 19880620.0;
  june.latitude = 70.0;
  june.longitude = 20.0;
  june.time_zone = 1;
  june.number_of_lines = 2;
  const ReportRun summer = run_report(twilight_report, june, {""});
  EXPECT_EQ(summer.screen_rows[15], "1988 Jun 20   // //  // //  // //    ** **   ** **    // //  // //  // //");
  EXPECT_EQ(summer.screen_rows[16], "1988 Jun 21   // //  // //  // //    ** **   ** **    // //  // //  // //");
  InitialValues december = june;
  december.start_date = 19881220.0;
  const ReportRun winter = run_report(twilight_report, december, {""});
  const std::string row = winter.screen_rows[15];
  EXPECT_EQ(without_times(row), "1988 Dec 20   hh mm  hh mm  hh mm    -- --   -- --    hh mm  hh mm  hh mm");
  // 1988 Dec 20 0h of zone +1 is JD 2447515.5 - 1/24 (UT).
  check_times({row, winter.screen_rows[16]}, 70.0, 20.0, 2447515.5 - 1.0 / 24.0);
}

TEST(TwilightReport, DatesOutsideTheSpanAreRefusedAfterTheHeadsWithThePause) {
  struct Case {
    double start;
    const char* message;
    int dates;
  };
  // 1800 Jan 1 to 2199 Dec 31, as the rise and set table: a start before
  // the span is refused at once, a date after it ends the table.
  const Case cases[] = {
      {17991231.0, "Julian Date before first allowed date.", 0},
      {21991227.0, "Julian Date after last allowed date.", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    InitialValues iv;
    iv.start_date = c.start;
    iv.longitude = 0.0;
    iv.time_zone = 0;
    iv.number_of_lines = 10;
    const ReportRun run = run_report(twilight_report, iv, {""});
    const auto& rows = run.screen_rows;
    const int first_date_row = 15;
    for (int d = 0; d < c.dates; ++d) EXPECT_EQ(rows[first_date_row + d].substr(0, 4), "2199") << d;
    EXPECT_EQ(rows[first_date_row + c.dates], c.message);
    EXPECT_EQ(rows[first_date_row + c.dates + 1], "");  // the engine's message ends with an empty line
    EXPECT_EQ(rows[first_date_row + c.dates + 2], testing::kPause);
  }
}

// Both ends of the span: the first date's events whose transits lie before
// 1800 Jan 1 0h (the day before, and the zone's midnight itself before it
// east of Greenwich) and the last date's whose lie after 2200 Jan 1 0h come
// from the stored series beyond the span, each within a minute of the true
// Sun.
TEST(TwilightReport, TheFirstAndLastDatesOfTheSpanAgreeWithTheTrueSun) {
  constexpr double kFirstMidnight = 2378496.5;  // 1800 Jan 1 0h
  constexpr double kLastMidnight = 2524592.5;   // 2199 Dec 31 0h
  const struct {
    double start;
    double latitude;
    double longitude;
    int zone;
    const char* first_date;
    double first_midnight_ut;
  } cases[] = {
      {18000101.0, 40.0, -90.0, -6, "1800 Jan  1", kFirstMidnight + 6.0 / 24.0},
      {18000101.0, -36.85, 174.76, 13, "1800 Jan  1", kFirstMidnight - 13.0 / 24.0},
      {21991230.0, 40.0, -90.0, -6, "2199 Dec 30", kLastMidnight - 1.0 + 6.0 / 24.0},
      {21991230.0, 64.8, -147.7, -10, "2199 Dec 30", kLastMidnight - 1.0 + 10.0 / 24.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_date + std::string(" zone ") + std::to_string(c.zone));
    InitialValues iv;
    iv.start_date = c.start;
    iv.latitude = c.latitude;
    iv.longitude = c.longitude;
    iv.time_zone = c.zone;
    iv.number_of_lines = 2;
    const ReportRun run = run_report(twilight_report, iv, {""});
    const auto& rows = run.screen_rows;
    ASSERT_EQ(rows[15].substr(0, 11), c.first_date) << run.wait_from_end(0);
    ASSERT_EQ(rows[17], testing::kPause) << run.wait_from_end(0);
    check_times({rows[15], rows[16]}, c.latitude, c.longitude, c.first_midnight_ut);
  }
}

TEST(TwilightReport, TimesRoundToTheMinuteAndStayOnTheirDate) {
  const double midnight = 2447161.75;
  const auto at = [midnight](int h, int m, double s) { return midnight + (h * 3600 + m * 60 + s) / 86400.0; };
  EXPECT_EQ(twilight_time_text(at(5, 44, 29.0), midnight), " 5 44");
  EXPECT_EQ(twilight_time_text(at(5, 44, 31.0), midnight), " 5 45");
  EXPECT_EQ(twilight_time_text(at(0, 0, 10.0), midnight), " 0 00");
  EXPECT_EQ(twilight_time_text(at(23, 59, 20.0), midnight), "23 59");
  // Rounding would carry this one to the next date's 00 00.
  EXPECT_EQ(twilight_time_text(at(23, 59, 45.0), midnight), "23 59");
}

TEST(TwilightReport, NoLinesGivesTheHeadsAndThePause) {
  InitialValues iv;
  iv.number_of_lines = 0;
  const ReportRun run = run_report(twilight_report, iv, {""});
  EXPECT_EQ(run.screen_rows[14], kHeads[6]);
  EXPECT_EQ(run.screen_rows[15], testing::kPause);
}

}  // namespace
}  // namespace cx
