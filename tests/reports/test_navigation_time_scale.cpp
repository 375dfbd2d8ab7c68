// The TDT - UT of the navigation report: the 1988 value inside the span of
// the 1988 tables, Delta T of the year outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "almanac/navigation_table.hpp"
#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "sky_reference.hpp"
#include "tests/reports/navigation_check.hpp"

namespace cx {
namespace {

TEST(NavigationTimeScale, The1988ValueInsideThe1988TablesOnly) {
  // 1987 Dec 15 0h, 1988 Jan 1 0h, 1989 Jan 18 0h: the 1988 value.
  for (const double jd : {2447144.5, 2447161.5, 2447544.5}) {
    EXPECT_EQ(navigation_tdt_minus_ut_seconds(jd), 56.2) << jd;
  }
  // Outside: the observed Delta T of the year (IERS, 2020 January 1:
  // 69.36 s; Astronomical Almanac, 1900 January 1: -2.72 s).
  EXPECT_NEAR(navigation_tdt_minus_ut_seconds(2458849.5), 69.36, 0.02);
  EXPECT_NEAR(navigation_tdt_minus_ut_seconds(2415020.5), -2.72, 0.15);
}

// The Sun and the Moon in the navigation table of 2026 Dec 24 against the
// reference chain (Swiss Ephemeris positions reduced with ERFA) at UT plus
// the Delta T observed since 2016, 69.2 s within 0.3 s, and ERFA's
// sidereal time: GHA and Dec to half their printed 0.1'. With the 1988 value
// of 56.2 s the Moon would be some 13 s of its motion, 0.12', away.
TEST(NavigationTimeScale, SunAndMoonIn2026AgreeWithTheReferenceChain) {
  reference::SwissSource swiss;
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  const ObjectFinder find = [&](std::string_view typed) { return find_object(table, channel, sink, typed); };
  for (const double jd_ut : {2461398.5, 2461398.5 + 7.25 / 24.0}) {
    for (const char* name : {"SUN", "MOON"}) {
      Engine engine;
      engine.accuracy_level = kReducedAccuracy;
      engine.stars = &table;
      NavigationRequest request;
      request.jd_ut = jd_ut;
      request.latitude_degrees = 40.0;
      request.longitude_degrees = -90.0;
      request.typed_name = name;
      const int body = name[0] == 'S' ? 0 : 10;
      int seen = 0;
      navigation_table(engine, request, find, [&](const NavigationLine& line) {
        if (line.object_number != body) return;
        ++seen;
        const reference::Direction d = reference::apparent_body(swiss, jd_ut + 69.2 / 86400.0, body);
        const double gha = testing::wrapped(reference::gast_hours(jd_ut) * 15.0 - d.ra_rad * 180.0 / M_PI);
        const double gha_arcmin = testing::wrapped(line.gha_degrees - gha) * 60.0;
        const double dec_arcmin = (line.dec_degrees - d.dec_rad * 180.0 / M_PI) * 60.0;
        EXPECT_LE(std::fabs(gha_arcmin), 0.05) << name << " GHA at " << jd_ut;
        EXPECT_LE(std::fabs(dec_arcmin), 0.05) << name << " Dec at " << jd_ut;
        std::printf("%-4s at JD %.4f UT: GHA %+.4f', Dec %+.4f' from the reference\n", name, jd_ut, gha_arcmin,
                    dec_arcmin);
      });
      EXPECT_GE(seen, 1) << name;
    }
  }
}

}  // namespace
}  // namespace cx
