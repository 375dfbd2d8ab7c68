// Precession and nutation rotations: the IAU 1976 angles against their
// published century values and ERFA, the matrices against ERFA's eraPmat76
// and eraNumat (with eraNut80 and eraObl80), and the reuse rules of the two
// caches at the two accuracy levels.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include "ephemeris/engine.hpp"
#include "ephemeris/nutation_rotation.hpp"
#include "ephemeris/precession.hpp"
#include "time/nutation.hpp"

namespace cx {
namespace {

// Converts both ways: ERFA's radians are multiplied by it to compare in arcseconds, and arcsecond
// angles are divided by it before they go into nutation_matrix.
constexpr double kRadToArcsec = ERFA_DR2AS;

// Reduces the comparison to the largest absolute difference of the nine elements, so one bound
// covers the whole matrix. The second argument is a plain array because that is what the ERFA
// routines fill.
double max_element_difference(const Mat3& a, const double b[3][3]) {
  double worst = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) worst = std::max(worst, std::fabs(a[i][j] - b[i][j]));
  return worst;
}

TEST(PrecessionAngles, OneCenturyFromJ2000MatchesThePublishedSums) {
  // The dates are 36525 days apart and the first is J2000, so T0 is 0 and t is 1. Each polynomial
  // then collapses to the plain sum of its coefficients, which can be checked by hand.
  const PrecessionAngles a = precession_angles(2451545.0, 2488070.0);
  EXPECT_NEAR(a.zeta_arcsec, 2306.537978, 1e-9);
  EXPECT_NEAR(a.z_arcsec, 2307.330983, 1e-9);
  EXPECT_NEAR(a.theta_arcsec, 2003.842417, 1e-9);
}

// The pairs cover T0 = 0, T0 = -1 (2415020.0 is 36525 days before J2000) and two epochs in
// between, and run both forwards and backwards in time.
TEST(PrecessionAngles, AgreeWithErfaForOtherStartingEpochs) {
  // eraPrec76 uses the same Lieske polynomials; a slip in a T0 term shows.
  const double cases[][2] = {{2451545.0, 2447344.5}, {2415020.0, 2451545.0},
                             {2447144.5, 2488070.0}, {2433282.5, 2396758.5}};
  for (const auto& c : cases) {
    double zeta = 0, z = 0, theta = 0;
    // ERFA takes each date in two parts, so the whole Julian date goes in the first and 0.0 in the
    // second. The angles come back in radians.
    eraPrec76(c[0], 0.0, c[1], 0.0, &zeta, &z, &theta);
    const PrecessionAngles a = precession_angles(c[0], c[1]);
    EXPECT_NEAR(a.zeta_arcsec, zeta * kRadToArcsec, 1e-8) << c[0] << " -> " << c[1];
    EXPECT_NEAR(a.z_arcsec, z * kRadToArcsec, 1e-8) << c[0] << " -> " << c[1];
    EXPECT_NEAR(a.theta_arcsec, theta * kRadToArcsec, 1e-8) << c[0] << " -> " << c[1];
  }
}

TEST(PrecessionRotation, IsTheIdentityAtJ2000) {
  Engine engine;
  const Vec3 v{0.3, -0.7, 0.2};
  const Vec3 out = precession_rotation(engine, 2451545.0, v, 2451545.0);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(out[i], v[i]);
  // The rotation leaves its matrix in the engine, so the cache is checked as well as the returned
  // vector.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(engine.precession.matrix[i][j], i == j ? 1.0 : 0.0);
}

TEST(PrecessionRotation, MatrixMatchesErfaPmat76) {
  for (double jd : {2447144.5, 2447344.5, 2447544.5, 2488070.0}) {
    Engine engine;
    // The returned vector is not needed; the call is made to fill engine.precession.matrix. The
    // first epoch must be J2000 because eraPmat76 always starts from there.
    precession_rotation(engine, 2451545.0, Vec3{1, 0, 0}, jd);
    double r[3][3];
    eraPmat76(jd, 0.0, r);
    EXPECT_LT(max_element_difference(engine.precession.matrix, r), 1e-15) << jd;
  }
}

// A poisoned cache shows whether a call rebuilt its matrix: a reused
// poisoned matrix returns the poison's product.
void poison(Mat3& m) {
  for (auto& row : m) row = {9.0, 9.0, 9.0};
}

// One pair of calls on the same engine. The first call always starts from J2000, so only its
// second epoch is listed; reused tells whether the second call must return the poisoned product.
struct ReuseCase {
  const char* what;
  std::int16_t level;
  double first_epoch2;
  double second_epoch1;
  double second_epoch2;
  bool reused;
};

// The matrix is kept for the same two epochs only, at either level: a
// nearby epoch (even 1e-9 day away) gets its own, so that no rotation
// depends on the epochs asked before it.
TEST(PrecessionRotation, KeptForTheSameEpochsOnly) {
  const ReuseCase cases[] = {
      {"same epochs, full", 1, 2447344.5, 2451545.0, 2447344.5, true},
      {"same epochs, reduced", 2, 2447344.5, 2451545.0, 2447344.5, true},
      {"1e-9 day apart, full", 1, 2447344.5, 2451545.0, 2447344.5 + 1e-9, false},
      {"1e-7 day apart, full", 1, 2447344.5, 2451545.0, 2447344.5 + 1e-7, false},
      {"half a day apart, full", 1, 2447344.5, 2451545.0, 2447345.0, false},
      {"half a day apart, reduced", 2, 2447344.5, 2451545.0, 2447345.0, false},
      {"0.99 day apart, reduced", 2, 2447344.5, 2451545.0, 2447345.49, false},
      {"epoch 1 two days off, reduced", 2, 2447344.5, 2451547.0, 2447344.5, false},
      {"epoch 1 1e-9 day off, full", 1, 2447344.5, 2451545.0 + 1e-9, 2447344.5, false},
      {"level 3, half a day apart", 3, 2447344.5, 2451545.0, 2447345.0, false},
  };
  for (const ReuseCase& c : cases) {
    Engine engine;
    engine.accuracy_level = c.level;
    precession_rotation(engine, 2451545.0, Vec3{1, 0, 0}, c.first_epoch2);
    poison(engine.precession.matrix);
    const Vec3 out = precession_rotation(engine, c.second_epoch1, Vec3{1, 0, 0}, c.second_epoch2);
    EXPECT_EQ(out[0] == 9.0, c.reused) << c.what;
    if (!c.reused) {
      EXPECT_EQ(engine.precession.epoch1, c.second_epoch1) << c.what;
      EXPECT_EQ(engine.precession.epoch2, c.second_epoch2) << c.what;
    }
  }
}

TEST(NutationRotation, MatrixMatchesErfaNumatWithNut80) {
  for (double jd : {2447144.5, 2447290.25, 2447544.5}) {
    Engine engine;
    nutation_rotation(engine, jd, Vec3{1, 0, 0});
    double dpsi = 0, deps = 0, r[3][3];
    eraNut80(jd, 0.0, &dpsi, &deps);
    // eraNumat takes the mean obliquity and adds deps itself, unlike nutation_matrix, which is
    // given the mean and the true obliquity.
    eraNumat(eraObl80(jd, 0.0), dpsi, deps, r);
    // The 32-bit series terms differ from ERFA's by ~2e-6 arcsec = 1e-11 rad.
    EXPECT_LT(max_element_difference(engine.nutation.matrix, r), 3e-11) << jd;
  }
}

TEST(NutationRotation, MeanObliquityAgreesWithErfaObl80) {
  for (double t : {-1.0, -0.12, 0.0, 0.5}) {
    // Our function takes centuries from J2000 and ERFA a Julian date, so t is turned back into
    // days: -0.12 gives 2451545 - 4383 = 2447162.
    const double jd = 2451545.0 + 36525.0 * t;
    EXPECT_NEAR(mean_obliquity_1976_arcsec(t), eraObl80(jd, 0.0) * kRadToArcsec, 1e-9) << t;
  }
}

// The matrix is kept for the same date at the same level only: another
// date, however near, or the other level's series builds a new one.
TEST(NutationRotation, KeptForTheSameDateAndLevelOnly) {
  const struct {
    std::int16_t first_level;
    std::int16_t second_level;
    double second_jd;
    bool reused;
  } cases[] = {
      {1, 1, 2447344.5, true},         {2, 2, 2447344.5, true},         {2, 3, 2447344.5, true},
      {1, 1, 2447344.5 + 1e-9, false}, {2, 2, 2447344.5 + 1e-9, false}, {2, 2, 2447345.4, false},
      {2, 2, 2447343.6, false},        {1, 2, 2447344.5, false},        {2, 1, 2447344.5, false},
  };
  for (const auto& c : cases) {
    Engine engine;
    engine.accuracy_level = c.first_level;
    nutation_rotation(engine, 2447344.5, Vec3{1, 0, 0});
    poison(engine.nutation.matrix);
    engine.accuracy_level = c.second_level;
    const Vec3 out = nutation_rotation(engine, c.second_jd, Vec3{1, 0, 0});
    EXPECT_EQ(out[0] == 9.0, c.reused) << c.first_level << " then " << c.second_level << " at " << c.second_jd;
  }
}

TEST(NutationRotation, ReducedAccuracyUsesTheShortSeries) {
  // The four-term series differs from the full one by up to 0.3 arcsec; the
  // rotation must carry the level through to the series.
  Engine full, reduced;
  reduced.accuracy_level = 2;
  const double jd = 2447344.5;
  const double t = (jd - 2451545.0) / 36525.0;
  const NutationAngles n4 = nutation(t, 2);
  const double eps0 = mean_obliquity_1976_arcsec(t);
  // The expected matrix is built from the level 2 angles directly, with the true obliquity as mean
  // plus deps, so a rotation that ignored the engine's level would not match.
  const Mat3 expected = nutation_matrix(eps0 / kRadToArcsec, (eps0 + n4.deps_arcsec) / kRadToArcsec,
                                        n4.dpsi_arcsec / kRadToArcsec);
  nutation_rotation(reduced, jd, Vec3{1, 0, 0});
  nutation_rotation(full, jd, Vec3{1, 0, 0});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(reduced.nutation.matrix[i][j], expected[i][j]);
  // Guards against both levels giving the same series, which the comparison above could not
  // notice. The bound of 1e-8 rad is about 0.002 arcsec.
  EXPECT_GT(std::fabs(full.nutation.matrix[0][1] - reduced.nutation.matrix[0][1]), 1e-8);
}

}  // namespace
}  // namespace cx
