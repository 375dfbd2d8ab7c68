// The phenomena report: the Moon's phases, the seasons and apsides, or the
// planetary phenomena with the Moon's conjunctions, in time order from
// the start date of the initial values (taken as UT), each with its
// instant in UT to the minute and its quantity.
#pragma once

#include <string>

#include "almanac/phenomena.hpp"
#include "reports/report_rows.hpp"
#include "session/session.hpp"

namespace cx {

// What a run lists: the groups (PhenomenonGroup bits) and how far it goes,
// either `days` days from the start date, or (days 0) as many events as the
// initial values' number of lines.
struct PhenomenaRun {
  unsigned groups = kAllPhenomena;
  double days = 0.0;
};

// The three entries of the phenomena sub-menu.
void moon_phases_report(Session& session);
void seasons_and_apsides_report(Session& session);
void planetary_phenomena_report(Session& session);

// Any run; `rows` also gets every event's values.
void phenomena_report_with_rows(Session& session, const PhenomenaRun& run, ReportRows* rows);

// The words of an event (as the CSV writes them: "full moon",
// "greatest elongation east") and of its object ("MOON", "ALDEBARAN").
const char* phenomenon_event_name(PhenomenonKind kind);
std::string phenomenon_object_name(const Phenomenon& p);

}  // namespace cx
