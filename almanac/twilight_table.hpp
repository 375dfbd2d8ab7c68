// Twilight and sunrise and sunset for one place over a run of dates, as
// values: for each date of zone time the instants at which the Sun's centre
// comes up through and goes down through each of four altitudes, or which
// side of the altitude it stays on all that date.
//
// Definitions (the Astronomical Almanac's explanatory notes; the U.S. Naval
// Observatory's "Rise, Set, and Twilight Definitions"): civil, nautical and
// astronomical twilight begin in the morning and end in the evening when the
// centre of the Sun is geometrically 6, 12 and 18 degrees below the horizon
// (true altitudes, no refraction); sunrise and sunset are taken at the
// standard altitude of the rise and set table, HP - SD - 34' (the upper limb
// on the refracted horizon).
//
// The events are found with the rise and set table's converged search
// (rise_set_horizon.hpp) from the Sun's transits over the Greenwich
// ephemeris meridian. Sunrise and sunset take the places as that table
// does (interpolated up to 50 degrees of latitude, fresh beyond), so that
// they equal its times for the Sun; the depressions take them interpolated
// too, and beyond 50 degrees from the parabola through the places of the
// two Greenwich transits and the local transit. Times are in the table's
// time scale and read as zone times, as there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ephemeris/engine.hpp"

namespace cx {

// The four altitudes, in the order of the report's CSV columns.
enum class TwilightKind : std::uint8_t { kAstronomical, kNautical, kCivil, kSunriseSunset };
inline constexpr int kTwilightKinds = 4;

// Depression of the Sun's centre below the geometric horizon, degrees.
inline constexpr double kAstronomicalTwilightDepression = 18.0;
inline constexpr double kNauticalTwilightDepression = 12.0;
inline constexpr double kCivilTwilightDepression = 6.0;

// The true altitude of the Sun's centre at a twilight kind's events
// (-18, -12, -6 degrees). Sunrise and sunset have none of their own: they
// use the standard altitude of the Sun's place.
double twilight_altitude_degrees(TwilightKind kind);

struct TwilightRequest {
  double first_jd_tdt = 0.0;       // a Julian date in the first date (its calendar date, read in zone time)
  double latitude_degrees = 0.0;   // north positive
  double longitude_degrees = 0.0;  // east positive
  double time_zone_hours = 0.0;    // zone time minus UT
  int number_of_lines = 0;         // dates; 0 or less gives none
};

// Where the Sun is against one altitude during one date.
enum class SunSide : std::uint8_t {
  kCrosses,     // it comes up or goes down through the altitude during the date
  kStaysAbove,  // above all the date: twilight all night, or continuous day
  kStaysBelow,  // below all the date: the Sun never gets so high
};

struct TwilightEvents {
  SunSide side = SunSide::kCrosses;
  // The morning event (the Sun coming up through the altitude) and the
  // evening event (going down) that fall on this date; one may be missing
  // while the Sun crosses, when its event of that day falls on a
  // neighbouring date.
  bool has_begin = false;
  double begin_jd_tdt = 0.0;
  bool has_end = false;
  double end_jd_tdt = 0.0;
};

struct TwilightLine {
  double midnight_jd_tdt = 0.0;  // the zone-time midnight that starts the date
  double date_jd = 0.0;          // the same midnight on the zone's clock: the date's 0h as a Julian date
  std::array<TwilightEvents, kTwilightKinds> kinds;
  const TwilightEvents& of(TwilightKind kind) const { return kinds[static_cast<int>(kind)]; }
};

struct TwilightOutcome {
  bool completed = true;        // false: a place could not be computed (the engine wrote why)
  int most_event_passes = 0;    // the most places any event refinement took
  int event_guard_stops = 0;    // refinements ended by their guard
  long event_passes = 0;        // passes of every refinement together (with fresh places, one place each)
  long events = 0;              // refinements run (eight per transit)
};

// Runs the table and hands each date to `emit` as soon as no later transit
// can add an event to it. Reads and sets nothing in the engine but its
// caches (and, while it runs, lets it reach beyond the span for the
// transits around the first and last dates); the caller sets the accuracy
// level. A first date outside the span, or a date after it, is refused with
// the ephemeris's message and ends the table, not completed.
TwilightOutcome twilight_table(Engine& engine, const TwilightRequest& request,
                               const std::function<void(const TwilightLine&)>& emit);

}  // namespace cx
