// The two altitude limits of the navigation table: the corrections of a
// sextant altitude are given for an object whose computed altitude Hc is
// above -0.5 degrees (the lower limb can then be on the horizon), and the
// Sun is listed with the navigation list down to Hc = -12 degrees (the end
// of nautical twilight, when the horizon is still seen). The Sun is
// followed through sunset and dusk at 40 N 90 W, 1988 Jan 1, every half
// minute: its altitude falls 0.1 degree a minute or more, so each limit
// has samples within a few hundredths of a degree on both sides.
#include <gtest/gtest.h>

#include <optional>

#include "almanac/navigation_table.hpp"
#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

struct Table {
  ObjectTable objects = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;

  std::vector<NavigationLine> lines(double jd_ut, const char* name, bool all) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &objects;
    NavigationRequest request;
    request.jd_ut = jd_ut;
    request.latitude_degrees = 40.0;
    request.longitude_degrees = -90.0;
    request.all_objects = all;
    request.typed_name = name;
    const ObjectFinder find = [this](std::string_view typed) { return find_object(objects, channel, sink, typed); };
    std::vector<NavigationLine> out;
    navigation_table(engine, request, find, [&out](const NavigationLine& line) { out.push_back(line); });
    return out;
  }
};

std::optional<NavigationLine> sun_line(const std::vector<NavigationLine>& lines) {
  for (const NavigationLine& line : lines) {
    if (line.object_number == kSun) return line;
  }
  return std::nullopt;
}

// Sunset at 40 N 90 W on 1988 Jan 1 is near 22:40 UT; the Sun is 12
// degrees down about 70 minutes later.
constexpr double kFrom = 2447162.5 + 22.0 / 24.0;
constexpr double kTo = 2447162.5 + 24.5 / 24.0;
constexpr double kStep = 0.5 / 1440.0;

TEST(NavigationLimits, CorrectionsForAnAltitudeAboveMinusHalfADegree) {
  Table table;
  int with = 0, without = 0;
  for (double jd = kFrom; jd < kTo; jd += kStep) {
    const auto sun = sun_line(table.lines(jd, "SUN", false));
    ASSERT_TRUE(sun.has_value()) << jd;  // the named object always has its line
    if (std::fabs(sun->hc_degrees + 0.5) > 0.3) continue;
    EXPECT_EQ(sun->corrections, sun->hc_degrees > -0.5) << "Hc " << sun->hc_degrees << " at " << jd;
    (sun->corrections ? with : without) += 1;
  }
  EXPECT_GT(with, 2);
  EXPECT_GT(without, 2);
}

TEST(NavigationLimits, TheSunListedDownToMinusTwelveDegrees) {
  Table table;
  int listed = 0, left_out = 0;
  for (double jd = kFrom; jd < kTo; jd += kStep) {
    const auto sun = sun_line(table.lines(jd, "SUN", false));
    ASSERT_TRUE(sun.has_value());
    if (std::fabs(sun->hc_degrees + 12.0) > 0.3) continue;
    const bool wanted = sun->hc_degrees >= -12.0;
    // In single mode, the Sun's line after the object's; and in the list.
    for (const bool all : {false, true}) {
      const auto in_table = sun_line(table.lines(jd, all ? "" : "MOON", all));
      EXPECT_EQ(in_table.has_value(), wanted) << "Hc " << sun->hc_degrees << (all ? " in the list" : " after the Moon");
    }
    (wanted ? listed : left_out) += 1;
  }
  EXPECT_GT(listed, 2);
  EXPECT_GT(left_out, 2);
}

}  // namespace
}  // namespace cx
