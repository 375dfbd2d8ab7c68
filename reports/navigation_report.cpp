#include "reports/navigation_report.hpp"
#include "reports/object_prompt.hpp"

#include <string>

#include "almanac/navigation_table.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

// kLeave stands both for a prompt left without an answer and for ALL refused because of the
// catalog in memory.
enum class Choice { kLeave, kOneObject, kAllObjects };

// Asks for the object until it is found, or for ALL.
Choice ask_for_object(Session& session, std::string& typed) {
  Console& console = session.console;
  for (;;) {
    const auto answer = ask_object_name(console, "  Enter object name: ");
    if (!answer) return Choice::kLeave;
    typed = *answer;
    if (typed == "ALL     " || typed == "all     ") {
      // The list names the stars of the built-in table.
      if (session.objects.header.catalog_number != 1) {
        console.message("'ALL' option requires Catalog 1.");
        console.pause();
        return Choice::kLeave;
      }
      return Choice::kAllObjects;
    }
    const std::int16_t number = find_object(session, typed).number;
    if (number == kEarth) {
      // The observer stands on it: no altitude, no azimuth.
      console.message("Cannot compute Navigation Data of Earth.");
    } else if (number != kNoObject) {
      return Choice::kOneObject;
    } else {
      console.message("Name not found. Try again.");
    }
    console.pause();
  }
}

void write_heads(Console& console, double jd_ut, const PositionText& place) {
  const CalendarDate date = jd_to_calendar(jd_ut);
  Layout title;
  title.end_line()
      .X(9).A("Celestial Navigation Data for ").I(date.year, 4).X(1).A(date.month_name, 3).X(1).I(date.day, 2)
      .A(" at ").A(sexagesimal_field(date.hours, kTimeOfDay8), 8).A(" UT (GMT)").end_line()
      .end_line()
      .X(17).A("For Assumed Location:  Longitude   ").A(place.longitude).end_line()
      .X(40).A("Latitude    ").A(place.latitude).end_line();
  Layout groups;
  groups.T(22).A("Almanac Data").T(53).A(cp437("│")).T(58).A("Altitude Corrections");
  Layout columns;
  columns.A(" Object ").X(3).A("   GHA  ").X(3).A("   Dec  ").X(3).A("    Hc  ").X(3).A("  Zn ").X(2)
      .A(cp437(" │ Refr")).A("    SD ").A("    PA ").A("    Sum");
  Layout units;
  units.T(15).A(cp437("°")).T(19).A("'").T(26).A(cp437("°")).T(30).A("'").T(37).A(cp437("°")).T(41).A("'")
      .T(49).A(cp437("°")).T(53).A(cp437("│")).T(57).A("'").T(64).A("'").T(71).A("'").T(78).A("'");
  for (const Layout* layout : {&title, &groups, &columns, &units}) console.show(*layout);
  for (const Layout* layout : {&title, &groups, &columns, &units}) console.copy(*layout);
}

void write_object_line(Console& console, const NavigationLine& line) {
  static const std::string dashes = cp437("    ───");
  Layout layout;
  layout.X(1)
      .A(line.object_name)
      .X(3).A(degree_minute_field(line.gha_degrees, kDegreeMinuteInCircle, 8))
      .X(3).A(degree_minute_field(line.dec_degrees, kDegreeMinuteNorthSouth, 8))
      .X(3).A(degree_minute_field(line.hc_degrees, kDegreeMinuteSigned, 8))
      .X(3).F(line.zn_degrees, 5, 1)
      .T(52).A(dashes).A(dashes).A(dashes).A(dashes);
  // A short line stops at the first correction: the dashes stay, no bar.
  if (line.corrections) {
    layout.T(52)
        .F(line.refraction_arcmin, 7, 1)
        .F(line.semidiameter_arcmin, 7, 1)
        .F(line.parallax_arcmin, 7, 1)
        .F(line.sum_arcmin, 7, 1)
        .T(53).A(cp437("│"));
  }
  console.report(layout);
}

void write_aries_line(Console& console, double gha_degrees) {
  console.report(Layout().X(1).A("ARIES   ").X(3).A(degree_minute_field(gha_degrees, kDegreeMinuteInCircle, 8)));
}

}  // namespace

void navigation_report(Session& session) { navigation_report_with_rows(session, nullptr); }

void navigation_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  session.engine.accuracy_level = kReducedAccuracy;
  const InitialValues initial = session.initial;  // read only: the longitude is reduced in a copy

  NavigationRequest request;
  const Choice choice = ask_for_object(session, request.typed_name);
  if (choice == Choice::kLeave) return;
  request.all_objects = choice == Choice::kAllObjects;

  request.jd_ut = date_entry_to_jd(session.date_form, initial.start_date);
  // The longitude is taken by one turn towards (-180, 180], and its text
  // is made from that value (position_text takes one more turn, which
  // matters only beyond +-540 degrees).
  double longitude = longitude_reduced_once(initial.longitude);
  console.clear_window(0, 7, 79, 20);
  const PositionText place = position_text(longitude, initial.latitude);
  request.latitude_degrees = initial.latitude;
  request.longitude_degrees = longitude;

  write_heads(console, request.jd_ut, place);
  if (rows != nullptr) rows->navigation_heads(request.jd_ut);
  const NavigationOutcome outcome = navigation_table(
      session.engine, request, [&session](std::string_view typed) { return find_object(session, typed); },
      [&console, rows](const NavigationLine& line) {
        if (rows != nullptr) {
          rows->navigation_row(line);
        } else {
          write_object_line(console, line);
        }
      });
  if (outcome.completed) {
    if (rows != nullptr) {
      rows->aries_row(outcome.aries_gha_degrees);
    } else {
      write_aries_line(console, outcome.aries_gha_degrees);
    }
  }
  // Below the horizon is no line by design; a star the catalog in memory
  // does not hold must not vanish the same way.
  if (request.all_objects && outcome.names_not_found > 0) {
    const int n = outcome.names_not_found;
    console.message(std::to_string(n) + (n == 1 ? " navigation star is" : " navigation stars are") +
                    " not in the catalog in memory.");
  }
  console.pause();
}

}  // namespace cx
