/*
 * Chooses the time scale in which a start date is expressed, working from the one instant the
 * caller passes.
 */
#include "cli/start_now.hpp"

#include "time/current_date.hpp"

namespace cx {

double start_entry_now(Command command, double zone_hours, double jd_ut) {
  switch (command) {
    case Command::kPositions:
    case Command::kPhysical:
    case Command::kConfiguration: return dynamical_time_of(jd_ut);
    case Command::kSidereal:
    case Command::kNavigation:
    case Command::kPhenomena:
    case Command::kEclipses:
    case Command::kFix:
    case Command::kDailyPage: return jd_ut;
    case Command::kRiseSet:
    case Command::kTwilight: return zone_date_entry(jd_ut, zone_hours);
  }
  // Reached only by a value that matches no case above.
  return jd_ut;
}

// A zone of 0 makes this the date in UT.
double start_entry_today(double jd_ut) { return zone_date_entry(jd_ut, 0.0); }

}  // namespace cx
