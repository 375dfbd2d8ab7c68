// The daily page against a computation that shares nothing with the
// program but the star data: apparent places from the Swiss Ephemeris
// reduced by the ERFA chain (reference/erfa_reference_chain.hpp) at UT +
// the program's TDT - UT, Greenwich apparent sidereal time by eraGst94.
// Each hour's GHA and Dec of Aries, the Sun, the Moon and the planets, the
// Moon's v, d and HP, the day's v and d of the planets and of the Sun, the
// SHA of the planets and the stars, the semidiameters, and the meridian
// passages found by bisection on the reference GHA; in four centuries, to
// the printed 0.1' (the meridian passages to the printed minute).
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "almanac/daily_page.hpp"
#include "almanac/navigation_table.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

constexpr double kTenth = 0.1 / 60.0;  // degrees

class DailyPageReference : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    reference::SwissSource::use_the_file_from_1800();
  }
  static void TearDownTestSuite() { swe_close(); }

  struct Seen {
    double gha_degrees, dec_degrees, distance_au;
  };

  Seen seen(std::int16_t body, double jd_ut) {
    const double jd_tt = jd_ut + navigation_tdt_minus_ut_seconds(jd_ut) / 86400.0;
    reference::Direction d{};
    if (body >= 0) {
      d = reference::apparent_body(swiss_, jd_tt, body);
    } else {
      const CatalogObject& o = ephemeris_.table.slots[static_cast<std::size_t>(-body - 1)];
      d = reference::apparent_star(swiss_, reference::tdb_from_tt(jd_tt), reference::star_of(o));
    }
    return {eraAnp(eraGst94(jd_ut, 0.0) - d.ra_rad) / ERFA_DD2R, d.dec_rad / ERFA_DD2R, d.distance_au};
  }

  static double arc_difference(double a, double b) { return std::fabs(eraAnpm((a - b) * ERFA_DD2R)) / ERFA_DD2R; }

  // The hour of the day at which the reference GHA passes 360, by bisection
  // in the hour where it wraps.
  double meridian_passage(std::int16_t body, double midnight) {
    for (int h = 0; h < 24; ++h) {
      const double a = midnight + h / 24.0, b = midnight + (h + 1) / 24.0;
      const double ga = body == -1000 ? eraGst94(a, 0.0) / ERFA_DD2R : seen(body, a).gha_degrees;
      const double gb = body == -1000 ? eraGst94(b, 0.0) / ERFA_DD2R : seen(body, b).gha_degrees;
      if (!(gb < ga)) continue;
      double lo = a, hi = b;
      for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double g = body == -1000 ? eraGst94(mid, 0.0) / ERFA_DD2R : seen(body, mid).gha_degrees;
        (g < ga ? hi : lo) = mid;
      }
      return (0.5 * (lo + hi) - midnight) * 24.0;
    }
    return -1.0;
  }

  reference::SwissSource swiss_;
  NavigationEphemeris ephemeris_;
};

TEST_F(DailyPageReference, EveryColumnAgreesWithTheSourceEphemerisAndErfa) {
  const double dates[] = {2396831.5, 2433482.5, 2461056.5, 2506664.5};  // 1850 Mar 15, 1950 Jul 20, 2026 Jan 16, 2150 Nov 30
  for (const double midnight : dates) {
    SCOPED_TRACE("JD " + std::to_string(midnight));
    const DailyPage page = daily_page(ephemeris_, midnight + 0.3);
    ASSERT_TRUE(page.computed);
    EXPECT_EQ(page.jd_ut_midnight, midnight);
    for (int h : {0, 7, 13, 23}) {
      SCOPED_TRACE("hour " + std::to_string(h));
      const double t = midnight + h / 24.0;
      const DailyPageHour& row = page.hours[static_cast<std::size_t>(h)];
      EXPECT_LT(arc_difference(row.aries_gha_degrees, eraGst94(t, 0.0) / ERFA_DD2R), kTenth);
      const Seen sun = seen(kSun, t);
      EXPECT_LT(arc_difference(row.sun.gha_degrees, sun.gha_degrees), kTenth);
      EXPECT_NEAR(row.sun.dec_degrees, sun.dec_degrees, kTenth);
      for (std::size_t p = 0; p < kDailyPlanets; ++p) {
        const Seen planet = seen(kDailyPlanetBodies[p], t);
        EXPECT_LT(arc_difference(row.planets[p].gha_degrees, planet.gha_degrees), kTenth) << p;
        EXPECT_NEAR(row.planets[p].dec_degrees, planet.dec_degrees, kTenth) << p;
      }
      const Seen moon = seen(kMoon, t);
      const Seen next = seen(kMoon, t + 1.0 / 24.0);
      EXPECT_LT(arc_difference(row.moon.gha_degrees, moon.gha_degrees), kTenth);
      EXPECT_NEAR(row.moon.dec_degrees, moon.dec_degrees, kTenth);
      // v: the hour's GHA change less 14 19.0'; d: the hour's Dec change.
      const double change = eraAnp((next.gha_degrees - moon.gha_degrees) * ERFA_DD2R) / ERFA_DD2R * 60.0;
      EXPECT_NEAR(row.moon_v_arcmin, change - 859.0, 0.1);
      EXPECT_NEAR(row.moon_d_arcmin, (next.dec_degrees - moon.dec_degrees) * 60.0, 0.1);
      // HP: the equatorial radius 6378.14 km at the Moon's distance.
      EXPECT_NEAR(row.moon_hp_arcmin, std::asin(6378.14 / (moon.distance_au * 149597870.7)) / ERFA_DD2R * 60.0, 0.1);
    }
    const double noon = midnight + 0.5;
    for (std::size_t p = 0; p < kDailyPlanets; ++p) {
      SCOPED_TRACE("planet " + std::to_string(p));
      const std::int16_t body = kDailyPlanetBodies[p];
      const Seen a = seen(body, midnight), b = seen(body, midnight + 1.0);
      // The day's mean hourly change less the adopted 15 degrees.
      const double turned = (eraAnpm((b.gha_degrees - a.gha_degrees) * ERFA_DD2R) / ERFA_DD2R + 360.0) * 60.0;
      EXPECT_NEAR(page.planets[p].v_arcmin, turned / 24.0 - 900.0, 0.1);
      EXPECT_NEAR(page.planets[p].d_arcmin, (b.dec_degrees - a.dec_degrees) * 60.0 / 24.0, 0.1);
      const double sha = eraAnp((seen(body, noon).gha_degrees - eraGst94(noon, 0.0) / ERFA_DD2R) * ERFA_DD2R) / ERFA_DD2R;
      EXPECT_LT(arc_difference(page.planets[p].sha_degrees, sha), kTenth);
      const double pass = meridian_passage(body, midnight);
      ASSERT_EQ(pass < 0.0, page.planets[p].meridian_passage_hours < 0.0);
      if (pass >= 0.0) {
        EXPECT_NEAR(page.planets[p].meridian_passage_hours * 60.0, pass * 60.0, 0.5);
      }
    }
    EXPECT_NEAR(page.aries_meridian_passage_hours * 60.0, meridian_passage(-1000, midnight) * 60.0, 0.5);
    EXPECT_NEAR(page.sun_meridian_passage_hours * 60.0, meridian_passage(kSun, midnight) * 60.0, 0.5);
    const double moon_pass = meridian_passage(kMoon, midnight);
    ASSERT_EQ(moon_pass < 0.0, page.moon_meridian_passage_hours < 0.0);
    if (moon_pass >= 0.0) {
      EXPECT_NEAR(page.moon_meridian_passage_hours * 60.0, moon_pass * 60.0, 0.5);
    }
    const Seen sun_a = seen(kSun, midnight), sun_b = seen(kSun, midnight + 1.0);
    EXPECT_NEAR(page.sun_d_arcmin, (sun_b.dec_degrees - sun_a.dec_degrees) * 60.0 / 24.0, 0.1);
    // The Sun's 959.63" at 1 AU with the 1.55" limb allowance; the Moon's 1738 km.
    EXPECT_NEAR(page.sun_sd_arcmin, (959.63 + 1.55) / seen(kSun, noon).distance_au / 60.0, 0.05);
    EXPECT_NEAR(page.moon_sd_arcmin, std::asin(1738.0 / (seen(kMoon, noon).distance_au * 149597870.7)) / ERFA_DD2R * 60.0,
                0.05);
    // The stars at 0h: SHA = GHA of the star less GHA of Aries.
    const double aries = eraGst94(midnight, 0.0) / ERFA_DD2R;
    for (int k = 0; k < kDailyStars; ++k) {
      const auto body = navigation_list_body(ephemeris_, 7 + k);
      ASSERT_TRUE(body.has_value());
      const DailyStar& star = page.stars[static_cast<std::size_t>(k)];
      EXPECT_EQ(star.name, body->name);
      const Seen s = seen(body->number, midnight);
      EXPECT_LT(arc_difference(star.sha_degrees, s.gha_degrees - aries), kTenth) << star.name;
      EXPECT_NEAR(star.dec_degrees, s.dec_degrees, kTenth) << star.name;
    }
  }
}

TEST_F(DailyPageReference, DayOutsideTheSpanIsRefused) {
  EXPECT_FALSE(daily_page(ephemeris_, 2378495.5).computed);  // 1799 Dec 31
  EXPECT_FALSE(daily_page(ephemeris_, 2524593.5 + 0.2).computed);  // 2200 Jan 1
  EXPECT_TRUE(daily_page(ephemeris_, 2378497.5).computed);  // 1800 Jan 2
}

}  // namespace
}  // namespace cx
