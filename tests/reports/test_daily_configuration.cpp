// The F8 report through the headless backend: the whole screen and the
// file copy; elongations and the west-to-east order at dates across the
// span against places built from ERFA alone (eraPlan94, eraMoon98,
// eraEpv00 with light time, aberration and the IAU 1976/1980 rotation); a
// conjunction closer than a degree; magnitudes, diameters and phases
// against an independent physical ephemeris; equal elongations keeping their code
// order; direction letters and the phase words; a date outside the span.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/daily_configuration.hpp"
#include "reports/daily_configuration_report.hpp"
#include "physical_report_lines.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"
#include "time/angle_text.hpp"

namespace cx {
namespace {

using testing::as_record;
using testing::ReportRun;
using testing::run_report;
using testing::temp_path;

InitialValues at(double start) {
  InitialValues v;
  v.start_date = start;
  return v;
}

const char* const kNames[9] = {"SUN", "MOON", "MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};

// Apparent geocentric place of a planet (ERFA numbering 1..8) from eraPlan94.
reference::RaDec planet_apparent(int planet, double jd) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0.0, pvh, pvb);
  double tau = 0.0, g[3];
  for (int pass = 0; pass < 3; ++pass) {
    double pv[2][3];
    eraPlan94(jd - tau, 0.0, planet, pv);
    eraPmp(pv[0], pvh[0], g);
    tau = eraPm(g) / ERFA_DC;
  }
  return reference::apparent_from_geocentric(jd, g, pvb[1]);
}

reference::RaDec reference_place(int row, double jd) {
  if (row == 0) return reference::sun_apparent(jd);
  if (row == 1) return reference::moon_apparent(jd);
  const int erfa_planet[9] = {0, 0, 1, 2, 4, 5, 6, 7, 8};
  return planet_apparent(erfa_planet[row], jd);
}

// Signed elongation, + west of the Sun.
double reference_elongation(int row, double jd) {
  const reference::RaDec sun = reference_place(0, jd);
  const reference::RaDec body = reference_place(row, jd);
  const double h = 15.0 * ERFA_DD2R;
  const double e = eraSeps(sun.ra_hours * h, sun.dec_degrees * ERFA_DD2R, body.ra_hours * h,
                           body.dec_degrees * ERFA_DD2R) * ERFA_DR2D;
  return eraAnpm((sun.ra_hours - body.ra_hours) * h) < 0.0 ? -e : e;
}

std::string name_of(const std::string& row) { return row.substr(0, 8); }

TEST(DailyConfigurationReport, WholeScreenAndFile) {
  const std::string path = temp_path("daily_configuration.txt");
  const ReportRun run = run_report(daily_configuration_report, at(880616.0), {""}, path);
  const auto& r = run.screen_rows;
  int title = -1;
  for (int i = 0; i < 25; ++i)
    if (r[i] == "          Geocentric Configurations for 1988 Jun 16 AT  0 00 00 TDT") title = i;
  ASSERT_GE(title, 0);
  EXPECT_EQ(r[title + 1], std::string(43, ' ') + "Position wrt Sun   (Moon Phase)");
  EXPECT_EQ(r[title + 2], "Object       RA         Dec       Dist      HA Diff   Elong     Mag  Dia   %Il");
  EXPECT_EQ(r[title + 3], "            h  m  s     °   '      AU          h  m       °            \"");
  // Rows: names in the expected order, each field where the layout puts it.
  std::vector<std::string> names;
  for (int i = 0; i < 9; ++i) names.push_back(name_of(r[title + 4 + i]));
  const std::vector<std::string> expected = {"URANUS  ", "SATURN  ", "NEPTUNE ", "MARS    ", "JUPITER ",
                                             "MERCURY ", "VENUS   ", "SUN     ", "MOON    "};
  EXPECT_EQ(names, expected);
  const std::string& sun = r[title + 11];
  EXPECT_EQ(sun.size(), 40u) << "the Sun's short line ends after the distance: " << sun;
  const std::string& moon = r[title + 12];
  ASSERT_EQ(moon.size(), 78u);  // record positions 2..79
  EXPECT_EQ(moon.substr(61, 11), " (CRESCENT)");
  EXPECT_EQ(moon.substr(72, 3), "   ");
  const std::string& mercury = r[title + 9];
  EXPECT_EQ(mercury.substr(54, 1), "S") << "within 10 deg of the Sun and farther in declination: " << mercury;
  EXPECT_EQ(r[title + 13], testing::kPause);

  ASSERT_EQ(run.file_lines.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    std::string record = run.file_lines[i];
    record.erase(record.find_last_not_of(' ') + 1);
    EXPECT_EQ(record, as_record(r[title + i])) << i;
  }
}

// The printed elongations (to the degree), their E/W letters and the
// west-to-east order of the rows at `jd` against the ERFA models.
void expect_elongations_and_order(double jd) {
  const ReportRun run = run_report(daily_configuration_report, at(jd), {""});
  int first = -1;
  for (int i = 0; i < 25; ++i)
    if (run.screen_rows[i].rfind("            h  m  s", 0) == 0) first = i + 1;
  ASSERT_GE(first, 0) << jd;
  // The printed rows, and the reference elongation of each.
  std::vector<std::pair<double, std::string>> printed;
  for (int i = 0; i < 9; ++i) {
    const std::string& line = run.screen_rows[first + i];
    const std::string name = name_of(line);
    int row = -1;
    for (int k = 0; k < 9; ++k)
      if (name == (std::string(kNames[k]) + "        ").substr(0, 8)) row = k;
    ASSERT_GE(row, 0) << line;
    const double e = row == 0 ? 0.0 : reference_elongation(row, jd);
    printed.emplace_back(e, line);
    if (row == 0) continue;
    const int shown = std::stoi(line.substr(55, 4));
    EXPECT_LE(std::fabs(shown - std::fabs(e)), 0.51 + 0.01) << jd << " " << line;
    // The letter: E or W by the side of the Sun (away from the N/S zone).
    if (std::fabs(e) > 10.5 && std::fabs(e) < 179.0) {
      EXPECT_EQ(line[54], e > 0 ? 'W' : 'E') << jd << " " << line;
    }
  }
  // West to east: the reference elongations decrease down the table
  // (ties closer than 0.01 deg could swap; none occur on this grid).
  for (int i = 0; i + 1 < 9; ++i)
    EXPECT_GT(printed[i].first, printed[i + 1].first - 0.01) << jd << "\n" << printed[i].second << "\n" << printed[i + 1].second;
}

TEST(DailyConfigurationReport, ElongationsAndOrderAgainstErfa) {
  for (double jd = 2447150.5; jd <= 2447540.5; jd += 26.0) expect_elongations_and_order(jd);
}

// The same across 1800-2200, from the extended ephemeris (eraPlan94 and
// eraMoon98 hold to far better than the printed degree over these years).
TEST(DailyConfigurationReport, ElongationsAndOrderAgainstErfaFrom1800To2200) {
  for (double jd = 2378497.5; jd <= 2524593.5; jd += 2431.7) expect_elongations_and_order(jd);
}

// The magnitude, diameter and illuminated percentage of each row against the
// independent physical ephemeris (tests/physical/disk_reference.hpp), at
// half a unit of the last printed digit plus the models' difference; the
// Moon's line has its percentage only.
TEST(DailyConfigurationReport, MagnitudeDiameterAndIlluminationAgainstTheIndependentReference) {
  const int body_of_row[9] = {0, 10, 1, 2, 4, 5, 6, 7, 8};
  for (double jd = 2447160.5; jd <= 2447540.5; jd += 47.5) {
    SCOPED_TRACE(jd);
    const ReportRun run = run_report(daily_configuration_report, at(jd), {""});
    int first = -1;
    for (int i = 0; i < 25; ++i)
      if (run.screen_rows[i].rfind("            h  m  s", 0) == 0) first = i + 1;
    ASSERT_GE(first, 0);
    for (int i = 0; i < 9; ++i) {
      const std::string& line = run.screen_rows[first + i];
      int row = -1;
      for (int k = 0; k < 9; ++k)
        if (name_of(line) == (std::string(kNames[k]) + "        ").substr(0, 8)) row = k;
      ASSERT_GE(row, 0) << line;
      if (row == 0) continue;  // the Sun's line stops after its distance
      const reference::DiskReference r = reference::disk_reference(body_of_row[row], jd);
      const double percent = 100.0 * r.illuminated_fraction;
      if (row == 1) {
        testing::expect_fields(line, 72, {{"illuminated percentage", 6, 0, percent, 0.01}});
      } else {
        testing::expect_fields(line, 63,
                               {{"visual magnitude", 4, 1, r.visual_magnitude, 0.005},
                                {"diameter", 5, 0, r.equatorial_diameter, 0.006},
                                {"illuminated percentage", 6, 0, percent, 0.01}});
      }
    }
  }
}

double reference_phase_difference(double jd);

TEST(DailyConfiguration, ElongationsHourAnglesAndPhaseAgainstErfa) {
  // The unrounded values. The program's places are at reduced accuracy
  // (no light deflection, 4 nutation terms, truncated series); ERFA's
  // eraPlan94 is good to a few arcseconds, except Uranus, where it is 50"
  // (3.6 s of RA) off both the program and PyEphem's VSOP87 in 1988-89,
  // and Mars near its close approach of 1988 September (0.39 AU), where
  // its heliocentric error of some 10" grows to 40" seen from the Earth
  // (the program agrees with VSOP87 to 1" there); eraMoon98 is good to
  // some 10".
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  HeadlessBackend backend;
  Session session(backend);
  const ObjectFinder find = [&session](std::string_view typed) { return find_object(session, typed); };
  double worst_elongation = 0.0, worst_ha_seconds = 0.0, worst_phase = 0.0;
  for (double jd = 2447145.5; jd <= 2447544.0; jd += 7.3) {
    const DailyConfiguration c = daily_configuration(engine, find, jd);
    ASSERT_TRUE(c.completed);
    const reference::RaDec sun = reference_place(0, jd);
    for (int row = 1; row < 9; ++row) {
      const double e = reference_elongation(row, jd);
      const double d_e = std::fabs(c.rows[row].elongation_degrees - e);
      const bool uranus = row == 7;
      const bool mars = row == 4;
      EXPECT_LT(d_e, uranus ? 0.02 : mars ? 0.015 : 0.01) << kNames[row] << " " << jd;
      const double ha = eraAnpm((sun.ra_hours - reference_place(row, jd).ra_hours) * 15.0 * ERFA_DD2R) * ERFA_DR2D / 15.0;
      const double d_ha = std::fabs(c.rows[row].ha_difference_hours - ha) * 3600.0;
      EXPECT_LT(d_ha, uranus ? 5.0 : mars ? 3.0 : 2.0) << kNames[row] << " " << jd;
      if (uranus || mars) continue;
      worst_elongation = std::max(worst_elongation, d_e);
      worst_ha_seconds = std::max(worst_ha_seconds, d_ha);
    }
    const double d_phase = std::fabs(std::remainder(c.rows[1].lunar_phase_difference_degrees - reference_phase_difference(jd), 360.0));
    EXPECT_LT(d_phase, 0.02) << jd;
    worst_phase = std::max(worst_phase, d_phase);
  }
  std::printf("F8 vs ERFA (Uranus and Mars aside): elongation %.4f deg, HA difference %.2f s, lunar phase difference %.4f deg\n",
              worst_elongation, worst_ha_seconds, worst_phase);
}

TEST(DailyConfiguration, TwoBodiesWithinADegreeKeepAStableOrder) {
  // Saturn and Uranus in 1988 (conjunctions of February, June and
  // October): find a date when their elongations differ by less than a
  // degree, and check that the order follows the elongations.
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  HeadlessBackend backend;
  Session session(backend);
  const ObjectFinder find = [&session](std::string_view typed) { return find_object(session, typed); };
  int dates = 0;
  for (double jd = 2447150.5; jd <= 2447540.5; jd += 5.0) {
    const DailyConfiguration c = daily_configuration(engine, find, jd);
    ASSERT_TRUE(c.completed);
    const double saturn = c.rows[6].elongation_degrees, uranus = c.rows[7].elongation_degrees;
    if (std::fabs(saturn - uranus) >= 1.0) continue;
    ++dates;
    const auto position = [&](int row) { return std::find(c.order.begin(), c.order.end(), row) - c.order.begin(); };
    EXPECT_EQ(position(6) < position(7), saturn > uranus) << jd;
    EXPECT_EQ(std::abs(position(6) - position(7)), 1) << "nothing lies between them at " << jd;
    // The same instant again gives the same order.
    EXPECT_EQ(daily_configuration(engine, find, jd).order, c.order);
  }
  EXPECT_GT(dates, 0) << "no date with Saturn and Uranus within a degree";
}

TEST(DailyConfiguration, EqualElongationsKeepTheCodeOrder) {
  // A finder that names Jupiter for "MA", "JU" and "SA": three rows with
  // the very same elongation must stay in code order, MA, JU, SA.
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  HeadlessBackend backend;
  Session session(backend);
  const ObjectFinder find = [&session](std::string_view typed) {
    if (typed == "MA      " || typed == "SA      ") return find_object(session, "JU      ");
    return find_object(session, typed);
  };
  const DailyConfiguration c = daily_configuration(engine, find, 2447300.5);
  ASSERT_TRUE(c.completed);
  ASSERT_EQ(c.rows[4].elongation_degrees, c.rows[6].elongation_degrees);
  const auto ma = std::find(c.order.begin(), c.order.end(), 4);
  EXPECT_EQ(*(ma + 1), 5);
  EXPECT_EQ(*(ma + 2), 6);
}

TEST(DailyConfiguration, MoonPhaseWords) {
  struct Case {
    double x;
    const char* word;
  };
  const Case cases[] = {{180.0, "   (FULL)  "},  {-177.0, "   (FULL)  "}, {176.9, " (GIBBOUS) "},
                        {-120.0, " (GIBBOUS) "}, {93.1, " (GIBBOUS) "},  {93.0, " (LAST QTR)"},
                        {87.0, " (LAST QTR)"},   {86.9, " (CRESCENT)"},  {-87.0, "(FIRST QTR)"},
                        {-93.0, "(FIRST QTR)"},  {-93.1, " (GIBBOUS) "}, {-45.0, " (CRESCENT)"},
                        {3.1, " (CRESCENT)"},    {3.0, "   (NEW)   "},   {-3.0, "   (NEW)   "},
                        {0.0, "   (NEW)   "}};
  for (const Case& c : cases) EXPECT_EQ(moon_phase_word(c.x), c.word) << c.x;
}

// The Moon's phase difference from the ERFA places: minus the difference
// of ecliptic longitudes Moon - Sun (obliquity of J2000), within -180..180;
// negative when the Moon stands east of the Sun.
double reference_phase_difference(double jd) {
  const double eps = 23.43929111 * ERFA_DD2R;
  auto longitude = [eps](const reference::RaDec& p) {
    const double a = p.ra_hours * 15.0 * ERFA_DD2R, d = p.dec_degrees * ERFA_DD2R;
    return std::atan2(std::sin(d) * std::sin(eps) + std::cos(d) * std::cos(eps) * std::sin(a),
                      std::cos(d) * std::cos(a));
  };
  return -eraAnpm(longitude(reference::moon_apparent(jd)) - longitude(reference::sun_apparent(jd))) * ERFA_DR2D;
}

// Instants in the span when the reference phase difference crosses a value.
std::vector<double> crossings(double value) {
  std::vector<double> out;
  for (double jd = 2447145.0; jd < 2447543.0; jd += 0.5) {
    double a = jd, b = jd + 0.5;
    double fa = reference_phase_difference(a) - value, fb = reference_phase_difference(b) - value;
    if (fa * fb > 0.0 || std::fabs(fa - fb) > 90.0) continue;  // no crossing, or the +-180 jump
    for (int k = 0; k < 40; ++k) {
      const double m = (a + b) / 2.0, fm = reference_phase_difference(m) - value;
      if (fa * fm <= 0.0) {
        b = m;
      } else {
        a = m;
        fa = fm;
      }
    }
    out.push_back(a);
  }
  return out;
}

TEST(DailyConfiguration, PhaseWordsAtTheQuartersNewAndFullMoons) {
  // The instants come from ERFA; the program's word is checked there and
  // two hours either side (the difference moves about 0.5 deg per hour, so
  // the 3-deg quarter and new windows hold), and the letter is blank
  // exactly when the reference elongation rounds to 0 or 180.
  struct Phase {
    double value;
    const char* word;
  };
  const Phase phases[] = {{-90.0, "(FIRST QTR)"}, {90.0, " (LAST QTR)"}, {0.0, "   (NEW)   "}};
  for (const Phase& phase : phases) {
    const std::vector<double> instants = crossings(phase.value);
    ASSERT_GE(instants.size(), 12u) << phase.word;
    for (const double jd : instants) {
      for (const double offset : {-2.0 / 24.0, 0.0, 2.0 / 24.0}) {
        const ReportRun run = run_report(daily_configuration_report, at(jd + offset), {""});
        const std::string* moon = nullptr;
        for (const std::string& row : run.screen_rows)
          if (row.rfind("MOON    ", 0) == 0) moon = &row;
        if (moon == nullptr) {
          ADD_FAILURE() << "no Moon line at " << jd + offset;
          continue;
        }
        EXPECT_EQ(moon->substr(61, 11), phase.word) << jd + offset << " " << *moon;
        const double e = std::fabs(reference_elongation(1, jd + offset));
        const double from_boundary = std::fabs(e + 0.5 - std::round(e + 0.5));
        if (from_boundary > 0.02) {
          const long long shown = static_cast<long long>(e + 0.5);
          EXPECT_EQ((*moon)[54] == ' ', shown < 1 || shown > 179) << jd + offset << " " << *moon;
        }
      }
    }
  }
  // Full moons: the word within 3 deg of +-180.
  int full = 0;
  for (double jd = 2447145.0; jd < 2447544.0; jd += 0.25) {
    if (std::fabs(reference_phase_difference(jd)) < 177.5) continue;
    const ReportRun run = run_report(daily_configuration_report, at(jd), {""});
    for (const std::string& row : run.screen_rows)
      if (row.rfind("MOON    ", 0) == 0) {
        EXPECT_EQ(row.substr(61, 11), "   (FULL)  ") << jd << " " << row;
        ++full;
      }
  }
  EXPECT_GE(full, 13);
}

TEST(DailyConfigurationReport, ADateOutsideTheSpanGivesHeadersMessageAndPause) {
  // 1799 Dec 31 12h and 2200 Jan 1 12h (Julian dates) lie just outside.
  for (const double start : {2378496.0, 2524594.0, 1e9, -1e9, 0.0}) {
    const std::string path = temp_path("daily_outside.txt");
    const ReportRun run = run_report(daily_configuration_report, at(start), {""}, path);
    int units = -1;
    for (int i = 0; i < 25; ++i)
      if (run.screen_rows[i].rfind("            h  m  s", 0) == 0) units = i;
    ASSERT_GE(units, 0) << start;
    EXPECT_NE(run.screen_rows[units + 1].find("allowed date."), std::string::npos) << start;
    EXPECT_EQ(run.screen_rows[units + 3], testing::kPause) << start;
    EXPECT_EQ(run.file_lines.size(), 4u) << "headers only";
    for (const std::string& row : run.screen_rows) EXPECT_EQ(row.find("nan"), std::string::npos);
  }
}

}  // namespace
}  // namespace cx
