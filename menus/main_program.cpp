#include "menus/main_program.hpp"
#include "menus/phenomena_menu.hpp"

#include "session/change_catalog.hpp"
#include "session/defaults_file.hpp"
#include "session/initial_values_dialog.hpp"
#include "session/output_file_dialog.hpp"
#include "platform/key_codes.hpp"
#include "menus/navigation_menu.hpp"
#include "reports/daily_configuration_report.hpp"
#include "reports/navigation_report.hpp"
#include "reports/physical_ephemeris_report.hpp"
#include "reports/positions_report.hpp"
#include "reports/rise_set_report.hpp"
#include "reports/sidereal_time_report.hpp"

namespace cx {
namespace {

void start_up(Session& session) {
  session.console.hide_cursor();
  draw_title_and_menu(session);  // the keys line waits until the box is gone
  const bool found = defaults_file_exists();
  show_defaults_status(session, found);
  if (found && !read_defaults_file(session.initial)) {
    session.console.message("Error reading file CX.DFT!!!");
    session.console.message("Built in default values will be used.");
  }
  session.console.read_key();  // any key dismisses the box, F10 included
  session.console.clear_window(0, 7, 79, 13);
  draw_keys_line(session);
  session.console.set_cursor(0, 7);  // where the cleared box leaves it
}

// Runs the action of function key F1..F9 (scan codes 59..67).
void dispatch(Session& session, std::uint16_t scan_code) {
  // Makes the case number equal the key number: F1 gives 59 - 59 + 1 = 1 and F9 gives 67 - 59 + 1
  // = 9. F10 is handled by menu_loop and does not get here.
  switch (scan_code - scan::kF1 + 1) {
    case 1: initial_values_dialog(session); break;
    case 2: output_file_dialog(session); break;
    case 3: positions_report(session); break;
    case 4: physical_ephemeris_report(session); break;
    case 5: sidereal_time_report(session); break;
    case 6: rise_set_report(session); break;
    case 7: navigation_report(session); break;
    case 8: daily_configuration_report(session); break;
    case 9: change_catalog(session); break;
    default: break;
  }
}

void menu_loop(Session& session) {
  for (;;) {
    const Key key = session.console.read_menu_key();
    if (key.scan == scan::kAltF1) {
      draw_main_screen(session);
      session.console.hide_cursor();
      continue;
    }
    // F11: the sub-menu of phenomena (twilight, ...).
    if (key.scan == scan::kF11) {
      session.console.clear_window(0, 7, 79, 24);
      phenomena_menu(session);
      draw_main_screen(session);
      continue;
    }
    // F12: the sight reduction and the daily page.
    if (key.scan == scan::kF12) {
      session.console.clear_window(0, 7, 79, 24);
      navigation_menu(session);
      draw_main_screen(session);
      continue;
    }
    if (key.scan < scan::kF1 || key.scan > scan::kF10) continue;
    session.console.clear_window(0, 7, 79, 24);
    if (key.scan == scan::kF10) return;
    dispatch(session, key.scan);
    draw_main_screen(session);
  }
}

}  // namespace

int run_main_program(Backend& backend) {
  Session session(backend);
  try {
    start_up(session);
    menu_loop(session);
  } catch (const EndOfInput&) {
    // The keyboard input has ended: leave as F10 does.
  }
  // Outside the try block so that F10 and EndOfInput both reach it; other exceptions skip it and
  // go to the caller.
  quit_sequence(session);
  backend.flush(session.console.screen());
  return 0;
}

}  // namespace cx
