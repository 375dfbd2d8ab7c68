// GHA, declination, Hc and Zn of every object of the ALL list against an
// independent computation at a dozen instants and assumed positions:
// Greenwich apparent sidereal time from ERFA's eraGst94 (IAU 1982 GMST and
// the 1994 equation of the equinoxes, full 1980 nutation) and eraHd2ae for
// the horizon coordinates, on the same apparent places (compute_place at
// UT + 56.2 s, reduced accuracy). Wanted: 0.1' in GHA, Dec and Hc and 0.1
// degree in Zn; the worst differences are printed.
//
// The semidiameters of the Sun and the Moon unrounded, against ERFA's
// distances and the published radii: the Sun's 959.63" at 1 AU (IAU 1976)
// plus the 1.55" that the sextant tables add for the Sun's limb, and the
// Moon's 1738 km augmented by sin Hc / 60.27 (the Moon's mean distance in
// Earth radii) for an observer who sees it higher. Printed to 0.1', the
// column hides both allowances (0.026' and up to 0.04'); the unrounded
// values are held to 0.003'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "ephemeris/place.hpp"
#include "reports/navigation_table.hpp"
#include "tests/reports/navigation_check.hpp"
#include "sky_reference.hpp"

namespace cx {
namespace {

struct Instant {
  double jd_ut;
  double latitude;
  double longitude;
};

using testing::wrapped;

TEST(NavigationAccuracy, AgreesWithErfaForEveryObjectOfTheList) {
  const Instant instants[] = {
      {2447161.5, 40.0, -90.0},     {2447161.75, -33.9, 18.4},  {2447200.3, 51.5, 0.0},
      {2447230.9, 0.0, 120.0},      {2447260.1, -60.0, -45.0},  {2447300.55, 64.0, -150.0},
      {2447344.5, 35.0, 139.7},     {2447380.2, -12.5, 77.0},   {2447420.65, 21.3, -157.9},
      {2447460.0, 45.0, 179.9},     {2447500.45, -45.0, -179.9}, {2447540.8, 10.0, 10.0},
  };
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  const ObjectFinder find = [&](std::string_view typed) { return find_object(table, channel, sink, typed); };
  testing::Differences worst;
  int lines = 0;
  for (const Instant& at : instants) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    const NavigationRequest request = testing::all_objects_request(at.jd_ut, at.latitude, at.longitude);
    Engine places;  // a separate engine, so that no cache is shared
    places.accuracy_level = kReducedAccuracy;
    places.stars = &table;
    const NavigationOutcome outcome = navigation_table(engine, request, find, [&](const NavigationLine& line) {
      SCOPED_TRACE(line.object_name);
      ++lines;
      const Place p = compute_place(places, at.jd_ut + 56.2 / 86400.0, 1, line.object_number);
      const double gha = reference::gast_hours(at.jd_ut) * 15.0 - p.ra_hours * 15.0;
      double az = 0.0;
      double el = 0.0;
      eraHd2ae((gha + at.longitude) * ERFA_DD2R, p.dec_degrees * ERFA_DD2R, at.latitude * ERFA_DD2R, &az, &el);
      worst.take(testing::expect_within_printed_digit(line, {gha, p.dec_degrees, el * ERFA_DR2D, az * ERFA_DR2D}));
    });
    EXPECT_TRUE(outcome.completed);
    const double aries = reference::gast_hours(at.jd_ut) * 15.0;
    EXPECT_LE(std::fabs(wrapped(outcome.aries_gha_degrees - aries)) * 60.0, 0.1) << "GHA of Aries";
    worst.take(wrapped(outcome.aries_gha_degrees - aries) * 60.0, 0.0, 0.0, 0.0);
  }
  std::printf("navigation, %d lines at 12 instants: worst GHA %.4f', Dec %.4f', Hc %.4f', Zn %.5f deg\n", lines,
              worst.gha, worst.dec, worst.hc, worst.zn);
}

TEST(NavigationAccuracy, SemidiametersOfTheSunAndTheMoonUnrounded) {
  struct Case {
    double jd_ut, latitude, longitude;
    const char* name;
  };
  const Case cases[] = {
      {2447162.25, 40.0, -90.0, "SUN"},        // near noon in winter, 27 degrees up
      {2447334.5, -33.9, 151.2, "SUN"},        // a June morning in Sydney, near aphelion
      {2447161.5 + 21.5 / 24.0, 40.0, -90.0, "MOON"},  // some 10 degrees up
      {2447161.5 + 6.0 / 24.0, 40.0, -90.0, "MOON"},   // some 58 degrees up
      {2447300.9, 10.0, 10.0, "MOON"},
  };
  constexpr double kSunAtOneAuArcsec = 959.63;
  constexpr double kSunLimbAllowanceArcsec = 1.55;
  constexpr double kMoonRadiusKm = 1738.0;
  constexpr double kMoonDistanceInEarthRadii = 60.27;
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  const ObjectFinder find = [&](std::string_view typed) { return find_object(table, channel, sink, typed); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.jd_ut));
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    NavigationRequest request;
    request.jd_ut = c.jd_ut;
    request.latitude_degrees = c.latitude;
    request.longitude_degrees = c.longitude;
    request.typed_name = c.name;
    int checked = 0;
    navigation_table(engine, request, find, [&](const NavigationLine& line) {
      if (!line.corrections || line.object_name.rfind(c.name, 0) != 0) return;
      const double jd_tt = c.jd_ut + 56.2 / 86400.0;
      double expected_arcmin = 0.0;
      if (std::string(c.name) == "SUN") {
        const reference::RaDec sun = reference::sun_apparent(jd_tt);
        expected_arcmin = (kSunAtOneAuArcsec / sun.distance_au + kSunLimbAllowanceArcsec) / 60.0;
      } else {
        const reference::RaDec moon = reference::moon_apparent(jd_tt);
        const double hc = reference::altitude_degrees(moon, c.jd_ut, c.latitude, c.longitude);
        const double geocentric = std::asin(kMoonRadiusKm / (moon.distance_au * ERFA_DAU / 1000.0)) * ERFA_DR2AS;
        expected_arcmin = geocentric / 60.0 * (1.0 + std::sin(hc * ERFA_DD2R) / kMoonDistanceInEarthRadii);
      }
      EXPECT_NEAR(line.semidiameter_arcmin, expected_arcmin, 0.003);
      std::printf("%s at %.4f, Hc %.1f: SD' %.4f', independent %.4f'\n", c.name, c.jd_ut, line.hc_degrees,
                  line.semidiameter_arcmin, expected_arcmin);
      ++checked;
    });
    EXPECT_EQ(checked, 1) << "the object must be above the horizon with its corrections";
  }
}

}  // namespace
}  // namespace cx
