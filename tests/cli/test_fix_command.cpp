// The fix and dailypage commands as a user runs them.
//
// The worked example of the man page and the README: three star sights in
// the morning twilight of 2026 Jan 16 off Cape Cod, their Hs made from the
// true position 40 07.0 N, 69 51.0 W by the independent reference of
// tests/reports/test_sight_fix_round_trip.cpp (Swiss Ephemeris and ERFA,
// the WGS84 observer, Bennett's refraction put back, dip for 12 m, index
// error 1.5' on the arc) and rounded to 0.1' as a sextant reads them, are
// reduced from the assumed position 40 00.0 N, 70 10.0 W: the fix must be
// the true position as printed. Its CSV must hold the values the text
// prints; bad sights and bad options get their message and exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

// The first two tests share this request, so a change here must be carried into the fix line and
// the three intercepts they expect. -70.1667 is 70 10.0 W in decimal degrees.
const std::vector<std::string> kExample = {
    "fix", "--dr", "40,-70.1667", "--index-error", "1.5", "--height-of-eye", "12",
    "--sight", "ALPHECCA,2026-01-16T10:37:00,62:50.1",
    "--sight", "POLLUX,2026-01-16T10:41:00,18:04.9",
    "--sight", "GIENAH,2026-01-16T10:45:00,28:30.7"};

// Splits at each comma and knows no quoting. Empty fields are kept, so "a,,b" gives three fields,
// a trailing comma gives a last empty one and an empty line gives one empty field; the column
// counts checked below depend on that.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // A count of npos takes the rest of the line, which is the last field.
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// Gives the first line that begins with start, or an empty string. A find in that empty string
// gives npos and fails the expectation, but substr past its end would throw, so callers that cut
// out columns check for a line first.
std::string line_with(const std::string& text, const std::string& start) {
  for (const std::string& line : lines_of(text)) {
    // Searching backwards from position 0 can match only at the line's beginning.
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

// "+62 42.0" or "N  40 07.0" read back to degrees.
double degrees_of(const std::string& text) {
  // The sign is kept apart from the digits so that it survives zero degrees: "-00 30.0" has d = 0
  // and m = 30 and gives -0.5. "W  69 51.0" gives -(69 + 51/60) = -69.85.
  double sign = 1.0;
  std::string digits;
  for (char c : text) {
    if (c == '-' || c == 'S' || c == 'W') sign = -1.0;
    if ((c >= '0' && c <= '9') || c == '.' || c == ' ') digits += c;
  }
  double d = 0, m = 0;
  // Blanks were kept above because they part degrees from minutes here. A lone number leaves m at
  // 0.
  std::sscanf(digits.c_str(), "%lf %lf", &d, &m);
  return sign * (d + m / 60.0);
}

TEST(FixCommand, WorkedExampleFindsTheTruePosition) {
  const auto result = run_program(kExample, fresh_folder("fix-example"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The whole line is compared, so the time is pinned too: the fix stands at 10 45 00, the time of
  // the last sight.
  EXPECT_EQ(line_with(result.out, " Fix from 3 sights"),
            " Fix from 3 sights (least squares):  N  40 07.0  W  69 51.0 at 10 45 00 UT");
  // The intercepts from the assumed position, as a navigator plots them.
  EXPECT_NE(line_with(result.out, " ALPHECCA 2026 Jan 16").find("110.2     11.2 T"), std::string::npos) << result.out;
  EXPECT_NE(line_with(result.out, " POLLUX   2026 Jan 16").find("291.7     10.9 A"), std::string::npos) << result.out;
  EXPECT_NE(line_with(result.out, " GIENAH   2026 Jan 16").find("204.7     12.4 A"), std::string::npos) << result.out;
}

TEST(FixCommand, CsvHoldsTheValuesTheTextPrints) {
  const auto text = run_program(kExample, fresh_folder("fix-text"));
  std::vector<std::string> csv_request = kExample;
  csv_request.push_back("--csv");
  const auto csv = run_program(csv_request, fresh_folder("fix-csv"));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = lines_of(csv.out);
  // The header, one row for each of the three sights in the order of the request, and the fix.
  ASSERT_EQ(rows.size(), 5u);
  // The last character cut off is the CR; left on, it would become part of the last field and
  // head[19] would not match.
  const auto head = fields_of(rows[0].substr(0, rows[0].size() - 1));  // CR LF
  ASSERT_EQ(head.size(), 20u);
  EXPECT_EQ(head[0], "body");
  EXPECT_EQ(head[13], "intercept_nm");
  EXPECT_EQ(head[19], "ellipse_azimuth_deg");
  const char* names[] = {"ALPHECCA", "POLLUX", "GIENAH"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    std::string row = rows[static_cast<std::size_t>(i) + 1];
    const auto f = fields_of(row.substr(0, row.size() - 1));
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f[0], names[i]);
    // The text has two lines for each body, both with the name padded to 8. Two more blanks after
    // it pick the line of corrections, a blank and the year the line of the reduction: after
    // GIENAH that is four blanks against three and "2026".
    std::string name = names[i];
    name.resize(8, ' ');
    const std::string corrections = line_with(text.out, " " + name + "  ");
    const std::string reduction = line_with(text.out, " " + name + " 2026");
    // The substr calls below would throw on an empty line, so the test stops here if either is
    // absent.
    ASSERT_FALSE(corrections.empty());
    ASSERT_FALSE(reduction.empty());
    // Printed: Hs, IC, Dip, Refr, SD, PA, Add, Ho; Hc, Zn, intercept, residual.
    EXPECT_NEAR(std::atof(f[3].c_str()), degrees_of(corrections.substr(21, 9)), 0.05 / 60.0 + 1e-9);
    // Six corrections, IC to Add, each 6 characters wide from column 30: k = 5 reads columns 60 to
    // 65. They stand in CSV fields 4 to 9.
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(std::atof(f[static_cast<std::size_t>(4 + k)].c_str()),
                  std::atof(corrections.substr(static_cast<std::size_t>(30 + 6 * k), 6).c_str()), 0.05 + 1e-9);
    }
    EXPECT_NEAR(std::atof(f[10].c_str()), degrees_of(corrections.substr(67, 9)), 0.05 / 60.0 + 1e-9);
    EXPECT_NEAR(std::atof(f[11].c_str()), degrees_of(reduction.substr(21, 10)), 0.05 / 60.0 + 1e-9);
    EXPECT_NEAR(std::atof(f[12].c_str()), std::atof(reduction.substr(32, 6).c_str()), 0.05 + 1e-9);
    // The text prints the intercept without a sign and a letter after it; the CSV has it signed,
    // with A negative: 12.4 A is -12.4.
    const double intercept = std::atof(reduction.substr(39, 8).c_str()) * (reduction[48] == 'A' ? -1.0 : 1.0);
    EXPECT_NEAR(std::atof(f[13].c_str()), intercept, 0.05 + 1e-9);
    EXPECT_NEAR(std::atof(f[14].c_str()), std::atof(reduction.substr(49, 7).c_str()), 0.05 + 1e-9);
    // Field 15 is the first of those that belong to the fix row and is empty in a sight's row.
    EXPECT_EQ(f[15], "");
  }
  std::string last = rows[4];
  const auto fix = fields_of(last.substr(0, last.size() - 1));
  ASSERT_EQ(fix.size(), 20u);
  EXPECT_EQ(fix[0], "fix");
  const std::string where = line_with(text.out, " Fix from 3 sights");
  EXPECT_NEAR(std::atof(fix[15].c_str()), degrees_of(where.substr(36, 10)), 0.05 / 60.0 + 1e-9);
  EXPECT_NEAR(std::atof(fix[16].c_str()), degrees_of(where.substr(48, 10)), 0.05 / 60.0 + 1e-9);
  const std::string ellipse = line_with(text.out, " 95 % error ellipse");
  double major = 0, minor = 0, azimuth = 0;
  // All three numbers must be read for the result to be 3. In the format "%%" stands for one
  // percent sign and a blank matches any run of blanks. An empty line gives EOF and stops the test
  // before the zeros are compared.
  ASSERT_EQ(std::sscanf(ellipse.c_str(), " 95 %% error ellipse: semi-axes %lf and %lf nmi, major axis %lf", &major,
                        &minor, &azimuth),
            3);
  EXPECT_NEAR(std::atof(fix[17].c_str()), major, 0.05 + 1e-9);
  EXPECT_NEAR(std::atof(fix[18].c_str()), minor, 0.05 + 1e-9);
  EXPECT_NEAR(std::atof(fix[19].c_str()), azimuth, 0.05 + 1e-9);
}

TEST(FixCommand, BadSightsAndOptionsAreRefusedWithTheirReason) {
  const std::filesystem::path folder = fresh_folder("fix-bad");
  const struct {
    std::vector<std::string> words;
    // Status 1 goes with sights that are understood but cannot be used, and its message is
    // compared in full. Status 2 is a usage error: message is then null and only the pointer to
    // the help is looked for.
    int status;
    const char* message;
  } cases[] = {
      {{"fix", "--dr", "40,-70.1667", "--sight", "POLLUX,2026-01-16T10:41:00,18:04.9"}, 1,
       "caelumbrinetta: A fix needs two sights or more.\n"},
      {{"fix", "--dr", "40,-70.1667", "--sight", "POLLUX,2026-01-16T10:41:00,18:04.9", "--sight",
        "ACRUX,2026-01-16T10:45:00,28:30.7"},
       1, "caelumbrinetta: Sight 2 (ACRUX): the body is below the horizon at the assumed position.\n"},
      {{"fix", "--dr", "40,-70.1667", "--sight", "POLLUX,2026-01-16T10:41:00,18:04.9", "--sight",
        "POLLUX,2026-01-16T10:45:00,18:10"},
       1, "caelumbrinetta: No fix: the lines of position cross at less than 15 degrees.\n"},
      {{"fix", "--dr", "40,-70.1667", "--sight", "POLLUX,2026-01-16T10:41:00,90:04.9", "--sight",
        "GIENAH,2026-01-16T10:45:00,28:30.7"},
       1, "caelumbrinetta: Sight 1 (POLLUX): Hs gives no altitude (below the horizon or above 90 degrees).\n"},
      {{"fix", "--sight", "PLUTO,2026-01-16T10:41:00,18:04.9"}, 1, "caelumbrinetta: 'PLUTO' is not a navigation body.\n"},
      {{"fix", "--sight", "VEGA,U,2026-01-16T10:41:00,18:04.9"}, 1,
       "caelumbrinetta: 'VEGA' has no limb to choose: L and U are for the Sun and the Moon.\n"},
      {{"fix", "--sight", "SUN,Q,2026-01-16T10:41:00,18:04.9"}, 2, nullptr},
      {{"fix", "--sight", "SUN,2026-13-16T10:41:00,18:04.9"}, 2, nullptr},
      {{"fix", "--sight", "SUN,2026-01-16T10:41:00,18:64.9"}, 2, nullptr},
      {{"fix", "--temperature", "20", "--sight", "SUN,2026-01-16T10:41:00,18:04.9"}, 2, nullptr},
      {{"fix", "--dr", "95,0", "--sight", "SUN,2026-01-16T10:41:00,18:04.9"}, 2, nullptr},
      {{"fix"}, 2, nullptr},
      {{"fix", "--sight", "SUN,1799-12-31T10:41:00,18:04.9", "--sight", "MOON,1799-12-31T10:45:00,20"}, 1,
       "caelumbrinetta: Julian Date before first allowed date.\n"},
  };
  for (const auto& c : cases) {
    // The last word, mostly the last sight, names the failing case.
    SCOPED_TRACE(c.words.back());
    const auto result = run_program(c.words, folder);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.message != nullptr) {
      EXPECT_EQ(result.err, c.message);
    }
    if (c.status == 2) {
      EXPECT_NE(result.err.find("Try 'caelumbrinetta fix --help'"), std::string::npos) << result.err;
    }
  }
  // One sight still gives its line of position.
  const auto one = run_program(cases[0].words, folder);
  // The single-sight case must stay first in the table, as it is run again here: it ends with
  // status 1 but still prints its line. Position and time are those of POLLUX in the worked
  // example, hence the same 291.7; the intercept is not compared, since this request gives no
  // index error or height of eye.
  EXPECT_NE(line_with(one.out, " POLLUX   2026 Jan 16").find("291.7"), std::string::npos) << one.out;
}

}  // namespace
}  // namespace cx
