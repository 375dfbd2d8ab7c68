// The F5 report: Greenwich apparent and mean sidereal time and the local
// apparent sidereal time at the observer's longitude, for the table of
// instants of the initial values, taken as UT.
#pragma once

#include "session/session.hpp"

namespace cx {

void sidereal_time_report(Session& session);

}  // namespace cx
