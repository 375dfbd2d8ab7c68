// Rise, transit and set in the zones with minutes, against PyEphem 4.1.4:
// the Sun's upper limb at -0:34 with no further refraction, e.g.
//   o = ephem.Observer(); o.lat, o.lon = '28.61', '77.21'; o.pressure = 0
//   o.horizon = '-0:34'; o.date = '1988/1/1 18:30'
//   ephem.Date(o.next_rising(ephem.Sun()) + 5.5 / 24)
// The report's times are to the minute; the reference is to the second.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

int minutes_of(const std::string& hh_mm) {
  return std::atoi(hh_mm.substr(0, 2).c_str()) * 60 + std::atoi(hh_mm.substr(3, 2).c_str());
}

TEST(TimeZones, SunriseAndSunsetInZonesWithMinutes) {
  struct Case {
    const char* place;
    const char* date;  // as the table line shows it
    std::vector<std::string> words;
    const char* zone_shown;
    double rise_s, transit_s, set_s;  // PyEphem, seconds of the zone's day
  };
  const auto hms = [](int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; };
  const std::vector<Case> cases{
      {"New Delhi 1988 Jan 2", "1988 Jan  2",
       {"--start", "880101.0", "--lat", "28.61", "--lon", "77.21", "--zone", "5.5"}, "UT +5:30",
       hms(7, 14, 1), hms(12, 24, 49), hms(17, 35, 42)},
      {"St. John's 1988 Jun 15", "1988 Jun 15",
       {"--start", "880615.0", "--lat", "47.56", "--lon", "-52.71", "--zone", "-3.5"}, "UT -3:30",
       hms(4, 2, 39), hms(12, 1, 22), hms(20, 0, 13)},
      {"Kathmandu 1988 Mar 2", "1988 Mar  2",
       {"--start", "880301.0", "--lat", "27.70", "--lon", "85.32", "--zone", "5.75"}, "UT +5:45",
       hms(6, 27, 19), hms(12, 15, 53), hms(18, 4, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    std::vector<std::string> words{"riseset", "--object", "SUN", "--lines", "2"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const auto r = run_program(words, fresh_folder("zones"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(r.out);
    EXPECT_NE(lines[4].find(std::string("Time Zone   ") + c.zone_shown), std::string::npos) << lines[4];
    std::string line;
    for (const std::string& l : lines) {
      if (l.size() >= 79 && l.substr(1, 11) == c.date) line = l;
    }
    ASSERT_FALSE(line.empty());
    const std::pair<int, double> events[] = {{43, c.rise_s}, {56, c.transit_s}, {69, c.set_s}};
    for (const auto& [column, reference] : events) {
      EXPECT_NEAR(minutes_of(line.substr(static_cast<std::size_t>(column), 5)) * 60.0, reference, 90.0) << line;
    }
  }
}

}  // namespace
}  // namespace cx
