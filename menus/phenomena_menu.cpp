#include "menus/phenomena_menu.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"
#include "reports/phenomena_report.hpp"
#include "reports/twilight_report.hpp"

namespace cx {

namespace {

// One row per report; a report adds its row here, before the leave key.
constexpr PhenomenaEntry kEntries[] = {
    {"Twilight, sunrise and sunset", twilight_report},
    {"Moon phases", moon_phases_report},
    {"Seasons and apsides", seasons_and_apsides_report},
    {"Planetary phenomena", planetary_phenomena_report},
};

constexpr std::string_view kLeaveLabel = "Leave Phenomena";

// The box in the style of the positions sub-menu: 44 characters wide, a
// key column and a label column of 36 characters.
constexpr int kLabelWidth = 36;

std::string repeated(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

std::string key_cell(int n) { return n < 10 ? " F" + std::to_string(n) + " " : " F" + std::to_string(n); }

std::string entry_line(int n, std::string_view label) {
  std::string text(label.substr(0, kLabelWidth - 1));
  text.resize(kLabelWidth, ' ');
  return "║" + key_cell(n) + "│ " + text + "║";
}

void show_box(Console& console) {
  const auto entries = phenomena_entries();
  const int rows = static_cast<int>(entries.size()) + 1;
  std::vector<std::string> lines;
  lines.push_back("╔════╤" + repeated("═", kLabelWidth + 1) + "╗");
  for (int i = 0; i < rows; ++i) {
    if (i > 0) lines.push_back("╟────┼" + repeated("─", kLabelWidth + 1) + "╢");
    lines.push_back(entry_line(i + 1, i + 1 < rows ? entries[static_cast<std::size_t>(i)].label : kLeaveLabel));
  }
  lines.push_back("╚════╧" + repeated("═", kLabelWidth + 1) + "╝");
  console.set_cursor(0, 9);
  for (const std::string& line : lines) console.show(Layout().T(19).A(cp437(line)));
}

}  // namespace

std::span<const PhenomenaEntry> phenomena_entries() { return kEntries; }

void phenomena_menu(Session& session) {
  Console& console = session.console;
  show_box(console);
  const auto entries = phenomena_entries();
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
