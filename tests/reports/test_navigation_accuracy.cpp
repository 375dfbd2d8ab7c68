// GHA, declination, Hc and Zn of every object of the ALL list against an
// independent computation at a dozen instants and assumed positions:
// Greenwich apparent sidereal time from ERFA's eraGst94 (IAU 1982 GMST and
// the 1994 equation of the equinoxes, full 1980 nutation) and eraHd2ae for
// the horizon coordinates, on the same apparent places (compute_place at
// UT + 56.2 s, reduced accuracy). Wanted: 0.1' in GHA, Dec and Hc and 0.1
// degree in Zn; the worst differences are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalog/find_object.hpp"
#include "ephemeris/place.hpp"
#include "reports/navigation_table.hpp"
#include "sky_reference.hpp"

namespace cx {
namespace {

struct Instant {
  double jd_ut;
  double latitude;
  double longitude;
};

double wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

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
  double worst_gha = 0.0;
  double worst_dec = 0.0;
  double worst_hc = 0.0;
  double worst_zn = 0.0;
  int lines = 0;
  for (const Instant& at : instants) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    NavigationRequest request;
    request.jd_ut = at.jd_ut;
    request.latitude_degrees = at.latitude;
    request.longitude_degrees = at.longitude;
    request.all_objects = true;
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
      const double d_gha = wrapped(line.gha_degrees - gha) * 60.0;
      const double d_dec = (line.dec_degrees - p.dec_degrees) * 60.0;
      const double d_hc = (line.hc_degrees - el * ERFA_DR2D) * 60.0;
      const double d_zn = wrapped(line.zn_degrees - az * ERFA_DR2D);
      EXPECT_LE(std::fabs(d_gha), 0.1) << "GHA, arcminutes";
      EXPECT_LE(std::fabs(d_dec), 0.1) << "Dec, arcminutes";
      EXPECT_LE(std::fabs(d_hc), 0.1) << "Hc, arcminutes";
      EXPECT_LE(std::fabs(d_zn), 0.1) << "Zn, degrees";
      worst_gha = std::fmax(worst_gha, std::fabs(d_gha));
      worst_dec = std::fmax(worst_dec, std::fabs(d_dec));
      worst_hc = std::fmax(worst_hc, std::fabs(d_hc));
      worst_zn = std::fmax(worst_zn, std::fabs(d_zn));
    });
    EXPECT_TRUE(outcome.completed);
    const double aries = reference::gast_hours(at.jd_ut) * 15.0;
    EXPECT_LE(std::fabs(wrapped(outcome.aries_gha_degrees - aries)) * 60.0, 0.1) << "GHA of Aries";
    worst_gha = std::fmax(worst_gha, std::fabs(wrapped(outcome.aries_gha_degrees - aries)) * 60.0);
  }
  std::printf("navigation, %d lines at 12 instants: worst GHA %.4f', Dec %.4f', Hc %.4f', Zn %.5f deg\n", lines,
              worst_gha, worst_dec, worst_hc, worst_zn);
}

}  // namespace
}  // namespace cx
