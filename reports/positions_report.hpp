// The F3 report: for one object over the table of instants of the initial
// values, apparent or astrometric geocentric places (bodies and catalog
// stars, instants in TDT), heliocentric ecliptic coordinates referred to the
// mean ecliptic and equinox of date, or barycentric rectangular coordinates
// referred to the mean equator and equinox of J2000.0 (bodies only, instants
// in TDB).
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void positions_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void positions_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
