// The daily page (F12, 2): for the start date of the initial values, the
// nautical almanac's hourly table of the GHA of Aries and of the GHA and
// declination of the planets, the Sun and the Moon (with the Moon's v, d
// and HP), the day's v, d, magnitudes, SHA and meridian passages of the
// planets, the semidiameters of the Sun and the Moon, and the SHA and
// declination of the 57 navigation stars; in three tables of 80 columns.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

void daily_page_report(Session& session);
// The same report; `rows` also gets the page's values.
void daily_page_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
