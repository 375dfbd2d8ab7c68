// The disk geometry: sky frame, position angle and distance of a point on
// the disk, and planetographic coordinates (against ERFA's geodetic
// latitude of a point on a spheroid, eraGc2gde).
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physical/disk_geometry.hpp"
#include "physical/physical_constants.hpp"
#include "physical/vector_ops.hpp"

namespace cx {
namespace {

constexpr double kArcsecPerRadian = 206264.8062;

// A body on the x axis (RA 0, Dec 0) seen from 1e6 km.
const SkyFrame kFrameAtRa0 = sky_frame(set3(1.0, 0.0, 0.0));
constexpr double kDistanceKm = 1.0e6;

TEST(SkyFrame, NorthIsTheCelestialPoleAndEastIncreasingRightAscension) {
  // At RA 0, Dec 0: north on the sky is +z, east is +y (RA 6h), and the
  // observer lies toward -x.
  const Vec3 expected[3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  const Vec3 got[3] = {kFrameAtRa0.north, kFrameAtRa0.east, kFrameAtRa0.toward_observer};
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[axis][i], expected[axis][i], 1e-15) << axis << " " << i;

  // At RA 18h, Dec +60: north points to the pole's side, east to RA 0h.
  const double dec = 60.0 * kPhysical.radians_per_degree;
  const SkyFrame frame = sky_frame(set3(0.0, -std::cos(dec), std::sin(dec)));
  EXPECT_NEAR(frame.north[2], std::cos(dec), 1e-12);
  EXPECT_NEAR(frame.east[0], 1.0, 1e-12);
  EXPECT_NEAR(dot3(frame.north, frame.east), 0.0, 1e-15);
}

TEST(DiskPoint, PositionAngleFromNorthThroughEast) {
  struct Case {
    Vec3 v_km;
    double position_angle;
    double distance_arcsec;
  };
  const double r = 1000.0;
  const double s = r / kDistanceKm * kArcsecPerRadian;
  const Case cases[] = {
      {{0, 0, r}, 0.0, s},         // north
      {{0, r, 0}, 90.0, s},        // east
      {{0, 0, -r}, 180.0, s},      // south
      {{0, -r, 0}, 270.0, s},      // west
      {{0, -r, r}, 315.0, std::sqrt(2.0) * s},
      // On the far hemisphere (away from the observer at -x): negative,
      // and seen at D + r along the line of sight.
      {{r, 0, r}, 0.0, -r / (kDistanceKm + r) * kArcsecPerRadian},
      // Near side: the point is closer than the centre.
      {{-r, r, 0}, 90.0, r / (kDistanceKm - r) * kArcsecPerRadian},
  };
  for (const Case& c : cases) {
    const DiskPoint point = disk_point(kFrameAtRa0, kDistanceKm, c.v_km);
    // The ten-digit degree factor: 5e-11 relative.
    EXPECT_NEAR(point.position_angle_degrees, c.position_angle, 2e-8) << c.v_km[0] << " " << c.v_km[1] << " " << c.v_km[2];
    EXPECT_NEAR(point.distance_arcsec, c.distance_arcsec, 1e-9) << c.v_km[0] << " " << c.v_km[1] << " " << c.v_km[2];
  }
}

TEST(DiskPoint, PointOnTheLineOfSightGivesZeroes) {
  // Straight toward or away from the observer, within 1e-10 radian, and a
  // point as far as the observer or beyond it along the line of sight.
  const Vec3 points[] = {{-1000.0, 0.0, 0.0}, {1000.0, 0.0, 0.0}, {-1000.0, 0.0, 1e-8}, {-2.0e6, 5.0, 5.0}};
  for (const Vec3& v : points) {
    const DiskPoint point = disk_point(kFrameAtRa0, kDistanceKm, v);
    EXPECT_EQ(point.position_angle_degrees, 0.0) << v[0] << " " << v[2];
    EXPECT_EQ(point.distance_arcsec, 0.0) << v[0] << " " << v[2];
  }
}

TEST(PlanetographicPoint, LongitudeIsRightHandedFromThePrimeMeridian) {
  const Vec3 m{1, 0, 0};
  const Vec3 p{0, 0, 1};
  struct Case {
    Vec3 direction;
    double longitude;
    double latitude;
  };
  const double c45 = std::sqrt(0.5);
  const Case cases[] = {{{1, 0, 0}, 0.0, 0.0},     {{0, 1, 0}, 90.0, 0.0},  {{-1, 0, 0}, 180.0, 0.0},
                        {{0, -1, 0}, -90.0, 0.0},  {{c45, 0, c45}, 0.0, 45.0}, {{0, -c45, -c45}, -90.0, -45.0}};
  for (const Case& c : cases) {
    const PlanetographicPoint point = planetographic_point(m, p, c.direction, 0.0);
    EXPECT_NEAR(point.longitude_degrees, c.longitude, 1e-7);
    EXPECT_NEAR(point.latitude_degrees, c.latitude, 1e-7);
  }
}

TEST(PlanetographicPoint, LatitudeIsTheNormalToTheSpheroidAsErfaGives) {
  // A point on the spheroid's surface at planetocentric latitude phi_c:
  // ERFA's geodetic latitude of that point is the planetographic latitude.
  // Mars, Jupiter and Saturn flattenings; latitudes across the quadrant.
  const double flattenings[] = {0.0051865, 0.0648088, 0.1076209};
  double worst = 0.0;
  for (const double f : flattenings) {
    for (double lat_c = -85.0; lat_c <= 85.0; lat_c += 5.0) {
      const double phi = lat_c * ERFA_DD2R;
      // Radius of the meridian ellipse of a = 1, b = 1 - f at phi.
      const double b = 1.0 - f;
      const double r = b / std::sqrt(b * b * std::cos(phi) * std::cos(phi) + std::sin(phi) * std::sin(phi));
      double xyz[3] = {r * std::cos(phi), 0.0, r * std::sin(phi)};
      double elong = 0.0, geodetic = 0.0, height = 0.0;
      ASSERT_EQ(eraGc2gde(1.0, f, xyz, &elong, &geodetic, &height), 0);
      const Vec3 direction{std::cos(phi), 0.0, std::sin(phi)};
      const PlanetographicPoint point = planetographic_point({1, 0, 0}, {0, 0, 1}, direction, f);
      const double difference = std::fabs(point.latitude_degrees - geodetic * ERFA_DR2D);
      worst = std::max(worst, difference);
      // The ten-digit degree factor allows about 1e-8 relative.
      EXPECT_LT(difference, 1e-6) << "f " << f << " lat_c " << lat_c;
    }
  }
  std::printf("planetographic latitude vs eraGc2gde: worst %.2e deg\n", worst);
}

}  // namespace
}  // namespace cx
