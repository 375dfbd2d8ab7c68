// The F11 sub-menu: the reports of when things happen (twilight and the
// other phenomena), one row of a table each, and a key to leave.
#pragma once

#include <span>

#include "menus/entry_menu.hpp"
#include "session/session.hpp"

namespace cx {

// One report of the sub-menu: the text of its box line and what runs it.
using PhenomenaEntry = MenuEntry;

// The reports, in the order of their keys F1, F2, ...; the key after the
// last leaves.
std::span<const PhenomenaEntry> phenomena_entries();

// Shows the box, waits for one of its keys and runs that report (or
// leaves); the main menu redraws the screen afterwards.
void phenomena_menu(Session& session);

}  // namespace cx
