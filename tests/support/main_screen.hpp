// The main screen as the program draws it at start: the title box and the
// menu of function keys, for the tests that compare whole screens.
#pragma once

#include "tests/support/screen_grid.hpp"

namespace cx::testing {

inline constexpr const char* kTitleBox[] = {
    "╔══════════════════════════════════╗", "║       Astronomical Almanac       ║",
    "║   Sun, Moon, Planets and Stars   ║", "╟──────────────────────────────────╢",
    "║ Caelumbrinetta for the year 1988 ║", "╚══════════════════════════════════╝",
    "          Version 2.00.88           "};

inline constexpr const char* kMenuBox[] = {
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
    "╚════╧═════════════════════╩════╧═════════════════════╝"};

// Row 12 of the main screen: the keys beyond the menu box. The start-up
// box covers it; it is drawn once the box is gone.
inline constexpr const char* kKeysLine = "F11 Phenomena   F12 Sight reduction   Without F-keys: Esc 1-9, 0, -, =";

inline ScreenGrid& keys_line(ScreenGrid& g) { return g.at(12, 10, kKeysLine); }

// The title box from `first_row`; rows from `cleared_from` on are left
// blank, as after the menu loop has cleared the work area.
inline ScreenGrid& title_box(ScreenGrid& g, int first_row, int cleared_from = 25) {
  for (int i = 0; i < 7; ++i) {
    if (first_row + i < cleared_from) g.at(first_row + i, 22, kTitleBox[i]);
  }
  return g;
}

// The menu box, rows 14 to 24.
inline ScreenGrid& menu_box(ScreenGrid& g) {
  for (int i = 0; i < 11; ++i) g.at(14 + i, 10, kMenuBox[i]);
  return g;
}

// The main screen under the start-up box: title and menu, no keys line.
inline ScreenGrid title_and_menu(int title_row) {
  ScreenGrid g;
  title_box(g, title_row);
  return menu_box(g);
}

// The whole main screen with the title box from `title_row`.
inline ScreenGrid main_screen(int title_row) {
  ScreenGrid g = title_and_menu(title_row);
  return keys_line(g);
}

}  // namespace cx::testing
