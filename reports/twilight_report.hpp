// The twilight report: for the place of the initial values, date by date in
// zone time, the beginning and end of astronomical, nautical and civil
// twilight, and sunrise and sunset.
#pragma once

#include <string>

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void twilight_report(Session& session);
// The same report; `rows` also gets the values of every date.
void twilight_report_with_rows(Session& session, ReportRows* rows);

// The zone time of an event, "hh mm" counted from the midnight that starts
// its date and rounded to the minute; an event in the date's last half
// minute shows as 23 59, not as the 00 00 of the next date.
std::string twilight_time_text(double jd_tdt, double midnight_jd_tdt);

}  // namespace cx
