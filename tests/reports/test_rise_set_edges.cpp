// Whole screens of the F6 rise, transit and set report for the rarer
// paths of its table: a longitude entered beyond +-540 degrees, a rise
// carried over from the previous line's set when the object turns
// circumpolar, a grazing Moon whose set is its rise, tables of no and one
// line, the time zone field, the short line in the output file, and which
// objects get fresh places. The grazing case is confirmed against ERFA's
// Moon (eraMoon98, sky_reference.hpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "reports/rise_set_report.hpp"
#include "reports/rise_set_table.hpp"
#include "rise_set_rows.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing::printed_minute;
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

// At 68 N the Sun turns circumpolar late in May. The last line with a set
// leaves the object below the horizon; on the next line the rise finds no
// crossing with the object above the horizon, so its rise is the previous
// line's set (the same instant, now counted from this line's midnight, and
// the same azimuth), and its set shows "** **". The lines after it show
// no rise and no set.
TEST(RiseSetEdges, RiseOfATurningCircumpolarSunIsThePreviousSet) {
  InitialValues iv;
  iv.latitude = 68.0;
  iv.longitude = -90.0;
  iv.time_zone = 0;
  iv.start_date = 880524.0;
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 5u);
  std::size_t carried = rows.size();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i - 1].set[0] != '*' && rows[i].set == "** **" && rows[i].rise[0] != '*') carried = i;
  }
  ASSERT_LT(carried, rows.size()) << "no line turns circumpolar";
  const TableRow& before = rows[carried - 1];
  const TableRow& row = rows[carried];
  SCOPED_TRACE(before.text);
  SCOPED_TRACE(row.text);
  EXPECT_EQ(printed_minute(row, row.rise_marker, row.rise), printed_minute(before, before.set_marker, before.set));
  EXPECT_EQ(row.rise_azimuth, before.set_azimuth);
  EXPECT_EQ(row.set_azimuth, "***");
  // The previous set fell after that line's midnight: marker "f" there,
  // none here.
  EXPECT_EQ(before.set_marker, 'f');
  EXPECT_EQ(row.rise_marker, ' ');
  for (std::size_t i = carried + 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rise, "** **") << rows[i].text;
    EXPECT_EQ(rows[i].rise_azimuth, "***") << rows[i].text;
    EXPECT_EQ(rows[i].set, "** **") << rows[i].text;
  }
}

// On 1988 August 21 at 62.5 N, 25 E the Moon just clears the horizon at
// transit: the rise is found, but at the first estimate of the set it is
// below the horizon again, so the set is the rise (time, marker and
// azimuth), due south. The next line computes a rise and finds none.
TEST(RiseSetEdges, GrazingMoonSetsAtItsRise) {
  InitialValues iv;
  iv.latitude = 62.5;
  iv.longitude = 25.0;
  iv.time_zone = 0;
  iv.start_date = 880819.0;
  const ReportRun run = run_report(rise_set_report, iv, {"MOON", ""});
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 6u);  // the short line first: 25 E
  std::size_t grazing = rows.size();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].rise[0] != '-' && rows[i].rise[0] != '*' && rows[i].rise == rows[i].set) {
      grazing = i;
    }
  }
  ASSERT_LT(grazing, rows.size() - 1) << "no grazing line before the last";
  const TableRow& row = rows[grazing];
  SCOPED_TRACE(row.text);
  EXPECT_EQ(row.set_marker, row.rise_marker);
  EXPECT_EQ(row.set_azimuth, row.rise_azimuth);
  EXPECT_NEAR(std::atoi(row.rise_azimuth.c_str()), 180, 10) << "a grazing object peeks out in the south";
  EXPECT_EQ(rows[grazing + 1].rise, "-- --");
  EXPECT_EQ(rows[grazing + 1].set, "-- --");

  // ERFA's Moon: at the local transit its centre is within half a degree
  // of the standard altitude HP - SD - 34', so it does graze.
  const double m0 = std::floor(row.jd - 0.5) + 0.5;
  const double transit = m0 + (std::atoi(row.transit.substr(0, 2).c_str()) +
                               std::atoi(row.transit.substr(3, 2).c_str()) / 60.0) / 24.0;
  const reference::RaDec moon = reference::moon_apparent(transit);
  const double h0 = (8.794148 / moon.distance_au - 2.39634584 / moon.distance_au - 2040.0) / 3600.0;
  EXPECT_NEAR(reference::altitude_degrees(moon, transit, iv.latitude, iv.longitude), h0, 0.5);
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
