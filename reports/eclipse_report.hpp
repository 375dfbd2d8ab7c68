// The eclipse report: the eclipses of the Sun and the Moon from the start
// date, as many as the number of lines, each with its global
// circumstances and, below a solar eclipse, the circumstances at the place
// of the initial values (height 0), in zone time.
#pragma once

#include <optional>

#include "almanac/eclipse_list.hpp"
#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

// Which eclipses, and how far: without `days` as many as the number of
// lines, with it every one whose greatest eclipse falls within that many
// days of the start.
struct EclipseSelection {
  EclipseKinds kinds;
  std::optional<double> days;
};

// The words for the types, as the report and the CSV write them: partial,
// annular, total, hybrid; penumbral, partial, total; none, partial,
// annular, total (what is seen at the place).
const char* solar_type_word(SolarEclipseType type);
const char* lunar_type_word(LunarEclipseType type);
const char* local_type_word(LocalEclipseType type);

void eclipse_report(Session& session);
// The same report; `rows` gets the values of every eclipse instead of its
// lines.
void eclipse_report_with_rows(Session& session, ReportRows* rows, const EclipseSelection& selection);

}  // namespace cx
