// The phenomena command: its text output is the report's output file (F2)
// converted, its CSV holds the same events with the values behind them,
// and its options are refused where they make no run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "reports/phenomena_report.hpp"
#include "tests/cli/program_run.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

// The report run full-screen (headless) with an output file, as the
// command's options ask for it: the file's bytes.
std::string output_file_of(double start, std::int16_t lines, const PhenomenaRun& run) {
  // The file is removed before the run, so that nothing from an earlier one is there, and again
  // after it; the lines are then taken from the report's result, not from the disk.
  const std::string path = testing::temp_path("phenomena_command.txt");
  std::remove(path.c_str());
  const testing::ReportRun report = testing::run_report(
      [&run](Session& session) { phenomena_report_with_rows(session, run, nullptr); },
      testing::initial_values(start, 1.0, lines), {""}, path);
  std::remove(path.c_str());
  std::string bytes;
  // CR LF is put back after each line, the last one included, since the --cp437 output is compared
  // byte for byte.
  for (const std::string& line : report.file_lines) bytes += line + "\r\n";
  return bytes;
}

// Splits at CR LF before converting, so that no CR is left in the text, and ends each line with LF
// alone, as the command's plain output has it.
std::string utf8_text_of(const std::string& cp437_crlf) {
  std::string text;
  for (const std::string& line : lines_of(cp437_crlf, "\r\n")) text += cp437_to_utf8(line) + "\n";
  return text;
}

// Each case states one request twice: words for the program, and start, lines and run for the
// report called directly. The two must be changed together. A case with --days has the days in
// run; one with --lines has 0.0 there.
struct Case {
  std::vector<std::string> words;
  double start;
  std::int16_t lines;
  PhenomenaRun run;
};

TEST(PhenomenaCommand, TextIsTheOutputFileConverted) {
  const std::filesystem::path folder = fresh_folder("phenomena-same");
  const Case cases[] = {
      {{"phenomena", "--start", "20240101.0", "--lines", "12"}, 20240101.0, 12, {kAllPhenomena, 0.0}},
      {{"phenomena", "--start", "19880315.0", "--days", "90", "--kind", "planets"}, 19880315.0, 5,
       {kPlanetsGroup, 90.0}},
      {{"phenomena", "--start", "21500101.0", "--lines", "6", "--kind", "seasons,apsides"}, 21500101.0, 6,
       {kSeasonsGroup | kApsidesGroup, 0.0}},
  };
  for (const Case& c : cases) {
    const std::string file = output_file_of(c.start, c.lines, c.run);
    // Guards against a comparison of two nearly empty outputs, which would pass without showing
    // anything.
    ASSERT_GT(file.size(), 300u) << c.words[2];
    std::vector<std::string> words = c.words;
    // The plain run has to come before --cp437 is added to the words.
    const auto plain = run_program(words, folder);
    words.push_back("--cp437");
    const auto cp437 = run_program(words, folder);
    EXPECT_EQ(cp437.status, 0) << cp437.err;
    EXPECT_EQ(cp437.out, file) << c.words[2];
    EXPECT_EQ(plain.out, utf8_text_of(file)) << c.words[2];
    EXPECT_EQ(plain.err, "");
  }
}

// Empty fields are kept, so a row that ends in ",," for lack of a value and unit still has its six
// fields.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const auto at = line.find(separator, from);
    fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return fields;
}

// Every CSV row against the text line of the same event: the minute of
// time_ut, the event's words and object, the quantity at the text's
// precision.
TEST(PhenomenaCommand, CsvRowsAreTheTextsEventsWithTheirValues) {
  const std::filesystem::path folder = fresh_folder("phenomena-csv");
  const std::vector<std::string> words{"phenomena", "--start", "20240101.0", "--days", "60"};
  const auto text = run_program(words, folder);
  std::vector<std::string> csv_words = words;
  csv_words.push_back("--csv");
  const auto csv = run_program(csv_words, folder);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = lines_of(csv.out, "\r\n");
  ASSERT_GT(rows.size(), 40u);
  EXPECT_EQ(rows[0], "time_ut,jd_tdt,event,object,value,unit");
  std::vector<std::string> text_lines;
  for (const std::string& line : lines_of(text.out)) {
    // An event's line has a blank and then its year, which begins with 2 in this run; titles and
    // column heads are dropped. The length is tested first so that line[1] exists.
    if (line.size() > 20 && line[1] == '2') text_lines.push_back(line);
  }
  // Rows and lines are paired by position below, so their numbers must agree, the header aside.
  ASSERT_EQ(text_lines.size(), rows.size() - 1);
  const char* kinds_seen[] = {"new moon", "full moon", "perihelion", "perigee", "moon conjunction"};
  // The commas on both sides make the kind match as a whole field.
  for (const char* kind : kinds_seen) EXPECT_NE(csv.out.find(std::string(",") + kind + ","), std::string::npos) << kind;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = split(rows[i], ',');
    ASSERT_EQ(f.size(), 6u) << rows[i];
    const std::string& line = text_lines[i - 1];
    // 2024-01-11T11:57:24.612Z: the text rounds it to 11 57.
    ASSERT_EQ(f[0].size(), 24u) << f[0];
    // Checked by itself because sscanf counts only conversions: it would return 6 without the
    // closing Z too.
    EXPECT_EQ(f[0].back(), 'Z');
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    ASSERT_EQ(std::sscanf(f[0].c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second), 6);
    // The text rounds to the nearest minute, so 30 s or more counts one up. 23:59:30 makes 1440
    // minutes, which becomes 0 00 of the next day.
    int total = hour * 60 + minute + (second >= 30.0 ? 1 : 0);
    int shown_day = day;
    if (total == 24 * 60) {
      total = 0;
      ++shown_day;  // no run here ends a month at midnight
    }
    char shown[64];
    // Day, hour and minute fill ten characters, the width compared from column 9: " 11  11 57" for
    // the 11th at 11 57.
    std::snprintf(shown, sizeof shown, "%3d  %2d %02d", shown_day, total / 60, total % 60);
    EXPECT_EQ(line.substr(9, 10), shown) << line << " / " << f[0];
    // The event's words and the object.
    std::string shown_event = line.substr(24, 25);
    // Cuts the blanks that fill the 25-character column. For a blank column npos + 1 wraps to 0
    // and leaves an empty string.
    shown_event = shown_event.substr(0, shown_event.find_last_not_of(' ') + 1);
    std::string lower;
    // The CSV has the event in lower case. The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    for (char c : shown_event) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, f[2]) << line;
    EXPECT_EQ(line.substr(49, f[3].size()), f[3]) << line;
    // The quantity and its unit.
    const std::string quantity = line.size() > 59 ? line.substr(59) : "";
    // An event without a unit has neither a value in the CSV nor a quantity in the text. It is
    // left here because stod throws on an empty string.
    if (f[5].empty()) {
      EXPECT_EQ(f[4], "") << rows[i];
      EXPECT_EQ(quantity, "") << line;
      continue;
    }
    const double value = std::stod(f[4]);
    char wanted[48];
    if (f[5] == "au") {
      std::snprintf(wanted, sizeof wanted, "%10.6f AU", value);
    } else if (f[5] == "km") {
      std::snprintf(wanted, sizeof wanted, "%10.0f km", value);
    } else {
      ASSERT_EQ(f[5], "deg") << rows[i];
      const bool moon = f[2] == "moon conjunction";
      // C2 B0 is the degree sign in UTF-8. The text drops the sign of the value and for a moon
      // conjunction prints N or S instead: -3.456 becomes "      3.46° S".
      std::snprintf(wanted, sizeof wanted, "%10.2f\xC2\xB0%s", std::fabs(value), moon ? (value >= 0 ? " N" : " S") : "");
    }
    EXPECT_EQ(quantity, wanted) << line;
  }
}

TEST(PhenomenaCommand, OptionsThatMakeNoRunAreUsageErrors) {
  const std::filesystem::path folder = fresh_folder("phenomena-usage");
  // 146098 is one day more than the 146097 of the whole span, which is accepted below. "phases,"
  // is refused for the empty word after its comma.
  const std::vector<std::vector<std::string>> bad = {
      {"phenomena", "--days", "10", "--lines", "3"},
      {"phenomena", "--days", "0"},
      {"phenomena", "--days", "-5"},
      {"phenomena", "--days", "146098"},
      {"phenomena", "--kind", "eclipses"},
      {"phenomena", "--kind", "phases,"},
      {"phenomena", "--object", "MARS"},
  };
  for (const auto& words : bad) {
    const auto r = run_program(words, folder);
    EXPECT_EQ(r.status, 2) << words[1] << " " << words[2];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Try 'caelumbrinetta phenomena --help'"), std::string::npos) << r.err;
  }
  // The whole span in days is a run, and --kind takes every word.
  const auto whole = run_program({"phenomena", "--start", "18000101.0", "--days", "146097", "--kind", "seasons", "--csv"}, folder);
  EXPECT_EQ(whole.status, 0) << whole.err;
  // The header and 1600 events: four seasons in each of the 400 years from 1800 to 2199.
  EXPECT_EQ(lines_of(whole.out, "\r\n").size(), 1u + 1600u);
  const auto all_words = run_program({"phenomena", "--start", "20240101.0", "--days", "30", "--kind",
                                      "phases,seasons,apsides,planets,moon", "--csv"}, folder);
  const auto default_kinds = run_program({"phenomena", "--start", "20240101.0", "--days", "30", "--csv"}, folder);
  EXPECT_EQ(all_words.status, 0);
  // Naming all five kinds must give the same bytes as leaving --kind out.
  EXPECT_EQ(all_words.out, default_kinds.out);
}

TEST(PhenomenaCommand, OutsideTheSpanIsRefusedWithStatusOne) {
  const std::filesystem::path folder = fresh_folder("phenomena-span");
  // One day before 1800 Jan 1, the start that the whole-span run accepts.
  const auto before = run_program({"phenomena", "--start", "17991231.0", "--lines", "3"}, folder);
  EXPECT_EQ(before.status, 1);
  EXPECT_EQ(before.err, "caelumbrinetta: Julian Date before first allowed date.\n");
  const auto after = run_program({"phenomena", "--start", "21991229.0", "--lines", "50"}, folder);
  EXPECT_EQ(after.status, 1);
  EXPECT_EQ(after.err, "caelumbrinetta: Julian Date after last allowed date.\n");
  // A run that meets the end of the span on its way still prints the events up to there; only then
  // come the message and status 1.
  EXPECT_NE(after.out.find(" 2199 Dec 31"), std::string::npos) << after.out;
}

}  // namespace
}  // namespace cx
