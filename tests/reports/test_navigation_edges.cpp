// Whole screens of the F7 navigation report for the paths the other tests
// leave open: a longitude entered beyond +-540 degrees, a start date
// outside the ephemeris, ALL after a catalog change that failed, one
// object with the Sun as the second line, and the Moon's corrections.
// The corrections are checked against an independent computation: ERFA's
// Moon (eraMoon98) and sidereal time (eraGst94), the horizontal parallax
// 8.794148"/r and semidiameter 2.39634584"/r (r in AU), and Bennett's
// refraction formula solved exactly for the true altitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigation_rows.hpp"
#include "reports/navigation_report.hpp"
#include "session/change_catalog.hpp"
#include "sky_reference.hpp"
#include "tests/support/catalog_fixture.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::kPause;
using testing::ObjectRow;
using testing::parse_object;
using testing::ReportRun;
using testing::run_report;

// Bennett's formula gives the refraction R (arcminutes) at an apparent
// altitude; for a true altitude h, R solves R = cot(h + R/60 + 7.31 / (h +
// R/60 + 4.4)) degrees, found here by iterating to convergence.
double bennett_for_true_altitude_arcmin(double h_degrees) {
  double r = 0.0;
  for (int i = 0; i < 100; ++i) {
    const double apparent = h_degrees + r / 60.0;
    r = 1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * ERFA_DD2R);
  }
  return r;
}

// A longitude is reduced by one turn, and its text is made from the
// reduced value, which reduces it once more: 600 is titled W 120, -600
// E 120, and the lines are those of that meridian.
TEST(NavigationEdges, LongitudeBeyond540IsTitledAsReducedTwice) {
  struct Case {
    double entered;
    double same_meridian;
    const char* title_text;
  };
  const Case cases[] = {{600.0, -120.0, "W 120 00.0"}, {-600.0, 120.0, "E 120 00.0"}, {-200.0, 160.0, "E 160 00.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    InitialValues iv;
    iv.longitude = c.entered;
    iv.start_date = 880101.18;
    const ReportRun run = run_report(navigation_report, iv, {"VENUS", ""});
    EXPECT_EQ(run.screen_rows[10], std::string(16, ' ') + "For Assumed Location:  Longitude   " + c.title_text);
    iv.longitude = c.same_meridian;
    const ReportRun plain = run_report(navigation_report, iv, {"VENUS", ""});
    for (std::size_t row = 11; row < 25; ++row) EXPECT_EQ(run.screen_rows[row], plain.screen_rows[row]) << row;
  }
}

// A start date outside the ephemeris: the title block and the heads, then
// the ephemeris's message at the first object, the pause, and no line for
// any object and none for Aries.
TEST(NavigationEdges, StartOutsideTheSpanStopsAfterTheHeads) {
  struct Case {
    double start;
    const char* message;
  };
  // A day before 1800 Jan 1 and a day after 2200 Jan 1.
  const Case cases[] = {{2378495.5, "Julian Date before first allowed date."},
                        {2524594.5, "Julian Date after last allowed date."}};
  for (const Case& c : cases) {
    for (const char* name : {"SIRIUS", "ALL"}) {
      SCOPED_TRACE(name);
      InitialValues iv;
      iv.start_date = c.start;
      const ReportRun run = run_report(navigation_report, iv, {name, ""});
      const std::vector<std::string>& s = run.screen_rows;
      EXPECT_NE(s[8].find("Celestial Navigation Data for"), std::string::npos);
      EXPECT_EQ(s[15].substr(13, 2), "°");
      EXPECT_EQ(s[16], c.message);
      EXPECT_EQ(s[17], "");  // the ephemeris ends its message with an empty line
      EXPECT_EQ(s[18], kPause);
      for (const std::string& row : s) EXPECT_NE(row.substr(0, 5), "ARIES");
    }
  }
}

// F9 stores the catalog number before it opens the file: after an answer
// other than 1 whose file cannot be opened, the built-in stars are still
// in memory and found by name, but ALL is refused.
TEST(NavigationEdges, AllAfterAFailedCatalogChangeIsRefused) {
  for (const char* answer : {"R3_NO_SUCH.CAT", "7"}) {
    SCOPED_TRACE(answer);
    const auto change = [answer](Session& session) {
      HeadlessBackend keys;
      keys.line(answer).line("");  // the error waits for a blank line
      Console console(keys);
      change_catalog(console, session.objects, session.catalog_file);
      ASSERT_NE(session.objects.header.catalog_number, 1);
    };
    const ReportRun all = run_report(navigation_report, InitialValues{}, {"ALL", ""}, "", change);
    const std::string& last = all.waits.back();
    EXPECT_NE(last.find("'ALL' option requires Catalog 1."), std::string::npos) << last;
    EXPECT_NE(last.find(kPause), std::string::npos);
    EXPECT_EQ(last.find("Celestial Navigation Data"), std::string::npos);
    const ReportRun one = run_report(navigation_report, InitialValues{}, {"SIRIUS", ""}, "", change);
    EXPECT_EQ(parse_object(one.screen_rows[16]).name, "SIRIUS  ");
  }
}

// Catalog 1 from a STAR1.CAT that holds none of the navigation stars: ALL
// lists the bodies and Aries, and says that the stars are missing instead
// of leaving them out as if they were below the horizon.
TEST(NavigationEdges, AllSaysSoWhenTheCatalogInMemoryLacksTheStars) {
  testing::TemporaryDirectory dir;
  dir.write_file("STAR1.CAT", testing::catalog_file("3", "Three faint ones", testing::generated_objects(3)));
  const auto load_catalog_one = [](Session& session) {
    HeadlessBackend keys;
    keys.line("1").line("N");
    Console console(keys);
    change_catalog(console, session.objects, session.catalog_file);
    ASSERT_EQ(session.objects.header.catalog_number, 1);
  };
  const ReportRun all = run_report(navigation_report, InitialValues{}, {"ALL", ""}, "", load_catalog_one);
  const std::vector<std::string>& s = all.screen_rows;
  const auto aries = std::find_if(s.begin(), s.end(), [](const std::string& r) { return r.rfind("ARIES", 0) == 0; });
  ASSERT_NE(aries, s.end());
  EXPECT_EQ(*(aries + 1), "57 navigation stars are not in the catalog in memory.");
  EXPECT_EQ(*(aries + 2), kPause);

  // With the built-in stars every name is found and nothing is added.
  const ReportRun built_in = run_report(navigation_report, InitialValues{}, {"ALL", ""});
  for (const std::string& row : built_in.screen_rows) EXPECT_EQ(row.find("not in the catalog"), std::string::npos);
}

// A name with control bytes reaches neither the screen nor the output file
// raw: ESC and BEL stand there as '?'.
TEST(NavigationEdges, ControlBytesOfANameAreWrittenAsSubstitutes) {
  const auto odd_name = [](Session& session) {
    session.objects.slots[17].name1 = {'\x1b', '[', '2', 'J', '\a', 'C', 'M', 'A'};
  };
  const std::string path = testing::temp_path("i10_control_name.txt");
  const ReportRun run = run_report(navigation_report, InitialValues{}, {"18", ""}, path, odd_name);
  ASSERT_GE(run.file_lines.size(), 10u);
  EXPECT_EQ(run.file_lines[9].substr(0, 10), " ?[2J?CMA ");
  for (const std::string& line : run.file_lines) {
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
  }
  EXPECT_EQ(parse_object(run.screen_rows[16]).name, "?[2J?CMA");
}

// One object in daylight: its line, then the Sun's, then Aries; both above
// the horizon with their corrections and the bar.
TEST(NavigationEdges, OneObjectThenTheSun) {
  InitialValues iv;
  iv.start_date = 880101.20;  // 20h UT, early afternoon at 90 W
  const ReportRun run = run_report(navigation_report, iv, {"VENUS", ""});
  const std::vector<std::string>& s = run.screen_rows;
  const ObjectRow venus = parse_object(s[16]);
  const ObjectRow sun = parse_object(s[17]);
  EXPECT_EQ(venus.name, "VENUS   ");
  EXPECT_EQ(sun.name, "SUN     ");
  EXPECT_TRUE(venus.corrections) << venus.record;
  EXPECT_TRUE(sun.corrections) << sun.record;
  EXPECT_EQ(s[18].substr(0, 11), "ARIES      ");
  EXPECT_EQ(s[19], kPause);
}

// The Moon's corrections, low (9.6 degrees, where the refraction is
// taken at the altitude of the lower limb seen from the surface, 1.2
// degrees lower than Hc) and high (58 degrees, where the semidiameter
// grows by sin Hc / 60.27 of itself, 0.2').
TEST(NavigationEdges, MoonCorrectionsAgainstAnIndependentComputation) {
  for (const double start : {880101.2130, 880101.06}) {
    SCOPED_TRACE(start);
    InitialValues iv;
    iv.start_date = start;
    const ReportRun run = run_report(navigation_report, iv, {"MOON", ""});
    const ObjectRow moon = parse_object(run.screen_rows[16]);
    SCOPED_TRACE(moon.record);
    ASSERT_EQ(moon.name, "MOON    ");
    ASSERT_TRUE(moon.corrections);
    const double day_fraction = std::fmod(start, 1.0);
    const double hours = std::floor(day_fraction * 100.0 + 1e-9);
    const double minutes = std::round((day_fraction * 100.0 - hours) * 100.0);
    const double jd_ut = 2447161.5 + (hours + minutes / 60.0) / 24.0;
    const reference::RaDec p = reference::moon_apparent(jd_ut + 56.2 / 86400.0);
    const double hc = reference::altitude_degrees(p, jd_ut, iv.latitude, iv.longitude);
    EXPECT_NEAR(moon.hc, hc, 0.5 / 60.0) << "Hc against ERFA's Moon";
    const double hp_arcmin = 8.794148 / p.distance_au / 60.0;
    const double sd_arcmin = 2.39634584 / p.distance_au / 60.0 * (1.0 + std::sin(hc * ERFA_DD2R) / 60.27);
    // The parallax in altitude at the altitude seen from the surface, which
    // is lower by the parallax itself: p = HP cos(Hc - p), solved here by
    // iteration (0.14' more than HP cos Hc at 10 degrees, 0.4' at 58).
    double pa_topocentric = hp_arcmin * std::cos(hc * ERFA_DD2R);
    for (int i = 0; i < 20; ++i) pa_topocentric = hp_arcmin * std::cos((hc - pa_topocentric / 60.0) * ERFA_DD2R);
    EXPECT_NEAR(moon.sd, sd_arcmin, 0.06);
    EXPECT_NEAR(moon.pa, pa_topocentric, 0.06);
    const double refr = -bennett_for_true_altitude_arcmin(hc - moon.pa / 60.0 - sd_arcmin / 60.0);
    EXPECT_NEAR(moon.refr, refr, 0.1);
    EXPECT_NEAR(moon.sum, moon.refr + moon.sd + moon.pa, 0.15 + 1e-9);
  }
}

}  // namespace
}  // namespace cx
