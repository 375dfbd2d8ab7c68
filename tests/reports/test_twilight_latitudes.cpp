// The twilight report at the latitudes 0, +-30, +-50, +-60, +-66, +-70 and
// +-80 in each century of the span, against the true Sun of
// twilight_reference.hpp: the dates of each case run across a change of
// the season's kind (the first night of twilight all night, the start of
// the midnight sun or of the polar night) where one exists. Every printed
// time, marker and blank is checked from the printed text of the output
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/twilight_table.hpp"
#include "catalog/object_table.hpp"
#include "platform/cp437.hpp"
#include "platform/message_sink.hpp"
#include "time/calendar.hpp"
#include "reports/twilight_report.hpp"
#include "tests/reports/twilight_reference.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

struct Case {
  double latitude;
  double longitude;
  double zone;
  double start;  // yyyymmdd.0
};

// North: a date near each change of the kind of night, a century each.
// South: the same six months on.
struct NorthRow {
  double latitude;
  double starts[4];
};

constexpr NorthRow kNorth[] = {
    {0.0, {18500320.0, 19500620.0, 20500922.0, 21501221.0}},
    {30.0, {18600101.0, 19600501.0, 20600801.0, 21601101.0}},
    {50.0, {18700527.0, 19700615.0, 20700712.0, 21701215.0}},
    {60.0, {18800420.0, 19800510.0, 20800801.0, 21800821.0}},
    {66.0, {18900403.0, 19900420.0, 20900512.0, 21900614.0}},
    {70.0, {18100427.0, 19100517.0, 20100727.0, 21100801.0}},
    {80.0, {18200215.0, 19200413.0, 20201025.0, 21201110.0}},
};

constexpr double kLongitudes[] = {-90.0, 15.0, 139.7, -58.4, 0.0, 100.0, -150.0};

double six_months_on(double start) {
  const long ymd = static_cast<long>(start);
  long year = ymd / 10000;
  long month = ymd / 100 % 100 + 6;
  if (month > 12) {
    month -= 12;
    ++year;
  }
  return static_cast<double>(year * 10000 + month * 100 + ymd % 100);
}

std::vector<Case> cases() {
  std::vector<Case> all;
  int n = 0;
  for (const NorthRow& row : kNorth) {
    for (const double start : row.starts) {
      for (const bool south : {false, true}) {
        if (south && row.latitude == 0.0) continue;
        const double lon = kLongitudes[n++ % 7];
        // Mostly the zone of the meridian; every third case an hour off it.
        const double zone = std::round(lon / 15.0) + (n % 3 == 0 ? 1.0 : 0.0);
        all.push_back({south ? -row.latitude : row.latitude, lon, zone, south ? six_months_on(start) : start});
      }
    }
  }
  // The end of nautical twilight runs back across midnight at 60 N in
  // August when the zone is two hours ahead of the meridian: 1988 Aug 8
  // holds the end of Aug 7 just after midnight and its own before the next.
  all.push_back({60.0, 25.0, 3.0, 19880805.0});
  return all;
}

#ifdef CX_SANITIZED_BUILD
constexpr int kDates = 2;  // the sanitizers take a sample of each case
#else
constexpr int kDates = 6;
#endif

TEST(TwilightLatitudes, EveryPrintedTimeAndMarkerAgreesWithTheTrueSun) {
  static char ephemeris_path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephemeris_path);
  reference::SwissSource::use_the_file_from_1800();
  testing::TwilightTally tally;
  const std::string file = testing::temp_path("twilight_latitudes.txt");
  for (const Case& c : cases()) {
    char name[96];
    std::snprintf(name, sizeof name, "latitude %.0f, longitude %.1f, zone %+.0f, from %.0f", c.latitude, c.longitude,
                  c.zone, c.start);
    SCOPED_TRACE(name);
    std::remove(file.c_str());
    InitialValues iv;
    iv.start_date = c.start;
    iv.latitude = c.latitude;
    iv.longitude = c.longitude;
    iv.time_zone = c.zone;
    iv.number_of_lines = kDates;
    const testing::ReportRun run = testing::run_report(twilight_report, iv, {""}, file);
    std::vector<std::string> rows;
    for (const std::string& record : run.file_lines) {
      const std::string row = cp437_to_utf8(record.empty() ? record : record.substr(1));
      if (row.size() > 12 && row[0] >= '1' && row[0] <= '2' && row[10] != ' ') rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kDates)) << "one line per date";
    testing::TrueSun sun{reference::SwissSource{}, c.latitude, c.longitude};
    // The first date's midnight on the zone's clock, as UT.
    const long ymd = static_cast<long>(c.start);
    double mjd_zero = 0.0;
    double mjd = 0.0;
    eraCal2jd(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100), &mjd_zero,
              &mjd);
    const double first_midnight = mjd_zero + mjd - c.zone / 24.0;
    for (int d = 0; d < kDates; ++d) {
      const testing::TrueDate truth = testing::sample_date(sun, first_midnight + d);
      testing::check_printed_date(sun, truth, testing::printed_times(rows[static_cast<std::size_t>(d)]),
                                  std::string(name) + ", line " + rows[static_cast<std::size_t>(d)].substr(0, 11),
                                  tally);
    }
  }
  std::remove(file.c_str());
  std::vector<double>& m = tally.minutes;
  ASSERT_FALSE(m.empty());
  std::sort(m.begin(), m.end());
  std::printf("twilight: %zu printed crossings, |printed - true| median %.2f, 99%% %.2f, worst %.2f min; "
              "%d grazing days checked by altitude, %d markers\n",
              m.size(), m[m.size() / 2], m[m.size() * 99 / 100], m.back(), tally.grazing_checked, tally.markers);
  EXPECT_GT(tally.markers, 0);
}

// The instants behind the printed minutes, against the same true Sun: each
// crossing the table finds within half a minute of the true one (so that
// the rounded minute stays within one), outside the grazing days.
TEST(TwilightLatitudes, ComputedInstantsWithinHalfAMinuteOfTheTrueCrossings) {
  static char ephemeris_path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephemeris_path);
  reference::SwissSource::use_the_file_from_1800();
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  std::vector<double> seconds;
  for (const Case& c : cases()) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    engine.messages = &sink;
    TwilightRequest request;
    DateForm date_form;
    request.first_jd_tdt = date_entry_to_jd(date_form, c.start);
    request.latitude_degrees = c.latitude;
    request.longitude_degrees = c.longitude;
    request.time_zone_hours = c.zone;
    request.number_of_lines = kDates;
    std::vector<TwilightLine> lines;
    ASSERT_TRUE(twilight_table(engine, request, [&lines](const TwilightLine& l) { lines.push_back(l); }).completed);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kDates));
    testing::TrueSun sun{reference::SwissSource{}, c.latitude, c.longitude};
    for (const TwilightLine& line : lines) {
      // The table's instants read on the zone's clock are UT plus the zone.
      const testing::TrueDate truth = testing::sample_date(sun, line.midnight_jd_tdt);
      for (int k = 0; k < kTwilightKinds; ++k) {
        if (truth.grazing[k]) continue;
        const TwilightEvents& e = line.kinds[k];
        for (const bool rising : {true, false}) {
          if (!(rising ? e.has_begin : e.has_end)) continue;
          const double found = rising ? e.begin_jd_tdt : e.end_jd_tdt;
          double nearest = 1e9;
          for (const testing::TrueDate::Crossing& x : truth.crossings[k]) {
            if (x.rising == rising && std::fabs(x.jd_ut - found) < std::fabs(nearest - found)) nearest = x.jd_ut;
          }
          const double off = std::fabs(nearest - found) * 86400.0;
          EXPECT_LE(off, 30.0) << "latitude " << c.latitude << ", from " << c.start << ", kind " << k
                               << (rising ? " begin" : " end") << " at JD " << found;
          seconds.push_back(off);
        }
      }
    }
  }
  ASSERT_FALSE(seconds.empty());
  std::sort(seconds.begin(), seconds.end());
  std::printf("twilight: %zu instants, |found - true| median %.1f s, 99%% %.1f s, worst %.1f s\n", seconds.size(),
              seconds[seconds.size() / 2], seconds[seconds.size() * 99 / 100], seconds.back());
}

}  // namespace
}  // namespace cx
