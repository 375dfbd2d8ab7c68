// The CSV tables hold the values the text report prints: each cell, rounded
// as the text rounds it, reads as the text's field, and a cell is empty
// exactly where the text prints no number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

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
      ASSERT_EQ(cells.size(), 10u) << rows[i];
      SCOPED_TRACE(rows[i]);
      ASSERT_EQ(text_lines.count(cells[0]), 1u) << "no text line for " << cells[0];
      const std::string& line = text_lines[cells[0]];
      const auto gha_difference = std::remainder(std::atof(cells[2].c_str()) - degrees_of(line.substr(12, 8)), 360.0);
      EXPECT_LE(std::fabs(gha_difference) * 60.0, kHalfTenthArcmin) << line;
      if (cells[0] == "ARIES") {
        for (std::size_t k = 3; k < cells.size(); ++k) EXPECT_EQ(cells[k], "") << k;
        continue;
      }
      EXPECT_LE(std::fabs(std::atof(cells[3].c_str()) - degrees_of(line.substr(23, 8))) * 60.0, kHalfTenthArcmin);
      EXPECT_LE(std::fabs(std::atof(cells[4].c_str()) - degrees_of(line.substr(34, 8))) * 60.0, kHalfTenthArcmin);
      EXPECT_LE(std::fabs(std::atof(cells[5].c_str()) - std::atof(line.substr(45, 5).c_str())), kHalfTenthArcmin);
      // The corrections: F7.1 from column 52, the bar over the first's
      // leading blank; dashes when there are none.
      ASSERT_GE(line.size(), 79u) << line;
      const bool none = line.substr(51, 28).find('.') == std::string::npos;
      dashed += none ? 1 : 0;
      for (int k = 0; k < 4; ++k) {
        const std::string& cell = cells[6 + static_cast<std::size_t>(k)];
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

}  // namespace
}  // namespace cx
