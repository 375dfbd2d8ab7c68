// Heliocentric ecliptic coordinates of date against ERFA: the same stored
// J2000 position taken through eraPmat76 (IAU 1976 precession), the rotation
// by eraObl80 (IAU 1976 mean obliquity) and eraP2s. Any slip in the
// obliquity, the sense of the rotation or the precession epoch shows far
// above the tolerance of 1e-10 rad (2e-5 arcsec, well below the printed
// 0.1 arcsec).
#include <gtest/gtest.h>

#include <erfa.h>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/heliocentric_ecliptic.hpp"

namespace cx {
namespace {

TEST(HeliocentricEcliptic, AgreesWithErfaPrecessionAndObliquity) {
  const struct {
    std::int16_t body;
    double jd_tdb;
  } cases[] = {{kMars, 2447300.25}, {kJupiter, 2447144.5}, {kMercury, 2447544.5},
               {kEarth, 2447344.5}, {kMoon, 2447400.0},    {kPluto, 2447200.75}};
  for (const auto& c : cases) {
    Engine engine;
    const EclipticPlace e = heliocentric_ecliptic(engine, c.jd_tdb, c.body);
    ASSERT_EQ(e.status, 0) << c.body;
    Vec3 p{}, v{};
    std::int16_t status = 0;
    Engine fresh;
    evaluate_ephemeris(fresh, c.jd_tdb, c.body, kHeliocentric, p, v, status);
    double rp[3][3], x[3] = {p[0], p[1], p[2]}, mean[3], ecl[3], re[3][3];
    eraPmat76(c.jd_tdb, 0.0, rp);
    eraRxp(rp, x, mean);
    eraIr(re);
    eraRx(eraObl80(c.jd_tdb, 0.0), re);
    eraRxp(re, mean, ecl);
    double lon = 0, lat = 0, dist = 0;
    eraP2s(ecl, &lon, &lat, &dist);
    EXPECT_NEAR(eraAnpm(e.longitude_rad - lon), 0.0, 1e-10) << c.body;
    EXPECT_NEAR(e.latitude_rad, lat, 1e-10) << c.body;
    EXPECT_NEAR(e.distance_au, dist, 1e-12) << c.body;
  }
}

TEST(HeliocentricEcliptic, RefusedDateKeepsTheEphemerisStatus) {
  Engine engine;
  const EclipticPlace before = heliocentric_ecliptic(engine, kFirstAllowedJd - 1.0, kMars);
  EXPECT_EQ(before.status, 1);
  EXPECT_EQ(before.distance_au, 0.0);
  const EclipticPlace after = heliocentric_ecliptic(engine, kLastAllowedJd + 1.0, kMars);
  EXPECT_EQ(after.status, 2);
  EXPECT_EQ(after.longitude_rad, 0.0);
}

}  // namespace
}  // namespace cx
