/*
 * Tabulates the physical ephemeris of a planet or the Moon at equal steps from the start date, in
 * one of three layouts: illumination, illumination of the Moon, or rotation. The user names the
 * body and then the kind of table, and the two answers together pick the layout. That choice
 * selects the heads, the row format and the kind told to the optional row collector, so the three
 * must stay in step. The heads use absolute columns while the value lines add up field widths, so
 * a changed width means moving the heads too.
 */
#include "reports/physical_ephemeris_report.hpp"
#include "reports/object_prompt.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "physical/physical_ephemeris.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

constexpr const char* kArcsecond = "\"";

// The user chooses just between illumination and rotation; the Moon's own illumination table
// follows from the body.
enum class Table { kIllumination, kMoonIllumination, kRotation };

// Asks for the object until a planet or the Moon is named; false when the
// user leaves with an all-blank name.
bool ask_for_body(Session& session, FoundObject& found) {
  // `found` is overwritten at each try, so it holds a usable body just when the result is true.
  Console& console = session.console;
  for (;;) {
    const auto typed = ask_object_name(console, " Enter object name: ");
    if (!typed) return false;
    found = find_object(session, *typed);
    // This range test comes first, so the branches below rely on the numbers for the Earth and for
    // no object lying above that of the Sun.
    if (found.number <= kSun) {  // the Sun or a catalog star
      console.message("Object must be a planet.");
    } else if (found.number == kEarth) {
      console.message("Cannot compute Physical Ephemeris of Earth.");
    } else if (found.number == kNoObject) {
      console.message("Name not found.  Try again.");
    } else {
      return true;
    }
    console.pause();
  }
}

// Columns count from 1 and match illumination_line: there a blank, 13 columns of Julian date and 6
// of year end at column 20, where "Year", begun at 17, ends too.
std::vector<Layout> illumination_heads() {
  return {Layout()
              .T(13).A("Date")
              .T(31).A("Time")
              .T(39).A("Light")
              .T(46).A("Vis Sq").A(kArcsecond)
              .T(55).A("Diam Phase Angle")
              .T(72).A("Dfect"),
          Layout()
              .T(3).A("Julian Date")
              .T(17).A("Year Mon Da")
              .T(30).A("h  m  s")
              .T(40).A("Min")
              .T(46).A("Mag Mag")
              .T(56).A(kArcsecond)
              .T(69).A(cp437("°"))
              .T(74).A(kArcsecond)};
}

// Has no light time, magnitude or surface brightness; the columns left are wider, and the time
// stands one column further right than in the planets' table.
std::vector<Layout> moon_illumination_heads() {
  return {Layout()
              .T(13).A("Date")
              .T(32).A("Time")
              .T(42).A("Diam")
              .T(50).A("Phase")
              .T(57).A("Angle")
              .T(64).A("Defect"),
          Layout()
              .T(3).A("Julian Date")
              .T(17).A("Year Mon Da")
              .T(31).A("h  m  s")
              .T(45).A(kArcsecond)
              .T(60).A(cp437("°"))
              .T(68).A(kArcsecond)};
}

// The bars stand in columns 31, 45 and 70, each the first column of a 7-wide number in
// rotation_line; the value lines themselves draw no bars. The leading line end sets the heads off
// with an empty line.
std::vector<Layout> rotation_heads() {
  const std::string bar = cp437("│");
  const std::string degree = cp437("°");
  return {Layout()
              .end_line()
              .T(31).A(bar)
              .T(35).A("Sub-Earth")
              .T(45).A(bar)
              .T(52).A("Sub-Solar")
              .T(70).A(bar).A("North Pole"),
          Layout()
              .T(13).A("Date")
              .T(25).A("Time")
              .T(31).A(bar)
              .T(33).A("Long.")
              .T(41).A("Lat.").A(bar)
              .T(47).A("Long.")
              .T(55).A("Lat.")
              .T(61).A("Dist.")
              .T(68).A("PA").A(bar)
              .T(72).A("Dist.")
              .T(79).A("PA"),
          Layout()
              .T(3).A("Julian Date")
              .T(16).A("Mon")
              .T(20).A("Da")
              .T(24).A("h  m  s")
              .T(31).A(bar)
              .T(35).A(degree)
              .T(42).A(degree)
              .T(45).A(bar)
              .T(49).A(degree)
              .T(56).A(degree)
              .T(63).A(kArcsecond)
              .T(69).A(degree).A(bar)
              .T(74).A(kArcsecond)
              .T(80).A(degree)};
}

// Nearest whole degree, halves away from zero: 359.5 and above give 360; a
// value that is not a number prints as asterisks.
long long whole_degrees(double degrees) { return checked_round(degrees); }

// A date such as 2460000.50000 fills its 13 columns completely, so the blank before it is what
// keeps it off the edge. The caller must derive `date` and `time` from the same `jd`.
Layout illumination_line(double jd, const CalendarDate& date, const std::string& time, const PhysicalEphemeris& p) {
  return Layout()
      .X(1)
      .F(jd, 13, 5)
      .I(date.year, 6)
      .X(1)
      .A(date.month_name, 3)
      .I(date.day, 3)
      .A(time, 9)
      .F(p.light_time_minutes, 7, 2)
      .F(p.visual_magnitude, 5, 1)
      .F(p.surface_brightness, 4, 1)
      .F(p.equatorial_diameter, 6, 2)
      .F(p.illuminated_fraction, 6, 3)
      .F(p.phase_angle, 6, 1)
      .F(p.defect, 6, 2);
}

Layout moon_illumination_line(double jd, const CalendarDate& date, const std::string& time,
                              const PhysicalEphemeris& p) {
  return Layout()
      .X(1)
      .F(jd, 13, 5)
      .I(date.year, 6)
      .X(1)
      .A(date.month_name, 3)
      .I(date.day, 3)
      .X(1)
      .A(time, 9)
      .F(p.equatorial_diameter, 10, 2)
      .F(p.illuminated_fraction, 7, 3)
      .F(p.phase_angle, 7, 1)
      .F(p.defect, 9, 2);
}

// The fields add up to exactly 80 columns, with the year left out and both position angles in
// whole degrees; a wider field here has to be paid for by another.
Layout rotation_line(double jd, const CalendarDate& date, const std::string& time, const PhysicalEphemeris& p) {
  return Layout()
      .X(1)
      .F(jd, 13, 5)
      .X(1)
      .A(date.month_name, 3)
      .I(date.day, 3)
      .A(time, 9)
      .F(p.subearth_longitude, 7, 2)
      .F(p.subearth_latitude, 7, 2)
      .F(p.subsolar_longitude, 7, 2)
      .F(p.subsolar_latitude, 7, 2)
      .F(p.subsolar_distance, 7, 2)
      .I(whole_degrees(p.subsolar_position_angle), 4)
      .F(p.north_pole_distance, 7, 2)
      .I(whole_degrees(p.north_pole_position_angle), 4);
}

}  // namespace

void physical_ephemeris_report(Session& session) { physical_ephemeris_report_with_rows(session, nullptr); }

void physical_ephemeris_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  // Set before the question, so the engine keeps this level even when the user leaves without
  // naming a body.
  session.engine.accuracy_level = kReducedAccuracy;

  FoundObject found;
  if (!ask_for_body(session, found)) return;

  const double start = date_entry_to_jd(session.date_form, session.initial.start_date);
  // The interval goes through the same conversion as the start date, and the result is used as a
  // number of days.
  const double interval_days = date_entry_to_jd(session.date_form, session.initial.tabulation_interval);

  console.show(Layout().A(" Choose: Illumination or Rotation: "));
  console.show_cursor();
  const char answer = console.read_text(1)[0];
  console.hide_cursor();
  // Clears the questions away before the title and heads are written.
  console.clear_window(0, 7, 79, 20);

  console.report(Layout().T(25).A("Physical Ephemeris of ").A(found.name, 8));

  Table table = Table::kRotation;
  if (answer == 'I' || answer == 'i') table = found.number == kMoon ? Table::kMoonIllumination : Table::kIllumination;
  const std::vector<Layout> heads = table == Table::kIllumination       ? illumination_heads()
                                    : table == Table::kMoonIllumination ? moon_illumination_heads()
                                                                        : rotation_heads();
  for (const Layout& head : heads) console.show(head);
  for (const Layout& head : heads) console.copy(head);
  // The same three-way choice in the collector's own enumeration; a new table needs a branch here,
  // in the choice of heads and in the switch below.
  if (rows != nullptr) {
    rows->physical_heads(table == Table::kIllumination       ? PhysicalKind::kIllumination
                         : table == Table::kMoonIllumination ? PhysicalKind::kMoonIllumination
                                                             : PhysicalKind::kRotation);
  }

  for (int line = 1; line <= session.initial.number_of_lines; ++line) {
    // Each line's instant from the start, so that no rounding accumulates.
    const double instant = start + (line - 1) * interval_days;
    PhysicalEphemeris p;
    physical_ephemeris(session.engine, instant, found.number, p);
    // The first instant that cannot be computed ends the table; the lines already written stay,
    // and the closing pause still follows.
    if (p.status != 0) break;
    // With a collector the values replace the printed lines, though the title and heads have been
    // written all the same.
    if (rows != nullptr) {
      rows->physical_row(instant, p);
      continue;
    }
    // Date and time of day come from one conversion, so they cannot disagree about the day.
    const CalendarDate date = jd_to_calendar(instant);
    const std::string time = sexagesimal_text(date.hours, kTimeOfDay9);
    switch (table) {
      case Table::kIllumination: console.report(illumination_line(instant, date, time, p)); break;
      case Table::kMoonIllumination: console.report(moon_illumination_line(instant, date, time, p)); break;
      case Table::kRotation: console.report(rotation_line(instant, date, time, p)); break;
    }
  }
  console.pause();
}

}  // namespace cx
