// The initial values: the six settings every report works from. One record
// for the whole run, read from CX.DFT at start and changed by the F1 dialog.
#pragma once

#include <cstdint>

namespace cx {

struct InitialValues {
  double start_date = 880101.0;     // the entry as typed: a Julian date or yymmdd.hhmmss
  double latitude = 40.0;           // degrees, north positive
  double longitude = -90.0;         // degrees, east positive
  double tabulation_interval = 1.0; // days, or days.hhmmss
  std::int16_t number_of_lines = 5;
  double time_zone = -6.0;          // hours, zone time minus UT: whole, or in quarter hours
};

}  // namespace cx
