// Whole screens of the F6 rise, transit and set report for the rarer
// paths of its table: a longitude entered beyond +-540 degrees, the Sun
// turning circumpolar after a last short dip, a Moon that stops rising,
// tables of no and one line, the time zone field, the short line in the
// output file, and which objects get fresh places. The last nights of the
// Sun and the Moon are confirmed against ERFA's Sun and Moon (eraEpv00,
// eraMoon98, sky_reference.hpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/rise_set_table.hpp"
#include "reports/rise_set_report.hpp"
#include "rise_set_rows.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing::printed_jd;
using testing::TableRow;
using testing::table_rows;
using testing::ReportRun;
using testing::run_report;

const std::string kTitleIndent(11, ' ');
const std::string kBars = kTitleIndent + "│" + std::string(27, ' ') + "│" + std::string(18, ' ');

// A longitude is reduced by one turn, and its text is made from the
// reduced value, which reduces it once more: 600 is computed as 240 and
// titled as -120 (W 120), -600 as -240 and E 120. The table is the one of
// the meridian named in the title.
TEST(RiseSetEdges, LongitudeBeyond540IsTitledAsReducedTwice) {
  struct Case {
    double entered;
    double same_meridian;
    const char* title_text;
  };
  const Case cases[] = {{600.0, -120.0, "W 120 00.0"}, {-600.0, 120.0, "E 120 00.0"}, {200.0, -160.0, "W 160 00.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    InitialValues iv;
    iv.longitude = c.entered;
    iv.time_zone = 0;
    iv.number_of_lines = 3;
    const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
    EXPECT_EQ(run.screen_rows[9],
              kTitleIndent + "│   for Greenwich Meridian  │   for location:  Longitude " + c.title_text);
    iv.longitude = c.same_meridian;
    const ReportRun plain = run_report(rise_set_report, iv, {"SUN", ""});
    const std::vector<TableRow> got = table_rows(run.screen_rows);
    const std::vector<TableRow> wanted = table_rows(plain.screen_rows);
    ASSERT_EQ(got.size(), wanted.size());
    ASSERT_FALSE(got.empty());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].text, wanted[i].text);
  }
}

// The standard altitude of the Sun or the Moon from ERFA's places, degrees.
double standard_altitude(const reference::RaDec& p, double unit_semidiameter_arcsec) {
  return (8.794148 / p.distance_au - unit_semidiameter_arcsec / p.distance_au - 2040.0) / 3600.0;
}

// At 68 N the Sun turns circumpolar late in May. On its last nights below
// the horizon it dips for a few minutes around the lower culmination: on
// 1988 May 26 at 90 W (ERFA's Sun) from 5:54.5 to 5:59.0 UT. The line of
// May 25 shows that set after its midnight ("f"), the line of May 26 the
// rise a few minutes later and no set ("** **"), and the lines after it
// neither a rise nor a set.
TEST(RiseSetEdges, TurningCircumpolarSunDipsBeforeItStaysUp) {
  InitialValues iv;
  iv.latitude = 68.0;
  iv.longitude = -90.0;
  iv.time_zone = 0;
  iv.start_date = 880524.0;
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 5u);
  std::size_t turning = rows.size();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i - 1].set[0] != '*' && rows[i].set == "** **" && rows[i].rise[0] != '*') turning = i;
  }
  ASSERT_LT(turning, rows.size()) << "no line turns circumpolar";
  const TableRow& before = rows[turning - 1];
  const TableRow& row = rows[turning];
  SCOPED_TRACE(before.text);
  SCOPED_TRACE(row.text);
  EXPECT_EQ(before.set_marker, 'f');
  EXPECT_EQ(row.rise_marker, ' ');
  EXPECT_EQ(row.set_azimuth, "***");
  const auto above_h0 = [&iv](double t) {
    const reference::RaDec sun = reference::sun_apparent(t);
    return reference::altitude_degrees(sun, t, iv.latitude, iv.longitude) - standard_altitude(sun, 959.6414);
  };
  const double set_shown = printed_jd(before, before.set_marker, before.set, 0.0);
  const double rise_shown = printed_jd(row, row.rise_marker, row.rise, 0.0);
  const auto set = reference::nearest_root(above_h0, set_shown, 0.02, false, 0.0005);
  const auto rise = reference::nearest_root(above_h0, rise_shown, 0.02, true, 0.0005);
  ASSERT_TRUE(set.has_value());
  ASSERT_TRUE(rise.has_value());
  EXPECT_NEAR((set_shown - *set) * 1440.0, 0.0, 1.0) << "set, minutes";
  EXPECT_NEAR((rise_shown - *rise) * 1440.0, 0.0, 1.0) << "rise, minutes";
  EXPECT_GT(*rise - *set, 2.0 / 1440.0) << "a dip of some minutes";
  for (std::size_t i = turning + 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rise, "** **") << rows[i].text;
    EXPECT_EQ(rows[i].rise_azimuth, "***") << rows[i].text;
    EXPECT_EQ(rows[i].set, "** **") << rows[i].text;
  }
}

// On 1988 August 20 at 62.5 N, 25 E the Moon is up for under four hours
// around its transit, low in the south; on August 21 its highest altitude
// stays just under the standard altitude (ERFA's Moon) and the line shows
// neither a rise nor a set, nor on the next line.
TEST(RiseSetEdges, MoonThatStopsRisingAtSixtyTwoNorth) {
  InitialValues iv;
  iv.latitude = 62.5;
  iv.longitude = 25.0;
  iv.time_zone = 0;
  iv.start_date = 880819.0;
  const ReportRun run = run_report(rise_set_report, iv, {"MOON", ""});
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 6u);  // the short line first: 25 E
  const auto above_h0 = [&iv](double t) {
    const reference::RaDec moon = reference::moon_apparent(t);
    return reference::altitude_degrees(moon, t, iv.latitude, iv.longitude) - standard_altitude(moon, 2.39634584);
  };
  // Rows 1-2 (Aug 19, 20): both events, each within a minute of ERFA's.
  for (std::size_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(rows[i].text);
    for (const bool rising : {true, false}) {
      const std::string& time = rising ? rows[i].rise : rows[i].set;
      ASSERT_NE(time[0], '-');
      const double shown = printed_jd(rows[i], rising ? rows[i].rise_marker : rows[i].set_marker, time, 0.0);
      const auto truth = reference::nearest_root(above_h0, shown, 0.02, rising, 0.0005);
      ASSERT_TRUE(truth.has_value()) << (rising ? "rise" : "set");
      EXPECT_NEAR((shown - *truth) * 1440.0, 0.0, 1.0) << (rising ? "rise" : "set") << ", minutes";
    }
  }
  // Aug 21 and 22: below the standard altitude all through the transit.
  for (std::size_t i = 3; i <= 4; ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(rows[i].rise, "-- --");
    EXPECT_EQ(rows[i].rise_azimuth, "---");
    EXPECT_EQ(rows[i].set, "-- --");
    const double transit = printed_jd(rows[i], rows[i].transit_marker, rows[i].transit, 0.0);
    double highest = above_h0(transit);
    for (int k = -30; k <= 30; ++k) highest = std::max(highest, above_h0(transit + k / 1440.0));
    EXPECT_LT(highest, 0.0) << "ERFA's Moon stays below the standard altitude";
  }
}

// (number of lines + 2) transits are found and the first two are not
// printed: no line for 0 or fewer, one for 1; the pause follows the
// units line or the last table line.
TEST(RiseSetEdges, NoOrOneLine) {
  struct Case {
    std::int16_t lines;
    std::size_t rows;
  };
  const Case cases[] = {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    InitialValues iv;
    iv.number_of_lines = c.lines;
    const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
    EXPECT_EQ(run.screen_rows[14].substr(30, 7), "h  m  s");
    EXPECT_EQ(table_rows(run.screen_rows).size(), c.rows);
    EXPECT_EQ(run.screen_rows[15 + c.rows], testing::kPause);
  }
}

// The zone is I3 under SP: its sign always shown, asterisks when it does
// not fit, and nothing at all for 0.
TEST(RiseSetEdges, TimeZoneField) {
  struct Case {
    std::int16_t zone;
    const char* shown;
  };
  const Case cases[] = {{-6, " -6"}, {2, " +2"}, {10, "+10"}, {-12, "-12"}, {100, "***"}, {-100, "***"}, {0, ""}};
  for (const Case& c : cases) {
    InitialValues iv;
    iv.time_zone = c.zone;
    iv.number_of_lines = 1;
    const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
    EXPECT_EQ(run.screen_rows[11], kBars + "Time Zone   UT" + c.shown) << c.zone;
  }
}

// East of Greenwich the first printed transit comes alone: in the output
// file its record ends after the time of day (control blank, 39 columns),
// between the units line and the first table line, as on the screen.
TEST(RiseSetEdges, ShortLineInTheOutputFile) {
  InitialValues iv;
  iv.longitude = 30.0;
  iv.time_zone = 2;
  iv.number_of_lines = 2;
  const std::string path = testing::temp_path("r3_riseset_short_line.txt");
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""}, path);
  ASSERT_TRUE(run.file_lines_end_in_crlf);
  ASSERT_EQ(run.file_lines.size(), 11u);  // title 5, heads 2, units 1, short 1, table 2
  const std::string& short_record = run.file_lines[8];
  EXPECT_EQ(short_record.size(), 40u) << '"' << short_record << '"';
  EXPECT_EQ(short_record, testing::as_record(run.screen_rows[15]));
  EXPECT_EQ(short_record.substr(0, 13), " 1988 Jan  1 ");
  EXPECT_EQ(run.file_lines[9].substr(0, 13), " 1988 Jan  2 ");
  EXPECT_EQ(run.file_lines[9], testing::as_record(run.screen_rows[16]));
}

// Mercury and the Moon always, the Sun and Venus only beyond 50 degrees
// of latitude (either hemisphere), get fresh places; nothing else does.
TEST(RiseSetEdges, WhichObjectsGetFreshPlaces) {
  struct Case {
    std::int16_t object;
    double latitude;
    bool careful;
  };
  const Case cases[] = {
      {1, 0.0, true},    {10, 40.0, true},   {10, -70.0, true},  {0, 50.0, false},  {0, 50.01, true},
      {0, -50.01, true}, {2, 49.9, false},   {2, -60.0, true},   {4, 70.0, false},  {5, 70.0, false},
      {9, -80.0, false}, {-18, 70.0, false}, {-66, 89.0, false}, {3, 60.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_careful_object(c.object, c.latitude), c.careful) << c.object << " at " << c.latitude;
  }
}

}  // namespace
}  // namespace cx
