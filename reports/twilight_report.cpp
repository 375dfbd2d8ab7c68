#include "reports/twilight_report.hpp"

#include <algorithm>
#include <string>

#include "reports/rise_set_text.hpp"
#include "almanac/twilight_table.hpp"
#include "astro/vocabulary.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"
#include "time/zone_text.hpp"

namespace cx {

namespace {

// Screen columns (counted from 0) of the eight times of a line, in the
// order of the day: twilight begins (astronomical, nautical, civil),
// sunrise, sunset, twilight ends (civil, nautical, astronomical).
constexpr int kTimeColumns[] = {14, 21, 28, 37, 45, 54, 61, 68};

// Record position of a screen column (the control blank is not shown).
constexpr int at(int column) { return column + 2; }

// What a date shows for an event: its zone time, or, when the Sun does not
// cross the altitude that date, which side it stays on.
std::string event_text(const TwilightEvents& events, bool morning, bool horizon, double midnight_jd) {
  switch (events.side) {
    case SunSide::kStaysAbove: return horizon ? "** **" : "// //";
    case SunSide::kStaysBelow: return "-- --";
    case SunSide::kCrosses: break;
  }
  const bool has = morning ? events.has_begin : events.has_end;
  if (!has) return "     ";  // this day's event falls on a neighbouring date
  return twilight_time_text(morning ? events.begin_jd_tdt : events.end_jd_tdt, midnight_jd);
}

void write_title(Console& console, const PositionText& place, double time_zone) {
  Layout title;
  title.T(at(25)).A("Twilight, Sunrise and Sunset").end_line()
      .end_line()
      .T(at(3)).A("Longitude ").A(place.longitude).X(3).A("Latitude  ").A(place.latitude).X(3).A("Time Zone   UT");
  if (time_zone != 0) title.A(zone_text(time_zone, true));
  title.end_line()
      .T(at(3)).A("-- -- Sun never so high   // // twilight all night   ** ** Sun up all day");
  console.report(title);
}

void write_heads(Console& console) {
  Layout heads;
  heads.T(at(15)).A("Morning twilight").T(at(41)).A("Sun").T(at(55)).A("Evening twilight").end_line();
  heads.T(at(5)).A("Date");
  const char* const names[] = {"Astr.", "Naut.", "Civil", "Rise", "Set", "Civil", "Naut.", "Astr."};
  for (int i = 0; i < 8; ++i) heads.T(at(kTimeColumns[i] + (i == 3 || i == 4 ? 1 : 0))).A(names[i]);
  heads.end_line();
  for (int column : kTimeColumns) heads.T(at(column + 1)).A("h  m");
  console.report(heads);
}

void write_line(Console& console, const TwilightLine& line) {
  const CalendarDate date = jd_to_calendar(line.date_jd + 0.25);  // a quarter day in, clear of the boundary
  Layout layout;
  layout.X(1).I(date.year, 4).X(1).A(date.month_name, 3).X(1).I(date.day, 2);
  constexpr TwilightKind kDayOrder[] = {TwilightKind::kAstronomical, TwilightKind::kNautical, TwilightKind::kCivil,
                                        TwilightKind::kSunriseSunset};
  int slot = 0;
  for (int i = 0; i < 4; ++i, ++slot) {
    const TwilightKind kind = kDayOrder[i];
    layout.T(at(kTimeColumns[slot]))
        .A(event_text(line.of(kind), true, kind == TwilightKind::kSunriseSunset, line.midnight_jd_tdt), 5);
  }
  for (int i = 3; i >= 0; --i, ++slot) {
    const TwilightKind kind = kDayOrder[i];
    layout.T(at(kTimeColumns[slot]))
        .A(event_text(line.of(kind), false, kind == TwilightKind::kSunriseSunset, line.midnight_jd_tdt), 5);
  }
  console.report(layout);
}

}  // namespace

std::string twilight_time_text(double jd_tdt, double midnight_jd_tdt) {
  constexpr double kLastMinute = kHoursPerDay - 1.0 / 60.0;  // 23 h 59 m
  const double hours = std::clamp((jd_tdt - midnight_jd_tdt) * kHoursPerDay, 0.0, kLastMinute);
  return sexagesimal_text(hours, kLocalTimeOfEvent);
}

void twilight_report(Session& session) { twilight_report_with_rows(session, nullptr); }

void twilight_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  // The level of the rise and set table, so that sunrise and sunset are
  // those of its table for the Sun.
  session.engine.accuracy_level = kReducedAccuracy;
  const InitialValues initial = session.initial;

  TwilightRequest request;
  request.first_jd_tdt = date_entry_to_jd(session.date_form, initial.start_date);
  double longitude = longitude_reduced_once(initial.longitude);
  const PositionText place = position_text(longitude, initial.latitude);
  request.latitude_degrees = initial.latitude;
  request.longitude_degrees = longitude;
  request.time_zone_hours = initial.time_zone;
  request.number_of_lines = initial.number_of_lines;

  console.clear_window(0, 7, 79, 24);
  write_title(console, place, initial.time_zone);
  write_heads(console);
  if (rows != nullptr) rows->twilight_heads(request.time_zone_hours);
  twilight_table(session.engine, request, [&console, rows](const TwilightLine& line) {
    if (rows != nullptr) {
      rows->twilight_row(line);
    } else {
      write_line(console, line);
    }
  });
  console.pause();
}

}  // namespace cx
