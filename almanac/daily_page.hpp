// The daily page of a nautical almanac for one date: for each hour of UT
// the Greenwich hour angle of Aries and the GHA and declination of the
// Sun, the Moon and the four navigation planets; the Moon's v, d and
// horizontal parallax each hour; for the day the planets' v and d,
// magnitudes and meridian passages, the semidiameters of the Sun and the
// Moon, and the sidereal hour angle and declination of the 57 navigation
// stars. Values only.
//
// v is the excess of the hourly change of GHA over the value the almanac's
// interpolation tables adopt (15 degrees an hour for the planets, 14
// degrees 19.0' for the Moon; the Sun's tables use 15 degrees exactly and
// its excess is allowed for in its GHA, so it has none); d is the hourly
// change of declination, here with its sign (+ northward).
// Reference: The Nautical Almanac, "Explanation" (the daily pages and the
// increments and corrections tables).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "almanac/sight_body.hpp"

namespace cx {

inline constexpr int kDailyPlanets = 4;   // Venus, Mars, Jupiter, Saturn
inline constexpr int kDailyStars = 57;
inline constexpr double kPlanetAdoptedArcminPerHour = 900.0;  // 15 degrees
inline constexpr double kMoonAdoptedArcminPerHour = 859.0;    // 14 degrees 19.0'

struct HourAngleDec {
  double gha_degrees = 0.0;
  double dec_degrees = 0.0;
};

struct DailyPageHour {
  double aries_gha_degrees = 0.0;
  HourAngleDec sun;
  std::array<HourAngleDec, kDailyPlanets> planets;
  HourAngleDec moon;
  double moon_v_arcmin = 0.0;  // to the next hour
  double moon_d_arcmin = 0.0;
  double moon_hp_arcmin = 0.0;
};

struct DailyPlanet {
  std::int16_t body = 0;
  double magnitude = 0.0;            // at 12h UT
  double v_arcmin = 0.0;             // mean over the day
  double d_arcmin = 0.0;
  double sha_degrees = 0.0;          // at 12h UT
  double meridian_passage_hours = 0.0;  // UT of the upper transit at Greenwich, or < 0: none that day
};

struct DailyStar {
  std::string name;  // 8 characters
  double sha_degrees = 0.0;
  double dec_degrees = 0.0;
};

struct DailyPage {
  bool computed = false;  // false: the day lies outside the span (the engine has said so)
  double jd_ut_midnight = 0.0;
  std::array<DailyPageHour, 24> hours;
  std::array<DailyPlanet, kDailyPlanets> planets;
  double aries_meridian_passage_hours = 0.0;
  double sun_sd_arcmin = 0.0;   // at 12h
  double sun_d_arcmin = 0.0;    // mean hourly change over the day
  double sun_meridian_passage_hours = 0.0;
  double moon_sd_arcmin = 0.0;  // at 12h
  double moon_meridian_passage_hours = 0.0;  // upper, or < 0: none that day
  std::array<DailyStar, kDailyStars> stars;
};

// The page for the UT date that holds jd_ut (its 0h to 23h).
DailyPage daily_page(NavigationEphemeris& ephemeris, double jd_ut);

// The body order of the planet columns.
inline constexpr std::array<std::int16_t, kDailyPlanets> kDailyPlanetBodies = {kVenus, kMars, kJupiter, kSaturn};

}  // namespace cx
