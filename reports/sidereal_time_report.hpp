// The F5 report: Greenwich apparent and mean sidereal time and the local
// apparent sidereal time at the observer's longitude, for the table of
// instants of the initial values, taken as UT.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void sidereal_time_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void sidereal_time_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
