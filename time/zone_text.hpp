// A time zone (hours, zone time minus UT) as the screens show it. Most
// zones are whole hours and keep the three-column integer field; the zones
// with minutes (India +5:30, Newfoundland -3:30, Nepal +5:45) are shown as
// hours and minutes.
#pragma once

#include <string>

namespace cx {

bool is_whole_hours(double zone_hours);

// Whole hours: I3, with the sign of a positive zone shown when `plus`
// (" -6", " +2"). Otherwise the signed hours in three columns, a colon and
// the minutes (" -3:30", " +5:45").
std::string zone_text(double zone_hours, bool plus);

}  // namespace cx
