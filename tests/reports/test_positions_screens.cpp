// The F3 positions report as whole screens at its waits: the name prompt
// and its cursor, "Name not found" and the refusals with the sub-menu drawn
// again, a catalog star chosen by record number in the astrometric table
// (checked against the ERFA chain) and its output-file copy, the bodies and
// tables that are accepted, a star table refused by the ephemeris span, and
// the accuracy level the report leaves behind.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/ephemeris.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"
#include "reports/positions_report.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "tests/ephemeris/stored_positions.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::sexagesimal_value;
using testing::initial_values;
using testing::as_left_by_the_main_menu;
using testing::kPause;
using testing::ReportRun;
using testing::run_report;
using testing::ScreenGrid;
using testing::screen_rows;
using testing::TemporaryDirectory;

const char* const kSubMenu[11] = {
    "╔════╤═════════════════════════════════════╗", "║ F1 │ Apparent geocentric coordinates     ║",
    "╟────┼─────────────────────────────────────╢", "║ F2 │ Astrometric geocentric coordinates  ║",
    "╟────┼─────────────────────────────────────╢", "║ F3 │ Heliocentric coordinates            ║",
    "╟────┼─────────────────────────────────────╢", "║ F4 │ Barycentric rectangular coordinates ║",
    "╟────┼─────────────────────────────────────╢", "║ F5 │ Leave Position calculation          ║",
    "╚════╧═════════════════════════════════════╝",
};

// The report as the main menu starts it, at this accuracy level. `file`
// non-empty opens an output file first.
ReportRun run(HeadlessBackend& keys, const InitialValues& initial, const std::string& file = "",
              std::int16_t accuracy_before = 2) {
  return run_report(positions_report, keys, initial, file, [accuracy_before](Session& session) {
    session.engine.accuracy_level = accuracy_before;
    as_left_by_the_main_menu(session);
  });
}

ScreenGrid sub_menu_at(int top_row) {
  ScreenGrid g;
  for (int i = 0; i < 11; ++i) g.at(top_row + i, 17, kSubMenu[i]);
  return g;
}

TEST(PositionsScreens, NamePromptStandsTwoRowsBelowTheClearedAreaWithTheCursorShown) {
  HeadlessBackend keys;
  keys.function(2).line("");
  const ReportRun r = run(keys, initial_values(880101.0, 1.0, 1));
  ASSERT_EQ(r.waits.size(), 2u);
  ScreenGrid prompt;
  prompt.at(10, 0, "Enter object name:");
  EXPECT_EQ(r.wait(1), prompt.text());
  EXPECT_EQ(keys.cursors[1], (HeadlessBackend::CursorAtWait{10, 19, true}));
  EXPECT_FALSE(keys.final_cursor.visible) << "hidden again after the answer";
}

TEST(PositionsScreens, NameNotFoundWholeScreensAndTheSecondPrompt) {
  HeadlessBackend keys;
  keys.function(2).line("XYZZY").line("").line("");
  const ReportRun r = run(keys, initial_values(880101.0, 1.0, 1));
  // Waits: F2, six keys of the name, the pause, the second prompt.
  ASSERT_EQ(r.waits.size(), 9u);
  ScreenGrid at_pause;
  at_pause.at(10, 0, "Enter object name: XYZZY").at(11, 0, "Name not found.  Try again.").at(12, 0, kPause);
  EXPECT_EQ(r.wait(7), at_pause.text());
  ScreenGrid again;
  again.at(10, 0, "Enter object name:");
  EXPECT_EQ(r.wait(8), again.text()) << "the same prompt, message and pause cleared";
  EXPECT_EQ(keys.cursors[8], (HeadlessBackend::CursorAtWait{10, 19, true}));
  EXPECT_EQ(r.keys_left, 0u) << "the blank second answer leaves without a pause";
}

struct Refusal {
  int key;
  const char* typed;
  const char* message;
};

// After the refusal's pause the window is cleared and the sub-menu drawn
// again: set_cursor (0, 9), and the first box line starts the next row.
TEST(PositionsScreens, RefusalWholeScreensThenTheSubMenuAgain) {
  const Refusal cases[] = {
      {1, "E", "Impossible coordinate request!  Try again."},
      {2, "EARTH", "Impossible coordinate request!  Try again."},
      {3, "sun", "Impossible coordinate request!  Try again."},
      {3, "18", "Choice is for solar system objects only."},
      {4, "ALP CMA", "Choice is for solar system objects only."},
      {4, "-16 1591", "Choice is for solar system objects only."},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessBackend keys;
    keys.function(c.key).line(c.typed).line("").function(5);
    const ReportRun r = run(keys, initial_values(880101.0, 1.0, 3));
    ScreenGrid at_pause;
    at_pause.at(10, 0, std::string("Enter object name: ") + c.typed).at(11, 0, c.message).at(12, 0, kPause);
    EXPECT_EQ(r.wait_from_end(1), at_pause.text());
    EXPECT_EQ(r.wait_from_end(0), sub_menu_at(10).text());
    EXPECT_FALSE(keys.cursors.back().visible);
    EXPECT_EQ(r.keys_left, 0u) << "F5 leaves without a pause";
  }
}

// A refusal goes back to the sub-menu, not to the prompt: a second key
// chooses a new table for the next name.
TEST(PositionsScreens, AfterARefusalANewTableIsChosen) {
  HeadlessBackend keys;
  keys.function(1).line("EARTH").line("").function(3).line("EARTH").line("");
  const ReportRun r = run(keys, initial_values(2447300.5, 1.0, 2));
  const auto rows = screen_rows(r.wait_from_end(0));
  EXPECT_EQ(rows[7], std::string(21, ' ') + "Heliocentric Coordinates of EARTH");
  EXPECT_EQ(rows[10].substr(0, 13), "2447300.50000");
  EXPECT_EQ(rows[11].substr(0, 13), "2447301.50000");
  EXPECT_EQ(rows[12], kPause);
}

// Sirius chosen by its record number, astrometric places at ten-day steps:
// the whole screen, the values against the ERFA chain, and the file copy
// (the title two columns further right, no distance column).
TEST(PositionsScreens, AstrometricStarByRecordNumberWholeScreenAndFile) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(2).line("18").line("");
  const ReportRun r = run(keys, initial_values(880101.0, 10.0, 4), "star.txt");
  const auto rows = screen_rows(r.wait_from_end(0));
  ASSERT_EQ(rows.size(), 25u);

  ScreenGrid frame;
  frame.at(7, 24, "Astrometric Places of ALP  CMA")
      .at(8, 11, "Date")
      .at(8, 29, "Time")
      .at(8, 41, "RA")
      .at(8, 57, "Dec")
      .at(9, 1, "Julian Date   Year Mon Da  h  m  s    h  m  s")
      .at(9, 54, "°  '  \"");
  const auto frame_rows = screen_rows(frame.text());
  for (int row = 7; row <= 9; ++row) EXPECT_EQ(rows[row], frame_rows[row]) << "row " << row;

  const ObjectTable table = ObjectTable::built_in();
  const CatalogObject& o = table.slots[17];
  const reference::Star sirius{o.ra_hours, o.dec_degrees, o.pm_ra_s_per_century, o.pm_dec_arcsec_per_century,
                               static_cast<double>(o.parallax_arcsec), static_cast<double>(o.radial_velocity_km_s)};
  reference::TableSource tables;
  const char* const dates[4] = {"2447161.50000  1988 Jan  1  0 00 00", "2447171.50000  1988 Jan 11  0 00 00",
                                "2447181.50000  1988 Jan 21  0 00 00", "2447191.50000  1988 Jan 31  0 00 00"};
  for (int i = 0; i < 4; ++i) {
    const std::string& row = rows[static_cast<std::size_t>(10 + i)];
    EXPECT_EQ(row.substr(0, 35), dates[i]);
    ASSERT_EQ(row.size(), 65u) << "the line ends after the declination: " << row;
    const reference::Direction d = reference::astrometric_star(tables, 2447161.5 + 10.0 * i, sirius);
    // Printed to 0.001 s of RA and 0.01 arcsec of Dec; allow half a digit.
    EXPECT_NEAR(sexagesimal_value(row.substr(36, 14)) * 3600.0, d.ra_rad * 12.0 / M_PI * 3600.0, 0.0006) << row;
    EXPECT_NEAR(sexagesimal_value(row.substr(51, 14)) * 3600.0, d.dec_rad * 180.0 / M_PI * 3600.0, 0.006) << row;
  }
  EXPECT_EQ(rows[14], kPause);

  ASSERT_EQ(r.file_lines.size(), 7u);
  EXPECT_EQ(r.file_lines[0], std::string(27, ' ') + "Astrometric Places of ALP  CMA");
  for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(r.file_lines[i], " " + cp437(rows[7 + i])) << i;
}

struct Accepted {
  int key;
  const char* typed;
  const char* title;  // as on the screen, from column 0
};

// The bodies each table accepts: the Sun in both geocentric tables and the
// barycentric one, the Moon in all four, the Earth heliocentric and
// barycentric.
TEST(PositionsScreens, AcceptedBodiesGiveTheirTables) {
  const Accepted cases[] = {
      {1, "SUN", "                          Apparent Places of SUN"},
      {2, "S", "                        Astrometric Places of SUN"},
      {4, "sun", "                     Barycentric Coordinates of SUN"},
      {1, "M", "                          Apparent Places of MOON"},
      {2, "MOON", "                        Astrometric Places of MOON"},
      {3, "moon", "                     Heliocentric Coordinates of MOON"},
      {4, "MOO", "                     Barycentric Coordinates of MOON"},
      {3, "E", "                     Heliocentric Coordinates of EARTH"},
      {4, "EARTH", "                     Barycentric Coordinates of EARTH"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessBackend keys;
    keys.function(c.key).line(c.typed).line("");
    const ReportRun r = run(keys, initial_values(880615.12, 0.12, 3));  // steps of 12 hours
    const auto rows = screen_rows(r.wait_from_end(0));
    EXPECT_EQ(rows[7], c.title);
    EXPECT_EQ(rows[10].substr(0, 35), "2447328.00000  1988 Jun 15 12 00 00");
    EXPECT_EQ(rows[11].substr(0, 35), "2447328.50000  1988 Jun 16  0 00 00");
    EXPECT_EQ(rows[12].substr(0, 35), "2447329.00000  1988 Jun 16 12 00 00");
    EXPECT_EQ(rows[13], kPause);
    EXPECT_EQ(r.keys_left, 0u);
  }
}

// Heliocentric ecliptic coordinates of the Earth against ERFA's own Earth
// (eraEpv00) in the mean ecliptic and equinox of date (eraPmat76,
// eraObl80): an independent check of ephemeris, precession and obliquity.
TEST(PositionsScreens, HeliocentricEarthAgreesWithErfaEpv00) {
  HeadlessBackend keys;
  keys.function(3).line("EARTH").line("");
  const ReportRun r = run(keys, initial_values(2447200.5, 40.0, 9));
  const auto rows = screen_rows(r.wait_from_end(0));
  double worst_arcsec = 0, worst_au = 0;
  for (int i = 0; i < 9; ++i) {
    const std::string& row = rows[static_cast<std::size_t>(10 + i)];
    const double jd = 2447200.5 + 40.0 * i;
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    double rp[3][3], mean[3], ecl[3], re[3][3];
    eraPmat76(jd, 0.0, rp);
    eraRxp(rp, pvh[0], mean);
    eraIr(re);
    eraRx(eraObl80(jd, 0.0), re);
    eraRxp(re, mean, ecl);
    double lon = 0, lat = 0, dist = 0;
    eraP2s(ecl, &lon, &lat, &dist);
    const double dlon = sexagesimal_value(row.substr(36, 14)) * 3600.0 - eraAnp(lon) * 206264.806247;
    const double dlat = sexagesimal_value(row.substr(51, 14)) * 3600.0 - lat * 206264.806247;
    worst_arcsec = std::max({worst_arcsec, std::fabs(dlon), std::fabs(dlat)});
    worst_au = std::max(worst_au, std::fabs(std::stod(row.substr(65, 12)) - dist));
  }
  std::printf("  heliocentric Earth vs eraEpv00: worst %.3f arcsec, %.2e AU\n", worst_arcsec, worst_au);
  EXPECT_LT(worst_arcsec, 0.15);  // printed to 0.1 arcsec
  EXPECT_LT(worst_au, 2e-7);
}

// A star table whose first instant is before the ephemeris span: the
// ephemeris's message (with its empty line) follows the headings directly
// and the report ends with a pause.
TEST(PositionsScreens, StarTableBeforeTheSpanStopsAtOnce) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(1).line("VEGA").line("");
  const ReportRun r = run(keys, initial_values(2378496.0, 1.0, 5), "early.txt");  // 1799 Dec 31 12h
  ScreenGrid expected;
  expected.at(7, 26, "Apparent Places of VEGA")
      .at(8, 11, "Date")
      .at(8, 29, "Time")
      .at(8, 41, "RA")
      .at(8, 57, "Dec")
      .at(9, 1, "Julian Date   Year Mon Da  h  m  s    h  m  s")
      .at(9, 54, "°  '  \"")
      .at(10, 0, "Julian Date before first allowed date.")  // and an empty line
      .at(12, 0, kPause);
  EXPECT_EQ(r.wait_from_end(0), expected.text());
  ASSERT_EQ(r.file_lines.size(), 3u) << "title and headings only; the message is not copied";
  EXPECT_EQ(r.file_lines[0], std::string(27, ' ') + "Apparent Places of VEGA    ");
}

// No lines for a star: the headings without "Dist", then the pause.
TEST(PositionsScreens, NoLinesForAStarGivesHeadingsWithoutDistance) {
  HeadlessBackend keys;
  keys.function(2).line("polaris").line("");
  const ReportRun r = run(keys, initial_values(880101.0, 1.0, 0));
  ScreenGrid expected;
  expected.at(7, 24, "Astrometric Places of POLARIS")
      .at(8, 11, "Date")
      .at(8, 29, "Time")
      .at(8, 41, "RA")
      .at(8, 57, "Dec")
      .at(9, 1, "Julian Date   Year Mon Da  h  m  s    h  m  s")
      .at(9, 54, "°  '  \"")
      .at(10, 0, kPause);
  EXPECT_EQ(r.wait_from_end(0), expected.text());
}

// The report sets full accuracy when it starts, whichever way it is left.
TEST(PositionsScreens, LeavesTheAccuracyLevelAtOne) {
  const char* const scripts[] = {"F5", "blank", "table"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    HeadlessBackend keys;
    if (script[0] == 'F') keys.function(5);
    if (script[0] == 'b') keys.function(1).line("");
    if (script[0] == 't') keys.function(4).line("VENUS").line("");
    const ReportRun r = run(keys, initial_values(880101.0, 1.0, 1), "", 2);
    EXPECT_EQ(r.accuracy_level_after, 1);
    EXPECT_EQ(r.keys_left, 0u);
  }
}

}  // namespace
}  // namespace cx
