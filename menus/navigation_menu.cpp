/*
 * Binds the two F12 reports to F1 and F2 by their order in the table, which puts the leave key on
 * F3.
 */
#include "menus/navigation_menu.hpp"

#include "menus/entry_menu.hpp"
#include "reports/daily_page_report.hpp"
#include "reports/sight_reduction_report.hpp"

namespace cx {

namespace {

constexpr MenuEntry kEntries[] = {
    {"Sight reduction and fix", sight_reduction_report},
    {"Daily page of the almanac", daily_page_report},
};

}  // namespace

void navigation_menu(Session& session) { entry_menu(session, kEntries, "Leave Sight reduction"); }

}  // namespace cx
