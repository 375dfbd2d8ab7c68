// The CSV output, read back by an independent CSV reader (Python's csv
// module) and held against the text report of the same request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <set>

#include "cli/csv_rows.hpp"
#include "tests/cli/csv_reader.hpp"
#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::parsed_by_python;
using testing_support::run_program;

std::vector<std::vector<std::string>> csv_rows_of(const std::vector<std::string>& arguments, const std::string& name) {
  const std::filesystem::path folder = fresh_folder(name);
  const auto csv = run_program(arguments, folder);
  EXPECT_EQ(csv.status, 0) << csv.err;
  std::ofstream(folder / "table.csv", std::ios::binary) << csv.out;
  return parsed_by_python(folder / "table.csv");
}

// Seconds of the day of "hh mm" and of an ISO time "YYYY-MM-DDThh:mm:ss+hh:mm".
int printed_seconds(const std::string& hh_mm) {
  return std::atoi(hh_mm.substr(0, 2).c_str()) * 3600 + std::atoi(hh_mm.substr(3, 2).c_str()) * 60;
}
int iso_seconds(const std::string& iso) {
  return std::atoi(iso.substr(11, 2).c_str()) * 3600 + std::atoi(iso.substr(14, 2).c_str()) * 60 +
         std::atoi(iso.substr(17, 2).c_str());
}
// Apart on the clock face, so that a time near midnight compares across it.
int clock_difference(int a, int b) {
  const int d = std::abs(a - b) % 86400;
  return std::min(d, 86400 - d);
}

TEST(RiseSetCsv, AYearOfSunriseRowsAgreeWithTheTextToTheMinute) {
  const std::vector<std::string> request{"riseset", "--object", "SUN", "--start", "880101.0", "--lat", "40",
                                         "--lon",   "-90",      "--lines", "365", "--zone", "-6"};
  std::vector<std::string> csv_request = request;
  csv_request.push_back("--csv");
  const auto rows = csv_rows_of(csv_request, "csv-year");
  const auto text = run_program(request, fresh_folder("csv-year-text"));
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> text_lines = lines_of(text.out);
  constexpr std::size_t kHeadLines = 8;
  ASSERT_EQ(text_lines.size(), kHeadLines + 365);
  ASSERT_EQ(rows.size(), 366u);
  const std::vector<std::string> header{"greenwich_transit_jd_tdt", "greenwich_transit_time_ut", "rise",
                                        "rise_azimuth_degrees", "rise_status",
                                        "transit", "transit_altitude_degrees", "transit_side", "set",
                                        "set_azimuth_degrees", "set_status"};
  EXPECT_EQ(rows[0], header);

  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    const std::string& line = text_lines[kHeadLines + i - 1];
    SCOPED_TRACE(line);
    ASSERT_EQ(row.size(), header.size());
    ASSERT_GE(line.size(), 79u);
    EXPECT_NEAR(std::strtod(row[0].c_str(), nullptr), std::strtod(line.substr(14, 14).c_str(), nullptr), 5.1e-7);
    // Rise, transit and set: the CSV instant lies within the printed
    // minute, in the zone asked for.
    const std::pair<std::size_t, std::size_t> events[] = {{2, 43}, {5, 56}, {8, 69}};
    for (const auto& [field, column] : events) {
      const std::string& iso = row[field];
      ASSERT_EQ(iso.size(), 25u) << iso;
      EXPECT_EQ(iso.substr(19), "-06:00");
      EXPECT_LE(clock_difference(iso_seconds(iso), printed_seconds(line.substr(column, 5))), 30) << iso;
    }
    EXPECT_EQ(row[4], "");
    EXPECT_EQ(row[10], "");
    // The text's whole-degree azimuths are the CSV values rounded.
    EXPECT_EQ(std::atoi(line.substr(50, 3).c_str()), std::lround(std::strtod(row[3].c_str(), nullptr)));
    EXPECT_EQ(std::atoi(line.substr(76, 3).c_str()), std::lround(std::strtod(row[9].c_str(), nullptr)));
    EXPECT_EQ(row[7], line.substr(63, 1));
    // Day by day: the transit falls on the date of the text line.
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const int month = static_cast<int>(months.find(line.substr(6, 3)) / 3 + 1);
    EXPECT_EQ(std::atoi(row[5].substr(5, 2).c_str()), month);
    EXPECT_EQ(std::atoi(row[5].substr(8, 2).c_str()), std::atoi(line.substr(10, 2).c_str()));
  }
}

// Beyond the polar circle the Sun stays down in January and up in June:
// the text prints "-- --" and "** **", the CSV names them.
TEST(RiseSetCsv, MarkersBecomeStatusWords) {
  struct Case {
    const char* start;
    const char* marker;
    const char* status;
  };
  for (const Case& c : {Case{"880101.0", "-- --", "never rises"}, Case{"880615.0", "** **", "circumpolar"}}) {
    SCOPED_TRACE(c.status);
    const std::vector<std::string> request{"riseset", "--object", "SUN", "--start", c.start, "--lat", "75",
                                           "--lon", "20", "--lines", "3", "--zone", "1"};
    std::vector<std::string> csv_request = request;
    csv_request.push_back("--csv");
    const auto rows = csv_rows_of(csv_request, "csv-polar");
    const auto text = run_program(request, fresh_folder("csv-polar-text"));
    const std::vector<std::string> text_lines = lines_of(text.out);
    // East of Greenwich the table opens with the short line of the
    // previous transit: no local events.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(text_lines.size(), 12u);
    EXPECT_EQ(rows[1][4], "not tabulated");
    EXPECT_EQ(rows[1][10], "not tabulated");
    for (std::size_t i = 2; i < rows.size(); ++i) {
      const std::string& line = text_lines[8 + i - 1];
      EXPECT_EQ(line.substr(43, 5), c.marker);
      EXPECT_EQ(line.substr(69, 5), c.marker);
      EXPECT_EQ(rows[i][2], "");
      EXPECT_EQ(rows[i][3], "");
      EXPECT_EQ(rows[i][4], c.status);
      EXPECT_EQ(rows[i][8], "");
      EXPECT_EQ(rows[i][9], "");
      EXPECT_EQ(rows[i][10], c.status);
      EXPECT_EQ(rows[i][5].substr(19), "+01:00");
    }
  }
}

// Every tabular report parses, with the header's width on every row.
TEST(Csv, EveryTableParsesWithItsHeader) {
  const std::vector<std::vector<std::string>> requests{
      {"positions", "--object", "MARS", "--csv"},
      {"positions", "--object", "SIRIUS", "--csv"},
      {"positions", "--object", "MARS", "--table", "heliocentric", "--csv"},
      {"positions", "--object", "MARS", "--table", "barycentric", "--csv"},
      {"physical", "--object", "MARS", "--csv"},
      {"physical", "--object", "MOON", "--csv"},
      {"physical", "--object", "JUPITER", "--table", "rotation", "--csv"},
      {"sidereal", "--csv"},
      {"navigation", "--object", "ALL", "--csv"},
      {"configuration", "--csv"},
  };
  const std::vector<std::string> first_columns{"jd_tdt", "jd_tdt", "jd_tdb", "jd_tdb", "jd_tdb", "jd_tdb", "jd_tdb",
                                               "jd_ut",  "object", "object"};
  // Navigation: the 30 objects of the list above the horizon and Aries.
  const std::vector<std::size_t> row_counts{5, 5, 5, 5, 5, 5, 5, 5, 31, 9};
  for (std::size_t k = 0; k < requests.size(); ++k) {
    SCOPED_TRACE(requests[k][0] + " " + requests[k][1]);
    std::vector<std::string> request = requests[k];
    request.insert(request.end(), {"--start", "880101.0"});  // the counts are those of 1988 Jan 1
    const auto rows = csv_rows_of(request, "csv-every");
    ASSERT_EQ(rows.size(), row_counts[k] + 1);
    EXPECT_EQ(rows[0][0], first_columns[k]);
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  }
}

// Numbers are the shortest text that reads back to the same double, in
// plain decimal; fields with a comma or a quote are quoted.
TEST(Csv, NumbersRoundTripAndFieldsAreQuoted) {
  for (double v : {2447161.5, 0.1, 1.0 / 3.0, -23.082781195125932, 1e-7, 123456789.125}) {
    const std::string text = csv_number(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  }
  EXPECT_EQ(csv_number(0.1), "0.1");
  EXPECT_EQ(csv_number(2447161.5), "2447161.5");
  // A negative zero (a value rounded to nothing below zero) is the 0 a
  // reader expects, not "-0".
  EXPECT_EQ(csv_number(-0.0), "0");
  EXPECT_EQ(csv_field("AL NA'IR"), "AL NA'IR");
  EXPECT_EQ(csv_field("A,B"), "\"A,B\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
}

// The zone's clock: 1988 Jan 1 0h UT is the evening before in zone -6, and
// 05:30 in India.
TEST(Csv, IsoTimesAreTheZoneClock) {
  EXPECT_EQ(iso_zone_time(2447161.5, -6.0), "1987-12-31T18:00:00-06:00");
  EXPECT_EQ(iso_zone_time(2447161.5, 5.5), "1988-01-01T05:30:00+05:30");
  EXPECT_EQ(iso_zone_time(2447161.5 + 0.5 / 86400.0 - 1e-9, 0.0), "1988-01-01T00:00:00+00:00");
  EXPECT_EQ(iso_zone_time(2447162.5 - 0.4 / 86400.0, -3.5), "1988-01-01T20:30:00-03:30");
  EXPECT_EQ(iso_zone_time(2447161.5, 5.75), "1988-01-01T05:45:00+05:45");
  // Less than half a second before midnight rounds to 0h of the next day
  // (JD 2447162.5 is 1988 Jan 2, 0h UT), never to 24:00:00.
  EXPECT_EQ(iso_zone_time(2447162.5 - 0.4 / 86400.0, 0.0), "1988-01-02T00:00:00+00:00");
  EXPECT_EQ(iso_zone_time(2447162.75 - 0.4 / 86400.0, -6.0), "1988-01-02T00:00:00-06:00");
}

// Twilight: a year at 75 N, where every kind of marker and the blank of an
// event on a neighbouring date occur (the zone an hour ahead of the
// meridian puts the lower culmination after midnight), against the text of
// the same request.
TEST(TwilightCsv, AYearOfRowsAgreeWithTheTextTimesMarkersAndDates) {
  const std::vector<std::string> request{"twilight", "--start", "19880101.0", "--lat", "75", "--lon", "25",
                                         "--lines",  "366",     "--zone",     "3"};
  std::vector<std::string> csv_request = request;
  csv_request.push_back("--csv");
  const auto rows = csv_rows_of(csv_request, "csv-twilight");
  const auto text = run_program(request, fresh_folder("csv-twilight-text"));
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> text_lines = lines_of(text.out);
  constexpr std::size_t kHeadLines = 7;
  ASSERT_EQ(text_lines.size(), kHeadLines + 366);
  ASSERT_EQ(rows.size(), 367u);
  const std::vector<std::string> header{
      "date",         "astronomical_begin", "astronomical_end", "astronomical_status", "nautical_begin",
      "nautical_end", "nautical_status",    "civil_begin",      "civil_end",           "civil_status",
      "sunrise",      "sunset",             "sun_status"};
  EXPECT_EQ(rows[0], header);
  // Text columns (with the leading blank) of begin and end per kind.
  const std::size_t begin_column[] = {15, 22, 29, 38};
  const std::size_t end_column[] = {69, 62, 55, 46};
  const char* const above_status[] = {"twilight all night", "twilight all night", "twilight all night",
                                      "continuous day"};
  const char* const below_status[] = {"sun never so high", "sun never so high", "sun never so high",
                                      "continuous night"};
  std::set<std::string> statuses;
  int blanks = 0;
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    const std::string line = text_lines[kHeadLines + i - 1] + std::string(80, ' ');
    SCOPED_TRACE(line);
    ASSERT_EQ(row.size(), header.size());
    const int month = static_cast<int>(months.find(line.substr(6, 3)) / 3 + 1);
    char date[16];
    std::snprintf(date, sizeof date, "%s-%02d-%02d", line.substr(1, 4).c_str(), month,
                  std::atoi(line.substr(10, 2).c_str()));
    EXPECT_EQ(row[0], date);
    for (int k = 0; k < 4; ++k) {
      const std::string& status = row[3 + 3 * k];
      statuses.insert(status);
      for (const bool begin : {true, false}) {
        const std::string shown = line.substr(begin ? begin_column[k] : end_column[k], 5);
        const std::string& iso = row[1 + 3 * k + (begin ? 0 : 1)];
        if (shown == "-- --") {
          EXPECT_EQ(status, below_status[k]);
          EXPECT_EQ(iso, "");
        } else if (shown == (k == 3 ? "** **" : "// //")) {
          EXPECT_EQ(status, above_status[k]);
          EXPECT_EQ(iso, "");
        } else if (shown == "     ") {
          EXPECT_EQ(status, "");
          EXPECT_EQ(iso, "");
          ++blanks;
        } else {
          EXPECT_EQ(status, "");
          ASSERT_EQ(iso.size(), 25u) << iso;
          EXPECT_EQ(iso.substr(0, 10), date);
          EXPECT_EQ(iso.substr(19), "+03:00");
          EXPECT_LE(std::abs(iso_seconds(iso) - printed_seconds(shown)), 30) << iso;
        }
      }
    }
  }
  // Through the year all five statuses occur, and the blank of an evening
  // that ends after midnight.
  EXPECT_EQ(statuses, (std::set<std::string>{"", "twilight all night", "continuous day", "continuous night",
                                              "sun never so high"}));
  EXPECT_GT(blanks, 0);
}

// Sunrise and sunset of the twilight table are those of the rise and set
// table for the Sun, to the second, on every date where both have them:
// the same search at the same standard altitude, with interpolated places
// at 40 N and fresh ones at 65 N in June (nights of a few hours).
TEST(TwilightCsv, SunriseAndSunsetAreThoseOfTheRiseSetTable) {
  struct Case {
    const char* lat;
    const char* lon;
    const char* zone;
    const char* start;
  };
  for (const Case& c : {Case{"40", "-90", "-6", "19880101.0"}, Case{"65", "-20", "-1", "19880520.0"}}) {
    SCOPED_TRACE(c.lat);
    const std::vector<std::string> place{"--lat", c.lat, "--lon", c.lon, "--zone", c.zone, "--start", c.start,
                                         "--lines", "40", "--csv"};
    std::vector<std::string> riseset{"riseset", "--object", "SUN"};
    riseset.insert(riseset.end(), place.begin(), place.end());
    std::vector<std::string> twilight{"twilight"};
    twilight.insert(twilight.end(), place.begin(), place.end());
    const auto f6 = csv_rows_of(riseset, "csv-sun-f6");
    const auto tw = csv_rows_of(twilight, "csv-sun-twilight");
    ASSERT_EQ(tw.size(), 41u);
    const auto column = [](const std::vector<std::string>& header, const std::string& name) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t rise = column(f6[0], "rise");
    const std::size_t set = column(f6[0], "set");
    ASSERT_LT(set, f6[0].size());
    int compared = 0;
    for (std::size_t i = 1; i < f6.size(); ++i) {
      for (const auto& [f6_column, twilight_column] : {std::pair{rise, std::size_t{10}}, std::pair{set, std::size_t{11}}}) {
        const std::string& instant = f6[i][f6_column];
        if (instant.empty()) continue;
        for (std::size_t j = 1; j < tw.size(); ++j) {
          if (tw[j][0] != instant.substr(0, 10)) continue;
          EXPECT_EQ(tw[j][twilight_column], instant) << tw[j][0];
          ++compared;
        }
      }
    }
    EXPECT_GE(compared, 70);
  }
}

}  // namespace
}  // namespace cx
