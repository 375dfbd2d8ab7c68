// The F7 report: celestial-navigation data for the start date of the
// initial values taken as UT and for their place taken as the assumed
// position: GHA, declination, computed altitude and azimuth of one object
// and the Sun, or of the Sun, Moon, four planets and 57 navigation stars,
// with the altitude corrections, and the GHA of Aries.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void navigation_report(Session& session);
// The same report; `rows` also gets the values of every table line.
void navigation_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
