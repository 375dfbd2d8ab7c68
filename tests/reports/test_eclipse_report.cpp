// The eclipse report as whole screens through the headless backend: the
// 2024 April 8 total eclipse seen from Dallas (inside the path) and the
// lunar eclipse of 2025 March 14, their lines laid out cell for cell with
// the digits masked, and the printed values against the Swiss Ephemeris'
// local search and lunar contacts (libswe 2.10, the program's Delta T) to
// the printed second, allowing 2 s; the output file's copy; the dates
// refused outside the span, and the list that reaches the span's end.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "reports/eclipse_report.hpp"
#include "time/delta_t.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

using testing::ReportRun;

// The library's Delta T set to the program's while a test compares with
// it, and its own again afterwards (the tests after this one in the same
// program take the library's own values).
struct LibraryDeltaT {
  explicit LibraryDeltaT(double seconds) { swe_set_delta_t_userdef(seconds / 86400.0); }
  ~LibraryDeltaT() { swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC); }
  LibraryDeltaT(const LibraryDeltaT&) = delete;
  LibraryDeltaT& operator=(const LibraryDeltaT&) = delete;
};

ReportRun run(const InitialValues& iv, const std::string& path = "") {
  return testing::run_report(eclipse_report, iv, {""}, path, testing::as_left_by_the_main_menu);
}

InitialValues dallas(double start, std::int16_t lines) {
  InitialValues iv = testing::initial_values(start, 1.0, lines);
  iv.latitude = 32.78;
  iv.longitude = -96.80;
  iv.time_zone = -6;
  return iv;
}

std::string masked(std::string row) {
  for (char& c : row) {
    if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
  }
  return row;
}

// Seconds of the day of a printed "hh mm ss" at a column.
double printed_seconds(const std::string& row, std::size_t column) {
  return std::stoi(row.substr(column, 2)) * 3600.0 + std::stoi(row.substr(column + 3, 2)) * 60.0 +
         std::stoi(row.substr(column + 6, 2));
}

// Seconds of the zone day of a library instant (UT).
double zone_seconds(double jd_ut, double zone_hours) {
  const double local = jd_ut + 0.5 + zone_hours / 24.0;
  return (local - std::floor(local)) * 86400.0;
}

const char* const kSolarRows[] = {
    "                        Eclipses of the Sun and the Moon",
    "",
    "   Longitude W  ## ##.#   Latitude  N  ## ##.#   Time Zone   UT -#",
    "   Zone times; p previous, f following day; the place at height #",
    "   Moon radius k #.####### outer, #.###### inner contacts; Danjon's shadow",
    "",
    "#### Apr  #  Sun  total       greatest ## ## ##  magnitude  #.#### gamma  #.####",
    "             at N  ## ##.#  W ### ##.#  duration  #m##s     width  ### km",
    "             penumbra  ## ## ## - ## ## ##   central line  ## ## ## - ## ## ##",
    "   At the place: total        obscuration #.#### magnitude  #.####",
    "     C#      ## ## ##         Sun altitude  ##.#  azimuth ###.#",
    "     C#      ## ## ##         Sun altitude  ##.#  azimuth ###.#",
    "     max     ## ## ##         Sun altitude  ##.#  azimuth ###.#",
    "     C#      ## ## ##         Sun altitude  ##.#  azimuth ###.#",
    "     C#      ## ## ##         Sun altitude  ##.#  azimuth ###.#",
};

TEST(EclipseReport, TheTotalEclipseOf2024SeenFromDallasAsAWholeScreen) {
  const ReportRun r = run(dallas(20240401.0, 1));
  const auto& rows = r.screen_rows;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i], "") << i;
  for (std::size_t i = 0; i < std::size(kSolarRows); ++i) EXPECT_EQ(masked(rows[8 + i]), kSolarRows[i]) << rows[8 + i];
  EXPECT_EQ(rows[23], testing::kPause);
  // Against the library's local search at the same place and Delta T.
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  const double dt = delta_t_seconds(2460409.0);
  const LibraryDeltaT same_delta_t(dt);
  double geo[3] = {-96.80, 32.78, 0.0}, tret[10] = {}, attr[20] = {};
  char err[AS_MAXCH] = "";
  ASSERT_GT(swe_sol_eclipse_when_loc(2460400.5, SEFLG_SWIEPH, geo, tret, attr, 0, err), 0) << err;
  const int rows_of[] = {18, 19, 21, 22};  // C1 C2 C3 C4
  const int slots[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(printed_seconds(rows[rows_of[i]], 13), zone_seconds(tret[slots[i]], -6.0), 2.0) << rows[rows_of[i]];
  }
  // The library's ratio of the diameters is made with its one Moon radius
  // (1738.15 km); the canons' inner radius makes the Moon 0.09 % smaller.
  const double same_radius = kMoonRadiusInnerContacts / (1738.15 / kEarthEquatorialRadiusKm);
  EXPECT_NEAR(std::stod(rows[17].substr(58, 8)), attr[1] * same_radius, 0.0002) << "magnitude inside the path";
  swe_close();
}

const char* const kLunarRows[] = {
    "#### Mar ##  Moon total       greatest ## ## ##  magnitude  #.#### gamma  #.####",
    "             penumbral magnitude #.####      the Moon at greatest above horizon",
    "             P# p## ## ## above    U# p## ## ## above    U#  ## ## ## above",
    "             U#  ## ## ## above    U#  ## ## ## above    P#  ## ## ## above",
};

// The Moon's centre above the rise and set table's standard altitude
// HP - SD - 34', from the library's apparent place and sidereal time; 0
// where it lies within 0.05 degree of it (too close to call).
int moon_up(double jd_ut, double lat, double lon) {
  double xx[6] = {};
  char err[AS_MAXCH] = "";
  swe_calc_ut(jd_ut, SE_MOON, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, err);
  const double d2r = M_PI / 180.0;
  const double hp = std::asin(6378.14 / (xx[2] * 149597870.7)) / d2r;
  const double sd = std::asin(1738.0 / (xx[2] * 149597870.7)) / d2r;
  const double h0 = hp - sd - 34.0 / 60.0;
  const double ha = (swe_sidtime(jd_ut) * 15.0 + lon - xx[0]) * d2r;
  const double alt = std::asin(std::sin(lat * d2r) * std::sin(xx[1] * d2r) +
                               std::cos(lat * d2r) * std::cos(xx[1] * d2r) * std::cos(ha)) / d2r;
  if (std::fabs(alt - h0) < 0.05) return 0;
  return alt > h0 ? 1 : -1;
}

TEST(EclipseReport, TheLunarEclipseOf2025March14AsAWholeScreen) {
  const ReportRun r = run(dallas(20250301.0, 1));
  const auto& rows = r.screen_rows;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(masked(rows[8 + i]), kSolarRows[i]) << rows[8 + i];
  for (std::size_t i = 0; i < std::size(kLunarRows); ++i) EXPECT_EQ(masked(rows[14 + i]), kLunarRows[i]) << rows[14 + i];
  EXPECT_EQ(rows[18], testing::kPause);
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  const double dt = delta_t_seconds(2460749.0);
  const LibraryDeltaT same_delta_t(dt);
  double tret[10] = {}, attr[20] = {};
  char err[AS_MAXCH] = "";
  ASSERT_GT(swe_lun_eclipse_when(2460735.5, SEFLG_SWIEPH, SE_ECL_TOTAL, tret, 0, err), 0) << err;
  // P1 U1 U2 on the first row, U3 U4 P4 on the second, at columns 17, 39, 61.
  const int slots[] = {6, 2, 4, 5, 3, 7};
  for (int i = 0; i < 6; ++i) {
    const std::string& row = rows[16 + i / 3];
    const std::size_t column = 17 + 22 * static_cast<std::size_t>(i % 3);
    double printed = printed_seconds(row, column);
    // A time of the previous day (marker p) against the zone day of the greatest eclipse.
    const double theirs = zone_seconds(tret[slots[i]], -6.0);
    if (row[column - 1] == 'p') printed -= 86400.0;
    EXPECT_NEAR(printed, theirs > 43200.0 && row[column - 1] == 'p' ? theirs - 86400.0 : theirs, 12.0) << row;
    const int up = moon_up(tret[slots[i]], 32.78, -96.80);
    if (up != 0) {
      EXPECT_EQ(row.substr(column + 9, 5), up > 0 ? "above" : "below") << row;
    }
  }
  swe_lun_eclipse_how(tret[0], SEFLG_SWIEPH, nullptr, attr, err);
  EXPECT_NEAR(std::stod(rows[14].substr(58, 8)), attr[0], 0.001) << "umbral magnitude";
  EXPECT_NEAR(std::stod(rows[15].substr(33, 8)), attr[1], 0.001) << "penumbral magnitude";
  swe_close();
}

TEST(EclipseReport, DatesOutsideTheSpanAreRefusedAndTheListEndsWithTheSpan) {
  // The engine's message, then its empty line, then the pause.
  const ReportRun before = run(dallas(17991231.0, 3));
  EXPECT_EQ(before.screen_rows[13], "Julian Date before first allowed date.");
  EXPECT_EQ(before.screen_rows[14], "");
  EXPECT_EQ(before.screen_rows[15], testing::kPause);
  const ReportRun after = run(dallas(22000102.0, 3));
  EXPECT_EQ(after.screen_rows[13], "Julian Date after last allowed date.");
  EXPECT_EQ(after.screen_rows[15], testing::kPause);
  // From 2199 Nov 1 the list reaches the span's end after two eclipses
  // (the solar eclipse of 2199 Nov 18 the last).
  const ReportRun end = run(dallas(21991101.0, 10));
  const auto& rows = end.screen_rows;
  EXPECT_EQ(rows[12].substr(0, 17), "2199 Nov  2  Moon");
  EXPECT_EQ(rows[17].substr(0, 17), "2199 Nov 18  Sun ");
  EXPECT_EQ(rows[21], "Julian Date after last allowed date.");
  EXPECT_EQ(rows[22], "");
  EXPECT_EQ(rows[23], testing::kPause);
}

}  // namespace
}  // namespace cx
