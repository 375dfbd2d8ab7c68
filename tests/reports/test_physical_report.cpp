// The F4 report through the headless backend: the screens of the three
// layouts (headers placed field by field, data lines against the physical
// ephemeris of tests/physical, field by field), the output-file copy, every
// refusal, the table choice, no lines, a table that runs past the last
// allowed date, the position angle that rounds to 360, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "reports/physical_ephemeris_report.hpp"
#include "physical_report_lines.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::placed;
using testing::lower;
using testing::initial_values;
using testing::as_record;
using testing::expect_illumination_line;
using testing::expect_moon_illumination_line;
using testing::expect_rotation_line;
using testing::ReportRun;
using testing::run_report;
using testing::temp_path;

int find_row(const ReportRun& run, const std::string& prefix) {
  for (std::size_t i = 0; i < run.screen_rows.size(); ++i)
    if (run.screen_rows[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

bool any_wait_contains(const ReportRun& run, const std::string& text) {
  for (const std::string& wait : run.waits)
    if (wait.find(text) != std::string::npos) return true;
  return false;
}

TEST(PhysicalEphemerisReport, PlanetIlluminationScreenAndFile) {
  const std::string path = temp_path("physical_illumination.txt");
  const ReportRun run =
      run_report(physical_ephemeris_report, initial_values(2447300.25, 2.5, 3), {"MARS", "I", ""}, path);
  const int title = find_row(run, placed({{25, "Physical Ephemeris of MARS"}}));
  ASSERT_GE(title, 0) << "no title row";
  const auto& rows = run.screen_rows;
  EXPECT_EQ(rows[title + 1], placed({{13, "Date"}, {31, "Time"}, {39, "Light"}, {46, "Vis Sq\""},
                                     {55, "Diam Phase Angle"}, {72, "Dfect"}}));
  EXPECT_EQ(rows[title + 2], placed({{3, "Julian Date"}, {17, "Year Mon Da"}, {30, "h  m  s"}, {40, "Min"},
                                     {46, "Mag Mag"}, {56, "\""}, {69, "°"}, {74, "\""}}));
  for (int line = 0; line < 3; ++line)
    expect_illumination_line(rows[title + 3 + line], 4, 2447300.25 + 2.5 * line);
  EXPECT_EQ(rows[title + 3].substr(0, 36), "2447300.25000  1988 May 18 18 00 00 ");
  EXPECT_EQ(rows[title + 6], testing::kPause);

  // The file: title, headers and lines as on the screen with the control
  // blank; no prompt, no pause.
  ASSERT_EQ(run.file_lines.size(), 6u);
  EXPECT_TRUE(run.file_lines_end_in_crlf);
  // (The screen rows come without trailing blanks; the title's name keeps
  // its eight characters in the file.)
  EXPECT_EQ(run.file_lines[0], as_record(rows[title]) + "    ");
  for (int i = 1; i < 6; ++i) EXPECT_EQ(run.file_lines[i], as_record(rows[title + i])) << i;
}

TEST(PhysicalEphemerisReport, MoonIlluminationHasItsOwnLayout) {
  const ReportRun run = run_report(physical_ephemeris_report, initial_values(880101.12, 1.0, 2), {"moon", "i", ""});
  const int title = find_row(run, placed({{25, "Physical Ephemeris of MOON"}}));
  ASSERT_GE(title, 0);
  const auto& rows = run.screen_rows;
  EXPECT_EQ(rows[title + 1], placed({{13, "Date"}, {32, "Time"}, {42, "Diam"}, {50, "Phase"}, {57, "Angle"},
                                     {64, "Defect"}}));
  EXPECT_EQ(rows[title + 2], placed({{3, "Julian Date"}, {17, "Year Mon Da"}, {31, "h  m  s"}, {45, "\""},
                                     {60, "°"}, {68, "\""}}));
  const double start = 2447161.5 + 12.0 / 24.0;  // 1988 Jan 1 at 12h
  expect_moon_illumination_line(rows[title + 3], start);
  expect_moon_illumination_line(rows[title + 4], start + 1.0);
  // Some 30 arcminutes across: F10.2 holds it, no asterisks.
  EXPECT_EQ(rows[title + 3].find('*'), std::string::npos);
}

TEST(PhysicalEphemerisReport, AnyAnswerButIGivesTheRotationTable) {
  for (const char* answer : {"R", "x", "", "rotation"}) {
    for (const char* name : {"JUPITER", "MOON"}) {
      const std::string path = temp_path("physical_rotation.txt");
      const ReportRun run = run_report(physical_ephemeris_report, initial_values(2447400.5, 0.5, 2), {name, answer, ""}, path);
      const std::string title_text = std::string("Physical Ephemeris of ") + name;
      const int title = find_row(run, placed({{25, title_text.c_str()}}));
      ASSERT_GE(title, 0) << answer << " " << name;
      const auto& rows = run.screen_rows;
      EXPECT_EQ(rows[title + 1], "");
      EXPECT_EQ(rows[title + 2], placed({{31, "│"}, {35, "Sub-Earth"}, {45, "│"}, {52, "Sub-Solar"}, {70, "│North Pole"}}));
      EXPECT_EQ(rows[title + 3], placed({{13, "Date"}, {25, "Time"}, {31, "│"}, {33, "Long."}, {41, "Lat.│"}, {47, "Long."},
                                         {55, "Lat."}, {61, "Dist."}, {68, "PA│"}, {72, "Dist."}, {79, "PA"}}));
      EXPECT_EQ(rows[title + 4], placed({{3, "Julian Date"}, {16, "Mon"}, {20, "Da"}, {24, "h  m  s"}, {31, "│"},
                                         {35, "°"}, {42, "°"}, {45, "│"}, {49, "°"}, {56, "°"}, {63, "\""},
                                         {69, "°│"}, {74, "\""}, {80, "°"}}));
      const std::int16_t body = std::string(name) == "MOON" ? 10 : 5;
      expect_rotation_line(rows[title + 5], body, 2447400.5);
      expect_rotation_line(rows[title + 6], body, 2447401.0);
      // The empty first header line is a record of its own in the file,
      // and the box characters are CP437 bytes.
      ASSERT_EQ(run.file_lines.size(), 7u);
      EXPECT_EQ(run.file_lines[1], "");
      EXPECT_EQ(run.file_lines[2], as_record(rows[title + 2]));
      EXPECT_EQ(run.file_lines[2][30], '\xB3');
    }
  }
}

// Every planet's illumination and rotation lines against the independent
// reference: Jupiter at quadrature, where the foreshortened diameter along
// which the defect is measured matters most, Mars near its close approach,
// the inner planets at large phase angles. (Not Uranus: eraPlan94 is 50"
// off for it in these years.)
TEST(PhysicalEphemerisReport, LinesOfThePlanetsAgainstTheIndependentReference) {
  struct Case {
    const char* name;
    int body;
    double start;
  };
  const Case cases[] = {{"MERCURY", 1, 2447260.5}, {"VENUS", 2, 2447300.5}, {"MARS", 4, 2447420.5},
                        {"JUPITER", 5, 2447160.75}, {"JUPITER", 5, 2447400.75}, {"SATURN", 6, 2447380.25},
                        {"NEPTUNE", 8, 2447480.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.start));
    for (const char* table : {"I", "R"}) {
      const ReportRun run = run_report(physical_ephemeris_report, initial_values(c.start, 3.0, 2), {c.name, table, ""});
      const int first = find_row(run, " Julian Date") + 1;
      ASSERT_GT(first, 0);
      for (int line = 0; line < 2; ++line) {
        const std::string& row = run.screen_rows[static_cast<std::size_t>(first + line)];
        const double jd = c.start + 3.0 * line;
        if (std::string(table) == "I") {
          expect_illumination_line(row, c.body, jd);
        } else {
          expect_rotation_line(row, c.body, jd);
        }
      }
    }
  }
}

TEST(PhysicalEphemerisReport, RefusalsAskAgainAndABlankNameLeaves) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {{"SUN", "Object must be a planet."},
                        {"SIRIUS", "Object must be a planet."},
                        {"EARTH", "Cannot compute Physical Ephemeris of Earth."},
                        {"XYZZY", "Name not found.  Try again."}};
  for (const Case& c : cases) {
    const ReportRun run = run_report(physical_ephemeris_report, InitialValues{}, {c.name, "", ""});
    EXPECT_TRUE(any_wait_contains(run, c.message)) << c.name;
    // After the pause the prompt comes back on a cleared window; the blank
    // name then leaves at once: no table and no second pause.
    const std::string& last = run.waits.back();
    EXPECT_NE(last.find("Enter object name:"), std::string::npos) << c.name;
    EXPECT_EQ(last.find(c.message), std::string::npos) << c.name;
    EXPECT_EQ(last.find("Physical Ephemeris of"), std::string::npos) << c.name;
    EXPECT_EQ(run.keys_left, 0u);
  }
  // A blank name at once: back to the menu, no pause.
  const ReportRun run = run_report(physical_ephemeris_report, InitialValues{}, {"   ", "MARS"});
  EXPECT_EQ(run.keys_left, 5u) << "MARS and its Enter are not read";
  EXPECT_FALSE(any_wait_contains(run, "Pause"));
}

TEST(PhysicalEphemerisReport, NoLinesGivesTitleHeadersAndPause) {
  const std::string path = temp_path("physical_none.txt");
  const ReportRun run = run_report(physical_ephemeris_report, initial_values(880101.0, 1.0, 0), {"VENUS", "I", ""}, path);
  const int title = find_row(run, placed({{25, "Physical Ephemeris of VENUS"}}));
  ASSERT_GE(title, 0);
  EXPECT_EQ(run.screen_rows[title + 3], testing::kPause);
  EXPECT_EQ(run.file_lines.size(), 3u);
}

TEST(PhysicalEphemerisReport, ATableRunningPastTheLastDateStopsWithTheMessage) {
  const std::string path = temp_path("physical_past.txt");
  // Daily from 2199 Dec 28: five lines up to the last allowed date, 2200 Jan 1.
  const ReportRun run = run_report(physical_ephemeris_report, initial_values(2524589.5, 1.0, 10), {"SATURN", "I", ""}, path);
  const int title = find_row(run, placed({{25, "Physical Ephemeris of SATURN"}}));
  ASSERT_GE(title, 0);
  const auto& rows = run.screen_rows;
  for (int line = 0; line < 5; ++line) expect_illumination_line(rows[title + 3 + line], 6, 2524589.5 + line);
  EXPECT_EQ(rows[title + 8], "Julian Date after last allowed date.");
  EXPECT_EQ(rows[title + 9], "");
  EXPECT_EQ(rows[title + 10], testing::kPause);
  // The message is not copied: title, two headers, five lines.
  EXPECT_EQ(run.file_lines.size(), 8u);

  // A start date before the span: headers, the message, the pause.
  const ReportRun before = run_report(physical_ephemeris_report, initial_values(2378495.5, 1.0, 3), {"SATURN", "I", ""});
  const int t2 = find_row(before, placed({{25, "Physical Ephemeris of SATURN"}}));
  ASSERT_GE(t2, 0);
  EXPECT_EQ(before.screen_rows[t2 + 3], "Julian Date before first allowed date.");
  EXPECT_EQ(before.screen_rows[t2 + 5], testing::kPause);
}

TEST(PhysicalEphemerisReport, APositionAngleFrom359Point5Prints360) {
  // Search the span for an instant whose north-pole position angle lies in
  // [359.5, 360) by the independent reference (within 0.02 of it, where
  // the program agrees to 0.01), then read the report's PA column there.
  struct Found {
    double jd = 0;
    std::int16_t body = 0;
  } found;
  for (double jd = 2447145.5; jd < 2447544.0 && found.body == 0; jd += 0.25) {
    for (const std::int16_t body : {std::int16_t{1}, std::int16_t{2}, std::int16_t{4}, std::int16_t{10}}) {
      const double pa = reference::disk_reference(body, jd).north_pole_position_angle;
      if (pa >= 359.52 && pa <= 359.98) {
        found = {jd, body};
        break;
      }
    }
  }
  ASSERT_NE(found.body, 0) << "no such instant in the span";
  const char* names[] = {"", "MERCURY", "VENUS", "", "MARS", "", "", "", "", "", "MOON"};
  const ReportRun run = run_report(physical_ephemeris_report, initial_values(found.jd, 1.0, 1), {names[found.body], "R", ""});
  const std::string line = run.screen_rows[find_row(run, " Julian Date") + 1];
  ASSERT_EQ(line.size(), 79u) << line;
  EXPECT_EQ(line.substr(75, 4), " 360") << line;
}

TEST(PhysicalEphemerisReport, BadInputNeitherCrashesNorHangsNorShowsNaN) {
  std::mt19937 random(1988);
  std::vector<std::string> names = {"", "\x01\x02\x7f", "MERCURYX", "moon    moon", std::string(200, 'M')};
  for (int i = 0; i < 20; ++i) {
    std::string name;
    for (int k = 0; k < 1 + i % 12; ++k) name.push_back(static_cast<char>(32 + random() % 95));
    names.push_back(name);
  }
  struct Dates {
    double start, interval;
    std::int16_t lines;
  };
  const Dates dates[] = {{880101.0, 1.0, 32767}, {2447144.5, 0.001, 40}, {1e9, 1.0, 3}, {-1e9, 1.0, 3},
                         {0.0, 0.0, 3},          {880101.0, -1.0, 32767}, {881231.0, 1.0, -5}};
  for (const Dates& d : dates) {
    for (const char* body : {"MERCURY", "MOON", "PLUTO"}) {
      for (const char* answer : {"I", "R"}) {
        const ReportRun run = run_report(physical_ephemeris_report, initial_values(d.start, d.interval, d.lines), {body, answer, ""});
        EXPECT_NE(run.waits.back().find(testing::kPause), std::string::npos) << body << " " << d.start;
        EXPECT_EQ(lower(run.waits.back()).find("nan"), std::string::npos) << body << " " << d.start;
        EXPECT_EQ(lower(run.waits.back()).find("inf"), std::string::npos) << body << " " << d.start;
      }
    }
  }
  for (const std::string& name : names) {
    const ReportRun run = run_report(physical_ephemeris_report, InitialValues{}, {name, "I", "", "", "", ""});
    for (const std::string& wait : run.waits) EXPECT_EQ(lower(wait).find("nan"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace cx
