// The eclipse CSV, read back by Python's csv module, against the text
// report of the same request (three years seen from Dallas, zone -6): one
// header over all columns, one row per eclipse in the text's order, kind
// and type words, greatest eclipse in UT equal to the text's zone time
// plus 6 h, magnitude and gamma to the printed digits, the local type and
// contacts of each solar eclipse and the contacts of each lunar one at the
// text's seconds, and empty cells where a column is not the row's kind's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "tests/cli/csv_reader.hpp"
#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::parsed_by_python;
using testing_support::run_program;

// Seconds of the day of a printed "hh mm ss", and of an ISO time's clock.
int text_seconds(const std::string& s) {
  return std::atoi(s.substr(0, 2).c_str()) * 3600 + std::atoi(s.substr(3, 2).c_str()) * 60 +
         std::atoi(s.substr(6, 2).c_str());
}
// "YYYY-MM-DDThh:mm:ss.mmmZ": the seconds of the day with the milliseconds.
double iso_seconds(const std::string& iso) {
  return std::atoi(iso.substr(11, 2).c_str()) * 3600 + std::atoi(iso.substr(14, 2).c_str()) * 60 +
         std::atof(iso.substr(17, 6).c_str());
}
// The zone clock (-6 h) of an ISO UT instant against a printed time, to
// the printed second (the two are rounded separately: within a second).
void expect_same_clock(const std::string& iso_ut, const std::string& printed, const std::string& what) {
  ASSERT_EQ(iso_ut.size(), 24u) << what << ": " << iso_ut;
  EXPECT_EQ(iso_ut.back(), 'Z') << what;
  const double zone = std::fmod(iso_seconds(iso_ut) - 6 * 3600 + 86400.0, 86400.0);
  double diff = std::fabs(zone - text_seconds(printed));
  diff = std::fmin(diff, 86400.0 - diff);
  EXPECT_LE(diff, 0.5 + 1e-3) << what << ": " << iso_ut << " against " << printed;
}

const std::vector<std::string> kHeader{
    "kind", "type", "greatest_ut", "greatest_jd_tdt", "magnitude", "gamma", "greatest_lat", "greatest_lon",
    "central_duration_s", "path_width_km", "local_type", "local_c1_ut", "local_c2_ut", "local_max_ut", "local_c3_ut",
    "local_c4_ut", "local_magnitude", "local_obscuration", "local_sun_altitude_at_max", "penumbral_magnitude",
    "p1_ut", "u1_ut", "u2_ut", "u3_ut", "u4_ut", "p4_ut", "moon_above_horizon_at_greatest"};

TEST(EclipseCsv, ThreeYearsOfRowsAgreeWithTheText) {
  const std::vector<std::string> request{"eclipses", "--start", "20240101.0", "--days", "1096",
                                         "--lat",    "32.78",   "--lon",      "-96.8",  "--zone", "-6"};
  std::vector<std::string> csv_request = request;
  csv_request.push_back("--csv");
  const std::filesystem::path folder = fresh_folder("csv-eclipses");
  const auto csv = run_program(csv_request, folder);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::ofstream(folder / "table.csv", std::ios::binary) << csv.out;
  const auto rows = parsed_by_python(folder / "table.csv");
  const auto text = run_program(request, fresh_folder("csv-eclipses-text"));
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = lines_of(text.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], kHeader);
  std::map<std::string, std::size_t> col;
  for (std::size_t i = 0; i < kHeader.size(); ++i) col[kHeader[i]] = i;

  std::size_t row = 0, solar = 0, lunar = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = lines[i] + std::string(80, ' ');
    if (!(line[0] == ' ' && line[1] == '2' && std::isdigit(static_cast<unsigned char>(line[2])))) continue;
    ++row;
    ASSERT_LT(row, rows.size());
    const std::vector<std::string>& r = rows[row];
    ASSERT_EQ(r.size(), kHeader.size());
    SCOPED_TRACE(line);
    const bool is_solar = line.substr(14, 4) == "Sun ";
    EXPECT_EQ(r[col["kind"]], is_solar ? "solar" : "lunar");
    EXPECT_EQ(r[col["type"]], line.substr(19, line.find(' ', 19) - 19));
    expect_same_clock(r[col["greatest_ut"]], line.substr(40, 8), "greatest");
    EXPECT_NEAR(std::stod(r[col["magnitude"]]), std::stod(line.substr(59, 8)), 0.00005 + 1e-12);
    EXPECT_NEAR(std::stod(r[col["gamma"]]), std::stod(line.substr(73, 8)), 0.00005 + 1e-12);
    if (is_solar) {
      ++solar;
      for (const char* c : {"penumbral_magnitude", "p1_ut", "u1_ut", "u2_ut", "u3_ut", "u4_ut", "p4_ut",
                            "moon_above_horizon_at_greatest"}) {
        EXPECT_EQ(r[col[c]], "") << c;
      }
      EXPECT_NEAR(std::stod(r[col["greatest_lat"]]), 0.0, 90.0);
      // "At the place:" and the contacts below it.
      std::size_t k = i + 1;
      while (k < lines.size() && lines[k].rfind("    At the place:", 0) != 0) ++k;
      ASSERT_LT(k, lines.size());
      const std::string place = lines[k] + std::string(80, ' ');
      const std::string type = place.substr(18, place.find("  ", 18) - 18);
      EXPECT_EQ(r[col["local_type"]], type == "no eclipse" ? "none" : type);
      std::map<std::string, std::string> printed;
      for (++k; k < lines.size() && lines[k].rfind("      ", 0) == 0 && lines[k].size() > 9; ++k) {
        printed[lines[k].substr(6, 3)] = lines[k].substr(14, 8);
      }
      const std::pair<const char*, const char*> contacts[] = {
          {"C1 ", "local_c1_ut"}, {"C2 ", "local_c2_ut"}, {"max", "local_max_ut"}, {"C3 ", "local_c3_ut"},
          {"C4 ", "local_c4_ut"}};
      for (const auto& [label, column] : contacts) {
        if (printed.count(label) != 0u) {
          expect_same_clock(r[col[column]], printed[label], column);
        } else {
          EXPECT_EQ(r[col[column]], "") << column;
        }
      }
    } else {
      ++lunar;
      for (const char* c : {"greatest_lat", "greatest_lon", "central_duration_s", "path_width_km", "local_type",
                            "local_c1_ut", "local_max_ut", "local_magnitude"}) {
        EXPECT_EQ(r[col[c]], "") << c;
      }
      EXPECT_NEAR(std::stod(r[col["penumbral_magnitude"]]), std::stod(lines[i + 1].substr(33, 8)), 0.00005 + 1e-12);
      const std::string up = lines[i + 1].find("greatest above") != std::string::npos ? "true" : "false";
      EXPECT_EQ(r[col["moon_above_horizon_at_greatest"]], up);
      const char* const names[] = {"p1_ut", "u1_ut", "u2_ut", "u3_ut", "u4_ut", "p4_ut"};
      const char* const labels[] = {"P1", "U1", "U2", "U3", "U4", "P4"};
      for (int c = 0; c < 6; ++c) {
        const std::string cells = lines[i + 2 + c / 3] + std::string(80, ' ');
        const std::size_t at = 14 + 22 * static_cast<std::size_t>(c % 3);
        if (cells.substr(at, 2) == labels[c]) {
          expect_same_clock(r[col[names[c]]], cells.substr(at + 4, 8), names[c]);
        } else {
          EXPECT_EQ(r[col[names[c]]], "") << names[c];
        }
      }
    }
  }
  EXPECT_EQ(row + 1, rows.size());
  EXPECT_GE(solar, 5u);
  EXPECT_GE(lunar, 5u);
}

}  // namespace
}  // namespace cx
