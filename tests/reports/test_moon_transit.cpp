// The Moon's local transit in the rise, transit and set table against the
// true transit: the instant at which the local hour angle of the apparent
// Moon is zero, found here by Newton steps on the hour angle from the
// independent chain (the ERFA reduction of reference/erfa_reference_chain.hpp
// on positions from the Swiss Ephemeris, Greenwich apparent sidereal time
// by eraGst94 with the table's TDT taken as UT, as the table does). The
// printed "hh mm" must be the true instant rounded to the minute, over a
// month in each of several centuries at places all round the Earth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/rise_set_table.hpp"
#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"
#include "platform/message_sink.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "reports/rise_set_text.hpp"
#include "tests/reports/rise_set_rows.hpp"
#include "time/calendar.hpp"

namespace cx {
namespace {

using reference::SwissSource;

constexpr int kMoonBody = 10;

// Local hour angle of the true apparent Moon, hours in [-12, 12).
double moon_hour_angle_hours(SwissSource& swiss, double jd, double longitude_degrees) {
  const reference::Direction d = reference::apparent_body(swiss, jd, kMoonBody);
  const double h = eraAnpm(eraGst94(jd, 0.0) - d.ra_rad + longitude_degrees * ERFA_DD2R);
  return h * 12.0 / ERFA_DPI;
}

// The true local transit nearest to `guess` (within some minutes).
double true_transit(SwissSource& swiss, double guess, double longitude_degrees) {
  constexpr double kDerivativeStep = 1.0e-4;  // days
  double t = guess;
  for (int i = 0; i < 8; ++i) {
    const double h = moon_hour_angle_hours(swiss, t, longitude_degrees);
    const double rate = (moon_hour_angle_hours(swiss, t + kDerivativeStep, longitude_degrees) - h) / kDerivativeStep;
    const double step = h / rate;
    t -= step;
    if (std::fabs(step) < 1.0e-8) break;
  }
  return t;
}

struct Case {
  double latitude;
  double longitude;
  int zone;
  double start;  // yyyymmdd.0
};

// Places east and west, north and south, across the span: the case where
// the interpolated transit printed a minute wrong (lat -30, lon 140.2,
// zone 9, 2100 Dec 4) first.
const Case kCases[] = {
    {-30.0, 140.2, 9, 21001201.0}, {40.0, -90.0, -6, 18050301.0},  {0.0, 30.0, 2, 18500701.0},
    {52.5, 13.4, 1, 19011001.0},   {-45.0, 170.0, 12, 19880101.0}, {60.0, -150.0, -10, 20260501.0},
    {20.0, 100.0, 7, 21500201.0},  {-10.0, -75.0, -5, 21990601.0}, {35.0, 139.7, 9, 19500815.0},
    {-33.9, 18.4, 2, 20771101.0},  {64.1, -21.9, 0, 18201105.0},  {-60.0, -68.0, -4, 18750301.0},
    {45.0, -170.0, -11, 19250601.0}, {10.0, 77.0, 5, 19661201.0},  {-23.5, 46.0, 3, 20000101.0},
    {51.5, 0.0, 0, 20450715.0},     {-40.0, -172.0, -12, 21250901.0}, {30.0, 31.2, 2, 21751015.0},
    {70.0, 25.0, 2, 18990301.0},    {-55.0, 160.0, 11, 21060401.0},
};

// The Moon's table of `lines` days from `start` (yyyymmdd.0), as F6 makes
// it (reduced accuracy).
std::vector<RiseSetLine> moon_table(const Case& c, int lines) {
  static ObjectTable table = ObjectTable::built_in();
  static SilentSink sink;
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  engine.stars = &table;
  engine.messages = &sink;
  RiseSetRequest request;
  DateForm date_form;
  request.first_jd_tdt = date_entry_to_jd(date_form, c.start);
  request.step_days = 1.0;
  request.latitude_degrees = c.latitude;
  request.longitude_degrees = c.longitude;
  request.time_zone_hours = c.zone;
  request.object_number = kMoon;
  request.number_of_lines = lines;
  std::vector<RiseSetLine> out;
  const RiseSetOutcome outcome = rise_set_table(engine, request, [&out](const RiseSetLine& line) { out.push_back(line); });
  EXPECT_TRUE(outcome.completed);
  return out;
}

TEST(MoonTransit, ThePrintedMinuteIsTheTrueTransitRounded) {
  static char ephemeris_path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephemeris_path);
  SwissSource swiss;
  int transits = 0;
  int near_half_minute = 0;
  double worst_minutes = 0.0;
  double worst_seconds = 0.0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + " at " + std::to_string(c.latitude) + ", " + std::to_string(c.longitude));
    const std::vector<RiseSetLine> lines = moon_table(c, 30);
    for (const RiseSetLine& line : lines) {
      if (line.short_line) continue;
      const std::string text = transit_time_text(line).str();
      const double printed = testing::printed_jd(line.greenwich_transit_jd_tdt, line.transit_marker, text, c.zone);
      const double truth = true_transit(swiss, printed, c.longitude);
      const double minutes = (printed - truth) * 1440.0;
      const double seconds = (line.local_transit_jd_tdt - truth) * 86400.0;
      worst_seconds = std::max(worst_seconds, std::fabs(seconds));
      EXPECT_LT(std::fabs(seconds), 1.0) << "the transit instant, JD " << truth;
      worst_minutes = std::max(worst_minutes, std::fabs(minutes));
      ++transits;
      // Within a fifth of a second of a half minute the two may round
      // either way.
      if (std::fabs(std::fabs(minutes) - 0.5) * 60.0 < 0.2) {
        ++near_half_minute;
        EXPECT_LE(std::fabs(minutes), 0.5 + 0.2 / 60.0) << text << ", true JD " << truth;
        continue;
      }
      EXPECT_LT(std::fabs(minutes), 0.5) << "printed " << line.transit_marker << text << ", true JD " << truth;
    }
  }
  std::printf("%d Moon transits, |printed - true| at most %.3f min, the instant within %.3f s; %d within 0.2 s of a "
              "half minute\n",
              transits, worst_minutes, worst_seconds, near_half_minute);
  EXPECT_LT(near_half_minute, transits / 50);
}

// The case as the table shows it: 2100 Dec 4, transit 14 12 (true 14:12.0;
// interpolated between the Greenwich transits it was 14 11).
TEST(MoonTransit, TheCaseThatPrintedAMinuteWrong) {
  const std::vector<RiseSetLine> lines = moon_table({-30.0, 140.2, 9, 21001204.0}, 1);
  ASSERT_FALSE(lines.empty());
  const RiseSetLine& line = lines.back();
  EXPECT_EQ(line.transit_marker, ' ');
  EXPECT_EQ(transit_time_text(line).str(), "14 12");
}

}  // namespace
}  // namespace cx
