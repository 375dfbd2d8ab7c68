// The phenomena reports through the headless backend: whole screens from
// the initial values, the number of lines as the number of events, the
// output file, and the refusals at the span's ends. The times on the
// screens are those the U.S. Naval Observatory publishes for 2024 (Phases
// of the Moon; Earth's Seasons and Apsides), UT to the minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "reports/phenomena_report.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing::initial_values;
using testing::ReportRun;
using testing::run_report;

const testing::SessionStep kFromTheMenu = testing::as_left_by_the_main_menu;

// The report's rows from the title on: the rows before it are the menu's.
std::vector<std::string> report_rows(const ReportRun& run) {
  std::vector<std::string> rows;
  bool started = false;
  for (const std::string& row : run.screen_rows) {
    if (row.find("* * ") != std::string::npos) started = true;
    if (started) rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST(PhenomenaReport, MoonPhasesScreen) {
  // From 2024 Jan 19: six events, as the number of lines asks.
  const ReportRun run = run_report(moon_phases_report, initial_values(20240119.0, 1.0, 6), {""}, "", kFromTheMenu);
  const std::vector<std::string> wanted = {
      "                    * * Phases of the Moon, Times in UT * *",
      "",
      "Date and Time (UT)     Event                    Object     Quantity",
      "Year Mon Da   h  m",
      "2024 Jan 25  17 54     Full Moon                MOON",
      "2024 Feb  2  23 18     Last Quarter             MOON",
      "2024 Feb  9  22 59     New Moon                 MOON",
      "2024 Feb 16  15 01     First Quarter            MOON",
      "2024 Feb 24  12 30     Full Moon                MOON",
      "2024 Mar  3  15 23     Last Quarter             MOON",
      testing::kPause,
  };
  EXPECT_EQ(report_rows(run), wanted);
  EXPECT_EQ(run.accuracy_level_after, kFullAccuracy);
}

TEST(PhenomenaReport, SeasonsAndApsidesScreenWithTheOutputFile) {
  const std::string path = testing::temp_path("phenomena_seasons.txt");
  std::remove(path.c_str());
  // From 2024 Jun 20 12h: the solstice, then the Moon's apsides and the
  // aphelion in time order.
  const ReportRun run =
      run_report(seasons_and_apsides_report, initial_values(20240620.12, 1.0, 4), {""}, path, kFromTheMenu);
  const std::vector<std::string> rows = report_rows(run);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "                   * * Seasons and Apsides, Times in UT * *");
  EXPECT_EQ(rows[4], "2024 Jun 20  20 51     June Solstice            SUN");
  // The distance columns: kilometres as an integer, AU to 1e-6, ending in
  // column 67 before the unit.
  EXPECT_EQ(rows[5].substr(0, 52), "2024 Jun 27  11 30     Perigee                  MOON");
  ASSERT_EQ(rows[5].size(), 71u);
  EXPECT_EQ(rows[5].substr(rows[5].size() - 10, 4), " 369");  // 369 286 km (checked against ERFA elsewhere)
  EXPECT_EQ(rows[5].substr(rows[5].size() - 3), " km");
  EXPECT_EQ(rows[6], "2024 Jul  5   5 06     Aphelion                 EARTH       1.016725 AU");
  EXPECT_EQ(rows[8], testing::kPause);
  // The file gets the report's lines, not the pause.
  ASSERT_EQ(run.file_lines.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(run.file_lines[i], rows[i].empty() ? "" : testing::as_record(rows[i])) << i;
  }
  std::remove(path.c_str());
}

TEST(PhenomenaReport, PlanetaryPhenomenaShowTheirQuantities) {
  // 2024 Jan: Mercury's greatest western elongation (23.5 degrees, the
  // U.S. Naval Observatory's Jan 12) among the Moon's conjunctions.
  const ReportRun run =
      run_report(planetary_phenomena_report, initial_values(20240112.0, 1.0, 2), {""}, "", kFromTheMenu);
  const std::vector<std::string> rows = report_rows(run);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "                   * * Planetary Phenomena, Times in UT * *");
  EXPECT_EQ(rows[4], "2024 Jan 12  14 38     Greatest Elongation West MERCURY        23.50°");
  // The Moon passes 2.1 degrees south of Saturn (Moon's declination minus
  // Saturn's is negative).
  EXPECT_EQ(rows[5].substr(0, 54), "2024 Jan 14   9 33     Moon Conjunction         SATURN");
  EXPECT_EQ(rows[5].substr(rows[5].size() - 4), "° S");
}

TEST(PhenomenaReport, RefusedOutsideTheSpan) {
  struct Case {
    double start;
    const char* message;
  };
  const Case cases[] = {
      {17991231.0, "Julian Date before first allowed date."},
      {22000101.0, "Julian Date after last allowed date."},
  };
  for (const Case& c : cases) {
    const ReportRun run = run_report(moon_phases_report, initial_values(c.start, 1.0, 5), {""}, "", kFromTheMenu);
    const std::vector<std::string> rows = report_rows(run);
    ASSERT_EQ(rows.size(), 7u) << c.start;
    EXPECT_EQ(rows[4], c.message);
    EXPECT_EQ(rows[6], testing::kPause);
  }
}

TEST(PhenomenaReport, TheLastEventsOf2199AndThenTheSpansEnd) {
  // Ten lines asked from 2199 Dec 1: the phases of December, then the
  // message where the span ends before the tenth.
  const ReportRun run = run_report(moon_phases_report, initial_values(21991201.0, 1.0, 10), {""}, "", kFromTheMenu);
  const std::vector<std::string> rows = report_rows(run);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[rows.size() - 3], "Julian Date after last allowed date.");
  std::size_t events = 0;
  for (const std::string& row : rows) events += row.rfind("2199 Dec", 0) == 0 ? 1 : 0;
  EXPECT_GE(events, 4u);
  EXPECT_LT(events, 10u);
}

TEST(PhenomenaReport, NoLinesGivesTheHeadsAndThePause) {
  const ReportRun run = run_report(moon_phases_report, initial_values(20240101.0, 1.0, 0), {""}, "", kFromTheMenu);
  const std::vector<std::string> rows = report_rows(run);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4], testing::kPause);
}

}  // namespace
}  // namespace cx
