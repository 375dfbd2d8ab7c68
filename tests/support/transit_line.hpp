// A rise, transit and set table line with only its transit columns filled:
// an object on the meridian at 1988 Jan 1 6h TDT with the given declination,
// seen from the given latitude (degrees). For the tests of the transit
// altitude, with and without its text.
#pragma once

#include <cmath>

#include "almanac/rise_set_table.hpp"
#include "almanac/rise_set_transit.hpp"

namespace cx {

inline RiseSetLine transit_line(double latitude, double declination) {
  TableSite site;
  site.latitude_degrees = latitude;
  site.sin_phi = std::sin(latitude * M_PI / 180.0);
  site.cos_phi = std::cos(latitude * M_PI / 180.0);
  LocalTransit transit;
  transit.jd_tdt = 2447161.75;
  transit.dec_degrees = declination;
  RiseSetLine line;
  line.midnight_jd_tdt = 2447161.5;
  write_transit_columns(line, site, transit);
  return line;
}

}  // namespace cx
