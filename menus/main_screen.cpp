/*
 * Paints the fixed screens of the main program: title and menu, keys line, defaults-file notice
 * and closing box. The box drawings are tables of text rows, converted by cp437 and shown one line
 * at a time from a set column. Nothing here reads a key; the callers wait for input and decide
 * when to redraw.
 */
#include <string_view>

#include "menus/main_program.hpp"
#include "platform/cp437.hpp"

namespace cx {
namespace {

constexpr std::string_view kTitle[] = {
    "╔══════════════════════════════════╗",
    "║       Astronomical Almanac       ║",
    "║   Sun, Moon, Planets and Stars   ║",
    "╟──────────────────────────────────╢",
    "║ Caelumbrinetta for the year 1988 ║",
    "╚══════════════════════════════════╝",
    "          Version 2.00.88           ",
};

// The picture is independent of the dispatch in the main program, so a key that changes its action
// there needs its label changed here too. Eleven rows starting below row 13 end on row 24, the
// last of the screen, which leaves no room for another.
constexpr std::string_view kMenu[] = {
    "╔════╤═════════════════════╦════╤═════════════════════╗",
    "║ F1 │ Initial Values      ║ F2 │ File Output         ║",
    "╟────┼─────────────────────╫────┼─────────────────────╢",
    "║ F3 │ Positions           ║ F4 │ Physical Ephemeris  ║",
    "╟────┼─────────────────────╫────┼─────────────────────╢",
    "║ F5 │ Sidereal Time       ║ F6 │ Rise & Set Times    ║",
    "╟────┼─────────────────────╫────┼─────────────────────╢",
    "║ F7 │ Navigation          ║ F8 │ Daily Configuration ║",
    "╟────┼─────────────────────╫────┼─────────────────────╢",
    "║ F9 │ Change Catalog      ║ F10│ Quit                ║",
    "╚════╧═════════════════════╩════╧═════════════════════╝",
};

// Row 12, between the title and the menu: the keys beyond the menu box,
// and how to reach the function keys on a keyboard without them.
constexpr std::string_view kKeysLine = "F11 Phenomena   F12 Sight reduction   Without F-keys: Esc 1-9, 0, -, =";
constexpr int kKeysLineRow = 12;

// Five rows starting below row 7 cover rows 8 to 12, and the prompt follows on row 13, the last
// row start_up clears when the box is dismissed.
constexpr std::string_view kFound[] = {
    "┌────────────────────────────────────┐",
    "│ The file of default initial values │",
    "│              CX.DFT                │",
    "│           has been read.           │",
    "└────────────────────────────────────┘",
};

// Must have as many rows as kFound: show_defaults_status picks between the two arrays in one
// conditional expression, and a range-based loop needs both to have the same array type.
constexpr std::string_view kNotFound[] = {
    "┌────────────────────────────────────┐",
    "│       * * *   CX.DFT  * * *        │",
    "│    not found in this directory!    │",
    "│   Internal defaults will be used.  │",
    "└────────────────────────────────────┘",
};

constexpr std::string_view kClosing[] = {
    "╔═══════════════════════╗",
    "║ End of Caelumbrinetta ║",
    "╚═══════════════════════╝",
};

}  // namespace

namespace {

void draw_screen(Session& session, bool with_keys_line) {
  Console& console = session.console;
  console.clear_window(0, 0, 79, 24);
  for (std::string_view line : kTitle) console.show(Layout().T(24).A(cp437(line)));
  if (with_keys_line) draw_keys_line(session);
  // Placed explicitly because the keys line may or may not have been drawn before; the menu lands
  // on the same rows either way.
  console.set_cursor(0, 13);
  for (std::string_view line : kMenu) console.show(Layout().T(12).A(cp437(line)));
}

}  // namespace

void draw_keys_line(Session& session) {
  Console& console = session.console;
  console.set_cursor(0, kKeysLineRow - 1);  // a line starts on the row after the cursor's
  console.show(Layout().T(12).A(kKeysLine));
}

void draw_title_and_menu(Session& session) { draw_screen(session, false); }

void draw_main_screen(Session& session) { draw_screen(session, true); }

void show_defaults_status(Session& session, bool found) {
  Console& console = session.console;
  console.set_cursor(0, 7);
  for (std::string_view line : found ? kFound : kNotFound) console.show(Layout().T(23).A(cp437(line)));
  // Without the defaults file the prompt ends with the bell, so the
  // terminal beeps.
  console.show(Layout().T(29).A(found ? "Press any key to continue." : "Press any key to continue.\a"));
}

// Closes the output before painting the farewell. It is reached both after F10 and when the
// keyboard input ends, and run_main_program flushes the screen once it returns.
void quit_sequence(Session& session) {
  Console& console = session.console;
  session.console.output().close();
  console.clear_window(0, 0, 79, 24);
  console.show(Layout().end_line().end_line().end_line());
  for (std::string_view line : kClosing) console.show(Layout().T(27).A(cp437(line)));
  // Undoes the hiding of the cursor done at start-up.
  console.show_cursor();
}

}  // namespace cx
