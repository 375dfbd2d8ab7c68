// Greenwich mean and apparent sidereal time against ERFA (eraGmst82 for the
// IAU 1982 mean time; the equation of the equinoxes built from eraNut80 and
// eraObl80 as dpsi cos(eps0 + deps)), and the printed sidereal time table
// line for 1988 January 1, 0h UT.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "time/angle_text.hpp"
#include "time/nutation.hpp"
#include "time/sidereal_time.hpp"

namespace cx {
namespace {

// Equation of the equinoxes in hours by ERFA's 1980 nutation and 1976 obliquity.
double erfa_equation_of_equinoxes_hours(double jd) {
  double dpsi = 0.0, deps = 0.0;
  eraNut80(jd, 0.0, &dpsi, &deps);
  const double eps = eraObl80(jd, 0.0) + deps;
  return dpsi * std::cos(eps) / ERFA_DS2R / 3600.0;
}

double erfa_gmst_hours(double jd_whole, double fraction) {
  return eraGmst82(jd_whole, fraction) * 12.0 / ERFA_DPI;
}

// Difference of two times of day in seconds, across the 24h wrap.
double seconds_apart(double hours_a, double hours_b) {
  return std::remainder(hours_a - hours_b, 24.0) * 3600.0;
}

TEST(SiderealTime, MeanAtJ2000IsTheConstantTerm) {
  EXPECT_NEAR(sidereal_time(2451545.0, 0.0, 0, 1), 67310.54841 / 3600.0, 1e-12);
  EXPECT_NEAR(sidereal_time(2451545.0, 0.0, -5, 1), 18.697374558, 1e-9);
  const double apparent = sidereal_time(2451545.0, 0.0, 1, 1);
  const double e_hours = erfa_equation_of_equinoxes_hours(2451545.0);
  EXPECT_NEAR(apparent - 67310.54841 / 3600.0, e_hours, 1e-9);
}

TEST(SiderealTime, SplitOfTheDateDoesNotMatter) {
  const double a = sidereal_time(2447161.0, 0.5, 0, 1);
  const double b = sidereal_time(2447161.5, 0.0, 0, 1);
  EXPECT_LT(std::fabs(seconds_apart(a, b)), 1e-4);
}

TEST(SiderealTime, FirstLineOfTheTableFor1988January1) {
  const double mean = sidereal_time(2447161.0, 0.5, 0, 1);
  const double apparent = sidereal_time(2447161.0, 0.5, 1, 1);
  EXPECT_EQ(sexagesimal_text(mean, 3, 0, 2, 4, 13), " 6 39 30.0945");
  EXPECT_EQ(sexagesimal_text(apparent, 3, 0, 2, 4, 14), "  6 39 30.1642");
  EXPECT_EQ(sexagesimal_text(apparent - 90.0 / 15.0, 3, 0, 2, 4, 14), "  0 39 30.1642");
  // The next day the mean time has advanced by 3m 56.555s.
  const double next = sidereal_time(2447162.0, 0.5, 0, 1);
  EXPECT_NEAR(seconds_apart(next, mean), 236.555, 0.0005);
}

TEST(SiderealTime, AgreesWithErfa) {
  double worst_mean = 0.0, worst_apparent = 0.0;
  std::vector<std::pair<double, double>> instants;  // whole day, fraction
  for (double jd = 2446796.0; jd <= 2447893.0; jd += 3.0) instants.push_back({jd, 0.5});
  for (double jd = 2446796.0; jd <= 2447893.0; jd += 7.0) instants.push_back({jd, 0.2371});
  for (double jd = 2415020.0; jd <= 2488070.0; jd += 113.0) instants.push_back({jd, 0.8125});
  for (const auto& [whole, fraction] : instants) {
    const double jd = whole + fraction;
    const double mean = sidereal_time(whole, fraction, 0, 1);
    const double apparent = sidereal_time(whole, fraction, 1, 1);
    ASSERT_GE(mean, 0.0);
    ASSERT_LT(mean, 24.0);
    ASSERT_GE(apparent, 0.0);
    ASSERT_LT(apparent, 24.0);
    const double want_mean = erfa_gmst_hours(whole, fraction);
    const double want_apparent = want_mean + erfa_equation_of_equinoxes_hours(jd);
    const double mean_diff = std::fabs(seconds_apart(mean, want_mean));
    const double apparent_diff = std::fabs(seconds_apart(apparent, want_apparent));
    EXPECT_LT(mean_diff, 5e-6) << "GMST at JD " << jd;
    EXPECT_LT(apparent_diff, 5e-6) << "GAST at JD " << jd;
    worst_mean = std::fmax(worst_mean, mean_diff);
    worst_apparent = std::fmax(worst_apparent, apparent_diff);
  }
  std::printf("sidereal_time vs ERFA, 1900-2100: worst GMST %.2g s, GAST %.2g s\n", worst_mean,
              worst_apparent);
}

TEST(SiderealTime, ReducedNutationChangesOnlyTheEquationOfTheEquinoxes) {
  const double mean = sidereal_time(2447161.0, 0.5, 0, 2);
  EXPECT_EQ(mean, sidereal_time(2447161.0, 0.5, 0, 1));
  const double reduced = sidereal_time(2447161.0, 0.5, 1, 2);
  const double t = (2447161.5 - 2451545.0) / 36525.0;
  const NutationAngles n = nutation(t, 2);
  const double eps = (mean_obliquity_1976_arcsec(t) + n.deps_arcsec) / 206264.8062470964;
  EXPECT_NEAR(seconds_apart(reduced, mean), n.dpsi_arcsec * std::cos(eps) / 15.0, 1e-6);
}

// Just before a zero crossing of the sidereal time the result is just below
// 24 hours, and never negative; just after, just above 0.
TEST(SiderealTime, JustBelowZeroComesBackNear24) {
  // Bisect for the instant of GMST 0h on 1988 September 21 using ERFA.
  double lo = 2447425.0, hi = 2447426.0;  // GMST wraps once within this day
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double at_lo = erfa_gmst_hours(lo, 0.0);
    const double at_mid = erfa_gmst_hours(mid, 0.0);
    (at_mid < at_lo ? hi : lo) = mid;
  }
  for (int kind : {0, 1}) {
    const double before = sidereal_time(lo - 1e-6, 0.0, static_cast<std::int16_t>(kind), 1);
    const double after = sidereal_time(hi + 1e-6, 0.0, 0, 1);
    EXPECT_GE(before, 0.0);
    EXPECT_LT(before, 24.0);
    if (kind == 0) {
      EXPECT_GT(before, 23.999) << "just before the wrap";
      EXPECT_LT(after, 0.001) << "just after the wrap";
    }
  }
}

}  // namespace
}  // namespace cx
