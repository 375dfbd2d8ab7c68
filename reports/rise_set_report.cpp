#include "reports/rise_set_report.hpp"
#include "reports/object_prompt.hpp"

#include <cmath>
#include <string>

#include "almanac/rise_set_table.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "reports/rise_set_text.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"
#include "time/zone_text.hpp"

namespace cx {

namespace {

// The time of day of a Greenwich transit, "hh mm ss.s" in 10 characters.
constexpr SexagesimalFormat kGreenwichTimeOfTransit{kHoursAsTime, kNoSignInOneCircle, 2, 1, 10};

// Asks for the object until it is found; false when the answer is blank.
bool ask_for_object(Session& session, FoundObject& found) {
  Console& console = session.console;
  for (;;) {
    const auto typed = ask_object_name(console, "  Enter object name: ");
    if (!typed) return false;
    found = find_object(session, *typed);
    if (found.number == kEarth) {
      // The observer stands on it: it neither rises nor sets.
      console.message("Cannot compute Rise and Set of Earth.");
    } else if (found.number != kNoObject) {
      return true;
    } else {
      console.message("Name not found.  Try again.");
    }
    console.pause();
  }
}

void write_title(Console& console, const std::string& object_name, const PositionText& place, double time_zone) {
  Layout title;
  title.X(26).A("Topocentric Ephemeris of ").A(object_name, 8).end_line()
      .end_line()
      .X(12).A(cp437("│   for Greenwich Meridian  │")).SP().A("   for location:  Longitude ").A(place.longitude).end_line()
      .X(12).A(cp437("│")).X(27).A(cp437("│")).X(18).A("Latitude  ").A(place.latitude).end_line()
      .X(12).A(cp437("│")).X(27).A(cp437("│")).X(18).A("Time Zone   UT");
  // A zone of 0 is not passed: the line ends after "UT".
  if (time_zone != 0) title.A(zone_text(time_zone, true));
  console.report(title);
}

void write_heads(Console& console) {
  console.report(Layout()
                     .X(12).A(cp437("│      Ephemeris Transit    │")).end_line()
                     .A(cp437("    Date    │    TDT JD       TDT Time  │")).A("  Rise (Azm)  Trans (Alt)   Set  (Azm)")
                     .end_line()
                     .T(32).A("h  m  s")
                     .T(45).A(cp437("h  m    °"))
                     .T(58).A(cp437("h  m    °"))
                     .T(71).A(cp437("h  m    °")));
}

// Date, Julian date and time of day of a Greenwich transit: the part that
// the table line and the short line share.
Layout& greenwich_fields(Layout& layout, double jd_tdt) {
  const CalendarDate date = jd_to_calendar(jd_tdt);
  const FieldText field = sexagesimal_field(date.hours, kGreenwichTimeOfTransit);
  const std::string_view time = field;
  return layout.X(1)
      .I(date.year, 4)
      .X(1)
      .A(date.month_name, 3)
      .X(1)
      .I(date.day, 2)
      .X(2)
      .F(jd_tdt, 14, 6)
      .X(2)
      .A(time.substr(0, 6), 6)
      .A(time.substr(time.size() >= 4 ? time.size() - 4 : 0), 4);
}

void write_line(Console& console, const RiseSetLine& line) {
  Layout layout;
  greenwich_fields(layout, line.greenwich_transit_jd_tdt);
  if (!line.short_line) {
    layout.X(1)
        .X(1)
        .A(line.rise.marker)
        .A(event_time_text(line.rise, line.midnight_jd_tdt), 5)
        .A(" (")
        .A(event_azimuth_text(line.rise), 3)
        .A(")")
        .X(1)
        .A(line.transit_marker)
        .A(transit_time_text(line), 5)
        .A(" (")
        .A(line.side_letter)
        .A(transit_altitude_text(line), 2)
        .A(")")
        .X(1)
        .A(line.set.marker)
        .A(event_time_text(line.set, line.midnight_jd_tdt), 5)
        .A(" (")
        .A(event_azimuth_text(line.set), 3)
        .A(")");
  }
  console.report(layout);
}

}  // namespace

void rise_set_report(Session& session) { rise_set_report_with_rows(session, nullptr); }

void rise_set_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  session.engine.accuracy_level = kReducedAccuracy;
  const InitialValues initial = session.initial;  // read only: the longitude is reduced in a copy

  FoundObject found;
  if (!ask_for_object(session, found)) return;

  RiseSetRequest request;
  request.first_jd_tdt = date_entry_to_jd(session.date_form, initial.start_date);
  request.step_days = date_entry_to_jd(session.date_form, 1.0);
  console.clear_window(0, 7, 79, 20);

  // The longitude is taken by one turn towards (-180, 180], and its text
  // is made from that value (position_text takes one more turn, which
  // matters only beyond +-540 degrees).
  double longitude = longitude_reduced_once(initial.longitude);
  const PositionText place = position_text(longitude, initial.latitude);
  request.latitude_degrees = initial.latitude;
  request.longitude_degrees = longitude;
  request.time_zone_hours = initial.time_zone;
  request.object_number = found.number;
  request.number_of_lines = initial.number_of_lines;

  write_title(console, found.name, place, initial.time_zone);
  write_heads(console);
  if (rows != nullptr) rows->rise_set_heads(request.time_zone_hours);
  rise_set_table(session.engine, request, [&console, rows](const RiseSetLine& line) {
    if (rows != nullptr) {
      rows->rise_set_row(line);
    } else {
      write_line(console, line);
    }
  });
  console.pause();
}

}  // namespace cx
