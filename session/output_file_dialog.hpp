// The F2 dialog: opens an output file (created, or appended to when it
// exists) or closes the one that is open.
#pragma once

#include "session/session.hpp"

namespace cx {

void output_file_dialog(Session& session);

}  // namespace cx
