// The F6 report: for one object, day by day, its transit over the
// Greenwich ephemeris meridian (TDT) and, for the place of the initial
// values, the local rise, transit and set in zone time with the azimuths of
// rise and set and the altitude at transit.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void rise_set_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void rise_set_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
