// The F11 sub-menu, cell for cell through the headless backend: the box
// in the style of the positions sub-menu, the keys it takes and ignores,
// the report it runs, and the main screen (keys line on row 12 included)
// it returns to.
#include <gtest/gtest.h>

#include <string>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/main_screen.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ScreenGrid;
using testing::TemporaryDirectory;

// The sub-menu's rows, one per report and the leave key last.
constexpr const char* kEntries[] = {
    "║ F1 │ Twilight, sunrise and sunset        ║",
    "║ F2 │ Moon phases                         ║",
    "║ F3 │ Seasons and apsides                 ║",
    "║ F4 │ Planetary phenomena                 ║",
    "║ F5 │ Eclipses of the Sun and the Moon    ║",
    "║ F6 │ Leave Phenomena                     ║",
};
constexpr int kLeaveKey = 6;

// The screen at the sub-menu: the title as the menu left it (it was
// written first, from row 0), the work area cleared, the box from row 10
// at screen column 17.
ScreenGrid sub_menu_screen() {
  ScreenGrid g;
  testing::title_box(g, 0);
  int row = 10;
  g.at(row++, 17, "╔════╤═════════════════════════════════════╗");
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    if (i > 0) g.at(row++, 17, "╟────┼─────────────────────────────────────╢");
    g.at(row++, 17, kEntries[i]);
  }
  g.at(row, 17, "╚════╧═════════════════════════════════════╝");
  return g;
}

TEST(PhenomenaMenu, F11ShowsTheBoxIgnoresOtherKeysAndTheLeaveKeyReturnsToTheMainScreen) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(11);
  for (Key k : {function_key(kLeaveKey + 1), function_key(10), function_key(11), escape_key(), character_key('a'),
                enter_key()}) {
    keys.key(k);
  }
  keys.function(kLeaveKey).function(10);
  EXPECT_EQ(run_main_program(keys), 0);
  // waits: 0 start box, 1 main screen, 2 sub-menu, 3..8 after each ignored
  // key, 9 the main screen again.
  ASSERT_EQ(keys.waits.size(), 10u);
  EXPECT_EQ(keys.waits[1], testing::main_screen(0).text());
  EXPECT_EQ(keys.waits[2], sub_menu_screen().text());
  for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(keys.waits[i], keys.waits[2]) << i;
  EXPECT_FALSE(keys.cursors[2].visible);
  // The box was a displayed line: the redraw starts the title on row 1.
  EXPECT_EQ(keys.waits[9], testing::main_screen(1).text());
  EXPECT_FALSE(keys.cursors[9].visible);
  EXPECT_EQ(keys.keys_left(), 0u);
}

TEST(PhenomenaMenu, F1RunsTheTwilightReportWhichEndsWithThePauseAndTheMenuComesBack) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(11).function(1).line("").function(10);
  run_main_program(keys);
  ASSERT_EQ(keys.waits.size(), 5u);
  const auto at_pause = testing::screen_rows(keys.waits[3]);
  // The report starts on row 8, below the cleared work area's first row,
  // and its five dates and the pause follow the heads.
  EXPECT_EQ(at_pause[8], std::string(25, ' ') + "Twilight, Sunrise and Sunset");
  EXPECT_EQ(at_pause[19].substr(0, 11), "1988 Jan  5");
  EXPECT_EQ(at_pause[20], testing::kPause);
  EXPECT_EQ(keys.waits[4], testing::main_screen(1).text());
}

// F2, F3 and F4 run the phenomena reports from the initial values (1988
// Jan 1, five lines): each its title, five events and the pause.
TEST(PhenomenaMenu, F2ToF4RunThePhenomenaReports) {
  const std::pair<int, const char*> reports[] = {
      {2, "* * Phases of the Moon, Times in UT * *"},
      {3, "* * Seasons and Apsides, Times in UT * *"},
      {4, "* * Planetary Phenomena, Times in UT * *"},
  };
  for (const auto& [key, title] : reports) {
    TemporaryDirectory dir;
    HeadlessBackend keys;
    keys.function(10).function(11).function(key).line("").function(10);
    run_main_program(keys);
    ASSERT_EQ(keys.waits.size(), 5u) << key;
    const auto at_pause = testing::screen_rows(keys.waits[3]);
    EXPECT_NE(at_pause[8].find(title), std::string::npos) << at_pause[8];
    for (int row = 12; row < 17; ++row) EXPECT_EQ(at_pause[static_cast<std::size_t>(row)].substr(0, 5), "1988 ") << key;
    EXPECT_EQ(at_pause[17], testing::kPause) << key;
    EXPECT_EQ(keys.waits[4], testing::main_screen(1).text());
  }
}

TEST(PhenomenaMenu, TheKeysLineFitsTheScreenAndNamesTheNewKey) {
  const std::string line = testing::kKeysLine;
  EXPECT_LE(10 + line.size(), 80u);
  EXPECT_EQ(line.rfind("F11 ", 0), 0u);
}

}  // namespace
}  // namespace cx
