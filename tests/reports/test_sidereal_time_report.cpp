// The F5 report: whole screens, the output-file copy, and every line
// against ERFA's IAU 1982 mean sidereal time and 1980 nutation.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "reports/sidereal_time_report.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;
using testing::TemporaryDirectory;

TEST(SiderealTimeReport, BuiltInValuesGiveTheKnownScreen) {
  HeadlessBackend keys;
  keys.line("");
  Session session(keys);
  session.console.clear_window(0, 7, 79, 24);
  session.console.show(Layout().A(" menu"));  // a line was shown before, as from the menu
  sidereal_time_report(session);
  // The report stops for a key at its end, and the last recorded wait holds the screen as it stood
  // then, which is the finished table.
  const auto rows = screen_rows(keys.waits.back());
  // Texts placed at their screen columns (record position - 2).
  auto placed = [](std::initializer_list<std::pair<int, const char*>> texts) {
    std::string row;
    for (const auto& [column, text] : texts) {
      // resize() pads with blanks up to the column but would also cut a row already longer than
      // that, so the texts must come in rising column order without overlapping: "Julian Date"
      // from column 1 ends before 12, and the row then grows to 15 for "Year".
      row.resize(static_cast<std::size_t>(column), ' ');
      row += text;
    }
    return row;
  };
  EXPECT_EQ(rows[8], placed({{16, "* * Sidereal Times for Longitude W  90 00.0 * *"}}));
  EXPECT_EQ(rows[9], "");
  EXPECT_EQ(rows[10], placed({{39, "Greenwich Sidereal Times"}, {65, "Local Apparent"}}));
  EXPECT_EQ(rows[11], placed({{11, "Date"}, {29, "Time"}, {40, "Apparent"}, {54, "Mean"}, {66, "Sidereal Time"}}));
  EXPECT_EQ(rows[12], placed({{1, "Julian Date"}, {15, "Year"}, {20, "Mon"}, {24, "Da"}, {28, "h  m  s"},
                              {38, "h  m  s"}, {52, "h  m  s"}, {67, "h  m  s"}}));
  // Longitude counts as positive to the east, so W 90 takes 90 / 15 = 6 hours off the apparent
  // time: 6 39 30.1642 becomes 0 39 30.1642. Apparent less mean, 0.0697 s, is the nutation's
  // share.
  EXPECT_EQ(rows[13], "2447161.50000  1988 Jan  1  0 00 00   6 39 30.1642  6 39 30.0945   0 39 30.1642");
  EXPECT_EQ(rows[14].substr(0, 27), "2447162.50000  1988 Jan  2 ");
  // The pause comes right under the last line, so row 18 also fixes the built-in number of lines
  // at five, in rows 13 to 17.
  EXPECT_EQ(rows[18], testing::kPause);
  EXPECT_EQ(session.engine.accuracy_level, 1);
}

TEST(SiderealTimeReport, NoLinesGivesHeadersAndPause) {
  HeadlessBackend keys;
  keys.line("");
  Session session(keys);
  session.initial.number_of_lines = 0;
  session.console.show(Layout().A(" menu"));
  sidereal_time_report(session);
  const auto rows = screen_rows(keys.waits.back());
  EXPECT_EQ(rows[12].substr(0, 12), " Julian Date");
  EXPECT_EQ(rows[13], testing::kPause);
}

TEST(SiderealTimeReport, LongitudeIsReducedIntoTheInitialValues) {
  HeadlessBackend keys;
  keys.line("");
  Session session(keys);
  session.initial.longitude = 200.0;
  session.initial.number_of_lines = 1;
  sidereal_time_report(session);
  EXPECT_NE(keys.waits.back().find("* * Sidereal Times for Longitude W 160 00.0 * *"), std::string::npos);
  // 200 east is 200 - 360 = -160, shown as W 160. The reduced value must be left in the session,
  // not just used for the heading.
  EXPECT_DOUBLE_EQ(session.initial.longitude, -160.0);
}

double parse_hms(const std::string& text) {
  int h = 0, m = 0;
  double s = 0;
  // An ASSERT cannot stand in a function that returns a value. After a failed read the parts not
  // reached stay 0 and the caller goes on.
  EXPECT_EQ(std::sscanf(text.c_str(), "%d %d %lf", &h, &m, &s), 3) << text;
  return h * 3600.0 + m * 60.0 + s;
}

// Seconds a - b, allowing for a wrap at 24 h.
double wrapped_difference(double a, double b) {
  // Times on either side of 0 h differ by nearly a day: 0.00001 less 86399.99999 gives
  // -86399.99998, and adding 86400 leaves 0.00002. One step is enough because both times lie
  // within a single day.
  double d = a - b;
  if (d > 43200) d -= 86400;
  if (d < -43200) d += 86400;
  return d;
}

TEST(SiderealTimeReport, EveryLineAgreesWithErfaToThePrintedDigit) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.line("");
  Session session(keys);
  session.initial.start_date = 2446800.5;  // a Julian date, so the interval is in days too
  session.initial.tabulation_interval = 7.3217;
  session.initial.number_of_lines = 150;
  session.initial.longitude = 13.4;
  session.console.output().create("st.txt");
  sidereal_time_report(session);
  session.console.output().close();
  const std::string bytes = dir.read_file("st.txt");
  std::vector<std::string> lines;
  // Only text closed by CR LF counts as a line, so a file with bare line feeds would give none and
  // fail the count below.
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 155u);  // five header lines, the empty one included
  double worst = 0.0;
  for (int i = 0; i < 150; ++i) {
    // Keep this a product, not a running sum: near 2.4 million a double moves in steps of about
    // 0.00004 s, far above the 2e-6 s of slack allowed below.
    const double jd = 2446800.5 + i * 7.3217;  // the start plus i intervals, as the report takes it
    const std::string& line = lines[5 + static_cast<std::size_t>(i)];
    // File lines sit one column to the right of the screen's. The last field, from 66 for 14
    // characters, needs all 80.
    ASSERT_EQ(line.size(), 80u) << line;
    EXPECT_NEAR(std::stod(line.substr(1, 13)), jd, 0.000005);
    const double jd0 = std::trunc(jd), frac = jd - jd0;
    const double gmst = eraGmst82(jd0, frac);  // radians
    double dpsi = 0, deps = 0;
    eraNut80(jd0, frac, &dpsi, &deps);
    // The equation of the equinoxes: nutation in longitude times the cosine of the true obliquity,
    // which is the mean one plus deps.
    const double gast = gmst + dpsi * std::cos(eraObl80(jd0, frac) + deps);
    const double to_seconds = 86400.0 / ERFA_D2PI;
    const double gast_s = eraAnp(gast) * to_seconds;
    const double gmst_s = eraAnp(gmst) * to_seconds;
    const double last_s = eraAnp(gast + 13.4 * ERFA_DD2R) * to_seconds;
    const double errors[] = {wrapped_difference(parse_hms(line.substr(37, 14)), gast_s),
                             wrapped_difference(parse_hms(line.substr(52, 13)), gmst_s),
                             wrapped_difference(parse_hms(line.substr(66, 14)), last_s)};
    for (double e : errors) {
      // Half a unit of the fourth printed decimal, plus a little for the arithmetic.
      EXPECT_LE(std::fabs(e), 0.00005 + 2e-6) << line;
      worst = std::max(worst, std::fabs(e));
    }
  }
  std::printf("worst |printed - ERFA| over 450 sidereal times: %.6f s\n", worst);
}

// Start dates written with their whole year, far from 1988: the Julian date,
// the calendar label and the mean sidereal time of each line against ERFA.
TEST(SiderealTimeReport, FourDigitYearStartDates) {
  struct Case {
    // Year, month and day before the point, the hour as two digits after it: 18500301.06 is 1850
    // March 1, 6 h.
    double entry;
    int year, month, day, hours;
    const char* label;  // year, month and day as the line shows them
  } cases[] = {
      {18500301.06, 1850, 3, 1, 6, "1850 Mar  1"},
      {19000228.12, 1900, 2, 28, 12, "1900 Feb 28"},  // the next line is March 1
      {21991231.18, 2199, 12, 31, 18, "2199 Dec 31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessBackend keys;
    keys.line("");
    Session session(keys);
    session.initial.start_date = c.entry;
    // The second line, one day on by the built-in interval, is needed for the check that 1900 has
    // no February 29.
    session.initial.number_of_lines = 2;
    session.console.show(Layout().A(" menu"));
    sidereal_time_report(session);
    const auto rows = screen_rows(keys.waits.back());
    double djm0 = 0, djm = 0;
    ASSERT_EQ(eraCal2jd(c.year, c.month, c.day, &djm0, &djm), 0);
    const double jd = djm0 + djm + c.hours / 24.0;
    char head[64];
    std::snprintf(head, sizeof head, "%13.5f  %s %2d 00 00", jd, c.label, c.hours);
    EXPECT_EQ(rows[13].substr(0, 35), head);
    const double gmst_s = eraAnp(eraGmst82(djm0 + djm, c.hours / 24.0)) * 86400.0 / ERFA_D2PI;
    EXPECT_LE(std::fabs(wrapped_difference(parse_hms(rows[13].substr(51, 13)), gmst_s)), 0.00005 + 2e-6)
        << rows[13];
    if (c.year == 1900) {
      EXPECT_EQ(rows[14].substr(15, 11), "1900 Mar  1");
    }
  }
}

}  // namespace
}  // namespace cx
