// The transit altitude of the rise, transit and set table at its limit:
// refraction is added to meridian altitudes up to 30 degrees. The true
// meridian altitude is 90 - |latitude - declination|, on the side of the
// zenith the declination lies; the refraction is the table's own (tested
// against Bennett's formula in tests/reports). Where the column shows "--"
// is tested with its text, in tests/reports/test_rise_set_text.cpp.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/refraction.hpp"
#include "almanac/rise_set_table.hpp"
#include "almanac/rise_set_transit.hpp"
#include "tests/support/transit_line.hpp"

namespace cx {
namespace {

TEST(TransitAltitude, RefractedUpToThirtyDegreesOnEitherSideOfTheZenith) {
  const struct {
    double latitude, declination;
    double true_altitude;
    char side;
    bool refracted;
  } cases[] = {
      {40.0, -20.1, 29.9, 's', true},  {40.0, -19.9, 30.1, 's', false},
      {10.0, 70.1, 29.9, 'n', true},   {10.0, 69.9, 30.1, 'n', false},
      {-35.0, -84.9, 40.1, 's', false}, {60.0, -20.0, 10.0, 's', true},
  };
  for (const auto& c : cases) {
    const RiseSetLine line = transit_line(c.latitude, c.declination);
    const double wanted = c.true_altitude + (c.refracted ? refraction(c.true_altitude) : 0.0);
    EXPECT_NEAR(line.transit_altitude_degrees, wanted, 1e-9) << c.latitude << " " << c.declination;
    EXPECT_EQ(line.side_letter, c.side) << c.latitude << " " << c.declination;
  }
}

}  // namespace
}  // namespace cx
