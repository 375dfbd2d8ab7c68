// The geocentric configuration of the Sun, the Moon and the planets
// Mercury to Neptune at one instant: apparent places, elongations from the
// Sun with their directions, hour-angle differences, the Moon's phase, and
// brightness, size and illumination; and the order from west to east of
// the Sun. The F8 report prints it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/find_object.hpp"
#include "ephemeris/engine.hpp"

namespace cx {

inline constexpr int kConfigurationRows = 9;

struct ConfigurationRow {
  bool resolved = false;        // the code named a body
  std::int16_t object_number = kNoObject;
  std::string name = std::string(8, ' ');
  double ra_radians = 0.0;      // apparent, true equator and equinox of date
  double dec_radians = 0.0;
  double dec_degrees = 0.0;
  double distance_au = 0.0;     // geometric geocentric distance
  double elongation_degrees = 0.0;  // signed: + west of the Sun, - east of it
  char direction = ' ';         // 'W', 'E', 'N', 'S'
  double ha_difference_hours = 0.0;  // RA(Sun) - RA(body), within -12..12 h
  double lunar_phase_difference_degrees = 0.0;  // Moon only: about +-180 full, 0 new
  double visual_magnitude = 0.0;
  double equatorial_diameter_arcsec = 0.0;
  double illuminated_fraction = 0.0;
};

struct DailyConfiguration {
  bool completed = false;  // false: a place was refused (the message is written)
  std::array<ConfigurationRow, kConfigurationRows> rows{};  // SU MO ME VE MA JU SA UR NE
  std::array<int, kConfigurationRows> order{};  // row indices, farthest west of the Sun first
};

using ObjectFinder = std::function<FoundObject(std::string_view typed)>;

// The configuration at one instant.
//   engine  its accuracy level is used as set (the report sets reduced)
//   find    the object-name lookup, given "SU      ", "MO      " ...
//   jd_tdt  the instant, TDT
// Elongation from the cosine formula on apparent places; direction 'W' or
// 'E' by the sign of the RA difference, 'N' or 'S' within 10 deg of the Sun
// when the declination difference exceeds the RA difference on the sky. The
// Moon's phase difference is the elongation reduced to the ecliptic: the
// angle at the Earth between the Sun and the Moon's foot on the ecliptic
// (obliquity of J2000, 23.43929111 deg). The order: bubble passes that swap
// neighbours only when strictly out of order, so equal elongations keep the
// order of the codes.
DailyConfiguration daily_configuration(Engine& engine, const ObjectFinder& find, double jd_tdt);

// The word for the Moon's phase difference x (degrees): full within 3 deg
// of +-180, gibbous, crescent below 90, new within 3 deg of 0, last quarter
// within 3 deg of +90 (west of the Sun), first quarter within 3 of -90.
// Eleven characters.
std::string moon_phase_word(double difference_degrees);

}  // namespace cx
