// The F3 positions report through the headless backend: whole screens for a
// body and a star, the refusals, the empty name, no lines, a table that runs
// past the last allowed date and the output-file copy; the printed values
// against ERFA (apparent place from the reference chain, heliocentric
// ecliptic by eraPmat76 + eraObl80, barycentric as stored).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"
#include "reports/positions_report.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "tests/ephemeris/stored_positions.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::placed;
using testing::cut;
using testing::find_row;
using testing::sexagesimal_value;
using testing::rtrim;
using testing::initial_values;
using testing::as_left_by_the_main_menu;
using testing::ReportRun;
using testing::run_report;
using testing::screen_rows;
using testing::TemporaryDirectory;

// The report as the main menu starts it. `file` non-empty opens an output
// file first.
ReportRun run(HeadlessBackend& keys, const InitialValues& initial = {}, const std::string& file = "") {
  return run_report(positions_report, keys, initial, file, as_left_by_the_main_menu);
}

constexpr const char* kUnits = "°  '  \"";

TEST(PositionsReport, SubMenuStandsInColumns17To60OnRows10To20) {
  HeadlessBackend keys;
  keys.function(5);
  const ReportRun r = run(keys);
  ASSERT_FALSE(r.waits.empty());
  const auto rows = screen_rows(r.waits.front());
  EXPECT_EQ(rows[10], std::string(17, ' ') + "╔════╤═════════════════════════════════════╗");
  EXPECT_EQ(rows[11], std::string(17, ' ') + "║ F1 │ Apparent geocentric coordinates     ║");
  EXPECT_EQ(rows[19], std::string(17, ' ') + "║ F5 │ Leave Position calculation          ║");
  EXPECT_EQ(rows[20], std::string(17, ' ') + "╚════╧═════════════════════════════════════╝");
  EXPECT_EQ(r.keys_left, 0u);  // F5 leaves without a pause
  EXPECT_EQ(r.waits.size(), 1u);
}

TEST(PositionsReport, OtherKeysAreIgnoredInTheSubMenu) {
  HeadlessBackend keys;
  keys.function(6).function(10).type("q").key(enter_key()).function(11).function(5).line("");
  const ReportRun r = run(keys);
  EXPECT_EQ(r.keys_left, 1u);  // everything up to F5 read, then no pause
  EXPECT_EQ(r.waits.size(), 6u);
}

TEST(PositionsReport, ApparentPlacesOfMarsAgreeWithTheErfaChain) {
  HeadlessBackend keys;
  keys.function(1).line("MARS").line("");
  const ReportRun r = run(keys);
  const int title = find_row(r.screen_rows, "Apparent Places of MARS");
  ASSERT_GE(title, 0);
  EXPECT_EQ(r.screen_rows[title], std::string(26, ' ') + "Apparent Places of MARS");
  EXPECT_EQ(r.screen_rows[title + 1], placed({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}, {71, "Dist"}}));
  EXPECT_EQ(r.screen_rows[title + 2], placed({{3, "Julian Date   Year Mon Da  h  m  s    h  m  s"},
                                       {56, kUnits},
                                       {71, "AU"}}));
  reference::TableSource tables;
  for (int i = 0; i < 5; ++i) {
    const std::string& row = r.screen_rows[title + 3 + i];
    const double jd = 2447161.5 + i;
    EXPECT_EQ(cut(row, 0, 26), "2447" + std::to_string(161 + i) + ".50000  1988 Jan  " + std::to_string(1 + i));
    EXPECT_EQ(cut(row, 26, 9), "  0 00 00");
    const reference::Direction d = reference::apparent_body(tables, jd, kMars);
    // Printed to 0.001 s of RA and 0.01 arcsec of Dec; allow half a digit.
    EXPECT_NEAR(sexagesimal_value(cut(row, 36, 14)) * 3600.0, d.ra_rad * 12.0 / M_PI * 3600.0, 0.0006) << row;
    EXPECT_NEAR(sexagesimal_value(cut(row, 51, 14)) * 3600.0, d.dec_rad * 180.0 / M_PI * 3600.0, 0.006) << row;
    EXPECT_NEAR(std::stod(cut(row, 65, 12)), d.distance_au, 0.6e-7) << row;
  }
}

// 2026 Dec 24 0h TDT (JD 2461398.5), from the extended ephemeris: the Sun,
// the Moon, Mars and Sirius as printed against the ERFA chain on the Swiss
// Ephemeris positions, to half a unit of the last printed digit.
TEST(PositionsReport, ApparentPlacesIn2026AgreeWithTheSourceEphemeris) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  const double jd = 2461398.5;
  reference::SwissSource swiss;
  const ObjectTable stars = ObjectTable::built_in();
  const CatalogObject* sirius = nullptr;
  for (const CatalogObject& o : stars.slots) {
    if (std::string(o.name2.data(), 8) == "SIRIUS  ") sirius = &o;
  }
  ASSERT_NE(sirius, nullptr);
  const reference::Star star = reference::star_of(*sirius);
  const struct {
    const char* name;
    int body;  // -1: the star
  } cases[] = {{"SUN", kSun}, {"MOON", kMoon}, {"MARS", kMars}, {"SIRIUS", -1}};
  for (const auto& c : cases) {
    HeadlessBackend keys;
    keys.function(1).line(c.name).line("");
    const ReportRun r = run(keys, initial_values(jd, 1.0, 1));
    const int title = find_row(r.screen_rows, std::string("Apparent Places of ") + c.name);
    ASSERT_GE(title, 0) << c.name;
    const std::string& row = r.screen_rows[title + 3];
    EXPECT_EQ(cut(row, 0, 35), "2461398.50000  2026 Dec 24  0 00 00") << row;
    const reference::Direction d =
        c.body >= 0 ? reference::apparent_body(swiss, jd, c.body)
                    : reference::apparent_star(swiss, jd, star);
    EXPECT_NEAR(sexagesimal_value(cut(row, 36, 14)) * 3600.0, d.ra_rad * 12.0 / M_PI * 3600.0, 0.0005) << row;
    EXPECT_NEAR(sexagesimal_value(cut(row, 51, 14)) * 3600.0, d.dec_rad * 180.0 / M_PI * 3600.0, 0.005) << row;
    if (c.body >= 0) {
      EXPECT_NEAR(std::stod(cut(row, 65, 12)), d.distance_au, 0.5e-7) << row;
    }
  }
  swe_close();
}

TEST(PositionsReport, StarTableHasNoDistanceColumn) {
  HeadlessBackend keys;
  keys.function(1).line("sirius").line("");
  const ReportRun r = run(keys, initial_values(880101.0, 10.0, 3));
  const int title = find_row(r.screen_rows, "Apparent Places of SIRIUS");
  ASSERT_GE(title, 0);
  EXPECT_EQ(r.screen_rows[title + 1], placed({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}}));
  EXPECT_EQ(r.screen_rows[title + 2], placed({{3, "Julian Date   Year Mon Da  h  m  s    h  m  s"}, {56, kUnits}}));
  for (int i = 0; i < 3; ++i) {
    const std::string& row = r.screen_rows[title + 3 + i];
    EXPECT_EQ(row.size(), 65u) << row;  // ends after the declination
    // Sirius in 1988: RA 6h 44m, Dec -16 41'.
    EXPECT_NEAR(sexagesimal_value(cut(row, 36, 14)), 6.74, 0.01) << row;
    EXPECT_NEAR(sexagesimal_value(cut(row, 51, 14)), -16.70, 0.02) << row;
  }
}

TEST(PositionsReport, HeliocentricEclipticOfMarsAgreesWithErfa) {
  HeadlessBackend keys;
  keys.function(3).line("Mars").line("");
  const ReportRun r = run(keys, initial_values(2447300.25, 17.0, 6));
  const int title = find_row(r.screen_rows, "Heliocentric Coordinates of MARS");
  ASSERT_GE(title, 0);
  EXPECT_EQ(r.screen_rows[title], std::string(21, ' ') + "Heliocentric Coordinates of MARS");
  EXPECT_EQ(r.screen_rows[title + 1], placed({{13, "Date"}, {31, "Time"}, {43, "Long"}, {59, "Lat"}, {71, "Dist"}}));
  EXPECT_EQ(r.screen_rows[title + 2],
            placed({{3, "Julian Date    Year Mon Da  h  m  s"}, {43, kUnits}, {58, kUnits}, {72, "AU"}}));
  Engine engine;
  for (int i = 0; i < 6; ++i) {
    const std::string& row = r.screen_rows[title + 3 + i];
    const double jd = 2447300.25 + 17.0 * i;
    Vec3 p{}, v{};
    std::int16_t status = 0;
    evaluate_ephemeris(engine, jd, kMars, 1, p, v, status);
    // J2000 equator -> mean equator of date -> mean ecliptic of date.
    double rp[3][3], x[3] = {p[0], p[1], p[2]}, mean[3], ecl[3];
    eraPmat76(jd, 0.0, rp);
    eraRxp(rp, x, mean);
    double re[3][3];
    eraIr(re);
    eraRx(eraObl80(jd, 0.0), re);
    eraRxp(re, mean, ecl);
    double lon = 0, lat = 0, dist = 0;
    eraP2s(ecl, &lon, &lat, &dist);
    // Printed to 0.1 arcsec.
    const double lon_arcsec = eraAnp(lon) * 206264.806247;
    EXPECT_NEAR(sexagesimal_value(cut(row, 36, 14)) * 3600.0, lon_arcsec, 0.06) << row;
    EXPECT_NEAR(sexagesimal_value(cut(row, 51, 14)) * 3600.0, lat * 206264.806247, 0.06) << row;
    EXPECT_NEAR(std::stod(cut(row, 65, 12)), dist, 0.6e-7) << row;
    EXPECT_EQ(cut(row, 26, 9), " 18 00 00");
  }
}

TEST(PositionsReport, BarycentricSunAndEarth) {
  for (const char* name : {"SUN", "EARTH"}) {
    HeadlessBackend keys;
    keys.function(4).line(name).line("");
    const ReportRun r = run(keys, initial_values(2447344.5, 1.0, 2));
    const int title = find_row(r.screen_rows, std::string("Barycentric Coordinates of ") + name);
    ASSERT_GE(title, 0) << name;
    EXPECT_EQ(r.screen_rows[title + 1], placed({{13, "Date"}, {31, "Time"}, {46, "X"}, {60, "Y"}, {74, "Z"}}));
    EXPECT_EQ(r.screen_rows[title + 2],
              placed({{3, "Julian Date   Year Mon Da  h  m  s"}, {46, "au"}, {60, "au"}, {74, "au"}}));
    Engine engine;
    const std::string& row = r.screen_rows[title + 3];
    Vec3 p{}, v{};
    std::int16_t status = 0;
    evaluate_ephemeris(engine, 2447344.5, name[0] == 'S' ? kSun : kEarth, 0, p, v, status);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(std::stod(cut(row, 35 + 14 * k, 14)), p[k], 0.6e-7) << name << " " << row;
    }
    if (name[0] == 'S') {
      EXPECT_LT(std::fabs(std::stod(cut(row, 35, 14))), 0.01);
    }
  }
}

struct Refusal {
  int key;
  const char* name;
  const char* message;
};

TEST(PositionsReport, RefusalsReturnToTheSubMenu) {
  const Refusal cases[] = {
      {1, "EARTH", "Impossible coordinate request!  Try again."},
      {2, "earth", "Impossible coordinate request!  Try again."},
      {3, "SUN", "Impossible coordinate request!  Try again."},
      {3, "VEGA", "Choice is for solar system objects only."},
      {4, "SIRIUS", "Choice is for solar system objects only."},
  };
  for (const Refusal& c : cases) {
    HeadlessBackend keys;
    keys.function(c.key).line(c.name).line("").function(5);
    const ReportRun r = run(keys);
    ASSERT_GE(r.waits.size(), 3u) << c.name;
    // The wait at the pause after the refusal shows the message.
    const auto at_pause = screen_rows(r.waits[r.waits.size() - 2]);
    EXPECT_GE(find_row(at_pause, c.message), 0) << c.name;
    EXPECT_EQ(at_pause[find_row(at_pause, c.message)], c.message) << "starts at column 0";
    // The sub-menu again, whole, in columns 17 to 60. (Its row follows the
    // console's rule for the line after a pause.)
    const auto again = screen_rows(r.waits.back());
    const int top = find_row(again, "╔════╤");
    ASSERT_GE(top, 9) << c.name;
    EXPECT_EQ(again[top], std::string(17, ' ') + "╔════╤═════════════════════════════════════╗") << c.name;
    EXPECT_EQ(again[top + 9], std::string(17, ' ') + "║ F5 │ Leave Position calculation          ║") << c.name;
    EXPECT_EQ(again[top + 10], std::string(17, ' ') + "╚════╧═════════════════════════════════════╝") << c.name;
    EXPECT_EQ(find_row(again, c.message), -1) << "the window was cleared";
    EXPECT_EQ(r.keys_left, 0u);
  }
}

TEST(PositionsReport, NameNotFoundAsksAgainForTheSameTable) {
  HeadlessBackend keys;
  keys.function(2).line("XYZZY").line("").line("MOON").line("");
  const ReportRun r = run(keys, initial_values(880101.0, 1.0, 1));
  bool saw_message = false;
  for (const auto& w : r.waits) saw_message |= w.find("Name not found.  Try again.") != std::string::npos;
  EXPECT_TRUE(saw_message);
  EXPECT_GE(find_row(r.screen_rows, "Astrometric Places of MOON"), 0);
  EXPECT_EQ(r.keys_left, 0u);
}

TEST(PositionsReport, EmptyNameLeavesWithoutPause) {
  for (const char* blank : {"", "        ", "   "}) {
    HeadlessBackend keys;
    keys.function(1).line(blank).line("");
    const ReportRun r = run(keys);
    EXPECT_EQ(r.keys_left, 1u) << "'" << blank << "'";  // the pause's line is never read
  }
}

TEST(PositionsReport, NoLinesGivesTitleHeadingsAndPause) {
  for (std::int16_t lines : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{-32768}}) {
    HeadlessBackend keys;
    keys.function(1).line("VENUS").line("");
    const ReportRun r = run(keys, initial_values(880101.0, 1.0, lines));
    const int title = find_row(r.screen_rows, "Apparent Places of VENUS");
    ASSERT_GE(title, 0);
    EXPECT_NE(r.screen_rows[title + 2].find("Julian Date"), std::string::npos);
    EXPECT_EQ(r.screen_rows[title + 3].rfind("Pause - ", 0), 0u) << r.screen_rows[title + 3];
    EXPECT_EQ(r.keys_left, 0u);
  }
}

TEST(PositionsReport, TableStopsAtTheLastAllowedDate) {
  // From 2199 Dec 29 (JD 2524590.5, TDB) in steps of one day: four instants
  // up to the last allowed date 2524593.5 (2200 Jan 1), then the refusal.
  HeadlessBackend keys;
  keys.function(4).line("JUPITER").line("");
  const ReportRun r = run(keys, initial_values(2524590.5, 1.0, 10));
  const int title = find_row(r.screen_rows, "Barycentric Coordinates of JUPITER");
  ASSERT_GE(title, 0);
  EXPECT_EQ(cut(r.screen_rows[title + 3], 0, 13), "2524590.50000");
  EXPECT_EQ(cut(r.screen_rows[title + 6], 0, 13), "2524593.50000");
  EXPECT_EQ(r.screen_rows[title + 7], "Julian Date after last allowed date.");
  EXPECT_EQ(r.screen_rows[title + 8], "");
  // The apparent table stops in the same way.
  HeadlessBackend keys2;
  keys2.function(1).line("JUPITER").line("");
  const ReportRun r2 = run(keys2, initial_values(2524590.5, 1.0, 10));
  EXPECT_GE(find_row(r2.screen_rows, "Julian Date after last allowed date."), 0);
  EXPECT_EQ(r2.keys_left, 0u);
}

TEST(PositionsReport, OutputFileCopyMovesTheAstrometricTitle) {
  TemporaryDirectory dir;
  for (int key : {1, 2, 3, 4}) {
    HeadlessBackend keys;
    keys.function(key).line("SATURN").line("");
    const std::string file = "positions" + std::to_string(key) + ".txt";
    const ReportRun r = run(keys, initial_values(880101.0, 2.0, 3), file);
    ASSERT_EQ(r.file_lines.size(), 6u) << key;  // title, two headings, three lines
    const int title = find_row(r.screen_rows, "SATURN");
    ASSERT_GE(title, 0);
    if (key == 2) {
      EXPECT_EQ(r.screen_rows[title], std::string(24, ' ') + "Astrometric Places of SATURN");
      EXPECT_EQ(r.file_lines[0], std::string(27, ' ') + "Astrometric Places of SATURN  ");
    } else {
      // The file keeps the name's padding blanks; the screen text has none.
      EXPECT_EQ(rtrim(r.file_lines[0]), " " + cp437(r.screen_rows[title])) << key;
    }
    for (int i = 1; i < 6; ++i) EXPECT_EQ(r.file_lines[i], " " + cp437(r.screen_rows[title + i])) << key;
  }
}

TEST(PositionsReport, RefusalsAndMessagesAreNotCopied) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(1).line("NOTHING").line("").line("EARTH").line("").function(4).line("PLUTO").line("");
  // From 2199 Dec 31 (JD 2524592.5): two lines, then the refusal.
  const ReportRun r = run(keys, initial_values(2524592.5, 1.0, 5), "copy.txt");
  ASSERT_EQ(r.file_lines.size(), 5u);  // title, headings, two lines; no messages
  EXPECT_NE(r.file_lines[0].find("Barycentric Coordinates of PLUTO"), std::string::npos);
  EXPECT_GE(find_row(r.screen_rows, "Julian Date after last allowed date."), 0);
}

TEST(PositionsReport, NamesOfAnyBytesAndLengths) {
  const std::string names[] = {std::string(300, 'M'), "\x01\x02\x1b[2J", "\xff\xfe\x80\x81MARS",
                               "MARS\tMARS", "'; DROP", std::string(8, '\x7f')};
  for (const std::string& name : names) {
    HeadlessBackend keys;
    keys.function(1).type(name).key(enter_key()).line("").line("").function(5);
    const ReportRun r = run(keys);
    EXPECT_FALSE(r.waits.empty());
  }
}

TEST(PositionsReport, DatesFarOutsideTheSpanAreRefused) {
  // Above 999999 an entry is a Julian date; at or below 999 a whole number
  // of days (or a Julian date once one was entered), far before the span.
  // A negative entry counts by its magnitude: -880101 is 1988 January 1,
  // whose line is shown before the next one, 1e300 days on, is refused.
  const struct {
    double start;
    const char* message;
  } cases[] = {{1e300, "Julian Date after last allowed date."},
               {-1e300, "Julian Date after last allowed date."},
               {99999999.0, "Julian Date after last allowed date."},
               {-880101.0, "Julian Date after last allowed date."},
               {0.0, "Julian Date before first allowed date."},
               {2378496.4, "Julian Date before first allowed date."}};
  for (const auto& c : cases) {
    for (int key : {1, 3, 4}) {
      SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(key));
      HeadlessBackend keys;
      keys.function(key).line("MOON").line("");
      const ReportRun r = run(keys, initial_values(c.start, 1e300, 3));
      EXPECT_GE(find_row(r.screen_rows, c.message), 0);
      EXPECT_EQ(find_row(r.screen_rows, "2447161.50000") >= 0, c.start == -880101.0);
      EXPECT_EQ(r.keys_left, 0u);
    }
  }
}

TEST(PositionsReport, ThirtyTwoThousandLinesEndAtTheSpan) {
  HeadlessBackend keys;
  keys.function(1).line("SUN").line("");
  // Half-day steps from JD 2510000.5 reach 2200 Jan 1 after 29 187 lines.
  const ReportRun r = run(keys, initial_values(2510000.5, 0.5, 32767));
  EXPECT_GE(find_row(r.screen_rows, "Julian Date after last allowed date."), 0);
  EXPECT_EQ(r.keys_left, 0u);
  // With a zero interval all 32 767 lines stand at one instant.
  HeadlessBackend same;
  same.function(2).line("MERCURY").line("");
  const ReportRun s = run(same, initial_values(2447300.5, 0.0, 32767));
  EXPECT_EQ(cut(s.screen_rows[22], 0, 13), "2447300.50000");
  EXPECT_EQ(s.screen_rows[23].rfind("Pause - ", 0), 0u);
  EXPECT_EQ(s.keys_left, 0u);
}

}  // namespace
}  // namespace cx
