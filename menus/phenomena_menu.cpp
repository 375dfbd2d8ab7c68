#include "menus/phenomena_menu.hpp"

#include "reports/eclipse_report.hpp"
#include "reports/phenomena_report.hpp"
#include "reports/twilight_report.hpp"

namespace cx {

namespace {

// One row per report; a report adds its row here, before the leave key.
constexpr PhenomenaEntry kEntries[] = {
    {"Twilight, sunrise and sunset", twilight_report},
    {"Moon phases", moon_phases_report},
    {"Seasons and apsides", seasons_and_apsides_report},
    {"Planetary phenomena", planetary_phenomena_report},
    {"Eclipses of the Sun and the Moon", eclipse_report},
};

constexpr std::string_view kLeaveLabel = "Leave Phenomena";

}  // namespace

std::span<const PhenomenaEntry> phenomena_entries() { return kEntries; }

void phenomena_menu(Session& session) { entry_menu(session, phenomena_entries(), kLeaveLabel); }

}  // namespace cx
