// "Now" as a report's first instant: the current instant in the time scale
// that the report's instants are in. The clock is read by the caller
// (julian_date_now, time/system_clock.hpp) and handed in, so that every rule here is a function of
// that one instant.
#pragma once

namespace cx {

// An instant of UT in Terrestrial Dynamical Time: UT + Delta T (the
// program's Delta T, time/delta_t.hpp). The reports whose instants are TDT
// (or TDB, which differs from TDT by under 2 ms) start "now" there.
double dynamical_time_of(double jd_ut);

// The calendar date that the clocks of a zone show at an instant of UT, as
// a date entry at 0h of that date (yyyymmdd.0): what "today" means to a
// table of dates such as the rise and set table. zone_hours is zone time
// minus UT.
double zone_date_entry(double jd_ut, double zone_hours);

}  // namespace cx
