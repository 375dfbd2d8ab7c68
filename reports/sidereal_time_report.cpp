/*
 * Tabulates Greenwich apparent, Greenwich mean and local apparent sidereal time for evenly spaced
 * instants. The start, step, line count and longitude come from the session's initial values, and
 * the engine is set to full accuracy before its level is read. Headings always go to the console;
 * each table line then goes either to the console or, when `rows` is given, to `rows` alone.
 */
#include "reports/sidereal_time_report.hpp"

#include <cmath>

#include "time/angle_text.hpp"
#include "time/calendar.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

// Sidereal times to 0.0001 s; the mean column is one character narrower.
constexpr SexagesimalFormat kSiderealTime14{kHoursAsTime, kNoSignInOneCircle, 2, 4, 14};
constexpr SexagesimalFormat kSiderealTime13{kHoursAsTime, kNoSignInOneCircle, 2, 4, 13};

}  // namespace

void sidereal_time_report(Session& session) { sidereal_time_report_with_rows(session, nullptr); }

void sidereal_time_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  InitialValues& initial = session.initial;
  // The level is stored in the session's engine and is not put back at the end, so it outlasts
  // this report.
  session.engine.accuracy_level = kFullAccuracy;  // all 106 nutation terms
  const std::int16_t level = session.engine.accuracy_level;

  const double start = date_entry_to_jd(session.date_form, initial.start_date);
  const double step = date_entry_to_jd(session.date_form, initial.tabulation_interval);
  // The longitude field itself comes back reduced into -180..180.
  const PositionText place = position_text(initial.longitude, 0.0);

  console.clear_window(0, 7, 79, 20);
  console.report(Layout().T(18).A("* * Sidereal Times for Longitude ").A(place.longitude).A(" * *"));
  console.report(Layout().end_line().T(41).A("Greenwich Sidereal Times").T(67).A("Local Apparent"));
  console.report(Layout().T(13).A("Date").T(31).A("Time").T(42).A("Apparent").T(56).A("Mean").T(68).A("Sidereal Time"));
  console.report(Layout()
                     .T(3).A("Julian Date")
                     .T(17).A("Year")
                     .T(22).A("Mon")
                     .T(26).A("Da")
                     .T(30).A("h  m  s")
                     .T(40).A("h  m  s")
                     .T(54).A("h  m  s")
                     .T(69).A("h  m  s"));
  if (rows != nullptr) rows->sidereal_heads();

  // The first line is the start itself, hence `line - 1`; a line count of zero or less leaves only
  // the headings.
  for (int line = 1; line <= initial.number_of_lines; ++line) {
    // Each line's instant from the start, so that no rounding accumulates.
    const double instant = start + (line - 1) * step;
    const CalendarDate date = jd_to_calendar(instant);
    // Whole days and the fraction apart, so that no precision is lost in
    // forming the centuries since J2000.
    const double whole_days = std::trunc(instant);
    // For 2451545.25 the call gets 2451545 and 0.25.
    const double fraction = instant - whole_days;
    const double mean_hours = sidereal_time(whole_days, fraction, kMeanSiderealTime, level);
    const double apparent_hours = sidereal_time(whole_days, fraction, kApparentSiderealTime, level);
    // The sum is not reduced to one day here: longitude -75 is -5 h, so with an apparent time of 2
    // h `rows` receives -3 h.
    const double local_hours = initial.longitude / kDegreesPerHour + apparent_hours;
    // A caller that passes `rows` gets unrounded hours and no printed line.
    if (rows != nullptr) {
      rows->sidereal_row(instant, apparent_hours, mean_hours, local_hours);
      continue;
    }

    console.report(Layout()
                       .X(1)
                       .F(instant, 13, 5)
                       .I(date.year, 6)
                       .X(1)
                       .A(date.month_name)
                       .I(date.day, 3)
                       .A(sexagesimal_field(date.hours, kTimeOfDay9))
                       .X(1)
                       .A(sexagesimal_field(apparent_hours, kSiderealTime14))
                       .X(1)
                       .A(sexagesimal_field(mean_hours, kSiderealTime13))
                       .X(1)
                       .A(sexagesimal_field(local_hours, kSiderealTime14)));
  }
  // Reached in both modes, so a call with `rows` pauses as well.
  console.pause();
}

}  // namespace cx
