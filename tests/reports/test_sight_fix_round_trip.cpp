// From a known position to sextant altitudes and back to the position.
//
// A ship stands at a true position (and, for a running fix, sails a
// rhumb line to it); at each sight's instant the body's altitude is taken
// from a computation that shares nothing with the program but the star
// data: the Swiss Ephemeris positions reduced by the ERFA chain of
// reference/erfa_reference_chain.hpp at UT + the program's TDT - UT,
// Greenwich apparent sidereal time by eraGst94, the observer on the WGS84
// ellipsoid (eraGd2gc) for the parallax, the limbs of the Sun and the Moon
// from their topocentric distances (the Sun's 959.63" at 1 AU with the
// program's 1.55" limb allowance, the Moon's 1738 km), and the centre of
// light of Venus and Mars counted on a grid over the disc lit from the
// Sun. Refraction, dip and the index error are then put back by the
// published rules (Bennett's formula inverted, 1.76' sqrt(h)) to give the
// Hs a sextant reads. The program gets those from an assumed position 30'
// off and must find the true position: within 0.2' with the Sun, stars
// and planets, within 0.5' with the Moon, at latitudes from the equator to
// 70 degrees and in four centuries.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "almanac/horizon.hpp"
#include "almanac/navigation_table.hpp"
#include "almanac/sight_fix.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

constexpr double kD2R = ERFA_DD2R;
constexpr double kAuKmReference = 149597870.7;
constexpr double kMoonRadiusKm = 1738.0;
constexpr double kVenusRadiusKm = 6051.8;
constexpr double kMarsRadiusKm = 3396.2;
constexpr double kSunAtOneAuArcsec = 959.63 + 1.55;

// Where a ship that is at (lat, lon) after sailing `nm` on a rhumb line of
// course `course` was when it started (Mercator sailing on the sphere).
void rhumb_back(double& lat, double& lon, double course, double nm) {
  const double c = course * kD2R;
  const double lat0 = lat - nm * std::cos(c) / 60.0;
  const auto psi = [](double phi) { return std::log(std::tan(kPi / 4.0 + phi * kD2R / 2.0)); };
  double dlon = 0.0;
  if (std::fabs(std::cos(c)) > 1e-9) {
    dlon = std::tan(c) * (psi(lat) - psi(lat0)) / kD2R;
  } else {
    dlon = nm * std::sin(c) / 60.0 / std::cos(lat * kD2R);
  }
  lat = lat0;
  lon -= dlon;
}

struct Case {
  const char* what;
  double jd_ut;      // of the last sight: the instant searched forward in hours until the bodies are up
  double lat, lon;   // true position then
  std::vector<std::int16_t> required;  // bodies that must be among the sights
  bool add_stars;    // complete the set with navigation stars
  int sights;
  double course, speed_knots;
  double minutes_between;
  double tolerance_arcmin;
};

struct Seen {
  double altitude_degrees;  // of what the sextant is set on: a limb, a centre of light, a star
  double azimuth_degrees;
};

class SightRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    reference::SwissSource::use_the_file_from_1800();
  }
  static void TearDownTestSuite() { swe_close(); }

  // The topocentric vector (km, or a unit vector for a star) of `body` in
  // the Earth-fixed frame of the true equator, for an observer at sea level.
  void topocentric(std::int16_t body, double jd_ut, double lat, double lon, double out[3], double& distance_km) {
    const double jd_tt = jd_ut + navigation_tdt_minus_ut_seconds(jd_ut) / 86400.0;
    reference::Direction d{};
    if (body >= 0) {
      d = reference::apparent_body(swiss_, jd_tt, body);
    } else {
      const CatalogObject& o = ephemeris_.table.slots[static_cast<std::size_t>(-body - 1)];
      d = reference::apparent_star(swiss_, reference::tdb_from_tt(jd_tt), reference::star_of(o));
      d.distance_au = 0.0;
    }
    double p[3], r[3][3];
    eraS2c(d.ra_rad, d.dec_rad, p);
    eraIr(r);
    eraRz(eraGst94(jd_ut, 0.0), r);
    double t[3];
    eraRxp(r, p, t);
    if (d.distance_au == 0.0) {
      eraCp(t, out);
      distance_km = 0.0;
      return;
    }
    double obs[3];
    eraGd2gc(ERFA_WGS84, lon * kD2R, lat * kD2R, 0.0, obs);
    for (int i = 0; i < 3; ++i) out[i] = t[i] * d.distance_au * kAuKmReference - obs[i] / 1000.0;
    distance_km = std::sqrt(eraPdp(out, out));
  }

  static void horizon_axes(double lat, double lon, double up[3], double north[3], double east[3]) {
    const double sp = std::sin(lat * kD2R), cp = std::cos(lat * kD2R);
    const double sl = std::sin(lon * kD2R), cl = std::cos(lon * kD2R);
    up[0] = cp * cl, up[1] = cp * sl, up[2] = sp;
    north[0] = -sp * cl, north[1] = -sp * sl, north[2] = cp;
    east[0] = -sl, east[1] = cl, east[2] = 0.0;
  }

  static Seen seen_along(const double v[3], double lat, double lon) {
    double up[3], north[3], east[3], u[3], r = 0;
    horizon_axes(lat, lon, up, north, east);
    eraPn(const_cast<double*>(v), &r, u);
    return {std::asin(eraPdp(u, up)) / kD2R, eraAnp(std::atan2(eraPdp(u, east), eraPdp(u, north))) / kD2R};
  }

  // What the sextant is brought to the horizon on, airless.
  Seen observed(std::int16_t body, Limb limb, double jd_ut, double lat, double lon, bool centre_only = false) {
    double t[3], distance = 0;
    topocentric(body, jd_ut, lat, lon, t, distance);
    Seen centre = seen_along(t, lat, lon);
    if (body == kSun || body == kMoon) {
      const double sd = body == kSun ? kSunAtOneAuArcsec / 3600.0 * kAuKmReference / distance
                                     : std::asin(kMoonRadiusKm / distance) / kD2R;
      centre.altitude_degrees += limb == Limb::kLower ? -sd : sd;
    }
    if ((body == kVenus || body == kMars) && !centre_only) centre.altitude_degrees = centre_of_light_altitude(body, jd_ut, lat, lon);
    return centre;
  }

  // The centroid of the lit part of the disc, counted on a grid over it.
  double centre_of_light_altitude(std::int16_t body, double jd_ut, double lat, double lon) {
    double p[3], s[3], dp = 0, ds = 0;
    topocentric(body, jd_ut, lat, lon, p, dp);
    topocentric(kSun, jd_ut, lat, lon, s, ds);
    double u[3], r = 0, to_sun[3], sun_dir[3];
    eraPn(p, &r, u);
    for (int i = 0; i < 3; ++i) to_sun[i] = s[i] - p[i];
    eraPn(to_sun, &r, sun_dir);
    double up[3], north[3], east[3];
    horizon_axes(lat, lon, up, north, east);
    double e1[3], e2[3];
    const double k = eraPdp(up, u);
    for (int i = 0; i < 3; ++i) e1[i] = up[i] - k * u[i];
    eraPn(e1, &r, e1);
    eraPxp(u, e1, e2);
    const double sd = std::asin((body == kVenus ? kVenusRadiusKm : kMarsRadiusKm) / dp);
    double sx = 0, sy = 0, count = 0;
    constexpr int kSteps = 300;
    for (int a = 0; a < kSteps; ++a) {
      for (int b = 0; b < kSteps; ++b) {
        const double x = -1.0 + (a + 0.5) * 2.0 / kSteps, y = -1.0 + (b + 0.5) * 2.0 / kSteps;
        const double rr = x * x + y * y;
        if (rr >= 1.0) continue;
        const double z = std::sqrt(1.0 - rr);
        double n[3];
        for (int i = 0; i < 3; ++i) n[i] = x * e1[i] + y * e2[i] - z * u[i];
        if (eraPdp(n, sun_dir) > 0.0) sx += x, sy += y, ++count;
      }
    }
    double light[3];
    for (int i = 0; i < 3; ++i) light[i] = u[i] + sd * (sx / count * e1[i] + sy / count * e2[i]);
    return seen_along(light, lat, lon).altitude_degrees;
  }

  // The sextant's reading of an airless altitude.
  static double sextant_altitude(double h_degrees, const SightConditions& c) {
    double ha = h_degrees;
    for (int i = 0; i < 30; ++i) ha = h_degrees + apparent_refraction_arcmin(ha, c) / 60.0;
    return ha + (dip_arcmin(c.height_of_eye_m) + c.index_error_arcmin) / 60.0;
  }

  // The sights of a case, their Hs from the reference, and the assumed
  // position 30' off to the south-west of the true one.
  void build_request(const Case& c, const SightConditions& conditions, FixRequest& request) {
  // The instant: the first hour from the case's at which every required
  // body stands between 15 and 70 degrees at every sight.
  double jd_last = c.jd_ut;
  bool all_up = false;
  for (int hour = 0; hour < 2000 && !all_up; ++hour) {
    if (hour > 0) jd_last += 1.0 / 24.0;
    all_up = true;
    for (std::int16_t b : c.required) {
      for (int k = 0; k < c.sights; ++k) {
        const double jd = jd_last - k * c.minutes_between / 1440.0;
        const double h = observed(b, Limb::kCentre, jd, c.lat, c.lon, true).altitude_degrees;
        all_up = all_up && h > 15.0 && h < 70.0;
      }
    }
    // Two required bodies must not give nearly parallel lines.
    for (std::size_t i = 0; i + 1 < c.required.size(); ++i) {
      const double a1 = observed(c.required[i], Limb::kCentre, jd_last, c.lat, c.lon, true).azimuth_degrees;
      const double a2 = observed(c.required[i + 1], Limb::kCentre, jd_last, c.lat, c.lon, true).azimuth_degrees;
      const double d = std::fabs(eraAnpm((a1 - a2) * kD2R)) / kD2R;
      all_up = all_up && std::min(d, 180.0 - d) > 30.0;
    }
  }
  ASSERT_TRUE(all_up);
  // The bodies: the required ones, then stars picked for the widest
  // spread in azimuth.
  std::vector<std::int16_t> bodies = c.required;
  std::vector<double> azimuths;
  for (std::int16_t b : bodies) {
    azimuths.push_back(observed(b, Limb::kCentre, jd_last, c.lat, c.lon, true).azimuth_degrees);
  }
  ASSERT_TRUE(static_cast<int>(bodies.size()) <= c.sights);
  if (c.add_stars) {
    struct Candidate {
      std::int16_t number;
      double az;
    };
    std::vector<Candidate> stars;
    for (int k = 7; k <= kNavigationListSize; ++k) {
      const auto body = find_sight_body(ephemeris_, navigation_list_entry(k));
      ASSERT_TRUE(body.has_value());
      const Seen s = observed(body->number, Limb::kCentre, jd_last, c.lat, c.lon, true);
      if (s.altitude_degrees > 15.0 && s.altitude_degrees < 70.0) stars.push_back({body->number, s.azimuth_degrees});
    }
    while (static_cast<int>(bodies.size()) < c.sights && !stars.empty()) {
      auto best = stars.begin();
      double best_gap = -1.0;
      for (auto it = stars.begin(); it != stars.end(); ++it) {
        double gap = 360.0;
        for (double a : azimuths) gap = std::min(gap, std::fabs(eraAnpm((it->az - a) * kD2R)) / kD2R);
        if (gap > best_gap) best_gap = gap, best = it;
      }
      bodies.push_back(best->number);
      azimuths.push_back(best->az);
      stars.erase(best);
    }
  }
  // A Sun-only running fix: the same body three times.
  while (static_cast<int>(bodies.size()) < c.sights) bodies.push_back(bodies.front());
  ASSERT_EQ(static_cast<int>(bodies.size()), c.sights);

  request.conditions = conditions;
  request.course_degrees = c.course;
  request.speed_knots = c.speed_knots;
  for (int i = 0; i < c.sights; ++i) {
    Sight sight;
    sight.body = SightBody{bodies[static_cast<std::size_t>(i)], ""};
    sight.limb = i % 2 == 0 ? Limb::kLower : Limb::kUpper;
    if (sight.body.number != kSun && sight.body.number != kMoon) sight.limb = Limb::kCentre;
    const int before = c.sights - 1 - i;
    sight.jd_ut = jd_last - before * c.minutes_between / 1440.0;
    double lat = c.lat, lon = c.lon;
    rhumb_back(lat, lon, c.course, c.speed_knots * before * c.minutes_between / 60.0);
    const Seen s = observed(sight.body.number, sight.limb, sight.jd_ut, lat, lon);
    sight.hs_degrees = sextant_altitude(s.altitude_degrees, conditions);
    request.sights.push_back(sight);
  }
  // Thirty miles off to the south-west.
  request.dr_latitude_degrees = c.lat - 30.0 * std::cos(kPi / 4.0) / 60.0;
  request.dr_longitude_degrees = c.lon - 30.0 * std::sin(kPi / 4.0) / 60.0 / std::cos(c.lat * kD2R);
  }

  reference::SwissSource swiss_;
  NavigationEphemeris ephemeris_;
};

TEST_F(SightRoundTrip, FixLandsOnTheTruePosition) {
  const Case cases[] = {
      {"3 stars, 1850, 25 N", 2396831.5 + 0.05, 25.0, -40.0, {}, true, 3, 0, 0, 4, 0.2},
      {"4 stars, 1950, equator", 2433482.5 + 0.10, 0.0, 100.0, {}, true, 4, 0, 0, 3, 0.2},
      {"5 stars running, 2026, 45 S", 2461264.5 + 0.40, -45.0, 170.0, {}, true, 5, 60.0, 12.0, 15, 0.2},
      {"3 stars running, 2150, 70 N", 2506421.5 + 0.70, 70.0, 15.0, {}, true, 3, 300.0, 15.0, 20, 0.2},
      {"planets, 2026, 35 N", 2461055.5 + 0.00, 35.0, -20.0, {kJupiter, kSaturn}, true, 3, 0, 0, 5, 0.2},
      {"Mars, 1950, 10 S", 2433322.5 + 0.0, -10.0, 60.0, {kMars}, true, 3, 0, 0, 5, 0.2},
      {"Venus a crescent, 2026, 30 S", 2461305.5 + 0.0, -30.0, 120.0, {kVenus}, true, 3, 0, 0, 5, 0.2},
      {"Venus, 2199, 50 N", 2524400.5 + 0.0, 50.0, -150.0, {kVenus}, true, 3, 0, 0, 5, 0.2},
      {"Sun running fix, 1850, 40 N", 2396900.5 + 0.40, 40.0, -30.0, {kSun}, false, 3, 135.0, 10.0, 120, 0.2},
      {"Moon and stars, 1950, 60 N", 2433322.5 + 0.20, 60.0, 5.0, {kMoon}, true, 3, 0, 0, 5, 0.5},
      {"Moon and Sun running, 2026, 5 N", 2461264.5 + 0.20, 5.0, -80.0, {kMoon, kSun}, false, 2, 90.0, 8.0, 40, 0.5},
      {"Moon and stars, 2150, 70 S", 2506664.5 + 0.30, -70.0, 40.0, {kMoon}, true, 4, 200.0, 10.0, 10, 0.5},
  };
  SightConditions conditions;
  conditions.index_error_arcmin = 1.5;
  conditions.height_of_eye_m = 12.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixRequest request;
    build_request(c, conditions, request);
    if (HasFatalFailure()) return;
    const FixOutcome fix = fix_from_sights(ephemeris_, request);
    ASSERT_EQ(fix.problem, FixProblem::kNone);
    const double north = (fix.latitude_degrees - c.lat) * 60.0;
    const double east = eraAnpm((fix.longitude_degrees - c.lon) * kD2R) / kD2R * 60.0 * std::cos(c.lat * kD2R);
    EXPECT_LT(std::hypot(north, east), c.tolerance_arcmin) << "north " << north << "' east " << east << "'";
    // The assumed position is 30' off: the intercepts say so.
    double largest = 0.0;
    for (const ReducedSight& r : fix.sights) largest = std::max(largest, std::fabs(r.intercept_nm));
    EXPECT_GT(largest, 15.0);
    for (const ReducedSight& r : fix.sights) EXPECT_LT(std::fabs(r.residual_nm), c.tolerance_arcmin);
    // The Gauss-Newton step of the least squares converges quadratically:
    // from 30' off, the third step already moves less than 0.01'.
    EXPECT_LE(fix.iterations, 3);
  }
}

// The 95 % ellipse holds the true position in 95 % of fixes: sights with
// normal errors of a known standard deviation (the ellipse from --sigma,
// three sights), and of an unknown one that the residuals of five sights
// estimate (the F-distribution's factor; with the chi-square factor the
// ellipse would hold the position in only about 80 % of them).
TEST_F(SightRoundTrip, ErrorEllipseHoldsTheTruePositionNineteenTimesInTwenty) {
  const Case three = {"3 stars", 2433482.5 + 0.10, 30.0, -60.0, {}, true, 3, 0, 0, 4, 0.2};
  const Case five = {"5 stars", 2461264.5 + 0.40, -20.0, 30.0, {}, true, 5, 0, 0, 4, 0.2};
  SightConditions conditions;
  conditions.height_of_eye_m = 3.0;
  std::mt19937 random(20270102);
  for (const Case* c : {&three, &five}) {
    SCOPED_TRACE(c->what);
    FixRequest clean;
    build_request(*c, conditions, clean);
    if (HasFatalFailure()) return;
    constexpr double kSigmaArcmin = 1.5;
    clean.sigma_arcmin = kSigmaArcmin;
    std::normal_distribution<double> error(0.0, kSigmaArcmin / 60.0);
    constexpr int kTrials = 400;
    int inside = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
      FixRequest noisy = clean;
      for (Sight& s : noisy.sights) s.hs_degrees += error(random);
      const FixOutcome fix = fix_from_sights(ephemeris_, noisy);
      ASSERT_EQ(fix.problem, FixProblem::kNone);
      EXPECT_EQ(fix.ellipse.from_residuals, c->sights >= 4);
      const double north = (c->lat - fix.latitude_degrees) * 60.0;
      const double east = eraAnpm((c->lon - fix.longitude_degrees) * kD2R) / kD2R * 60.0 * std::cos(c->lat * kD2R);
      const double t = fix.ellipse.azimuth_degrees * kD2R;
      const double along = north * std::cos(t) + east * std::sin(t);
      const double across = -north * std::sin(t) + east * std::cos(t);
      const double a = along / fix.ellipse.major_nm, b = across / fix.ellipse.minor_nm;
      if (a * a + b * b <= 1.0) ++inside;
    }
    const double share = static_cast<double>(inside) / kTrials;
    EXPECT_GT(share, 0.92);
    EXPECT_LT(share, 0.98);
  }
}

// The phase angle that sets the centre of light of Venus and Mars: the
// angle Sun - planet - Earth of the reference's geocentric vectors.
TEST_F(SightRoundTrip, PhaseAngleOfVenusAndMarsIsTheReferenceAngleAtThePlanet) {
  for (const double jd_ut : {2396831.5, 2433322.5, 2461305.5, 2506664.5}) {
    for (const std::int16_t body : {kVenus, kMars}) {
      const double jd_tt = jd_ut + navigation_tdt_minus_ut_seconds(jd_ut) / 86400.0;
      const reference::Direction p = reference::apparent_body(swiss_, jd_tt, body);
      const reference::Direction s = reference::apparent_body(swiss_, jd_tt, kSun);
      double vp[3], vs[3];
      eraS2p(p.ra_rad, p.dec_rad, p.distance_au, vp);
      eraS2p(s.ra_rad, s.dec_rad, s.distance_au, vs);
      double to_sun[3], to_earth[3];
      for (int i = 0; i < 3; ++i) to_sun[i] = vs[i] - vp[i], to_earth[i] = -vp[i];
      const double want = eraSepp(to_sun, to_earth) / kD2R;
      EXPECT_NEAR(sight_body_place(ephemeris_, body, jd_ut).phase_angle_degrees, want, 0.05) << body << " " << jd_ut;
    }
  }
}

// Two lines that cross at a little less than 15 degrees fix nothing; a
// little more, and they do. Pairs of stars found at one place and time,
// their Hs those of their computed altitudes there.
TEST_F(SightRoundTrip, LinesMustCrossAtFifteenDegreesOrMore) {
  const double jd = 2461055.5 + 0.3;
  const double lat = 30.0, lon = 0.0;
  struct Star {
    SightBody body;
    double hc, zn;
  };
  std::vector<Star> up;
  for (int k = 7; k <= kNavigationListSize; ++k) {
    const auto body = navigation_list_body(ephemeris_, k);
    ASSERT_TRUE(body.has_value());
    const SightBodyPlace p = sight_body_place(ephemeris_, body->number, jd);
    const Horizon h = horizon_of(p.gha_degrees, p.dec_degrees, lat, lon);
    if (h.altitude_degrees > 15.0 && h.altitude_degrees < 75.0) up.push_back({*body, h.altitude_degrees, h.azimuth_degrees});
  }
  const auto crossing = [](const Star& a, const Star& b) {
    const double d = std::fabs(eraAnpm((a.zn - b.zn) * kD2R)) / kD2R;
    return std::min(d, 180.0 - d);
  };
  const auto sextant = [](double hc) {
    double ha = hc;
    for (int i = 0; i < 20; ++i) ha = hc + apparent_refraction_arcmin(ha, {}) / 60.0;
    return ha;
  };
  const struct { double from, to; FixProblem want; } bands[] = {
      {12.0, 14.5, FixProblem::kNearlyParallel},
      {15.5, 18.0, FixProblem::kNone},
  };
  for (const auto& band : bands) {
    bool tried = false;
    for (std::size_t i = 0; i < up.size() && !tried; ++i) {
      for (std::size_t j = i + 1; j < up.size() && !tried; ++j) {
        const double c = crossing(up[i], up[j]);
        if (c < band.from || c > band.to) continue;
        tried = true;
        FixRequest r;
        r.dr_latitude_degrees = lat;
        r.dr_longitude_degrees = lon;
        r.sights = {{up[i].body, Limb::kCentre, jd, sextant(up[i].hc)}, {up[j].body, Limb::kCentre, jd, sextant(up[j].hc)}};
        const FixOutcome out = fix_from_sights(ephemeris_, r);
        EXPECT_EQ(out.problem, band.want) << up[i].body.name << " " << up[j].body.name << " cross at " << c;
      }
    }
    EXPECT_TRUE(tried) << band.from;
  }
}

TEST(SightFixFactor, NinetyFivePerCentFactorsOfTheStandardEllipse) {
  // sqrt of the chi-square 95 % point for 2 degrees of freedom, and
  // sqrt(2 F(2, m; 0.95)) from the published F table: F(2,2) = 19.00,
  // F(2,3) = 9.55, F(2,8) = 4.46, F(2,28) = 3.34.
  EXPECT_NEAR(ellipse_factor(3, false), 2.447, 0.0005);
  const struct { int n; double f; } table[] = {{4, 19.00}, {5, 9.55}, {10, 4.46}, {30, 3.34}};
  for (const auto& row : table) EXPECT_NEAR(ellipse_factor(row.n, true), std::sqrt(2.0 * row.f), 0.01) << row.n;
}

TEST_F(SightRoundTrip, BadSightsGetTheirReasonNotAFix) {
  const double jd = 2461055.5 + 0.3;  // 2026 Jan 15
  const auto sirius = find_sight_body(ephemeris_, "SIRIUS");
  const auto vega = find_sight_body(ephemeris_, "VEGA");
  const auto capella = find_sight_body(ephemeris_, "CAPELLA");
  ASSERT_TRUE(sirius && vega && capella);
  const SightBodyPlace ps = sight_body_place(ephemeris_, sirius->number, jd);
  const SightBodyPlace pc = sight_body_place(ephemeris_, capella->number, jd);
  // A place where both Sirius and Capella stand high and their lines cross
  // at more than 60 degrees.
  double lat = 0.0, lon = 0.0;
  bool found = false;
  for (double la = -60.0; la <= 60.0 && !found; la += 5.0) {
    for (double lo = -180.0; lo < 180.0 && !found; lo += 5.0) {
      const Horizon a = horizon_of(ps.gha_degrees, ps.dec_degrees, la, lo);
      const Horizon b = horizon_of(pc.gha_degrees, pc.dec_degrees, la, lo);
      const double d = std::fabs(eraAnpm((a.azimuth_degrees - b.azimuth_degrees) * kD2R)) / kD2R;
      found = a.altitude_degrees > 40.0 && b.altitude_degrees > 40.0 && std::min(d, 180.0 - d) > 60.0;
      if (found) lat = la, lon = lo;
    }
  }
  ASSERT_TRUE(found);
  const auto request_with = [&](std::vector<Sight> sights) {
    FixRequest r;
    r.dr_latitude_degrees = lat;
    r.dr_longitude_degrees = lon;
    r.sights = std::move(sights);
    return r;
  };
  const double hs_s = horizon_of(ps.gha_degrees, ps.dec_degrees, lat, lon).altitude_degrees;
  const double hs_c = horizon_of(pc.gha_degrees, pc.dec_degrees, lat, lon).altitude_degrees;
  ASSERT_GT(hs_s, 40.0);
  ASSERT_GT(hs_c, 40.0);

  // Vega is below the horizon there.
  FixOutcome out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, hs_s},
                                                             {*vega, Limb::kCentre, jd, 30.0}}));
  EXPECT_EQ(out.problem, FixProblem::kBelowHorizon);
  EXPECT_EQ(out.problem_sight, 1);
  // An altitude above the zenith, and one below the horizon.
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, 90.5}, {*capella, Limb::kCentre, jd, hs_c}}));
  EXPECT_EQ(out.problem, FixProblem::kNoAltitude);
  EXPECT_EQ(out.problem_sight, 0);
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, hs_s}, {*capella, Limb::kCentre, jd, -2.0}}));
  EXPECT_EQ(out.problem, FixProblem::kNoAltitude);
  EXPECT_EQ(out.problem_sight, 1);
  // The same star twice: parallel lines.
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, hs_s},
                                                  {*sirius, Limb::kCentre, jd + 0.002, hs_s}}));
  EXPECT_EQ(out.problem, FixProblem::kNearlyParallel);
  // Circles of 5 degrees about points 40 or more degrees apart never meet.
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, 85.0}, {*capella, Limb::kCentre, jd, 85.0}}));
  EXPECT_EQ(out.problem, FixProblem::kNoSolution);
  // One sight: its line, no fix.
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, hs_s + 0.1}}));
  EXPECT_EQ(out.problem, FixProblem::kTooFewSights);
  ASSERT_EQ(out.sights.size(), 1u);
  // Refraction of the true altitude hs_s + 0.1 - hs_s is 6 miles toward
  // less what refraction takes off.
  EXPECT_NEAR(out.sights[0].intercept_nm, 6.0 + out.sights[0].corrections.refraction_arcmin, 0.001);
  // And the two good ones make a fix at the point between.
  const double ha_s = hs_s + apparent_refraction_arcmin(hs_s, {}) / 60.0;
  const double ha_c = hs_c + apparent_refraction_arcmin(hs_c, {}) / 60.0;
  out = fix_from_sights(ephemeris_, request_with({{*sirius, Limb::kCentre, jd, ha_s}, {*capella, Limb::kCentre, jd, ha_c}}));
  ASSERT_EQ(out.problem, FixProblem::kNone);
  EXPECT_NEAR(out.latitude_degrees * 60.0, lat * 60.0, 0.1);
}

}  // namespace
}  // namespace cx
