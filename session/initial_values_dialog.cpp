/*
 * Shows the six initial values in a boxed menu and lets the user change them one at a time. Each
 * turn of the loop redraws the box from session.initial, waits for a key and hands F1 to F6 to the
 * editing step as an index from 0 to 5. That step writes an accepted answer straight into
 * session.initial, so the next redraw shows it and F7 only leaves: there is no cancel that brings
 * back earlier values.
 */
#include "session/initial_values_dialog.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"
#include "session/free_format.hpp"
#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"
#include "time/calendar.hpp"
#include "time/zone_text.hpp"

namespace cx {
namespace {

// A date entered with its whole year (yyyymmdd.hhmmss, 1e7 and more) needs
// one column more than the others; its cell has room for exactly that.
int start_date_width(double start_date) { return std::fabs(start_date) >= 1.0e7 ? 15 : 14; }

// Each row lays down its frame with a blank cell, then tabs back into that cell to write the value
// over it. The cell spans columns 45 to 60, so a date of width 15 starting at 46 ends at 60, just
// short of the border at 61.
void draw_dialog(Session& session) {
  Console& console = session.console;
  const InitialValues& v = session.initial;
  console.hide_cursor();
  console.clear_window(0, 7, 79, 20);
  console.show(Layout().T(30).A("* * Initial Values * *").end_line());
  console.show(Layout().T(22).A("Press F key to modify:"));
  console.show(Layout().T(20).A(cp437("╔═══════════════════════╤════════════════╗")));
  console.show(Layout().T(20).A(cp437("║ F1 Date               │                ║")).T(46).F(v.start_date, start_date_width(v.start_date), 6));
  console.show(Layout().T(20).A(cp437("║ F2 Latitude           │                ║")).T(49).SP().F(v.latitude, 6, 2));
  console.show(Layout().T(20).A(cp437("║ F3 Longitude          │                ║")).T(48).SP().F(v.longitude, 7, 2));
  console.show(
      Layout().T(20).A(cp437("║ F4 Tabulation Interval│                ║")).T(50).SP().F(v.tabulation_interval, 9, 6));
  console.show(Layout().T(20).A(cp437("║ F5 Number of lines    │                ║")).T(50).I(v.number_of_lines, 2));
  console.show(Layout().T(20).A(cp437("║ F6 Time Zone          │                ║")).T(49).A(zone_text(v.time_zone, true)));
  console.show(Layout().T(20).A(cp437("╟───────────────────────┼────────────────╢")));
  console.show(Layout().T(20).A(cp437("║ F7 Accept values      │                ║")));
  console.show(Layout().T(20).A(cp437("╚═══════════════════════╧════════════════╝")));
}

// Indexed by the same number as the switch in edit_field, so the order here and the cases there
// must change together.
constexpr const char* kPrompts[] = {
    " Enter starting date [JD or yymmdd.hhmmss]: ",
    " Enter latitude [±dd.ddd]: ",
    " Enter longitude [±ddd.ddd]: ",
    " Enter interval [JD or yymmdd.hhmmss]: ",
    " Enter number of lines [nnn]: ",
    " Enter time zone (zone - UT) [±nn]: ",
};

// Asks for field `index` (0 = F1 .. 5 = F6) until an answer reads.
void edit_field(Session& session, int index) {
  InitialValues& v = session.initial;
  for (;;) {
    session.console.clear_window(0, 7, 79, 20);
    session.console.show(Layout().end_line().end_line().A(cp437(kPrompts[index])));
    FreeFormatResult result = FreeFormatResult::kInvalid;
    switch (index) {
      case 0: {
        // A date that does not exist (Feb 30, 25h) is refused like a typing error.
        double date = v.start_date;
        // Read into a copy, because the reader stores any number that parses before the date check
        // can refuse it.
        result = read_free_real(session.console, date);
        if (result == FreeFormatResult::kRead && !is_possible_date_entry(date)) result = FreeFormatResult::kInvalid;
        if (result == FreeFormatResult::kRead) v.start_date = date;
        break;
      }
      case 1: {
        // A latitude beyond a pole is no place on the Earth.
        double latitude = v.latitude;
        result = read_free_real(session.console, latitude);
        // The range is tested only after kRead: 95 parses but is refused, and the old latitude
        // stays.
        if (result == FreeFormatResult::kRead && std::fabs(latitude) > kMaxLatitudeDegrees) {
          result = FreeFormatResult::kInvalid;
        }
        if (result == FreeFormatResult::kRead) v.latitude = latitude;
        break;
      }
      // This field and the next two have no further check, so the reader stores directly into the
      // settings.
      case 2: result = read_free_real(session.console, v.longitude); break;
      case 3: result = read_free_real(session.console, v.tabulation_interval); break;
      case 4: result = read_free_integer(session.console, v.number_of_lines); break;
      default: {
        // The zones the world's clocks keep: UT - 12 h to UT + 14 h.
        double zone = v.time_zone;
        result = read_free_zone(session.console, zone);
        if (result == FreeFormatResult::kRead && std::fabs(zone) > kMaxZoneHours) result = FreeFormatResult::kInvalid;
        if (result == FreeFormatResult::kRead) v.time_zone = zone;
        break;
      }
    }
    // A slash or comma gives kUnchanged, which also ends the loop and keeps the old value.
    if (result != FreeFormatResult::kInvalid) return;
    report_invalid_input(session);
  }
}

}  // namespace

// Also shown for numbers that parse but are out of range; the pause holds the message until the
// caller clears the window.
void report_invalid_input(Session& session) {
  session.console.clear_window(0, 7, 79, 20);
  session.console.show(Layout().end_line().end_line().A(" Invalid character in input!  Try again."));
  session.console.pause();
}

void initial_values_dialog(Session& session) {
  for (;;) {
    draw_dialog(session);
    Key key;
    // Other keys are ignored without a redraw.
    do {
      key = session.console.read_key();
    } while (key.scan < scan::kF1 || key.scan > scan::kF1 + 6);
    session.console.show_cursor();
    if (key.scan == scan::kF1 + 6) {
      // No redraw follows F7, so the cursor is hidden here; after an edit draw_dialog does it.
      session.console.hide_cursor();
      return;
    }
    // F3, for example, gives index 2, the longitude.
    edit_field(session, key.scan - scan::kF1);
  }
}

}  // namespace cx
