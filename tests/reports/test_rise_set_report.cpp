// Whole screens of the F6 rise, transit and set report through the
// headless backend, with the times checked against an independent
// computation from ERFA (sky_reference.hpp): apparent places of the Sun
// (eraEpv00) and the Moon (eraMoon98), eraPnm80, eraGst94, and root
// finding for the instant at which the centre reaches the standard
// altitude h0 = HP - SD - 34' or the local meridian.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "almanac/refraction.hpp"
#include "rise_set_rows.hpp"
#include "reports/rise_set_report.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::rtrim;
using testing::printed_jd;
using testing::TableRow;
using testing::table_rows;
using testing::ReportRun;
using testing::run_report;

// Records of the output file as rows: the control blank dropped.
std::vector<std::string> file_rows(const ReportRun& run) {
  std::vector<std::string> rows;
  for (const std::string& line : run.file_lines) rows.push_back(cp437_to_utf8(line.empty() ? line : line.substr(1)));
  return rows;
}

InitialValues built_in() { return InitialValues{}; }

using PlaceFunction = reference::RaDec (*)(double);

struct SkyBody {
  PlaceFunction place;
  double unit_semidiameter_arcsec;  // at 1 AU
};

constexpr SkyBody kSun{reference::sun_apparent, 959.6414};
constexpr SkyBody kMoon{reference::moon_apparent, 2.39634584};

double standard_altitude(const SkyBody& body, const reference::RaDec& p) {
  const double hp = 8.794148 / p.distance_au;
  const double sd = body.unit_semidiameter_arcsec / p.distance_au;
  return (hp - sd - 2040.0) / 3600.0;
}

// Checks every printed event of the rows against the reference body:
// Greenwich transit to 2 s, local times to 1 minute beyond their rounding,
// azimuths and transit altitude to a degree.
void check_against_reference(const std::vector<TableRow>& rows, const SkyBody& body, const InitialValues& iv,
                             double minutes_allowed) {
  const double phi = iv.latitude;
  const double lambda = iv.longitude > 180.0 ? iv.longitude - 360.0 : iv.longitude;
  for (const TableRow& row : rows) {
    SCOPED_TRACE(row.text);
    const auto hour_angle_greenwich = [&](double t) {
      return reference::local_hour_angle_hours(body.place(t), t, 0.0);
    };
    const auto greenwich = reference::nearest_root(hour_angle_greenwich, row.jd, 0.1, true, 0.002);
    ASSERT_TRUE(greenwich.has_value());
    EXPECT_NEAR((row.jd - *greenwich) * 86400.0, 0.0, 2.0) << "Greenwich transit, seconds";
    if (row.short_line) continue;

    const auto local_hour_angle = [&](double t) { return reference::local_hour_angle_hours(body.place(t), t, lambda); };
    const double transit_printed = printed_jd(row, row.transit_marker, row.transit, iv.time_zone);
    const auto transit = reference::nearest_root(local_hour_angle, transit_printed, 0.1, true, 0.002);
    ASSERT_TRUE(transit.has_value());
    EXPECT_NEAR((transit_printed - *transit) * 1440.0, 0.0, 0.5 + minutes_allowed) << "local transit, minutes";
    const reference::RaDec at_transit = body.place(*transit);
    double altitude = reference::altitude_degrees(at_transit, *transit, phi, lambda);
    altitude += refraction(altitude);
    EXPECT_NEAR(std::atoi(row.altitude.c_str()), altitude, 1.0) << "transit altitude";

    const auto above_h0 = [&](double t) {
      const reference::RaDec p = body.place(t);
      return reference::altitude_degrees(p, t, phi, lambda) - standard_altitude(body, p);
    };
    for (const bool rising : {true, false}) {
      const char marker = rising ? row.rise_marker : row.set_marker;
      const std::string& hh_mm = rising ? row.rise : row.set;
      const std::string& azimuth_text = rising ? row.rise_azimuth : row.set_azimuth;
      if (hh_mm[0] == '-' || hh_mm[0] == '*') continue;
      const double event_printed = printed_jd(row, marker, hh_mm, iv.time_zone);
      const auto event = reference::nearest_root(above_h0, event_printed, 0.1, rising, 0.002);
      ASSERT_TRUE(event.has_value()) << (rising ? "rise" : "set");
      EXPECT_NEAR((event_printed - *event) * 1440.0, 0.0, 0.5 + minutes_allowed)
          << (rising ? "rise" : "set") << ", minutes";
      const reference::RaDec p = body.place(*event);
      const double lha = reference::local_hour_angle_hours(p, *event, lambda) * 15.0 * ERFA_DD2R;
      double az = 0.0;
      double el = 0.0;
      eraHd2ae(lha, p.dec_degrees * ERFA_DD2R, phi * ERFA_DD2R, &az, &el);
      EXPECT_NEAR(std::atoi(azimuth_text.c_str()), az * ERFA_DR2D, 1.0) << (rising ? "rise" : "set") << " azimuth";
    }
  }
}

TEST(RiseSetReport, BuiltInValuesWithTheSun) {
  const InitialValues iv = built_in();
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  const std::vector<std::string>& s = run.screen_rows;
  EXPECT_EQ(s[7], std::string(25, ' ') + "Topocentric Ephemeris of SUN");
  EXPECT_EQ(s[8], "");
  EXPECT_EQ(s[9], std::string(11, ' ') + "│   for Greenwich Meridian  │   for location:  Longitude W  90 00.0");
  EXPECT_EQ(s[10], std::string(11, ' ') + "│" + std::string(27, ' ') + "│" + std::string(18, ' ') +
                       "Latitude  N  40 00.0");
  EXPECT_EQ(s[11], std::string(11, ' ') + "│" + std::string(27, ' ') + "│" + std::string(18, ' ') +
                       "Time Zone   UT -6");
  EXPECT_EQ(s[12], std::string(11, ' ') + "│      Ephemeris Transit    │");
  EXPECT_EQ(s[13], "   Date    │    TDT JD       TDT Time  │  Rise (Azm)  Trans (Alt)   Set  (Azm)");
  EXPECT_EQ(s[14], std::string(30, ' ') + "h  m  s" + std::string(6, ' ') + "h  m    °" + std::string(4, ' ') +
                       "h  m    °" + std::string(4, ' ') + "h  m    °");
  const std::vector<TableRow> rows = table_rows(s);
  ASSERT_EQ(rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const TableRow& row = rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(s[static_cast<std::size_t>(15 + i)], row.text);
    EXPECT_FALSE(row.short_line);
    EXPECT_EQ(row.year, 1988);
    EXPECT_EQ(row.month, "Jan");
    EXPECT_EQ(row.day, 1 + i);
    EXPECT_EQ(row.side, 's');
    EXPECT_EQ(row.rise_marker, ' ');
    EXPECT_EQ(row.set_marker, ' ');
  }
  EXPECT_EQ(s[20], testing::kPause);
  check_against_reference(rows, kSun, iv, 1.0);
}

TEST(RiseSetReport, EastLongitudeStartsWithAShortLine) {
  InitialValues iv = built_in();
  iv.longitude = 30.0;
  iv.time_zone = 2;
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_TRUE(rows[0].short_line);
  EXPECT_EQ(rtrim(rows[0].text).size(), 39u) << "ends after the time of day";
  EXPECT_NEAR(rows[1].jd - rows[0].jd, 1.0, 0.01) << "the short line is the transit before the first table line";
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i].short_line);
  EXPECT_EQ(run.screen_rows[9], std::string(11, ' ') +
                                    "│   for Greenwich Meridian  │   for location:  Longitude E  30 00.0");
  EXPECT_EQ(run.screen_rows[11], std::string(11, ' ') + "│" + std::string(27, ' ') + "│" + std::string(18, ' ') +
                                     "Time Zone   UT +2");
  check_against_reference(rows, kSun, iv, 1.0);
}

TEST(RiseSetReport, ZoneZeroShowsNoNumber) {
  InitialValues iv = built_in();
  iv.time_zone = 0;
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  EXPECT_EQ(run.screen_rows[11], std::string(11, ' ') + "│" + std::string(27, ' ') + "│" + std::string(18, ' ') +
                                     "Time Zone   UT");
  const std::vector<TableRow> rows = table_rows(run.screen_rows);
  ASSERT_EQ(rows.size(), 5u);
  check_against_reference(rows, kSun, iv, 1.0);
}

TEST(RiseSetReport, PolarisNeverSetsAndTransitsNorth) {
  for (const char* name : {"POLARIS", "66"}) {
    const ReportRun run = run_report(rise_set_report, built_in(), {name, ""});
    EXPECT_EQ(run.screen_rows[7], std::string(25, ' ') + "Topocentric Ephemeris of " +
                                      (std::string(name) == "66" ? "ALP  UMI" : "POLARIS"));
    const std::vector<TableRow> rows = table_rows(run.screen_rows);
    ASSERT_EQ(rows.size(), 5u);
    for (const TableRow& row : rows) {
      EXPECT_EQ(row.rise_marker, ' ');
      EXPECT_EQ(row.rise, "** **");
      EXPECT_EQ(row.rise_azimuth, "***");
      EXPECT_EQ(row.set_marker, ' ');
      EXPECT_EQ(row.set, "** **");
      EXPECT_EQ(row.set_azimuth, "***");
      EXPECT_EQ(row.side, 'n');
      // Upper culmination at 90 - (dec - latitude), dec 89.21 in 1988.
      EXPECT_EQ(row.altitude, "41");
    }
  }
}

TEST(RiseSetReport, CanopusNeverRisesAtSixtyNorth) {
  InitialValues iv = built_in();
  iv.latitude = 60.0;
  for (const char* name : {"CANOPUS", "17"}) {
    const ReportRun run = run_report(rise_set_report, iv, {name, ""});
    const std::vector<TableRow> rows = table_rows(run.screen_rows);
    ASSERT_EQ(rows.size(), 5u);
    for (const TableRow& row : rows) {
      EXPECT_EQ(row.rise_marker, ' ');
      EXPECT_EQ(row.rise, "-- --");
      EXPECT_EQ(row.rise_azimuth, "---");
      EXPECT_EQ(row.set_marker, ' ');
      EXPECT_EQ(row.set, "-- --");
      EXPECT_EQ(row.set_azimuth, "---");
      EXPECT_EQ(row.side, 's');
      EXPECT_EQ(row.altitude, "--");
    }
  }
}

// The Moon over a month, from the output file (the screen scrolls): fresh
// places, its own transit tolerance, and day markers for the rises and
// sets that fall on the previous or the following day.
TEST(RiseSetReport, MoonOverAMonthWithDayMarkers) {
  InitialValues iv = built_in();
  iv.number_of_lines = 30;
  const std::string path = testing::temp_path("h7_moon_month.txt");
  const ReportRun run = run_report(rise_set_report, iv, {"MOON", ""}, path);
  const std::vector<TableRow> rows = table_rows(file_rows(run));
  ASSERT_EQ(rows.size(), 30u);
  bool saw_previous_day = false;
  bool saw_following_day = false;
  for (const TableRow& row : rows) {
    saw_previous_day = saw_previous_day || row.rise_marker == 'p' || row.set_marker == 'p';
    saw_following_day = saw_following_day || row.rise_marker == 'f' || row.set_marker == 'f';
  }
  EXPECT_TRUE(saw_following_day);
  // The Moon's daily lag makes its rise late in the evening before the
  // local transit at least once a month at 40 degrees, and the reference
  // confirms each such marker below.
  EXPECT_TRUE(saw_previous_day);
  check_against_reference(rows, kMoon, iv, 2.0);
}

TEST(RiseSetReport, StarMarkersForPreviousAndFollowingDay) {
  // In early January 1988 at 90 W (zone -6) Sirius culminates near local
  // midnight: after it on the first days, so that it rose on the previous
  // evening ("p"), and before it later, so that it sets after the next
  // midnight ("f"). Regulus culminates after 3 a.m. and rose on the
  // previous evening ("p") on every line.
  const ReportRun sirius = run_report(rise_set_report, built_in(), {"SIRIUS", ""});
  const std::vector<TableRow> sirius_rows = table_rows(sirius.screen_rows);
  ASSERT_EQ(sirius_rows.size(), 5u);
  bool saw_previous = false;
  bool saw_following = false;
  for (const TableRow& row : sirius_rows) {
    const bool transit_in_the_morning = row.transit < "12 00";
    EXPECT_EQ(row.rise_marker, transit_in_the_morning ? 'p' : ' ') << row.text;
    EXPECT_EQ(row.set_marker, transit_in_the_morning ? ' ' : 'f') << row.text;
    saw_previous = saw_previous || row.rise_marker == 'p';
    saw_following = saw_following || row.set_marker == 'f';
  }
  EXPECT_TRUE(saw_previous);
  EXPECT_TRUE(saw_following);
  const ReportRun regulus = run_report(rise_set_report, built_in(), {"REGULUS", ""});
  const std::vector<TableRow> regulus_rows = table_rows(regulus.screen_rows);
  ASSERT_EQ(regulus_rows.size(), 5u);
  for (const TableRow& row : regulus_rows) {
    EXPECT_EQ(row.rise_marker, 'p') << row.text;
    EXPECT_EQ(row.set_marker, ' ') << row.text;
  }
}

TEST(RiseSetReport, StartOutsideTheSpanStopsAfterTheHeads) {
  InitialValues iv = built_in();
  iv.start_date = 2378495.5;  // 1799 Dec 31
  const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
  const std::vector<std::string>& s = run.screen_rows;
  EXPECT_EQ(s[7], std::string(25, ' ') + "Topocentric Ephemeris of SUN");
  EXPECT_EQ(s[14].substr(30, 7), "h  m  s");
  EXPECT_EQ(s[15], "Julian Date before first allowed date.");
  // The ephemeris follows its message with an empty line.
  EXPECT_EQ(s[16], "");
  EXPECT_EQ(s[17], testing::kPause);
  EXPECT_TRUE(table_rows(s).empty());
}

// The table starts from the transit before its first date, found from a
// guess one day earlier, and ends with the one after its last line; both
// come from the stored series, which reach beyond the span. At the ends of
// the span: from 1800 Jan 1 it runs, from 1799 Dec 31 it is refused; three
// lines from 2199 Dec 29 end on 2199 Dec 31, from 2199 Dec 30 the third
// line (2200 Jan 1) is refused.
TEST(RiseSetReport, TheDaysAroundTheEndsOfTheSpan) {
  struct Case {
    double start;
    std::size_t lines;
    const char* message;
  };
  const Case cases[] = {{2378496.5, 3, nullptr},
                        {2378495.5, 0, "Julian Date before first allowed date."},
                        {2524590.5, 3, nullptr},
                        {2524591.5, 2, "Julian Date after last allowed date."}};
  for (const Case& c : cases) {
    InitialValues iv = built_in();
    iv.start_date = c.start;
    iv.number_of_lines = 3;
    const ReportRun run = run_report(rise_set_report, iv, {"SUN", ""});
    const std::vector<std::string>& s = run.screen_rows;
    EXPECT_EQ(table_rows(s).size(), c.lines) << c.start;
    bool refused = false;
    for (const std::string& row : s) refused = refused || (c.message != nullptr && row == c.message);
    EXPECT_EQ(refused, c.message != nullptr) << c.start;
    for (const std::string& row : s) EXPECT_EQ(row.find("allowed date") != std::string::npos, refused && row == c.message) << row;
  }
}

TEST(RiseSetReport, OutputFileHoldsTheSameLines) {
  const std::string path = testing::temp_path("h7_riseset_copy.txt");
  const ReportRun run = run_report(rise_set_report, built_in(), {"SUN", ""}, path);
  ASSERT_TRUE(run.file_lines_end_in_crlf);
  ASSERT_EQ(run.file_lines.size(), 13u);  // title 5, heads 2, units 1, table 5
  for (std::size_t i = 0; i < run.file_lines.size(); ++i) {
    const std::string& line = run.file_lines[i];
    if (line.empty()) {  // the empty record after the title's first line
      EXPECT_EQ(run.screen_rows[7 + i], "") << i;
      continue;
    }
    EXPECT_EQ(line.substr(0, 1), " ") << "control blank";
    EXPECT_EQ(rtrim(cp437_to_utf8(line.substr(1))), run.screen_rows[7 + i]) << i;
  }
}

// The Earth neither rises nor sets for an observer on it: refused like a
// name not found, where an empty table stood before.
TEST(RiseSetReport, TheEarthIsRefusedAndTheQuestionComesAgain) {
  const ReportRun run = run_report(rise_set_report, built_in(), {"EARTH", "", ""});
  bool saw_message = false;
  for (const std::string& wait : run.waits) {
    saw_message = saw_message || wait.find("Cannot compute Rise and Set of Earth.") != std::string::npos;
    EXPECT_EQ(wait.find("Topocentric Ephemeris"), std::string::npos) << wait;
  }
  EXPECT_TRUE(saw_message);
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_NE(run.waits.back().find("Enter object name:"), std::string::npos);
}

TEST(RiseSetReport, UnknownNameAsksAgainAndBlankLeaves) {
  const ReportRun run = run_report(rise_set_report, built_in(), {"XQZXQZ", "", ""});
  bool saw_message = false;
  for (const std::string& wait : run.waits) {
    saw_message = saw_message || wait.find("Name not found.  Try again.") != std::string::npos;
  }
  EXPECT_TRUE(saw_message);
  EXPECT_EQ(run.keys_left, 0u);
  // The blank answer leaves at once: the last wait is the prompt, not a pause.
  EXPECT_NE(run.waits.back().find("Enter object name:"), std::string::npos);
  EXPECT_EQ(table_rows(run.screen_rows).size(), 0u);
}

}  // namespace
}  // namespace cx
