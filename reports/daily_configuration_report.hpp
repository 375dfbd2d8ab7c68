// The F8 report: the geocentric configuration of the Sun, the Moon and the
// planets Mercury to Neptune at the start date of the initial values,
// ordered from west to east of the Sun.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void daily_configuration_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void daily_configuration_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
