// The values behind a report's table lines, handed over line by line as
// the report writes them, for a reader that wants numbers rather than the
// printed text (the CSV output of the command line). A report given one
// hands it the table's lines instead of formatting them (titles, headings
// and messages are written as always); a report run without one prints
// exactly as always.
#pragma once

#include <cstdint>

#include "almanac/daily_configuration.hpp"
#include "almanac/daily_page.hpp"
#include "almanac/eclipse_list.hpp"
#include "almanac/navigation_table.hpp"
#include "almanac/phenomena.hpp"
#include "almanac/rise_set_table.hpp"
#include "almanac/sight_fix.hpp"
#include "almanac/twilight_table.hpp"
#include "ephemeris/place.hpp"
#include "ephemeris/vec3.hpp"
#include "physical/physical_ephemeris.hpp"

namespace cx {

enum class PositionKind : std::uint8_t { kApparent, kAstrometric, kHeliocentric, kBarycentric };
enum class PhysicalKind : std::uint8_t { kIllumination, kMoonIllumination, kRotation };

class ReportRows {
 public:
  virtual ~ReportRows() = default;

  // Positions. `body`: a solar-system object (a star has no distance).
  virtual void position_heads(PositionKind /*kind*/, bool /*body*/) {}
  // Apparent or astrometric place at jd (TDT).
  virtual void place_row(double /*jd_tdt*/, const Place& /*place*/) {}
  // Heliocentric ecliptic coordinates of date at jd (TDB).
  virtual void ecliptic_row(double /*jd_tdb*/, double /*longitude_rad*/, double /*latitude_rad*/,
                            double /*distance_au*/) {}
  // Barycentric rectangular coordinates, J2000.0, at jd (TDB).
  virtual void rectangular_row(double /*jd_tdb*/, const Vec3& /*position_au*/) {}

  virtual void physical_heads(PhysicalKind /*kind*/) {}
  virtual void physical_row(double /*jd*/, const PhysicalEphemeris& /*values*/) {}

  virtual void sidereal_heads() {}
  virtual void sidereal_row(double /*jd_ut*/, double /*apparent_hours*/, double /*mean_hours*/,
                            double /*local_hours*/) {}

  virtual void rise_set_heads(double /*zone_hours*/) {}
  virtual void rise_set_row(const RiseSetLine& /*line*/) {}

  virtual void navigation_heads(double /*jd_ut*/) {}
  virtual void navigation_row(const NavigationLine& /*line*/) {}
  virtual void aries_row(double /*gha_degrees*/) {}

  virtual void configuration_heads(double /*jd_tdt*/) {}
  virtual void configuration_row(const ConfigurationRow& /*row*/) {}

  // The sight reduction: every sight reduced, and the fix when there is one.
  virtual void sight_reduction(const FixOutcome& /*fix*/) {}
  // The daily page: its hours, the day's values and the stars.
  virtual void daily_page(const DailyPage& /*page*/) {}
  // Twilight: one row per date of zone time.
  virtual void twilight_heads(double /*zone_hours*/) {}
  virtual void twilight_row(const TwilightLine& /*line*/) {}

  // Phenomena: one row per event, in time order.
  virtual void phenomena_heads() {}
  virtual void phenomena_row(const Phenomenon& /*event*/) {}

  // Eclipses: one row per eclipse, solar with the local circumstances.
  virtual void eclipse_heads() {}
  virtual void eclipse_row(const Eclipse& /*eclipse*/) {}
};

}  // namespace cx
