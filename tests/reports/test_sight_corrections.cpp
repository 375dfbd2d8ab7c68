// The corrections from a sextant altitude Hs to the observed altitude Ho,
// each against the published rule it follows or against an independent
// computation of the same geometry:
//   dip          the Nautical Almanac's 1.76' sqrt(h), h in metres
//   refraction   Bennett's formula for an apparent altitude against
//                Saemundsson's for a true altitude (Meeus, Astronomical
//                Algorithms, eq. 16.3 and 16.4: the two agree to 0.07'
//                from the horizon to the zenith); the pressure and
//                temperature factor against the ratio of ERFA's
//                refraction constants (eraRefco) for the same air
//   parallax     the Moon's with the Earth's flattening against the exact
//                geometry of an observer on the WGS84 ellipsoid (eraGd2gc)
//   semidiameter the Moon's augmentation against its topocentric distance
//   phase        the centre of light of a gibbous or crescent disc against
//                the centroid of the lit part counted on a fine grid, and
//                the direction of the bright limb against ERFA's position
//                angle (eraPas) in the horizon system
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <vector>

#include "almanac/sight_body.hpp"
#include "almanac/sight_corrections.hpp"

namespace cx {
namespace {

constexpr double kD2R = ERFA_DD2R;

TEST(SightCorrections, DipIsTheAlmanacsRuleOfTheSquareRootOfTheHeight) {
  // Height of eye (m) and dip ('): 1.76' sqrt(h).
  const struct { double metres, dip; } cases[] = {
      {1.0, 1.76}, {4.0, 3.52}, {9.0, 5.28}, {16.0, 7.04}, {25.0, 8.80}, {0.0, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(dip_arcmin(c.metres), c.dip, 0.005) << c.metres << " m";
}

TEST(SightCorrections, IndexErrorOnTheArcIsTakenOffAndDipBeforeRefraction) {
  SightConditions conditions;
  conditions.index_error_arcmin = 2.0;  // on the arc
  conditions.height_of_eye_m = 16.0;
  const AltitudeCorrections c = correct_sextant_altitude(40.0, Limb::kCentre, CorrectionBody{}, conditions);
  EXPECT_NEAR(c.index_arcmin, -2.0, 1e-12);
  EXPECT_NEAR(c.dip_arcmin, -7.04, 0.005);
  EXPECT_NEAR(c.apparent_altitude_degrees, 40.0 - 9.04 / 60.0, 0.005 / 60.0);
  // A star: Ho = Ha - R, and R is taken at Ha, not at Hs.
  SightConditions air;
  EXPECT_NEAR(c.refraction_arcmin, -apparent_refraction_arcmin(c.apparent_altitude_degrees, air), 1e-9);
  EXPECT_NEAR(c.ho_degrees, c.apparent_altitude_degrees + c.refraction_arcmin / 60.0, 1e-12);
  EXPECT_EQ(c.semidiameter_arcmin, 0.0);
  EXPECT_EQ(c.parallax_arcmin, 0.0);
}

TEST(SightCorrections, BennettForTheApparentAltitudeAgreesWithSaemundssonForTheTrue) {
  const SightConditions standard;
  for (double ha = 0.0; ha <= 90.0; ha += 0.5) {
    const double r = apparent_refraction_arcmin(ha, standard);
    const double h = ha - r / 60.0;  // the true altitude
    const double saemundsson = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kD2R);
    EXPECT_NEAR(r, saemundsson, 0.07) << "Ha " << ha;
  }
  // The horizon and the zenith, printed to 0.1'.
  EXPECT_NEAR(apparent_refraction_arcmin(0.0, standard), 34.5, 0.05);
  EXPECT_NEAR(apparent_refraction_arcmin(90.0, standard), 0.0, 0.05);
}

TEST(SightCorrections, RefractionScalesWithTheDensityOfTheAir) {
  // ERFA's constants for dry air at the standard 10 C and 1010 hPa and at
  // others: the ratio of A is the ratio of the air's refractivity.
  double a0 = 0, b0 = 0;
  eraRefco(1010.0, 10.0, 0.0, 0.55, &a0, &b0);
  const struct { double celsius, hpa; } cases[] = {{30.0, 980.0}, {-20.0, 1040.0}, {10.0, 900.0}, {35.0, 1010.0}};
  for (const auto& c : cases) {
    double a = 0, b = 0;
    eraRefco(c.hpa, c.celsius, 0.0, 0.55, &a, &b);
    SightConditions air;
    air.temperature_c = c.celsius;
    air.pressure_hpa = c.hpa;
    const double ratio = apparent_refraction_arcmin(30.0, air) / apparent_refraction_arcmin(30.0, SightConditions{});
    EXPECT_NEAR(ratio, a / a0, 0.003) << c.celsius << " C " << c.hpa << " hPa";
  }
  // Either one alone is not enough to say what the air is.
  SightConditions only_temperature;
  only_temperature.temperature_c = 30.0;
  EXPECT_EQ(apparent_refraction_arcmin(30.0, only_temperature), apparent_refraction_arcmin(30.0, SightConditions{}));
}

// An observer on the WGS84 ellipsoid at geodetic latitude phi (longitude
// 0, sea level) sees the Moon's centre at topocentric altitude h and
// azimuth z, `earth_radii` equatorial radii from the Earth's centre.
struct MoonGeometry {
  double hp_arcmin;      // asin(a / geocentric distance)
  double geocentric_altitude_degrees;  // above the same (geodetic) horizon
  double topocentric_distance_km;
  double geocentric_distance_km;
};

MoonGeometry moon_seen(double phi_deg, double h_deg, double z_deg, double distance_km) {
  double obs[3];
  eraGd2gc(ERFA_WGS84, 0.0, phi_deg * kD2R, 0.0, obs);
  for (double& x : obs) x /= 1000.0;  // km
  const double sp = std::sin(phi_deg * kD2R), cp = std::cos(phi_deg * kD2R);
  const double up[3] = {cp, 0.0, sp};
  const double north[3] = {-sp, 0.0, cp};
  const double east[3] = {0.0, 1.0, 0.0};
  const double ch = std::cos(h_deg * kD2R), sh = std::sin(h_deg * kD2R);
  const double cz = std::cos(z_deg * kD2R), sz = std::sin(z_deg * kD2R);
  // The topocentric distance that puts the Moon `distance_km` from the centre.
  double u[3];
  for (int i = 0; i < 3; ++i) u[i] = ch * cz * north[i] + ch * sz * east[i] + sh * up[i];
  const double ou = obs[0] * u[0] + obs[1] * u[1] + obs[2] * u[2];
  const double oo = obs[0] * obs[0] + obs[1] * obs[1] + obs[2] * obs[2];
  const double t = -ou + std::sqrt(ou * ou - oo + distance_km * distance_km);
  double g[3];
  for (int i = 0; i < 3; ++i) g[i] = obs[i] + t * u[i];
  const double gn = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
  const double alt = std::asin((g[0] * up[0] + g[1] * up[1] + g[2] * up[2]) / gn);
  return {std::asin(6378.137 / gn) / kD2R * 60.0, alt / kD2R, t, gn};
}

TEST(SightCorrections, MoonParallaxFollowsTheObserverOnTheEllipsoid) {
  std::vector<double> latitudes = {0.0, 30.0, 45.0, 60.0, 70.0, -45.0};
  for (double phi : latitudes) {
    for (double z : {0.0, 90.0, 180.0, 300.0}) {
      for (double h : {2.0, 20.0, 45.0, 70.0}) {
        for (double distance : {356500.0, 406700.0}) {
          const MoonGeometry m = moon_seen(phi, h, z, distance);
          const double want = (m.geocentric_altitude_degrees - h) * 60.0;
          EXPECT_NEAR(moon_parallax_in_altitude_arcmin(m.hp_arcmin, h, phi, z), want, 0.02)
              << "lat " << phi << " Zn " << z << " H " << h << " d " << distance;
        }
      }
    }
  }
}

// The apparent altitude whose refraction-corrected value is `h`: the
// inverse of the forward rule, found by iteration.
double apparent_for_true(double h) {
  double ha = h;
  for (int i = 0; i < 20; ++i) ha = h + apparent_refraction_arcmin(ha, SightConditions{}) / 60.0;
  return ha;
}

TEST(SightCorrections, MoonLimbsGiveTheCentreWithTheAugmentedSemidiameter) {
  constexpr double kMoonRadiusKm = 1738.0;
  for (double phi : {0.0, 50.0, -65.0}) {
    for (double h_centre : {10.0, 35.0, 80.0}) {
      const double z = 135.0;
      const MoonGeometry m = moon_seen(phi, h_centre, z, 370000.0);
      const double sd_topo = std::asin(kMoonRadiusKm / m.topocentric_distance_km) / kD2R * 60.0;
      const double sd_geo = std::asin(kMoonRadiusKm / m.geocentric_distance_km) / kD2R * 60.0;
      CorrectionBody moon;
      moon.moon = true;
      moon.semidiameter_arcmin = sd_geo;
      moon.horizontal_parallax_arcmin = m.hp_arcmin;
      moon.latitude_degrees = phi;
      moon.azimuth_degrees = z;
      for (Limb limb : {Limb::kLower, Limb::kUpper}) {
        const double h_limb = h_centre + (limb == Limb::kLower ? -sd_topo : sd_topo) / 60.0;
        const AltitudeCorrections c = correct_sextant_altitude(apparent_for_true(h_limb), limb, moon, {});
        EXPECT_NEAR(std::fabs(c.semidiameter_arcmin), sd_topo, 0.01) << phi << " " << h_centre;
        EXPECT_NEAR(c.ho_degrees * 60.0, m.geocentric_altitude_degrees * 60.0, 0.03) << phi << " " << h_centre;
      }
    }
  }
}

// The lit part of a disc of unit radius seen at phase angle i with the
// Sun toward +x: a point (x, y) of the disc lies on the sphere at depth
// sqrt(1 - x^2 - y^2) toward the observer, and is lit when its normal has
// a positive share toward the Sun (sin i, 0, -cos i) in (x, y, toward the
// observer = -z).
double lit_centroid_x(double phase_degrees) {
  const double i = phase_degrees * kD2R;
  const double sun[3] = {std::sin(i), 0.0, std::cos(i)};  // z: toward the observer
  double sum = 0.0;
  long count = 0;
  constexpr int kSteps = 600;
  for (int a = 0; a < kSteps; ++a) {
    for (int b = 0; b < kSteps; ++b) {
      const double x = -1.0 + (a + 0.5) * 2.0 / kSteps;
      const double y = -1.0 + (b + 0.5) * 2.0 / kSteps;
      const double rr = x * x + y * y;
      if (rr >= 1.0) continue;
      const double z = std::sqrt(1.0 - rr);
      if (x * sun[0] + y * sun[1] + z * sun[2] > 0.0) {
        sum += x;
        ++count;
      }
    }
  }
  return sum / static_cast<double>(count);
}

TEST(SightCorrections, CentreOfLightIsTheCentroidOfTheLitPart) {
  for (double phase : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0, 165.0}) {
    // A disc of 30' keeps the comparison in arcminutes readable.
    EXPECT_NEAR(centre_of_light_offset_arcmin(30.0, phase), 30.0 * lit_centroid_x(phase), 0.05) << phase;
  }
}

TEST(SightCorrections, BrightLimbDirectionIsThePositionAngleOfTheSunFromTheZenith) {
  const struct { double lat, lon, gha, dec, sun_gha, sun_dec; } cases[] = {
      {40.0, -70.0, 90.0, 10.0, 110.0, -5.0},
      {-33.0, 151.0, 230.0, -20.0, 250.0, -23.0},
      {10.0, 0.0, 340.0, 5.0, 300.0, 15.0},
      {65.0, 20.0, 300.0, 22.0, 320.0, 23.0},
  };
  for (const auto& c : cases) {
    SightBodyPlace place;
    place.gha_degrees = c.gha;
    place.dec_degrees = c.dec;
    place.sun_gha_degrees = c.sun_gha;
    place.sun_dec_degrees = c.sun_dec;
    double az_b = 0, el_b = 0, az_s = 0, el_s = 0;
    const double phi = c.lat * kD2R;
    eraHd2ae(-(c.gha + c.lon) * kD2R, c.dec * kD2R, phi, &az_b, &el_b);
    eraHd2ae(-(c.sun_gha + c.lon) * kD2R, c.sun_dec * kD2R, phi, &az_s, &el_s);
    // Azimuth and altitude as a longitude and latitude with the zenith as
    // the pole: the position angle is the angle from the vertical.
    const double pa = std::fabs(eraAnpm(eraPas(az_b, el_b, az_s, el_s))) / kD2R;
    EXPECT_NEAR(sun_from_vertical_degrees(place, c.lat, c.lon), pa, 1e-6) << c.lat;
  }
}

TEST(SightCorrections, VenusCentreLiesFromItsCentreOfLightAwayFromTheSun) {
  CorrectionBody venus;
  venus.venus_or_mars = true;
  venus.semidiameter_arcmin = 0.5;
  venus.horizontal_parallax_arcmin = 0.5;
  venus.phase_angle_degrees = 120.0;
  const double offset = centre_of_light_offset_arcmin(0.5, 120.0);
  const double ha = 30.0;
  const double h = ha - apparent_refraction_arcmin(ha, {}) / 60.0;
  const double parallax = std::asin(std::sin(0.5 / 60.0 * kD2R) * std::cos(h * kD2R)) / kD2R * 60.0;
  // The Sun above the planet: the lit limb is the upper one, the centre lower.
  venus.sun_from_vertical_degrees = 0.0;
  AltitudeCorrections c = correct_sextant_altitude(ha, Limb::kCentre, venus, {});
  EXPECT_NEAR(c.additional_arcmin, parallax - offset, 0.001);
  EXPECT_EQ(c.parallax_arcmin, 0.0);  // the almanac's additional correction holds it
  venus.sun_from_vertical_degrees = 180.0;
  c = correct_sextant_altitude(ha, Limb::kCentre, venus, {});
  EXPECT_NEAR(c.additional_arcmin, parallax + offset, 0.001);
  venus.sun_from_vertical_degrees = 90.0;
  c = correct_sextant_altitude(ha, Limb::kCentre, venus, {});
  EXPECT_NEAR(c.additional_arcmin, parallax, 0.001);
}

}  // namespace
}  // namespace cx
