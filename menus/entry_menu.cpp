/*
 * Draws a box of function keys from a table, then waits for a key that belongs to it and either
 * runs that entry once or leaves. Box lines and scan codes both follow the table order, so the key
 * shown beside a label is the one that runs it.
 */
#include "menus/entry_menu.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"

namespace cx {

namespace {

// The box in the style of the positions sub-menu: 44 characters wide, a
// key column and a label column of 36 characters.
constexpr int kLabelWidth = 36;

std::string repeated(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Pads one-digit numbers so that F1 to F9 take the same four columns as F10.
std::string key_cell(int n) { return n < 10 ? " F" + std::to_string(n) + " " : " F" + std::to_string(n); }

std::string entry_line(int n, std::string_view label) {
  // Cutting and padding count bytes, so a label with multibyte characters would push the right
  // border out of line.
  std::string text(label.substr(0, kLabelWidth - 1));
  text.resize(kLabelWidth, ' ');
  return "║" + key_cell(n) + "│ " + text + "║";
}

void show_box(Console& console, std::span<const MenuEntry> entries, std::string_view leave_label) {
  const int rows = static_cast<int>(entries.size()) + 1;
  std::vector<std::string> lines;
  lines.push_back("╔════╤" + repeated("═", kLabelWidth + 1) + "╗");
  for (int i = 0; i < rows; ++i) {
    if (i > 0) lines.push_back("╟────┼" + repeated("─", kLabelWidth + 1) + "╢");
    lines.push_back(entry_line(i + 1, i + 1 < rows ? entries[static_cast<std::size_t>(i)].label : leave_label));
  }
  lines.push_back("╚════╧" + repeated("═", kLabelWidth + 1) + "╝");
  console.set_cursor(0, 9);
  for (const std::string& line : lines) console.show(Layout().T(19).A(cp437(line)));
}

}  // namespace

void entry_menu(Session& session, std::span<const MenuEntry> entries, std::string_view leave_label) {
  Console& console = session.console;
  show_box(console, entries, leave_label);
  // The leave key follows the last entry: five entries put it on F6. This relies on consecutive
  // scan codes from F1 on.
  const std::uint16_t leave = static_cast<std::uint16_t>(scan::kF1 + entries.size());
  for (;;) {
    const std::uint16_t code = console.read_menu_key().scan;  // Esc and a digit: an F-key here
    if (code < scan::kF1 || code > leave) continue;
    if (code == leave) return;
    entries[code - scan::kF1].run(session);
    return;
  }
}

}  // namespace cx
