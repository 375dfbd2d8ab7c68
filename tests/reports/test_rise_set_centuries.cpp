// F6 in four centuries against PyEphem (libastro, Debian's python3-ephem),
// run by tests/reports/pyephem_rise_set.py: the printed rise, transit and
// set of the Sun and the Moon at 40 N 90 W, start dates entered with their
// whole year. The table's times are found on the ephemeris meridian in TDT;
// they equal civil times to within the object's motion during Delta T
// (under a second for the Sun, a few seconds for the Moon), so they are
// compared with PyEphem's UT events directly, in the zone of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "reports/rise_set_report.hpp"
#include "rise_set_rows.hpp"
#include "tests/support/references.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing::printed_jd;
using testing::run_report;
using testing::table_rows;
using testing::TableRow;

struct Event {
  std::string kind;
  double jd_ut;
};

// PyEphem's events; false when PyEphem is not installed (the script's exit
// code 77). Any other failure of the script fails the test.
bool pyephem_events(const char* body, double from, double to, std::vector<Event>& events) {
  std::ostringstream command;
  command.precision(10);
  command << "/usr/bin/python3 " << CX_SOURCE_DIR << "/tests/reports/pyephem_rise_set.py " << body
          << " 40 -90 " << from << ' ' << to;
  FILE* pipe = popen(command.str().c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command.str();
    return true;
  }
  char kind[16];
  double jd = 0.0;
  while (std::fscanf(pipe, "%15s %lf", kind, &jd) == 2) events.push_back({kind, jd});
  const int status = pclose(pipe);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
  EXPECT_EQ(status, 0) << command.str();
  EXPECT_FALSE(events.empty()) << command.str();
  return true;
}

TEST(RiseSetCenturies, SunAndMoonAgreeWithPyEphem) {
  struct Case {
    double entry;  // yyyymmdd.hhmmss
    double jd;     // its Julian date
  } starts[] = {{18500315.0, 2396831.5}, {19500315.0, 2433355.5}, {20260315.0, 2461114.5}, {21500315.0, 2506404.5}};
  const struct {
    const char* typed;
    const char* script_name;
    double tolerance_minutes;  // beyond the half minute of the printed rounding
  } bodies[] = {{"SUN", "sun", 0.1}, {"MOON", "moon", 1.0}};
  constexpr int kLines = 8;  // one screen
  constexpr double kZoneHours = -6.0;
  for (const auto& body : bodies) {
    for (const Case& start : starts) {
      SCOPED_TRACE(std::string(body.typed) + " from " + std::to_string(start.entry));
      std::vector<Event> events;
      if (!pyephem_events(body.script_name, start.jd - 1.5, start.jd + kLines + 1.5, events)) {
        CX_REFERENCE_MISSING("python3-ephem");
      }
      InitialValues iv = testing::initial_values(start.entry, 1.0, kLines);
      const testing::ReportRun run = run_report(rise_set_report, iv, {body.typed, ""});
      const std::vector<TableRow> rows = table_rows(run.screen_rows);
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLines));
      double worst = 0.0;
      int compared = 0;
      for (const TableRow& row : rows) {
        const struct {
          const char* kind;
          char marker;
          const std::string& text;
        } fields[] = {{"rise", row.rise_marker, row.rise}, {"transit", row.transit_marker, row.transit},
                      {"set", row.set_marker, row.set}};
        for (const auto& f : fields) {
          if (f.text == "-- --" || f.text == "** **") continue;  // the Moon misses one event a month
          const double printed = printed_jd(row, f.marker, f.text, kZoneHours);
          double nearest = 1e9;
          for (const Event& e : events) {
            if (e.kind == f.kind && std::fabs(e.jd_ut - printed) < std::fabs(nearest - printed)) nearest = e.jd_ut;
          }
          const double minutes = (printed - nearest) * 1440.0;
          EXPECT_LE(std::fabs(minutes), 0.5 + body.tolerance_minutes) << f.kind << " on " << row.text;
          worst = std::fmax(worst, std::fabs(minutes));
          ++compared;
        }
      }
      EXPECT_GE(compared, 3 * kLines - 2);
      std::printf("%-4s from %.1f: %d times, worst |printed - PyEphem| %.2f min\n", body.typed, start.entry,
                  compared, worst);
    }
  }
}

}  // namespace
}  // namespace cx
