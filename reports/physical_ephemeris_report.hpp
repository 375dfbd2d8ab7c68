// The F4 report: the physical ephemeris of a planet or the Moon for the
// table of instants of the initial values, either as an illumination table
// (light time, magnitudes, diameter, phase, defect; the Moon without light
// time and magnitudes) or as a rotation table (sub-Earth and sub-solar
// points, north pole).
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void physical_ephemeris_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void physical_ephemeris_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
