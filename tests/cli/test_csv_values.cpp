// The CSV tables hold the values the text report prints: each cell, rounded
// as the text rounds it, reads as the text's field, and a cell is empty
// exactly where the text prints no number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "cli/csv_rows.hpp"
#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

std::vector<std::string> split_commas(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// A degrees-and-minutes field of the navigation table ("359 10.9",
// "s23 02.7", "- 1 08.8"), as degrees.
double degrees_of(const std::string& field) {
  std::string text = field;
  double sign = 1.0;
  const auto first = text.find_first_not_of(' ');
  if (first != std::string::npos && (text[first] == 's' || text[first] == '-')) sign = -1.0;
  for (char& c : text) {
    if (c == 'n' || c == 's' || c == '+' || c == '-') c = ' ';
  }
  int whole = 0;
  double minutes = 0.0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d %lf", &whole, &minutes), 2) << field;
  return sign * (whole + minutes / 60.0);
}

// Half a unit of the last printed place, and a little for the binary.
constexpr double kHalfTenthArcmin = 0.05 + 1e-9;

// Navigation: GHA, Dec, Hc to 0.1', Zn to 0.1 degree, and the four
// corrections to 0.1', or dashes in the text and empty cells in the CSV.
TEST(NavigationCsv, ValuesAreThoseOfTheTextReport) {
  struct Case {
    std::vector<std::string> words;
    int dashed_lines;  // lines of the text without corrections, at least
  };
  const std::vector<Case> cases{
      {{"navigation", "--object", "ALL", "--start", "880101.12", "--lat", "40", "--lon", "-70"}, 1},
      {{"navigation", "--object", "ALL", "--start", "20260615.0315", "--lat", "-33.9", "--lon", "151.2"}, 0},
      {{"navigation", "--object", "MOON", "--start", "880110.0", "--lat", "51.5", "--lon", "0"}, 0},
      {{"navigation", "--object", "VEGA", "--start", "880101.12", "--lat", "40", "--lon", "-70"}, 1},
  };
  const auto folder = fresh_folder("csv-navigation-values");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[2] + " " + c.words[4]);
    std::vector<std::string> text_words = c.words;
    text_words.push_back("--cp437");  // one byte per column
    const auto text = run_program(text_words, folder);
    std::vector<std::string> csv_words = c.words;
    csv_words.push_back("--csv");
    const auto csv = run_program(csv_words, folder);
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(csv.status, 0) << csv.err;

    std::map<std::string, std::string> text_lines;  // by the name in columns 2-9
    for (const std::string& line : lines_of(text.out, "\r\n")) {
      if (line.size() >= 20 && line[0] == ' ' && line[1] != ' ') {
        const std::string name = line.substr(1, line.find_last_not_of(' ', 8));
        text_lines[name] = line;
      }
    }
    const auto rows = lines_of(csv.out, "\r\n");
    ASSERT_GE(rows.size(), 3u);
    int compared = 0, dashed = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const auto cells = split_commas(rows[i]);
      ASSERT_EQ(cells.size(), 11u) << rows[i];
      SCOPED_TRACE(rows[i]);
      ASSERT_EQ(text_lines.count(cells[0]), 1u) << "no text line for " << cells[0];
      const std::string& line = text_lines[cells[0]];
      const auto gha_difference = std::remainder(std::atof(cells[3].c_str()) - degrees_of(line.substr(12, 8)), 360.0);
      EXPECT_LE(std::fabs(gha_difference) * 60.0, kHalfTenthArcmin) << line;
      if (cells[0] == "ARIES") {
        for (std::size_t k = 4; k < cells.size(); ++k) EXPECT_EQ(cells[k], "") << k;
        continue;
      }
      EXPECT_LE(std::fabs(std::atof(cells[4].c_str()) - degrees_of(line.substr(23, 8))) * 60.0, kHalfTenthArcmin);
      EXPECT_LE(std::fabs(std::atof(cells[5].c_str()) - degrees_of(line.substr(34, 8))) * 60.0, kHalfTenthArcmin);
      EXPECT_LE(std::fabs(std::atof(cells[6].c_str()) - std::atof(line.substr(45, 5).c_str())), kHalfTenthArcmin);
      // The corrections: F7.1 from column 52, the bar over the first's
      // leading blank; dashes when there are none.
      ASSERT_GE(line.size(), 79u) << line;
      const bool none = line.substr(51, 28).find('.') == std::string::npos;
      dashed += none ? 1 : 0;
      for (int k = 0; k < 4; ++k) {
        const std::string& cell = cells[7 + static_cast<std::size_t>(k)];
        std::string field = line.substr(51 + 7 * static_cast<std::size_t>(k), 7);
        if (k == 0) field[1] = ' ';  // the bar
        if (none) {
          EXPECT_EQ(cell, "") << "correction " << k << ": the text prints none";
        } else {
          ASSERT_NE(cell, "") << "correction " << k << ": the text prints " << field;
          EXPECT_LE(std::fabs(std::atof(cell.c_str()) - std::atof(field.c_str())), kHalfTenthArcmin)
              << "correction " << k << ": " << field;
        }
      }
      ++compared;
    }
    EXPECT_EQ(compared + 1, static_cast<int>(rows.size()) - 1);
    EXPECT_GE(dashed, c.dashed_lines);
  }
}

// The Julian date of an ISO 8601 UTC time "YYYY-MM-DDThh:mm:ss.sssZ", from
// the proleptic Gregorian calendar (days from 1970 Jan 1, JD 2440587.5).
double jd_of_iso(const std::string& iso) {
  EXPECT_EQ(iso.size(), 24u) << iso;
  EXPECT_EQ(iso.back(), 'Z') << iso;
  int y = std::atoi(iso.substr(0, 4).c_str());
  const int m = std::atoi(iso.substr(5, 2).c_str());
  const int d = std::atoi(iso.substr(8, 2).c_str());
  const double seconds =
      std::atoi(iso.substr(11, 2).c_str()) * 3600 + std::atoi(iso.substr(14, 2).c_str()) * 60 + std::atof(iso.substr(17, 6).c_str());
  y -= m <= 2 ? 1 : 0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;
  return 2440587.5 + static_cast<double>(days) + seconds / 86400.0;
}

// Every table: each Julian date column names its scale, the next column is
// time_ut, and that is the same instant in UTC to the millisecond. In 1988 the
// program takes TDT - UT = 56.2 s (the figure the navigation report uses).
TEST(CsvTimes, EachJulianDateHasItsUtcTimeBeside) {
  struct Case {
    std::vector<std::string> words;
    double tdt_minus_ut_seconds;
  };
  const std::vector<Case> cases{
      {{"positions", "--object", "MOON", "--start", "880101.0", "--interval", "0.0137", "--lines", "30"}, 56.2},
      {{"positions", "--object", "SIRIUS", "--table", "astrometric", "--start", "880601.0", "--lines", "3"}, 56.2},
      {{"positions", "--object", "MARS", "--table", "heliocentric", "--start", "880101.0", "--lines", "3"}, 56.2},
      {{"positions", "--object", "MARS", "--table", "barycentric", "--start", "880101.0", "--lines", "3"}, 56.2},
      {{"physical", "--object", "MARS", "--start", "880101.0", "--lines", "3"}, 56.2},
      {{"physical", "--object", "MOON", "--start", "880101.0", "--lines", "3"}, 56.2},
      {{"physical", "--object", "JUPITER", "--table", "rotation", "--start", "880101.0", "--lines", "3"}, 56.2},
      {{"sidereal", "--start", "20261224.0", "--interval", "0.0137", "--lines", "30"}, 0.0},
      {{"navigation", "--object", "ALL", "--start", "20260101.1230"}, 0.0},
      {{"configuration", "--start", "880315.0"}, 56.2},
      {{"riseset", "--object", "SUN", "--start", "880101.0", "--lines", "5"}, 56.2},
  };
  const auto folder = fresh_folder("csv-times");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[2]);
    std::vector<std::string> words = c.words;
    words.push_back("--csv");
    const auto r = run_program(words, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines_of(r.out, "\r\n");
    ASSERT_GE(rows.size(), 2u);
    const auto header = split_commas(rows[0]);
    std::size_t jd_column = header.size();
    int jd_columns = 0;
    for (std::size_t k = 0; k < header.size(); ++k) {
      if (header[k].find("jd") == std::string::npos) continue;
      ++jd_columns;
      jd_column = k;
      const std::string scale = header[k].substr(header[k].size() - 3);
      EXPECT_TRUE(scale == "tdt" || scale == "tdb" || scale == "_ut") << header[k];
      ASSERT_LT(k + 1, header.size());
      EXPECT_EQ(header[k + 1], header[k].substr(0, header[k].size() - (scale == "_ut" ? 5 : 6)) + "time_ut");
    }
    ASSERT_EQ(jd_columns, 1) << rows[0];
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const auto cells = split_commas(rows[i]);
      ASSERT_GT(cells.size(), jd_column + 1) << rows[i];
      const double jd_ut = std::atof(cells[jd_column].c_str()) - c.tdt_minus_ut_seconds / 86400.0;
      EXPECT_LE(std::fabs(jd_of_iso(cells[jd_column + 1]) - jd_ut) * 86400.0, 0.0005 + 1e-4) << rows[i];
    }
  }
}

// Each line's instant is the start plus its number of intervals: after
// 4000 steps of 0.1 day the dates are still the decimals they stand for (a
// running sum drifts by more than the last digit of a double).
TEST(CsvTimes, InstantsAreStartPlusMultiplesOfTheInterval) {
  const auto folder = fresh_folder("csv-multiples");
  const std::vector<std::vector<std::string>> requests{
      {"sidereal", "--start", "2461408.0", "--interval", "0.1", "--lines", "4000", "--csv"},
      {"positions", "--object", "SUN", "--start", "2461408.0", "--interval", "0.1", "--lines", "4000", "--csv"},
      {"physical", "--object", "VENUS", "--start", "2461408.0", "--interval", "0.1", "--lines", "4000", "--csv"},
  };
  for (const auto& words : requests) {
    SCOPED_TRACE(words[0]);
    const auto r = run_program(words, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines_of(r.out, "\r\n");
    ASSERT_EQ(rows.size(), 4001u);
    int wrong = 0;
    for (int i = 0; i < 4000; ++i) {
      std::string expected = std::to_string(2461408 + i / 10);
      if (i % 10 != 0) expected += "." + std::to_string(i % 10);
      const std::string jd = rows[static_cast<std::size_t>(i) + 1].substr(0, rows[static_cast<std::size_t>(i) + 1].find(','));
      if (jd != expected && wrong++ < 3) ADD_FAILURE() << "line " << i + 1 << ": " << jd << ", not " << expected;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Text cells that a spreadsheet would read as a formula get a leading ';
// numbers, times and other text do not; a line end inside a cell is quoted.
TEST(CsvText, FormulaLeadsAreQuotedAway) {
  struct Case {
    const char* text;
    const char* cell;
  };
  const Case cases[] = {
      {"=1+1", "'=1+1"}, {"+1", "'+1"}, {"-ABC", "'-ABC"}, {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""}, {"A=B", "A=B"}, {"SIRIUS", "SIRIUS"}, {"", ""}, {"two\nlines", "\"two\nlines\""},
      {"a\rb", "\"a\rb\""}, {"=\"x\"", "\"'=\"\"x\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_field(csv_text(c.text)), c.cell) << c.text;

  // Through the program: names from a --places file.
  const auto folder = fresh_folder("csv-formula");
  std::ofstream(folder / "p.csv", std::ios::binary)
      << "name,lat,lon\n\"=HYPERLINK(\"\"http://x\"\")\",10,-10\n-5 Island,10,-10\n\"Two\nLines\",10,-10\nPlain,10,-10\n";
  const auto r = run_program({"navigation", "--object", "SUN", "--start", "880101.12", "--places", "p.csv", "--csv"}, folder);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string body = r.out.substr(r.out.find("\r\n") + 2);
  EXPECT_EQ(body.rfind("\"'=HYPERLINK(\"\"http://x\"\")\",SUN,", 0), 0u) << body;
  EXPECT_NE(body.find("\r\n'-5 Island,SUN,"), std::string::npos) << body;
  EXPECT_NE(body.find("\r\n\"Two\nLines\",SUN,"), std::string::npos) << body;
  EXPECT_NE(body.find("\r\nPlain,SUN,2447162,1988-01-01T12:00:00.000Z,"), std::string::npos) << body;
  // A negative number stays a number.
  EXPECT_NE(body.find(",-23.0"), std::string::npos) << body;
}

// The phase word as a plain word; the text keeps its parentheses. Dates
// near the published phases of 1988 (USNO: full Moon Mar 3 16:01 UT, new
// Moon Mar 18 02:02, first quarter Mar 25 04:41).
TEST(CsvText, MoonPhaseIsAPlainWord) {
  struct Case {
    const char* start;
    const char* word;
  };
  const auto folder = fresh_folder("csv-phase");
  for (const Case& c : {Case{"880303.16", "FULL"}, Case{"880318.02", "NEW"}, Case{"880325.05", "FIRST QTR"},
                        Case{"880315.0", "CRESCENT"}}) {
    SCOPED_TRACE(c.start);
    const auto csv = run_program({"configuration", "--start", c.start, "--csv"}, folder);
    const auto text = run_program({"configuration", "--start", c.start}, folder);
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::string moon;
    for (const std::string& row : lines_of(csv.out, "\r\n")) {
      if (row.rfind("MOON,", 0) == 0) moon = row;
    }
    EXPECT_EQ(moon.substr(moon.rfind(',') + 1), c.word) << moon;
    EXPECT_NE(text.out.find(std::string("(") + c.word + ")"), std::string::npos) << text.out;
  }
}

}  // namespace
}  // namespace cx
