// "--start now" and the start date a command takes when neither --start
// nor CX.DFT gives one.
#pragma once

#include "cli/command_parser.hpp"

namespace cx {

// The start-date entry of "now" for a command at the instant jd_ut (UT):
// the current instant in the time scale of the report's instants. TDT
// (UT + Delta T) for the places, the physical ephemeris and the day's
// configuration, whose instants are dynamical time; UT for sidereal time,
// navigation, the phenomena, the eclipses (whose start is read as UT) and
// the daily page (whose UT date it is); for the rise and set and the
// twilight tables, tables of dates, the date the clocks of their zone show
// (zone_hours, zone time minus UT).
double start_entry_now(Command command, double zone_hours, double jd_ut);

// The start date of a command line that sets none: today, 0h UT of the
// current date (yyyymmdd.0).
double start_entry_today(double jd_ut);

}  // namespace cx
