// The F12 sub-menu: the sight reduction and fix, the daily page, and the
// way back to the main menu.
#pragma once

#include "session/session.hpp"

namespace cx {

void navigation_menu(Session& session);

}  // namespace cx
