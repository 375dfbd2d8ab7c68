// The F6 report with inputs at and beyond their limits: latitudes of +-90
// and beyond, no lines, negative and 32 767 lines, zones of +-99, names of
// any bytes. Wanted: no crash, no hang, and every field of every line one
// of the texts the table can show (digits, blanks, the dashes and
// asterisks of events that do not happen, asterisks for overflow).
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "reports/rise_set_report.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::lower;
using testing::ReportRun;
using testing::run_report;

bool only_chars(const std::string& text, const std::string& allowed) {
  return text.find_first_not_of(allowed) == std::string::npos;
}

// Checks every table row on the screen: fixed fields hold only what the
// table can show.
void expect_clean_table(const ReportRun& run) {
  for (const std::string& wait : run.waits) {
    EXPECT_EQ(lower(wait).find("nan"), std::string::npos) << wait;
    EXPECT_EQ(lower(wait).find("inf"), std::string::npos) << wait;
  }
  for (const std::string& row : run.screen_rows) {
    if (row.size() < 79 || row[0] < '1' || row[0] > '2') continue;
    SCOPED_TRACE(row);
    const std::string digits_blank = "0123456789 ";
    EXPECT_TRUE(only_chars(row.substr(0, 4), digits_blank));
    EXPECT_TRUE(only_chars(row.substr(13, 14), digits_blank + "."));
    for (std::size_t marker : {41u, 54u, 67u}) EXPECT_TRUE(only_chars(row.substr(marker, 1), " <pf>"));
    for (std::size_t time : {42u, 55u, 68u}) EXPECT_TRUE(only_chars(row.substr(time, 5), digits_blank + "*-"));
    for (std::size_t azimuth : {49u, 75u}) EXPECT_TRUE(only_chars(row.substr(azimuth, 3), digits_blank + "*-"));
    EXPECT_TRUE(only_chars(row.substr(62, 1), "ns"));
    EXPECT_TRUE(only_chars(row.substr(63, 2), digits_blank + "*-"));
  }
}

bool ends_with_pause(const ReportRun& run) {
  return run.waits.back().find(testing::kPause) != std::string::npos;
}

struct LimitCase {
  const char* what;
  double latitude;
  std::int16_t lines;
  std::int16_t zone;
  const char* name;
};

TEST(RiseSetBadInput, LimitsGiveCleanTables) {
  const LimitCase cases[] = {
      {"north pole", 90.0, 5, -6, "SUN"},        {"south pole", -90.0, 5, -6, "MOON"},
      {"pole, Mercury", 90.0, 5, -6, "MERCURY"}, {"pole, star", -90.0, 5, -6, "SIRIUS"},
      {"beyond the pole", 95.0, 5, -6, "SUN"},   {"far beyond", -1000.0, 5, -6, "MOON"},
      {"huge latitude", 1e300, 3, -6, "VENUS"},   {"no lines", 40.0, 0, -6, "SUN"},
      {"negative lines", 40.0, -1, -6, "MOON"},  {"very negative", 40.0, -32768, -6, "SUN"},
      {"zone +99", 40.0, 5, 99, "MOON"},         {"zone -99", 40.0, 5, -99, "SUN"},
      {"zone 32767", 40.0, 2, 32767, "SUN"},     {"zone -32768", 40.0, 2, -32768, "MARS"},
      {"polar Moon", 89.0, 10, 0, "MOON"},       {"midnight Sun", 70.0, 10, 0, "SUN"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    InitialValues iv;
    iv.latitude = c.latitude;
    iv.number_of_lines = c.lines;
    iv.time_zone = c.zone;
    const ReportRun run = run_report(rise_set_report, iv, {c.name, ""});
    EXPECT_TRUE(ends_with_pause(run));
    expect_clean_table(run);
  }
}

TEST(RiseSetBadInput, MostLinesRunToTheEndOfTheSpan) {
  InitialValues iv;
  iv.number_of_lines = 32767;
  // 400 days before the last allowed date, 2200 Jan 1 (JD 2524593.5).
  iv.start_date = 2524193.5;
  const std::string path = testing::temp_path("h7_riseset_32767.txt");
  const ReportRun run = run_report(rise_set_report, iv, {"MOON", ""}, path);
  EXPECT_TRUE(ends_with_pause(run));
  expect_clean_table(run);
  ASSERT_FALSE(run.file_lines.empty());
  const std::string& last = run.file_lines.back();
  // The last line is for a transit within a day or two of the last
  // allowed date, JD 2524593.5.
  const double jd = std::atof(last.substr(14, 14).c_str());
  EXPECT_GT(jd, 2524590.0) << last;
  EXPECT_LT(jd, 2524593.5) << last;
  bool refused = false;
  for (const std::string& row : run.screen_rows) refused = refused || row == "Julian Date after last allowed date.";
  EXPECT_TRUE(refused);
}

TEST(RiseSetBadInput, NamesOfAnyBytes) {
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 12);
  for (int trial = 0; trial < 40; ++trial) {
    HeadlessBackend backend;
    const int n = length(random);
    for (int i = 0; i < n; ++i) backend.key(character_key(static_cast<std::uint8_t>(byte(random))));
    backend.key(enter_key()).line("").line("").line("");
    Session session(backend);
    session.initial.number_of_lines = 2;
    try {
      rise_set_report(session);
    } catch (const EndOfInput&) {
      ADD_FAILURE() << "the report asked for more input than a name, a pause and a blank answer";
    }
    for (const std::string& wait : backend.waits) EXPECT_EQ(lower(wait).find("nan"), std::string::npos) << wait;
  }
}

}  // namespace
}  // namespace cx
