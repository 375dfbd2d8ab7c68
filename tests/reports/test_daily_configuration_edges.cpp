// Edge cases of the F8 report read off its screen: the direction letter of
// a body close to the Sun ("N" north of it, "S" south of it), no letter
// when the elongation rounds to 0 or 180 degrees (the total solar eclipse
// of 1988 March 18 among them), and a refusal on a row after the first,
// which drops the rows already computed.
//
// The instants are found with places built from ERFA alone (eraPlan94,
// eraMoon98, eraEpv00 with light time, aberration and the IAU 1976/1980
// rotation to the true equator of date); only instants that lie clear of a
// rounding or rule boundary by more than the two computations differ
// (some 0.02 deg) are judged.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>
#include <vector>

#include "reports/daily_configuration_report.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ScreenGrid;
using testing::ReportRun;
using testing::run_report;
using testing::temp_path;

constexpr double kFirstDate = 2447144.5;
constexpr double kLastDate = 2447544.5;
constexpr double kMargin = 0.05;  // degrees, well above the program-ERFA difference
const char* const kNames[9] = {"SUN     ", "MOON    ", "MERCURY ", "VENUS   ", "MARS    ",
                               "JUPITER ", "SATURN  ", "URANUS  ", "NEPTUNE "};

// Apparent geocentric place of row 1..8 (Moon, Mercury ... Neptune).
reference::RaDec body_apparent(int row, double jd) {
  if (row == 1) return reference::moon_apparent(jd);
  const int erfa_planet[9] = {0, 0, 1, 2, 4, 5, 6, 7, 8};
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0.0, pvh, pvb);
  double tau = 0.0, g[3];
  for (int pass = 0; pass < 3; ++pass) {
    double pv[2][3];
    eraPlan94(jd - tau, 0.0, erfa_planet[row], pv);
    eraPmp(pv[0], pvh[0], g);
    tau = eraPm(g) / ERFA_DC;
  }
  return reference::apparent_from_geocentric(jd, g, pvb[1]);
}

struct Relative {
  double elongation_degrees;  // unsigned
  double d_ra_degrees;        // RA(Sun) - RA(body), -180..180
  double d_dec_degrees;       // Dec(Sun) - Dec(body)
  double cos_dec_sun;
};

Relative relative_to_sun(int row, double jd) {
  const reference::RaDec sun = reference::sun_apparent(jd);
  const reference::RaDec body = body_apparent(row, jd);
  const double h = 15.0 * ERFA_DD2R;
  Relative r{};
  r.elongation_degrees =
      eraSeps(sun.ra_hours * h, sun.dec_degrees * ERFA_DD2R, body.ra_hours * h, body.dec_degrees * ERFA_DD2R) *
      ERFA_DR2D;
  r.d_ra_degrees = eraAnpm((sun.ra_hours - body.ra_hours) * h) * ERFA_DR2D;
  r.d_dec_degrees = sun.dec_degrees - body.dec_degrees;
  r.cos_dec_sun = std::cos(sun.dec_degrees * ERFA_DD2R);
  return r;
}

// The report's line of a body, as on the screen (control blank not shown).
std::string line_of(const ReportRun& run, int row) {
  for (const std::string& line : run.screen_rows)
    if (line.rfind(kNames[row], 0) == 0) return line;
  return {};
}

void after_the_menu(Session& session) { session.console.empty_line(); }

ReportRun report_at(double jd, const std::string& file_path = "") {
  InitialValues v;
  v.start_date = jd;
  return run_report(daily_configuration_report, v, {""}, file_path, after_the_menu);
}

// Screen columns of the full line: the letter (record position 56) and the
// elongation I4 (57-60).
constexpr std::size_t kLetterColumn = 54;
constexpr std::size_t kElongationColumn = 55;

TEST(DailyConfigurationEdges, NorthOrSouthOfTheSunWhenCloseAndMostlyInDeclination) {
  bool met_north = false, met_south = false;
  for (double jd = kFirstDate + 1.0; jd < kLastDate - 0.5; jd += 0.5) {
    for (int row = 1; row < 9; ++row) {
      const Relative r = relative_to_sun(row, jd);
      if (r.elongation_degrees > 10.0 - kMargin || r.elongation_degrees < 0.5 + kMargin) continue;
      const double excess = std::fabs(r.d_dec_degrees) - std::fabs(r.d_ra_degrees) * r.cos_dec_sun;
      if (std::fabs(excess) < kMargin) continue;
      // Sample the E/W side of the rule less densely than N/S.
      if (excess < 0.0 && std::fmod(jd, 5.0) >= 0.5) continue;
      char wanted = r.d_ra_degrees < 0.0 ? 'E' : 'W';
      if (excess > 0.0) {
        if (std::fabs(r.d_dec_degrees) < kMargin) continue;
        wanted = r.d_dec_degrees < 0.0 ? 'N' : 'S';
        (wanted == 'N' ? met_north : met_south) = true;
      }
      const std::string line = line_of(report_at(jd), row);
      ASSERT_GT(line.size(), kLetterColumn) << jd << " " << kNames[row];
      EXPECT_EQ(line[kLetterColumn], wanted) << jd << " " << line;
    }
  }
  EXPECT_TRUE(met_north) << "no body within 10 deg north of the Sun in the span";
  EXPECT_TRUE(met_south) << "no body within 10 deg south of the Sun in the span";
}

// Venus at its inferior conjunction of 2009 March 27 passed 8 degrees north
// of the Sun: for some days either side its offset from the Sun is mostly in
// declination, and its elongation crosses 10 degrees on the way in and out.
// Within 10 degrees it is north of the Sun ("N"), beyond them east or west.
TEST(DailyConfigurationEdges, TheNorthSouthLetterEndsAtTenDegrees) {
  constexpr int kVenus = 3;
  int within = 0, beyond = 0;
  for (double jd = 2454900.5; jd < 2454937.5; jd += 0.25) {
    const Relative r = relative_to_sun(kVenus, jd);
    if (std::fabs(r.elongation_degrees - 10.0) < kMargin || std::fabs(r.elongation_degrees - 10.0) > 1.5) continue;
    const double excess = std::fabs(r.d_dec_degrees) - std::fabs(r.d_ra_degrees) * r.cos_dec_sun;
    if (excess < kMargin) continue;  // mostly in declination only
    const bool close = r.elongation_degrees < 10.0;
    const char wanted = close ? (r.d_dec_degrees < 0.0 ? 'N' : 'S') : (r.d_ra_degrees < 0.0 ? 'E' : 'W');
    const std::string line = line_of(report_at(jd), kVenus);
    ASSERT_GT(line.size(), kLetterColumn) << jd;
    EXPECT_EQ(line[kLetterColumn], wanted) << jd << " elongation " << r.elongation_degrees << ": " << line;
    (close ? within : beyond) += 1;
  }
  EXPECT_GT(within, 3);
  EXPECT_GT(beyond, 3);
}

TEST(DailyConfigurationEdges, NoLetterWhenTheElongationRoundsTo0Or180) {
  // The planets are sampled every six hours; the Moon, whose elongation
  // moves half a degree an hour, every hour of the days near new and full.
  bool met_0 = false, met_180 = false;
  bool moon_day = false;
  for (int step = 24; step < 24 * 399; ++step) {
    const double jd = kFirstDate + step / 24.0;
    const int hour = step % 24;
    if (hour == 0) {
      const double e_day = relative_to_sun(1, jd).elongation_degrees;
      moon_day = e_day < 20.0 || e_day > 160.0;
    }
    for (int row = 1; row < 9; ++row) {
      if (row > 1 && hour % 6 != 0) continue;
      if (row == 1 && !moon_day) continue;
      const Relative r = relative_to_sun(row, jd);
      const bool at_0 = r.elongation_degrees < 0.5 - kMargin;
      const bool at_180 = r.elongation_degrees > 179.5 + kMargin;
      if (!at_0 && !at_180) continue;
      (at_0 ? met_0 : met_180) = true;
      const std::string line = line_of(report_at(jd), row);
      ASSERT_GT(line.size(), kElongationColumn + 4) << jd << " " << kNames[row];
      EXPECT_EQ(line.substr(kLetterColumn, 5), at_0 ? "    0" : "  180") << jd << " " << line;
    }
  }
  EXPECT_TRUE(met_0) << "no instant with an elongation below 0.5 deg";
  EXPECT_TRUE(met_180) << "no instant with an elongation above 179.5 deg";

  // The central eclipse of 1988 March 18 (greatest at 01:58 UT): the Moon's
  // line carries no letter, the elongation 0 and the new-moon word.
  const std::string moon = line_of(report_at(880318.0158), 1);
  ASSERT_EQ(moon.size(), 78u) << moon;
  EXPECT_EQ(moon.substr(kLetterColumn, 5), "    0") << moon;
  EXPECT_EQ(moon.substr(61, 11), "   (NEW)   ") << moon;
}

TEST(DailyConfigurationEdges, BeforeTheFirstDateNoRowIsPrinted) {
  // One hour before the first allowed date the first row's place is
  // refused: the heads, the message and the pause, no row.
  const std::string path = temp_path("daily_edges_refused.txt");
  // 1800 Jan 1 0h, JD 2378496.5, is the first allowed date.
  constexpr double kFirstAllowed = 2378496.5;
  const ReportRun run = report_at(kFirstAllowed - 1.0 / 24.0, path);
  ScreenGrid wanted;
  wanted.at(8, 10, "Geocentric Configurations for 1799 Dec 31 AT 23 00 00 TDT");
  wanted.at(9, 43, "Position wrt Sun   (Moon Phase)");
  wanted.at(10, 0, "Object       RA         Dec       Dist      HA Diff   Elong     Mag  Dia   %Il");
  wanted.at(11, 12, "h  m  s     °   '      AU          h  m       °            \"");
  wanted.at(12, 0, "Julian Date before first allowed date.");
  wanted.at(14, 0, testing::kPause);
  const std::vector<std::string> got = testing::screen_rows(run.waits.back());
  const std::vector<std::string> want = testing::screen_rows(wanted.text());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t r = 0; r < got.size(); ++r) EXPECT_EQ(got[r], want[r]) << "row " << r;
  // The file: the four heading lines only; the message is not copied.
  ASSERT_EQ(run.file_lines.size(), 4u);
  EXPECT_EQ(run.file_lines[0], " " + std::string(10, ' ') + "Geocentric Configurations for 1799 Dec 31 AT 23 00 00 TDT");

  // At the first date itself every row is printed: the light of Saturn
  // (some 70 minutes on its way) and of Neptune (4.3 hours) left before
  // it, and the stored series reach there (their values are checked in
  // test_span_ends.cpp).
  for (const double t : {kFirstAllowed, kFirstAllowed + 1.0 / 24.0}) {
    const ReportRun at = report_at(t);
    for (int row = 0; row < 9; ++row) EXPECT_FALSE(line_of(at, row).empty()) << kNames[row];
  }
}

}  // namespace
}  // namespace cx
