// The F1 dialog: shows the initial values in a box and changes one of them
// for each function key F1..F6; F7 accepts them and returns.
#pragma once

#include "session/session.hpp"

namespace cx {

void initial_values_dialog(Session& session);

// "Invalid character in input!  Try again." after two empty lines, then a
// pause.
void report_invalid_input(Session& session);

}  // namespace cx
