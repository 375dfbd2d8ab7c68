// The sight reduction (F12, 1): asks for the assumed position, the course
// and speed of a running fix and what the sights were measured with, then
// takes sights one after the other (body, limb, UT, Hs) until a blank
// body; shows each sight's corrections from Hs to Ho, its Hc, Zn and
// intercept at the assumed position, and the fix with its residuals and
// 95 % error ellipse.
#pragma once

#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

// The most sights one reduction takes.
inline constexpr int kMostSights = 20;

void sight_reduction_report(Session& session);
// The same report; `rows` also gets the values of every sight and the fix.
void sight_reduction_report_with_rows(Session& session, ReportRows* rows);

}  // namespace cx
