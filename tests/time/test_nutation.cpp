// The 1980 IAU nutation series against ERFA's eraNut80 (the IAU SOFA
// implementation in 64-bit arithmetic), the fundamental arguments at J2000.0,
// and the four-term reduced series.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "time/nutation.hpp"

namespace cx {
namespace {

// Brings ERFA's radians, and those of the fundamental arguments, to the arcseconds in which
// nutation() answers.
constexpr double kArcsecPerRadian = 206264.8062470964;

// Julian dates (TDT): every 5 days over 1987-1989, and every 97 days from
// 1800 to 2200.
std::vector<double> test_dates() {
  std::vector<double> dates;
  for (double jd = 2446796.5; jd <= 2447892.5; jd += 5.0) dates.push_back(jd);
  // The 0.37 day moves this long grid off 0h, where the dates of the first grid all lie.
  for (double jd = 2378496.5; jd <= 2524593.5; jd += 97.0) dates.push_back(jd + 0.37);
  return dates;
}

// Julian centuries from J2000.0, the time argument of nutation(). JD 2447161.5 gives -4383.5 /
// 36525, about -0.12.
double centuries(double jd) { return (jd - 2451545.0) / 36525.0; }

TEST(Nutation, FullSeriesAgreesWithErfa) {
  double worst_dpsi = 0.0, worst_deps = 0.0;
  for (double jd : test_dates()) {
    double dpsi = 0.0, deps = 0.0;
    // ERFA takes the date in days as a sum of two parts, while nutation() below takes centuries.
    eraNut80(jd, 0.0, &dpsi, &deps);
    const NutationAngles got = nutation(centuries(jd), 1);
    const double dpsi_diff = std::fabs(got.dpsi_arcsec - dpsi * kArcsecPerRadian);
    const double deps_diff = std::fabs(got.deps_arcsec - deps * kArcsecPerRadian);
    EXPECT_LT(dpsi_diff, 1e-5) << "dpsi at JD " << jd;
    EXPECT_LT(deps_diff, 1e-5) << "deps at JD " << jd;
    worst_dpsi = std::fmax(worst_dpsi, dpsi_diff);
    worst_deps = std::fmax(worst_deps, deps_diff);
  }
  std::printf("nutation level 1 vs eraNut80, 1800-2200: worst dpsi %.2g\", deps %.2g\"\n",
              worst_dpsi, worst_deps);
}

// Compared without a tolerance: level 0 has to give the very numbers of level 1, not merely close
// ones.
TEST(Nutation, AccuracyLevelBelowOneIsTheFullSeries) {
  const double t = centuries(2447161.5);
  const NutationAngles full = nutation(t, 1);
  const NutationAngles zero = nutation(t, 0);
  EXPECT_EQ(zero.dpsi_arcsec, full.dpsi_arcsec);
  EXPECT_EQ(zero.deps_arcsec, full.deps_arcsec);
}

TEST(Nutation, FundamentalArgumentsAtJ2000) {
  // At t = 0 only the constant terms of the arguments remain. The comparison takes off no whole
  // turns, so l' must come back as 1287099.804 arcseconds, about 357.5 degrees, and not as -2.5
  // degrees.
  const FundamentalArguments a = nutation_arguments_1980(0.0);
  const double wanted_arcsec[] = {485866.733, 1287099.804, 335778.877, 1072261.307, 450160.280};
  const double got[] = {a.l, a.l_prime, a.f, a.d, a.omega};
  const char* names[] = {"l", "l'", "F", "D", "Omega"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(got[k] * kArcsecPerRadian, wanted_arcsec[k], 1e-6) << names[k];
  }
}

// The fraction of a revolution is taken without fmod's library call; the
// arguments keep fmod's bits on both sides of J2000 (t < 0 and t > 0),
// where trunc and floor differ, and at the span's ends.
TEST(Nutation, ArgumentsKeepTheBitsOfTheExactRemainder) {
  struct Series {
    double at_epoch, revolutions, rate, t2, t3;
  };
  const Series series[] = {{485866.733, 1325.0, 715922.633, 31.310, 0.064},
                           {1287099.804, 99.0, 1292581.224, -0.577, -0.012},
                           {335778.877, 1342.0, 295263.137, -13.257, 0.011},
                           {1072261.307, 1236.0, 1105601.328, -6.891, 0.019},
                           {450160.280, -5.0, -482890.539, 7.455, 0.008}};
  for (const double t : {-2.0, -1.2345678, -0.12, -1e-7, 0.0, 3e-6, 0.26, 1.7, 2.0}) {
    const FundamentalArguments a = nutation_arguments_1980(t);
    const double got[] = {a.l, a.l_prime, a.f, a.d, a.omega};
    for (int k = 0; k < 5; ++k) {
      const Series& s = series[k];
      const double arcsec = s.at_epoch + std::fmod(s.revolutions * t, 1.0) * 1296000.0 + s.rate * t +
                            (s.t2 + s.t3 * t) * t * t;
      // The program's own radian (648000/pi), not this file's rounded one.
      EXPECT_EQ(got[k], std::fmod(arcsec, 1296000.0) / (648000.0 / std::numbers::pi))
          << "argument " << k << " T " << t;
    }
  }
}

// Level 2 sums rows 1 to 4 only: the 18.6-year and semi-annual terms and
// their rates, here evaluated directly in 64-bit arithmetic.
TEST(Nutation, ReducedLevelIsTheFourLargestTerms) {
  // Largest gap in dpsi between levels 1 and 2. It would stay 0 if level 2 returned the full
  // series, and the check at the end would then fail.
  double worst_full_difference = 0.0;
  for (double jd : test_dates()) {
    const double t = centuries(jd);
    const FundamentalArguments a = nutation_arguments_1980(t);
    const double a1 = a.omega;
    const double a2 = 2 * a.f - 2 * a.d + 2 * a.omega;
    const double a3 = 2 * a.f + 2 * a.omega;
    const double a4 = 2 * a.omega;
    // Coefficients are in units of 0.0001 arcsecond, the second number in each bracket being the
    // change per century: -171996 stands for -17.1996 arcseconds at t = 0.
    const double dpsi = ((-171996 - 174.2 * t) * std::sin(a1) + (-13187 - 1.6 * t) * std::sin(a2) +
                         (-2274 - 0.2 * t) * std::sin(a3) + (2062 + 0.2 * t) * std::sin(a4)) *
                        1e-4;
    const double deps = ((92025 + 8.9 * t) * std::cos(a1) + (5736 - 3.1 * t) * std::cos(a2) +
                         (977 - 0.5 * t) * std::cos(a3) + (-895 + 0.5 * t) * std::cos(a4)) *
                        1e-4;
    // Level 3 has to give the same reduced sum as level 2.
    for (const std::int16_t level : {std::int16_t{2}, std::int16_t{3}}) {
      const NutationAngles got = nutation(t, level);
      EXPECT_NEAR(got.dpsi_arcsec, dpsi, 2e-5) << "dpsi level " << level << " JD " << jd;
      EXPECT_NEAR(got.deps_arcsec, deps, 2e-5) << "deps level " << level << " JD " << jd;
    }
    if (jd < 2447892.6) {
      const NutationAngles full = nutation(t, 1);
      const NutationAngles reduced = nutation(t, 2);
      worst_full_difference =
          std::fmax(worst_full_difference, std::fabs(full.dpsi_arcsec - reduced.dpsi_arcsec));
    }
  }
  // The 102 smaller terms together reach well over a tenth of an arcsecond.
  EXPECT_GT(worst_full_difference, 0.1);
  std::printf("nutation level 2 vs level 1, 1987-1989: worst dpsi difference %.3f\"\n",
              worst_full_difference);
}

}  // namespace
}  // namespace cx
