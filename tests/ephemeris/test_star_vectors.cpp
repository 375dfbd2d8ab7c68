// Star vectors and space motion (against ERFA's eraS2pv), annual aberration
// (against eraAb) and light deflection by the Sun (against eraLd), with the
// pass-through cases of the deflection.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephemeris/aberration.hpp"
#include "ephemeris/light_deflection.hpp"
#include "ephemeris/place_chains.hpp"
#include "ephemeris/star_vectors.hpp"

namespace cx {
namespace {

constexpr double kArcsecPerRad = ERFA_DR2AS;
constexpr double kC = 173.1446333;  // AU/day

// Angle between two vectors, arcseconds.
double separation_arcsec(const Vec3& a, const Vec3& b) {
  double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
  return eraSepp(pa, pb) * kArcsecPerRad;
}

Vec3 unit(const Vec3& v) {
  const double n = length(v);
  return {v[0] / n, v[1] / n, v[2] / n};
}

struct StarCase {
  double ra_h, dec_deg, pm_ra, pm_dec, parallax, rv;
};

TEST(StarVectors, MatchErfaSphericalToPositionVelocity) {
  // eraS2pv takes the angular rates themselves: d(alpha)/dt and
  // d(delta)/dt in radians per day at distance r.
  const StarCase cases[] = {
      {0.1397958333, 29.0904388889, 1.039, -16.33, 0.024, -12.0},     // alpha And
      {6.7524769, -16.7161167, -3.847, -120.53, 0.37921, -7.6},      // Sirius
      {17.9634, 4.6933, -5.0, 1030.0, 0.5454, -110.6},               // Barnard's-like motion
      {23.99, -89.5, 20.0, 5.0, 0.01, 40.0},                          // near the pole
  };
  for (const StarCase& c : cases) {
    const StarVectors s = star_vectors(c.ra_h, c.dec_deg, c.pm_ra, c.pm_dec, c.parallax, c.rv);
    const double r = kArcsecPerRad / c.parallax;
    double pv[2][3];
    eraS2pv(c.ra_h * 15.0 * (M_PI / 180.0), c.dec_deg * (M_PI / 180.0), r,
            c.pm_ra * 15.0 / kArcsecPerRad / 36525.0, c.pm_dec / kArcsecPerRad / 36525.0,
            c.rv * 86400.0 / 149597870.0, pv);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(s.position[i], pv[0][i], 1e-13 * r) << c.ra_h;
      EXPECT_NEAR(s.velocity[i], pv[1][i], 1e-13 * (length(s.velocity) + 1e-20)) << c.ra_h;
    }
  }
}

TEST(StarVectors, DeclinationMotionOnlyAtTheOrigin) {
  const StarVectors s = star_vectors(0.0, 0.0, 0.0, 100.0, 1.0, 0.0);
  EXPECT_DOUBLE_EQ(s.position[0], ERFA_DR2AS);  // one parsec in AU
  EXPECT_DOUBLE_EQ(s.velocity[0], 0.0);
  EXPECT_DOUBLE_EQ(s.velocity[1], 0.0);
  EXPECT_DOUBLE_EQ(s.velocity[2], 100.0 / 36525.0);
}

TEST(StarVectors, ZeroOrNegativeParallaxPlacesTheStarFarAwayWithItsAngularRate) {
  for (double parallax : {0.0, -0.003}) {
    const StarVectors s = star_vectors(0.0, 0.0, 0.0, 100.0, parallax, 0.0);
    EXPECT_NEAR(s.position[0], 206264.806247096 / 1e-07, 1.0);
    EXPECT_NEAR(s.velocity[2], 100.0 / (1e-07 * 36525.0), 1e-6);
    // After one century the direction has moved by 100 arcsec.
    const Vec3 p = space_motion(2451545.0, s.position, s.velocity, 2451545.0 + 36525.0);
    EXPECT_NEAR(to_spherical(p).dec_degrees * 3600.0, 100.0, 1e-3) << parallax;
  }
}

TEST(SpaceMotion, ProperMotionInRightAscensionAccumulates) {
  // One second of time per century in RA at the equator.
  const StarVectors s = star_vectors(0.0, 0.0, 1.0, 0.0, 0.1, 0.0);
  const Vec3 later = space_motion(2451545.0, s.position, s.velocity, 2451545.0 + 36525.0);
  EXPECT_NEAR(to_spherical(later).ra_hours * 3600.0, 1.0, 1e-6);
  const Vec3 earlier = space_motion(2451545.0, s.position, s.velocity, 2451545.0 - 36525.0);
  EXPECT_NEAR((to_spherical(earlier).ra_hours - 24.0) * 3600.0, -1.0, 1e-6);
}

TEST(Aberration, AgreesWithErfaAb) {
  const Vec3 velocity{0.0166, 0.0028, 0.0012};  // the Earth's, mid-1988
  const double speed = length(velocity);
  double v_c[3] = {velocity[0] / kC, velocity[1] / kC, velocity[2] / kC};
  const double bm1 = std::sqrt(1.0 - (speed / kC) * (speed / kC));
  const Vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.3, 0.8, 0.52}, {0.96, 0.16, 0.07}};
  for (const Vec3& direction : directions) {
    const Vec3 d = unit(direction);
    for (double distance : {0.0025, 1.0, 30.0, 2e5}) {
      const Vec3 u{d[0] * distance, d[1] * distance, d[2] * distance};
      const Vec3 out = aberration(u, velocity, distance / kC);
      const Vec3 n = unit(u);
      double pnat[3] = {n[0], n[1], n[2]}, ppr[3];
      // A huge Sun distance removes ERFA's tiny gravitational-potential term.
      eraAb(pnat, v_c, 1e12, bm1, ppr);
      EXPECT_LT(separation_arcsec(out, Vec3{ppr[0], ppr[1], ppr[2]}), 1e-7) << d[0] << " " << distance;
    }
  }
}

TEST(Aberration, ShiftsAPerpendicularDirectionByAbout20Point5Arcsec) {
  const Vec3 velocity{0.0, 0.0172, 0.0};
  const Vec3 u{1.0, 0.0, 0.0};
  const double shift = separation_arcsec(aberration(u, velocity, 0.0), u);
  EXPECT_NEAR(shift, 0.0172 / kC * kArcsecPerRad, 1e-4);
  EXPECT_NEAR(shift, 20.49, 0.01);
  // Along the motion there is no shift.
  EXPECT_LT(separation_arcsec(aberration(Vec3{0, 3, 0}, velocity, 0.0), Vec3{0, 1, 0}), 1e-9);
}

TEST(Aberration, ZeroLightTimeIsDerivedFromTheLength) {
  const Vec3 velocity{0.0166, 0.0028, 0.0012};
  const Vec3 u{0.4, -2.1, 0.7};
  const Vec3 own = aberration(u, velocity, 0.0);
  const Vec3 given = aberration(u, velocity, length(u) / kC);
  EXPECT_LT(separation_arcsec(own, given), 1e-9);
  EXPECT_NEAR(length(own), length(given), 1e-14);
}

TEST(LightDeflection, AgreesWithErfaLd) {
  const Vec3 helio{0.18, -0.92, -0.40};  // the Earth from the Sun
  const Vec3 e = unit(helio);
  const Vec3 targets[] = {{-0.18, 0.92, 0.40},  // the Sun's own direction
                          {-0.1, 0.95, 0.42},   {3.0, 1.0, 0.2},  {-5.0, 1.0, -2.0},
                          {-0.2, 0.94, 0.38}};  // close to the Sun in the sky
  for (const Vec3& direction : targets) {
    for (double distance : {0.9, 5.0, 1e6}) {
      // u points from the observer; place the object at that distance.
      const Vec3 d = unit(direction);
      const Vec3 u{d[0] * distance, d[1] * distance, d[2] * distance};
      const Vec3 q{helio[0] + u[0], helio[1] + u[1], helio[2] + u[2]};
      const Vec3 qh = unit(q);
      double p[3] = {d[0], d[1], d[2]}, qq[3] = {qh[0], qh[1], qh[2]}, ee[3] = {e[0], e[1], e[2]}, p1[3];
      eraLd(1.0, p, qq, ee, length(helio), 1e-12, p1);
      const Vec3 out = light_deflection(u, helio, 1);
      EXPECT_LT(separation_arcsec(out, Vec3{p1[0], p1[1], p1[2]}), 1e-6) << direction[0] << " " << distance;
      EXPECT_NEAR(length(out), distance, 1e-7 * distance);
    }
  }
}

TEST(LightDeflection, IsAboutFourMasNinetyDegreesFromTheSun) {
  const Vec3 helio{1.0, 0.0, 0.0};
  const Vec3 u{0.0, 1e9, 0.0};  // a star at right angles to the Sun
  const Vec3 out = light_deflection(u, helio, 1);
  const double shift_mas = separation_arcsec(out, u) * 1e3;
  EXPECT_NEAR(shift_mas, 4.07, 0.01);
  EXPECT_GT(out[0], 0.0);  // pushed away from the Sun, which lies at -x
}

TEST(LightDeflection, PassThroughCases) {
  const Vec3 helio{0.18, -0.92, -0.40};
  const Vec3 star{2e5, 1e5, -3e5};
  // Reduced accuracy: unchanged.
  EXPECT_EQ(light_deflection(star, helio, 2), star);
  EXPECT_EQ(light_deflection(star, helio, 5), star);
  // The Sun itself: the object within 1e-6 AU of the Sun's centre.
  const Vec3 to_sun{-helio[0] + 3e-7, -helio[1], -helio[2] - 2e-7};
  EXPECT_EQ(light_deflection(to_sun, helio, 1), to_sun);
  // An object straight beyond the Sun.
  const Vec3 beyond{-helio[0] * 6.0, -helio[1] * 6.0, -helio[2] * 6.0};
  EXPECT_EQ(light_deflection(beyond, helio, 1), beyond);
}

}  // namespace
}  // namespace cx
