// The twilight report: for the place of the initial values, date by date in
// zone time, the beginning and end of astronomical, nautical and civil
// twilight, and sunrise and sunset.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void twilight_report(Session& session);
// The same report; `rows` also gets the values of every date.
void twilight_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
