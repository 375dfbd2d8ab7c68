// Both ends of the span, 1800 Jan 1 0h and 2200 Jan 1 0h, are usable: the
// light that left a body before the first date, and the transits a rise
// and set table finds before its first date and after its last, come from
// the stored series, which reach beyond the span. Checked against the
// reference chain (Swiss Ephemeris positions reduced with ERFA) at the
// printed digits: places at both ends, the day's configuration at the
// first instant, and sunrise and sunset on the first and last dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "reports/daily_configuration_report.hpp"
#include "reports/positions_report.hpp"
#include "reports/rise_set_report.hpp"
#include "rise_set_rows.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::cut;
using testing::find_row;
using testing::initial_values;
using testing::ReportRun;
using testing::sexagesimal_value;

constexpr double kFirst = 2378496.5;  // 1800 Jan 1 0h
constexpr double kLast = 2524593.5;   // 2200 Jan 1 0h

ReportRun apparent_table(const std::string& name, double start) {
  HeadlessBackend keys;
  keys.function(1).line(name).line("");
  return testing::run_report(positions_report, keys, initial_values(start, 1.0, 1), "",
                             testing::as_left_by_the_main_menu);
}

// The Sun's light leaves 8 minutes, Pluto's 5 hours before the instant:
// before 1800 Jan 1 0h at the first date.
TEST(SpanEnds, ApparentPlacesAtBothEndsAgreeWithTheReferenceChain) {
  reference::SwissSource::use_the_file_from_1800();
  reference::SwissSource swiss;
  const struct {
    double entry;
    double jd;
    const char* date;
  } ends[] = {{18000101.0, kFirst, "2378496.50000  1800 Jan  1  0 00 00"},
              {22000101.0, kLast, "2524593.50000  2200 Jan  1  0 00 00"}};
  const struct {
    const char* name;
    int body;
  } objects[] = {{"SUN", kSun}, {"MOON", kMoon}, {"MERCURY", kMercury}, {"PLUTO", kPluto}};
  for (const auto& end : ends) {
    for (const auto& o : objects) {
      SCOPED_TRACE(std::string(o.name) + " " + end.date);
      const ReportRun r = apparent_table(o.name, end.entry);
      const int title = find_row(r.screen_rows, std::string("Apparent Places of ") + o.name);
      ASSERT_GE(title, 0) << r.wait_from_end(0);
      const std::string& row = r.screen_rows[static_cast<std::size_t>(title + 3)];
      ASSERT_EQ(cut(row, 0, 35), end.date) << row;
      // The source's file for 1200-1799 reaches past 1800 Jan 1 and the
      // library keeps a segment while it covers the date asked; a light time
      // asked before that date has loaded it. The fit took every date from
      // 1800 Jan 1 on from the later file: so does the reference.
      reference::SwissSource::use_the_file_from_1800();
      const reference::Direction d = reference::apparent_body(swiss, end.jd, o.body);
      const double ra_s = sexagesimal_value(cut(row, 36, 14)) * 3600.0 - d.ra_rad * 12.0 / M_PI * 3600.0;
      const double dec_arcsec = sexagesimal_value(cut(row, 51, 14)) * 3600.0 - d.dec_rad * 180.0 / M_PI * 3600.0;
      // Half a unit of the printed 0.001 s and 0.01", and a little for the
      // ephemeris's 1 mas.
      EXPECT_LE(std::fabs(ra_s), 0.0005 + 0.0001) << row;
      EXPECT_LE(std::fabs(dec_arcsec), 0.005 + 0.001) << row;
      // Distances printed to 1e-7 AU; Pluto's series keep 2 km (1.3e-8 AU).
      EXPECT_NEAR(std::stod(cut(row, 65, 12)), d.distance_au, 0.5e-7 + (o.body == kPluto ? 1.5e-8 : 1e-9)) << row;
    }
  }
  // Just before the first date the instant itself is refused.
  const ReportRun before = apparent_table("SUN", 17991231.235959);
  EXPECT_GE(find_row(before.screen_rows, "Julian Date before first allowed date."), 0) << before.wait_from_end(0);
}

// The day's configuration at the first instant: every body's light left
// before it; Saturn's and Neptune's rows against the reference chain to
// the printed second of RA and 0.1' of Dec.
TEST(SpanEnds, TheConfigurationAtTheFirstInstantHasEveryRow) {
  reference::SwissSource::use_the_file_from_1800();
  reference::SwissSource swiss;
  const ReportRun r = testing::run_report(daily_configuration_report, initial_values(kFirst, 1.0, 1), {""});
  const struct {
    const char* name;
    int body;
  } bodies[] = {{"SATURN", kSaturn}, {"NEPTUNE", kNeptune}, {"MOON", kMoon}};
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.name);
    const int at = find_row(r.screen_rows, b.name);
    ASSERT_GE(at, 0) << r.wait_from_end(0);
    const std::string& row = r.screen_rows[static_cast<std::size_t>(at)];
    reference::SwissSource::use_the_file_from_1800();
    const reference::Direction d = reference::apparent_body(swiss, kFirst, b.body);
    const double ra_s = sexagesimal_value(cut(row, 11, 8)) * 3600.0 - d.ra_rad * 12.0 / M_PI * 3600.0;
    const double dec_arcmin = sexagesimal_value(cut(row, 22, 8)) * 60.0 - d.dec_rad * 180.0 / M_PI * 60.0;
    EXPECT_LE(std::fabs(ra_s), 0.5 + 0.01) << row;
    EXPECT_LE(std::fabs(dec_arcmin), 0.05 + 0.001) << row;
  }
}

// The instant at which the Sun's centre is at the table's standard altitude
// HP - SD - 34' (jd used as TT for the place and as UT for the sidereal
// time, as the table does), nearest to `guess`.
double reference_event(reference::SwissSource& swiss, double guess, bool rising) {
  const auto g = [&swiss](double jd) {
    const reference::Direction d = reference::apparent_body(swiss, jd, kSun);
    const reference::RaDec place{d.ra_rad * 12.0 / M_PI, d.dec_rad * 180.0 / M_PI, d.distance_au};
    const double h0 = (8.794 / d.distance_au - 959.63 / d.distance_au - 2040.0) / 3600.0;
    return reference::altitude_degrees(place, jd, 40.0, -90.0) - h0;
  };
  const auto root = reference::nearest_root(g, guess, 0.04, rising, 0.002);
  EXPECT_TRUE(root.has_value());
  return root.value_or(guess);
}

// Sunrise and sunset on 1800 Jan 1 (the table's first transits lie before
// it) and on 2199 Dec 31 (its last transit after 2200 Jan 1 0h) at 40 N,
// 90 W, zone -6, each within the printed minute; a line dated after the
// span ends the table with the ephemeris's message.
TEST(SpanEnds, RiseAndSetTablesOnTheFirstAndLastDates) {
  reference::SwissSource::use_the_file_from_1800();
  reference::SwissSource swiss;
  const struct {
    double entry;
    std::int16_t lines;
    const char* first_date;
    const char* last_date;
    const char* message;  // after the last line, or ""
  } cases[] = {{18000101.0, 2, "1800 Jan  1", "1800 Jan  2", ""},
               {21991230.0, 2, "2199 Dec 30", "2199 Dec 31", ""},
               {21991230.0, 3, "2199 Dec 30", "2199 Dec 31", "Julian Date after last allowed date."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_date);
    const ReportRun r = testing::run_report(rise_set_report, initial_values(c.entry, 1.0, c.lines), {"SUN", ""});
    const std::vector<testing::TableRow> rows = testing::table_rows(r.screen_rows);
    ASSERT_EQ(rows.size(), 2u) << r.wait_from_end(0);
    EXPECT_EQ(rows.front().text.substr(0, 11), c.first_date);
    EXPECT_EQ(rows.back().text.substr(0, 11), c.last_date);
    if (*c.message != '\0') {
      EXPECT_GE(find_row(r.screen_rows, c.message), 0) << r.wait_from_end(0);
    }
    for (const testing::TableRow& row : rows) {
      const double rise = testing::printed_jd(row, row.rise_marker, row.rise, -6.0);
      const double set = testing::printed_jd(row, row.set_marker, row.set, -6.0);
      EXPECT_NEAR(rise, reference_event(swiss, rise, true), 0.6 / 1440.0) << row.text;
      EXPECT_NEAR(set, reference_event(swiss, set, false), 0.6 / 1440.0) << row.text;
    }
  }
  // A table that starts before the span is refused at once.
  const ReportRun before = testing::run_report(rise_set_report, initial_values(17991231.0, 1.0, 2), {"SUN", ""});
  EXPECT_TRUE(testing::table_rows(before.screen_rows).empty());
  EXPECT_GE(find_row(before.screen_rows, "Julian Date before first allowed date."), 0) << before.wait_from_end(0);
}

}  // namespace
}  // namespace cx
