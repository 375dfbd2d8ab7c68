#include "menus/navigation_menu.hpp"

#include <array>
#include <string>

#include "platform/cp437.hpp"
#include "platform/key_codes.hpp"
#include "reports/daily_page_report.hpp"
#include "reports/sight_reduction_report.hpp"

namespace cx {

namespace {

// The entries in the order of their keys F1, F2, ...; the last one leaves.
struct MenuEntry {
  const char* label;           // 34 characters at most
  void (*run)(Session& session);  // nullptr: back to the main menu
};

constexpr std::array<MenuEntry, 3> kEntries{{
    {"Sight reduction and fix", sight_reduction_report},
    {"Daily page of the almanac", daily_page_report},
    {"Leave Sight reduction", nullptr},
}};

constexpr int kLabelWidth = 34;

void draw(Console& console) {
  console.clear_window(0, 7, 79, 24);
  console.set_cursor(0, 9);
  std::string bar;
  for (int i = 0; i < kLabelWidth + 2; ++i) bar += cp437("═");
  std::string thin;
  for (int i = 0; i < kLabelWidth + 2; ++i) thin += cp437("─");
  console.show(Layout().T(19).A(cp437("╔════╤")).A(bar).A(cp437("╗")));
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    std::string label = kEntries[i].label;
    label.resize(kLabelWidth, ' ');
    const std::string key = "F" + std::to_string(i + 1);
    console.show(Layout().T(19).A(cp437("║ ")).A(key, 2).A(cp437(" │ ")).A(label).A(cp437(" ║")));
    if (i + 1 < kEntries.size()) console.show(Layout().T(19).A(cp437("╟────┼")).A(thin).A(cp437("╢")));
  }
  console.show(Layout().T(19).A(cp437("╚════╧")).A(bar).A(cp437("╝")));
}

}  // namespace

void navigation_menu(Session& session) {
  Console& console = session.console;
  draw(console);
  for (;;) {
    const std::uint16_t code = console.read_menu_key().scan;
    if (code < scan::kF1 || code >= scan::kF1 + kEntries.size()) continue;
    const MenuEntry& entry = kEntries[code - scan::kF1];
    if (entry.run == nullptr) return;
    console.clear_window(0, 7, 79, 24);
    entry.run(session);
    return;
  }
}

}  // namespace cx
