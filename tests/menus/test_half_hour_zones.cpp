// Time zones with minutes (India +5:30, Newfoundland -3:30, Nepal +5:45)
// in the F1 dialog: typed and shown as hours and minutes. Reading them is
// tested in tests/session/test_zone_entries.cpp, showing them in
// tests/time/test_zone_text.cpp.
#include <gtest/gtest.h>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;

// F6 in the F1 dialog takes 5.5 and the box shows +5:30, its hours where
// the -6 stood.
TEST(HalfHourZones, DialogTakesAndShowsAHalfHourZone) {
  testing::TemporaryDirectory dir;
  HeadlessBackend keys;
  // All keys are queued before the program starts, so they must follow the order in which it asks:
  // F1 opens the dialog, F6 picks the zone and the line answers its prompt.
  keys.function(10).function(1).function(6).line("5.5").function(7).function(10);
  run_main_program(keys);
  std::string last_dialog;
  for (const std::string& w : keys.waits) {
    // Later matches overwrite earlier ones, which leaves the box as last drawn, after the new zone
    // was entered.
    if (w.find("* * Initial Values * *") != std::string::npos) last_dialog = w;
  }
  const auto rows = screen_rows(last_dialog);
  // The whole row is compared, borders included, so a longer zone text that pushed the frame aside
  // would fail.
  EXPECT_EQ(rows[16], "                  ║ F6 Time Zone          │     +5:30      ║");
}

}  // namespace
}  // namespace cx
