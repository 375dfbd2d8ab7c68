// The bodies a navigator takes sights of, and where each stands at the
// instant of a sight: the Sun, the Moon, Venus, Mars, Jupiter, Saturn and
// the 57 navigation stars, the stars always from the built-in table
// whatever catalog is loaded for the other reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"

namespace cx {

// The built-in object table and an engine that reads its stars: what the
// sights are reduced with. One per sight reduction or daily page.
struct NavigationEphemeris {
  NavigationEphemeris();
  NavigationEphemeris(const NavigationEphemeris&) = delete;
  NavigationEphemeris& operator=(const NavigationEphemeris&) = delete;
  ObjectTable table;
  Engine engine;
};

struct SightBody {
  std::int16_t number = 0;  // a body number, or -slot of the built-in table
  std::string name;         // the stored name, 8 characters
};

// The navigation body a typed name means (the object lookup's rules: the
// first eight characters, a leading part of a stored name), or nothing
// when it names no body of the navigation list.
std::optional<SightBody> find_sight_body(NavigationEphemeris& ephemeris, std::string_view typed);

// Entry k (1..63) of the navigation list (navigation_list_entry) as found in
// the built-in table.
std::optional<SightBody> navigation_list_body(NavigationEphemeris& ephemeris, int k);

// A body at a UT instant, its place taken at UT + the navigation TDT - UT.
struct SightBodyPlace {
  bool computed = false;  // false: outside the span (the engine has said so)
  double gha_degrees = 0.0;
  double dec_degrees = 0.0;
  double horizontal_parallax_arcmin = 0.0;  // equatorial; 0 for a star
  double semidiameter_arcmin = 0.0;         // geocentric, the Sun's with its limb allowance; 0 for a star
  // Venus and Mars (0 for the others): the phase angle Sun-body-Earth, and
  // the Sun at the same instant, which faces the bright limb.
  double phase_angle_degrees = 0.0;
  double sun_gha_degrees = 0.0;
  double sun_dec_degrees = 0.0;
};

SightBodyPlace sight_body_place(NavigationEphemeris& ephemeris, std::int16_t body, double jd_ut);

// The angle at a body from the upward vertical to the direction of the Sun,
// degrees [0, 180], seen from latitude/longitude: which way the bright limb
// of a planet faces.
double sun_from_vertical_degrees(const SightBodyPlace& place, double latitude_degrees, double longitude_degrees);

}  // namespace cx
