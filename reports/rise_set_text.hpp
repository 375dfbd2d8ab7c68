// The texts of a rise, transit and set table line, made from the values
// the table computes: times "hh mm" of zone time rounded to the minute,
// counted from the line's local midnight; azimuths in whole degrees; the
// altitude at transit in two characters. An object that stays above the
// horizon shows "** **" and "***", one that stays below "-- --" and "---".
#pragma once

#include "almanac/rise_set_table.hpp"
#include "platform/field_text.hpp"
#include "time/angle_text.hpp"

namespace cx {

// A local time of the table from hours since the line's midnight.
inline constexpr SexagesimalFormat kLocalTimeOfEvent{kHoursAsTime, kNoSignInOneCircle, 2, kWholeMinutes, 5};

// "hh mm", 5 characters.
FieldText event_time_text(const TableEvent& event, double midnight_jd_tdt);
// Whole degrees, 3 characters.
FieldText event_azimuth_text(const TableEvent& event);
// The local transit's "hh mm".
FieldText transit_time_text(const RiseSetLine& line);
// The altitude at transit, whole degrees in 2 characters; "--" below -2.
FieldText transit_altitude_text(const RiseSetLine& line);

}  // namespace cx
