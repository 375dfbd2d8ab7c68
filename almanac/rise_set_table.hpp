// The computation behind the rise, transit and set table, without a
// screen: day by day the object's transit over the Greenwich ephemeris
// meridian, and for one place the local rise, transit and set with their
// azimuths and the altitude at transit, as values (reports/rise_set_text
// makes the table's texts of them).
//
// Method: the Greenwich transit by iteration on the hour angle; the daily
// motion in right ascension and declination between consecutive transits;
// the local transit interpolated between two Greenwich transits by the
// longitude; rise and set from the semi-diurnal arc for the standard
// altitude h0 = HP - SD - 34', refined with the declination at the event
// until the time stops moving. Mercury and the Moon always, and the Sun and
// Venus beyond 50 degrees of latitude, get fresh places at the local
// transit and at each event instead of interpolated ones.
// Reference: Meeus, Astronomical Algorithms (1998), chapter 15 (rising,
// transit and setting from the hour angle of the standard altitude).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ephemeris/engine.hpp"

namespace cx {

// Hour-angle rotations of a fixed star per day of the table's time scale.
constexpr double kSiderealRate = 1.002737909350795;

// The transit iteration converges in a few passes for every object of the
// system; this many passes end it regardless, so that no input can hang.
constexpr int kTransitPassGuard = 50;

struct RiseSetRequest {
  double first_jd_tdt = 0.0;       // the start date, Julian date (TDT)
  double step_days = 1.0;          // from one Greenwich transit to the next estimate
  double latitude_degrees = 0.0;   // north positive
  double longitude_degrees = 0.0;  // east positive; reduced once into (-180, 180]
  double time_zone_hours = 0.0;    // zone time minus UT, whole or in quarter hours
  std::int16_t object_number = 0;  // a body or -slot
  int number_of_lines = 0;         // table lines; 0 or less gives none
};

// What a rise or a set on one line of the table is.
enum class HorizonEvent : std::uint8_t {
  kCrossing,     // the centre crosses the standard altitude at jd_tdt
  kStaysBelow,   // no crossing: the object stays below the horizon ("-- --")
  kStaysAbove,   // no crossing: the object stays above the horizon ("** **")
  kCarriedOver,  // a rise while circumpolar: the previous line's set, carried over
  kGrazing,      // a set below the horizon after a rise: the set is the rise
};

struct TableEvent {
  HorizonEvent kind = HorizonEvent::kStaysBelow;
  double jd_tdt = 0.0;  // the event's instant; for kStaysBelow/kStaysAbove a midnight
  char marker = ' ';    // day marker
  double azimuth_degrees = 0.0;  // from north through east, where azimuth_known
  // Whether the event has an azimuth: a crossing has one; a rise carried
  // over from a line without a set (or a grazing set after it) does not.
  bool azimuth_known = false;
};

struct RiseSetLine {
  // The first line for an east longitude: the previous Greenwich transit
  // alone (date, Julian date and time), nothing local.
  bool short_line = false;
  double greenwich_transit_jd_tdt = 0.0;
  double midnight_jd_tdt = 0.0;  // the local midnight that starts the line's date
  double local_transit_jd_tdt = 0.0;
  char transit_marker = ' ';
  char side_letter = 's';             // 's' south of the zenith, 'n' north of it
  double transit_altitude_degrees = 0.0;  // refraction included up to 30 degrees
  TableEvent rise;
  TableEvent set;
};

struct RiseSetOutcome {
  bool completed = true;        // false: a place could not be computed (the engine wrote why)
  int most_transit_passes = 0;  // the most passes any transit iteration took
  int guard_stops = 0;          // iterations ended by kTransitPassGuard
  int most_event_passes = 0;    // the most places any rise or set refinement took
  int event_guard_stops = 0;    // refinements ended by their guard before converging
};

// Runs the table and hands each line to `emit` as soon as it is found, so
// that a refused date's message (written by the engine) follows the lines
// already shown. Reads and sets nothing in the engine but its caches; the
// caller sets the accuracy level.
RiseSetOutcome rise_set_table(Engine& engine, const RiseSetRequest& request,
                              const std::function<void(const RiseSetLine&)>& emit);

// The transit iteration's tolerance for an object, days.
double transit_tolerance_days(std::int16_t object_number);

// Whether the object gets fresh places at the local transit and the events.
bool is_careful_object(std::int16_t object_number, double latitude_degrees);

}  // namespace cx
