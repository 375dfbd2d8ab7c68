// The F4 report as whole screens, every cell compared: where the prompts,
// the answers, the refusal messages, the title, the headers, the data lines
// and the pause stand after the work area has been cleared; the Moon's
// illumination layout in the output file; and a start date less than one
// light time after the first allowed date, which the physical ephemeris
// refuses at the retarded instant, so that the table has no line at all.
//
// The data lines are read back field by field and held against the
// independent physical ephemeris of tests/physical (physical_report_lines.hpp);
// the screens then show where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "physical_report_lines.hpp"
#include "platform/cp437.hpp"
#include "reports/physical_ephemeris_report.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::initial_values;
using testing::ScreenGrid;
using testing::ReportRun;
using testing::run_report;
using testing::temp_path;

using testing::kPause;

// Record position n of a composed line is screen column n - 2.
int column_of(int position) { return position - 2; }

// A data row of the table as shown, once it has been held field by field
// against the independent reference; the whole-screen comparison then
// checks where it stands.
std::string checked_moon_illumination_row(const std::string& shown, double jd) {
  testing::expect_moon_illumination_line(shown, jd);
  return shown;
}

std::string checked_rotation_row(const std::string& shown, int body, double jd) {
  testing::expect_rotation_line(shown, body, jd);
  return shown;
}

// The report is entered from the menu, whose lines were the last shown:
// its first line starts on a new row, as in the program.
void after_the_menu(Session& session) { session.console.empty_line(); }

ReportRun run_from_menu(const InitialValues& initial, const std::vector<std::string>& typed,
                        const std::string& file_path = "") {
  return run_report(physical_ephemeris_report, initial, typed, file_path, after_the_menu);
}

std::vector<std::string> rows_of(const std::string& screen) { return testing::screen_rows(screen); }

void expect_same_screen(const std::string& got, const ScreenGrid& wanted, const std::string& what) {
  const std::vector<std::string> g = rows_of(got);
  const std::vector<std::string> w = rows_of(wanted.text());
  ASSERT_EQ(g.size(), w.size()) << what << "\n" << got;
  for (std::size_t r = 0; r < g.size(); ++r) EXPECT_EQ(g[r], w[r]) << what << ", row " << r;
}

TEST(PhysicalReportScreens, MoonIlluminationWholeScreenAndFile) {
  const std::string path = temp_path("physical_screens_moon.txt");
  // 1988 Feb 10, 06:30 TDT, three lines 0.25 day apart.
  const double jd = 2447201.5 + 6.5 / 24.0;
  const double step = 0.25;
  const ReportRun run = run_from_menu(initial_values(jd, step, 3), {"MOON", "I", ""}, path);

  // The first wait: the object prompt on row 10 (row 7 cleared, two empty
  // lines), nothing typed yet.
  ASSERT_FALSE(run.waits.empty());
  expect_same_screen(run.waits.front(), ScreenGrid().at(10, 0, "Enter object name:"), "object prompt");

  // The table prompt right below the answer.
  std::string at_choice;
  for (const std::string& wait : run.waits)
    if (wait.find("Choose:") != std::string::npos) {
      at_choice = wait;
      break;
    }
  expect_same_screen(at_choice,
                     ScreenGrid().at(10, 0, "Enter object name: MOON").at(11, 0, "Choose: Illumination or Rotation:"),
                     "table prompt");

  // The pause: the cleared window, the title on row 7 where the cursor was
  // left by the clearing (the line after an answer), headers, lines, pause.
  ScreenGrid table;
  table.at(7, column_of(25), "Physical Ephemeris of MOON");
  table.at(8, column_of(13), "Date").at(8, column_of(32), "Time").at(8, column_of(42), "Diam");
  table.at(8, column_of(50), "Phase").at(8, column_of(57), "Angle").at(8, column_of(64), "Defect");
  table.at(9, column_of(3), "Julian Date").at(9, column_of(17), "Year Mon Da").at(9, column_of(31), "h  m  s");
  table.at(9, column_of(45), "\"").at(9, column_of(60), "°").at(9, column_of(68), "\"");
  const std::vector<std::string> shown = rows_of(run.waits.back());
  for (int line = 0; line < 3; ++line)
    table.at(10 + line, 0, checked_moon_illumination_row(shown[10 + static_cast<std::size_t>(line)], jd + step * line));
  table.at(13, 0, kPause);
  expect_same_screen(run.waits.back(), table, "table");

  // The file: the same records with their control blank; the title keeps
  // the name's eight characters; no prompt, no answer, no pause.
  const std::vector<std::string> wanted_file = {
      std::string(24, ' ') + "Physical Ephemeris of MOON    ",
      cp437(" " + rows_of(table.text())[8]),
      cp437(" " + rows_of(table.text())[9]),
      " " + shown[10],
      " " + shown[11],
      " " + shown[12],
  };
  EXPECT_EQ(run.file_lines, wanted_file);
  EXPECT_TRUE(run.file_lines_end_in_crlf);
}

TEST(PhysicalReportScreens, RotationTableWholeScreen) {
  const ReportRun run = run_from_menu(initial_values(2447390.75, 1.0, 2), {"NEPTUNE", "", ""});
  ScreenGrid table;
  table.at(7, column_of(25), "Physical Ephemeris of NEPTUNE");
  // Row 8 is the empty first header line.
  table.at(9, column_of(31), "│").at(9, column_of(35), "Sub-Earth").at(9, column_of(45), "│");
  table.at(9, column_of(52), "Sub-Solar").at(9, column_of(70), "│North Pole");
  table.at(10, column_of(13), "Date").at(10, column_of(25), "Time").at(10, column_of(31), "│");
  table.at(10, column_of(33), "Long.").at(10, column_of(41), "Lat.│").at(10, column_of(47), "Long.");
  table.at(10, column_of(55), "Lat.").at(10, column_of(61), "Dist.").at(10, column_of(68), "PA│");
  table.at(10, column_of(72), "Dist.").at(10, column_of(79), "PA");
  table.at(11, column_of(3), "Julian Date").at(11, column_of(16), "Mon").at(11, column_of(20), "Da");
  table.at(11, column_of(24), "h  m  s").at(11, column_of(31), "│").at(11, column_of(35), "°");
  table.at(11, column_of(42), "°").at(11, column_of(45), "│").at(11, column_of(49), "°");
  table.at(11, column_of(56), "°").at(11, column_of(63), "\"").at(11, column_of(69), "°│");
  table.at(11, column_of(74), "\"").at(11, column_of(80), "°");
  const std::vector<std::string> shown = rows_of(run.waits.back());
  table.at(12, 0, checked_rotation_row(shown[12], 8, 2447390.75));
  table.at(13, 0, checked_rotation_row(shown[13], 8, 2447391.75));
  table.at(14, 0, kPause);
  expect_same_screen(run.waits.back(), table, "rotation table");
}

TEST(PhysicalReportScreens, RefusalThenPromptAgainWholeScreens) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {{"SUN", "Object must be a planet."},
                        {"VEGA", "Object must be a planet."},
                        {"earth", "Cannot compute Physical Ephemeris of Earth."},
                        {"PHOBOS", "Name not found.  Try again."}};
  for (const Case& c : cases) {
    const ReportRun run = run_from_menu(InitialValues{}, {c.name, "", ""});
    // The message on the row after the answer, the pause below it.
    std::string at_pause;
    for (const std::string& wait : run.waits)
      if (wait.find("Pause") != std::string::npos) {
        at_pause = wait;
        break;
      }
    expect_same_screen(at_pause,
                       ScreenGrid()
                           .at(10, 0, std::string("Enter object name: ") + c.name)
                           .at(11, 0, c.message)
                           .at(12, 0, kPause),
                       c.name);
    // After the pause: rows 7 to 20 cleared and the prompt on row 10 again
    // (the pause's line is not an answer, so the two empty lines go to
    // rows 8 and 9).
    expect_same_screen(run.waits.back(), ScreenGrid().at(10, 0, "Enter object name:"), c.name);
  }
}

TEST(PhysicalReportScreens, AStartWithinOneLightTimeOfTheFirstDateIsTabulated) {
  // JD 2378496.52 is 29 minutes after the first allowed date (1800 Jan 1
  // 0h); Saturn's light then was some 70 minutes on its way, so it left
  // before that date, where the stored series still hold: the table has
  // its lines. A start before the first date writes none.
  const std::string path = temp_path("physical_screens_first.txt");
  const ReportRun saturn = run_from_menu(initial_values(2378496.52, 1.0, 3), {"SATURN", "I", ""}, path);
  const std::vector<std::string> rows = rows_of(saturn.waits.back());
  ASSERT_GE(rows.size(), 25u);
  EXPECT_EQ(rows[10].substr(0, 13), "2378496.52000") << saturn.waits.back();
  EXPECT_EQ(rows[10].substr(36, 6), " 68.43") << rows[10];  // light minutes
  EXPECT_EQ(saturn.file_lines.size(), 6u) << "title, the two headers and three lines";

  const ReportRun before = run_from_menu(initial_values(2378496.49, 1.0, 3), {"SATURN", "I", ""}, path);
  const std::vector<std::string> before_rows = rows_of(before.waits.back());
  EXPECT_EQ(before_rows[10], "Julian Date before first allowed date.") << before.waits.back();
  for (int r = 10; r < 25; ++r) EXPECT_EQ(before_rows[r].find("2378496"), std::string::npos) << "row " << r;
  bool paused = false;
  for (int r = 11; r < 25; ++r) paused = paused || before_rows[r] == kPause;
  EXPECT_TRUE(paused) << before.waits.back();

  const ReportRun mars = run_from_menu(initial_values(2378496.52, 1.0, 1), {"MARS", "I", ""});
  const std::vector<std::string> mars_rows = rows_of(mars.waits.back());
  EXPECT_EQ(mars_rows[10].substr(0, 13), "2378496.52000") << mars.waits.back();
  EXPECT_EQ(mars_rows[11], kPause);
}

}  // namespace
}  // namespace cx
