/*
 * Shifts a UT instant by Delta T or a zone offset.
 */
#include "time/current_date.hpp"

#include "astro/vocabulary.hpp"
#include "time/calendar.hpp"
#include "time/delta_t.hpp"

namespace cx {

double dynamical_time_of(double jd_ut) { return jd_ut + delta_t_seconds(jd_ut) / kSecondsPerDay; }

double zone_date_entry(double jd_ut, double zone_hours) {
  const CalendarDate date = jd_to_calendar(jd_ut + zone_hours / kHoursPerDay);
  // 2024 March 5 packs as 20240000 + 300 + 5 = 20240305.
  return date.year * 10000.0 + date.month * 100.0 + date.day;
}

}  // namespace cx
