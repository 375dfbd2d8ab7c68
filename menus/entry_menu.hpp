// A sub-menu of F-keys drawn from a table of entries: one box line per
// report (F1, F2, ...) and, after the last, the key that leaves; in the
// style of the positions sub-menu. The F11 and F12 sub-menus are made of it.
#pragma once

#include <span>
#include <string_view>

#include "session/session.hpp"

namespace cx {

// One report of a sub-menu: the text of its box line and what runs it.
struct MenuEntry {
  std::string_view label;  // at most 35 characters
  void (*run)(Session&);
};

// Shows the box, waits for one of its keys and runs that report (or
// leaves); the main menu redraws the screen afterwards.
void entry_menu(Session& session, std::span<const MenuEntry> entries, std::string_view leave_label);

}  // namespace cx
