/*
 * Runs a dialogue and then a table: a sub-menu key picks the coordinates, a name picks the object,
 * and one line follows per instant until the requested count is reached or a line is refused. A
 * pair of table and object that makes no sense leads back to the sub-menu, and a blank name leaves
 * the report. table_line sends each instant to one of three line functions, which compute first,
 * check the status, and only then hand raw values to `rows` or print formatted text. Console,
 * engine and initial values are all reached through the session.
 */
#include "reports/positions_report.hpp"
#include "reports/object_prompt.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/heliocentric_ecliptic.hpp"
#include "ephemeris/place.hpp"
#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

// The sub-menu keys and the tables they choose.
enum class Table : std::uint16_t {
  // The values are the scan codes themselves, so choose_table can cast a key straight to a table.
  // This relies on F1 to F5 having consecutive codes.
  kApparent = scan::kF1,
  kAstrometric = scan::kF1 + 1,
  kHeliocentric = scan::kF1 + 2,
  kBarycentric = scan::kF1 + 3,
  kLeave = scan::kF1 + 4,
};

// The key labels must stay in the order of the Table values, because nothing else ties a menu line
// to the table it opens.
constexpr std::array<const char*, 11> kSubMenu{
    "╔════╤═════════════════════════════════════╗",
    "║ F1 │ Apparent geocentric coordinates     ║",
    "╟────┼─────────────────────────────────────╢",
    "║ F2 │ Astrometric geocentric coordinates  ║",
    "╟────┼─────────────────────────────────────╢",
    "║ F3 │ Heliocentric coordinates            ║",
    "╟────┼─────────────────────────────────────╢",
    "║ F4 │ Barycentric rectangular coordinates ║",
    "╟────┼─────────────────────────────────────╢",
    "║ F5 │ Leave Position calculation          ║",
    "╚════╧═════════════════════════════════════╝",
};

// The sexagesimal columns: right ascension to 0.001 s, declination to
// 0.01 arcsec, ecliptic longitude and latitude (radians) to 0.1 arcsec.
constexpr SexagesimalFormat kRightAscension{kHoursAsTime, kNoSignInOneCircle, 2, 3, 14};
// Declination and latitude carry a sign, right ascension and longitude do not. The last number of
// each format, 14, is the column width that the table lines pass on with the field.
constexpr SexagesimalFormat kDeclination{kDegreesAsArc, kPlusMinusSign, 3, 2, 14};
constexpr SexagesimalFormat kEclipticLongitude{kRadiansAsArc, kNoSignInOneCircle, 3, 1, 14};
constexpr SexagesimalFormat kEclipticLatitude{kRadiansAsArc, kPlusMinusSign, 3, 1, 14};

// Degree sign, minute and second marks over a sexagesimal field.
const std::string kAngleUnits = cp437("°  '  \"");

Table choose_table(Console& console) {
  console.set_cursor(0, 9);
  for (const char* line : kSubMenu) console.show(Layout().T(19).A(cp437(line)));
  for (;;) {
    // Keys other than F1 to F5 are dropped without a message and the next one is read.
    const std::uint16_t code = console.read_menu_key().scan;
    if (code >= scan::kF1 && code <= scan::kF1 + 4) return static_cast<Table>(code);
  }
}

// Catalog stars have negative numbers. kNoObject has to be ruled out before this test means
// anything, as ask_for_object does.
bool is_body(std::int16_t object) { return object >= 0; }

void write_title(Console& console, Table table, const std::string& name) {
  switch (table) {
    case Table::kApparent:
      console.report(Layout().T(28).A("Apparent Places of ").A(name));
      break;
    case Table::kAstrometric:
      // The file copy stands two columns further right than the screen line.
      console.show(Layout().T(26).A("Astrometric Places of ").A(name));
      console.copy(Layout().T(28).A("Astrometric Places of ").A(name));
      break;
    case Table::kHeliocentric:
      console.report(Layout().T(23).A("Heliocentric Coordinates of ").A(name));
      break;
    case Table::kBarycentric:
    // The report returns on kLeave before it writes a title; the label is here so that the switch
    // covers every Table value.
    case Table::kLeave:
      console.report(Layout().T(23).A("Barycentric Coordinates of ").A(name));
      break;
  }
}

// `body` matters only to the two geocentric tables: a star gets no Dist heading, in step with
// place_line, which leaves out its distance. The other two tables are refused for stars
// beforehand.
void write_headings(Console& console, Table table, bool body) {
  switch (table) {
    case Table::kApparent:
    case Table::kAstrometric:
      if (body) {
        console.report(Layout()
                           .T(13).A("Date").T(31).A("Time").T(43).A("RA").T(59).A("Dec").T(71).A("Dist")
                           .end_line()
                           .T(3).A("Julian Date   Year Mon Da  h  m  s    h  m  s")
                           .T(56).A(kAngleUnits).X(8).A("AU"));
      } else {
        console.report(Layout()
                           .T(13).A("Date").T(31).A("Time").T(43).A("RA").T(59).A("Dec")
                           .end_line()
                           .T(3).A("Julian Date   Year Mon Da  h  m  s    h  m  s")
                           .T(56).A(kAngleUnits));
      }
      break;
    case Table::kHeliocentric:
      console.report(Layout()
                         .T(13).A("Date").T(31).A("Time").T(43).A("Long").T(59).A("Lat").T(71).A("Dist")
                         .end_line()
                         .T(3).A("Julian Date    Year Mon Da  h  m  s")
                         .T(43).A(kAngleUnits).T(58).A(kAngleUnits).T(72).A("AU"));
      break;
    case Table::kBarycentric:
    case Table::kLeave:
      console.report(Layout()
                         .T(13).A("Date").T(31).A("Time").T(46).A("X").T(60).A("Y").T(74).A("Z")
                         .end_line()
                         .T(3).A("Julian Date   Year Mon Da  h  m  s")
                         .T(46).A("au").T(60).A("au").T(74).A("au"));
      break;
  }
}

// The date columns that open every table line: X1, F13.5 Julian date, I6
// year, 1X, A3 month, I3 day, A9 time of day.
Layout date_columns(double jd) {
  // The fields add up to 1 + 13 + 6 + 1 + 3 + 3 + 9 = 36 columns, so the coordinates of every
  // table start after column 36. A changed width here shifts them all against the fixed tab stops
  // in write_headings.
  const CalendarDate date = jd_to_calendar(jd);
  Layout line;
  line.X(1)
      .F(jd, 13, 5)
      .I(date.year, 6)
      .X(1)
      .A(date.month_name, 3)
      .I(date.day, 3)
      .A(sexagesimal_field(date.hours, kTimeOfDay9), 9);
  return line;
}

// One line of the apparent or astrometric table; false when the place was
// refused (the ephemeris has written its message).
PositionKind kind_of(Table table) {
  switch (table) {
    case Table::kApparent: return PositionKind::kApparent;
    case Table::kAstrometric: return PositionKind::kAstrometric;
    case Table::kHeliocentric: return PositionKind::kHeliocentric;
    case Table::kBarycentric:
    case Table::kLeave: break;
  }
  return PositionKind::kBarycentric;
}

bool place_line(Session& session, ReportRows* rows, Table table, std::int16_t object, double jd_tdt) {
  const PlaceKind kind = table == Table::kApparent ? kApparentPlace : kAstrometricPlace;
  const Place p = compute_place(session.engine, jd_tdt, kind, object);
  // A refused place writes no line and no row; the false travels up through table_line and ends
  // the table.
  if (p.status != 0) return false;
  if (rows != nullptr) {
    rows->place_row(jd_tdt, p);
    return true;
  }
  Layout line = date_columns(jd_tdt);
  line.X(1)
      .A(sexagesimal_field(p.ra_hours, kRightAscension), 14)
      .X(1)
      .A(sexagesimal_field(p.dec_degrees, kDeclination), 14);
  // With the distance a line is 36 + 1 + 14 + 1 + 14 + 12 = 78 columns wide; for a star it stops
  // at 66.
  if (is_body(object)) line.F(p.distance_au, 12, 7);
  session.console.report(line);
  return true;
}

bool heliocentric_line(Session& session, ReportRows* rows, std::int16_t object, double jd_tdb) {
  const EclipticPlace e = heliocentric_ecliptic(session.engine, jd_tdb, object);
  if (e.status != 0) return false;
  if (rows != nullptr) {
    // The angles go out in radians, as computed; only the printed line turns them into degrees,
    // minutes and seconds.
    rows->ecliptic_row(jd_tdb, e.longitude_rad, e.latitude_rad, e.distance_au);
    return true;
  }
  Layout line = date_columns(jd_tdb);
  line.X(1)
      .A(sexagesimal_field(e.longitude_rad, kEclipticLongitude), 14)
      .X(1)
      .A(sexagesimal_field(e.latitude_rad, kEclipticLatitude), 14)
      .F(e.distance_au, 12, 7);
  session.console.report(line);
  return true;
}

bool barycentric_line(Session& session, ReportRows* rows, std::int16_t object, double jd_tdb) {
  Vec3 position{}, velocity{};
  std::int16_t status = 0;
  // This unscoped kBarycentric is the origin passed to the ephemeris, not Table::kBarycentric,
  // which always needs its qualifier.
  evaluate_ephemeris(session.engine, jd_tdb, object, kBarycentric, position, velocity, status);
  if (status != 0) return false;
  if (rows != nullptr) {
    rows->rectangular_row(jd_tdb, position);
    return true;
  }
  Layout line = date_columns(jd_tdb);
  line.F(position[0], 14, 7).F(position[1], 14, 7).F(position[2], 14, 7);
  session.console.report(line);
  return true;
}

bool table_line(Session& session, ReportRows* rows, Table table, std::int16_t object, double jd) {
  // A date that is not a number is in no span; the ephemeris would not
  // refuse it.
  if (std::isnan(jd)) return false;
  switch (table) {
    case Table::kApparent:
    case Table::kAstrometric: return place_line(session, rows, table, object, jd);
    case Table::kHeliocentric: return heliocentric_line(session, rows, object, jd);
    case Table::kBarycentric: return barycentric_line(session, rows, object, jd);
    case Table::kLeave: break;
  }
  return false;
}

// How the name prompt ended: kRefused shows the sub-menu again, kLeave ends the report, and kTable
// means that `found` holds an object the chosen table can show.
enum class Request { kRefused, kLeave, kTable };

// The name prompt and its refusals. "Name not found" asks again; the two
// impossible combinations go back to the sub-menu.
Request ask_for_object(Session& session, Table table, FoundObject& found) {
  Console& console = session.console;
  for (;;) {
    const auto typed = ask_object_name(console, " Enter object name: ");
    if (!typed) return Request::kLeave;
    found = find_object(session, *typed);
    if (found.number == kNoObject) {
      console.message("Name not found.  Try again.");
      console.pause();
      continue;
    }
    const bool placed_kind = table == Table::kApparent || table == Table::kAstrometric;
    const char* refusal = nullptr;
    // Earth has no geocentric place and the Sun no heliocentric one, but both are accepted for the
    // barycentric table. Stars pass only for the apparent and astrometric tables.
    if ((found.number == kEarth && placed_kind) || (found.number == kSun && table == Table::kHeliocentric)) {
      refusal = "Impossible coordinate request!  Try again.";
    } else if (!is_body(found.number) && !placed_kind) {
      refusal = "Choice is for solar system objects only.";
    }
    if (refusal == nullptr) return Request::kTable;
    console.message(refusal);
    console.pause();
    // Clears the old menu and prompt, since choose_table draws the menu again from row 9 without
    // clearing anything.
    console.clear_window(0, 7, 79, 20);
    return Request::kRefused;
  }
}

}  // namespace

void positions_report(Session& session) { positions_report_with_rows(session, nullptr); }

void positions_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  // The engine is shared through the session and keeps its level between reports; the rise and set
  // report, for one, sets it to reduced accuracy. Without this line the places would depend on
  // which report ran before.
  session.engine.accuracy_level = kFullAccuracy;

  Table table = Table::kLeave;
  FoundObject found;
  for (;;) {
    table = choose_table(console);
    if (table == Table::kLeave) return;
    const Request request = ask_for_object(session, table, found);
    if (request == Request::kLeave) return;
    if (request == Request::kTable) break;
  }

  const double start = date_entry_to_jd(session.date_form, session.initial.start_date);
  // The interval is read in the same date form as the start date. If it converts to no number,
  // even the first line is refused, because 0 times NaN is still NaN.
  const double step = date_entry_to_jd(session.date_form, session.initial.tabulation_interval);
  const std::int16_t lines = session.initial.number_of_lines;

  console.clear_window(0, 7, 79, 20);
  write_title(console, table, found.name);
  write_headings(console, table, is_body(found.number));
  // The heads go out once, after the object is accepted and before the first row, so a reader
  // knows the kind of table and whether distances apply.
  if (rows != nullptr) rows->position_heads(kind_of(table), is_body(found.number));
  for (int line = 1; line <= lines; ++line) {
    // Each line's instant from the start, so that no rounding accumulates.
    if (!table_line(session, rows, table, found.number, start + (line - 1) * step)) break;
  }
  // Reached after a full table and after one cut short by a refused line, so an ephemeris message
  // is held as well.
  console.pause();
}

}  // namespace cx
