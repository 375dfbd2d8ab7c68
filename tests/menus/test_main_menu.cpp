// The start-up screen, the menu loop and the quit sequence, checked cell
// for cell through the headless backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/main_screen.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ScreenGrid;
using testing::TemporaryDirectory;
using testing::menu_box;
using testing::title_box;

// Six lines in the order the reader takes them, each value starting in the column right after its
// colon. The last line is 27 characters long with its newline, a length that the unreadable-file
// test below subtracts by hand.
const char kGoodDefaults[] =
    "Start date        : 880615.120000\n"
    "Latitude          :      51.5\n"
    "Longitude         :      -0.1\n"
    "Interval          :       0.5\n"
    "Number of lines       : 12\n"
    "Time zone             :  1\n";

TEST(StartUp, WithoutDefaultsFileShowsTheNotFoundBoxAndBeeps) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  // The first F10 answers the start box and the second quits from the menu. Keys are queued before
  // the run because the program takes them as it waits, and each wait stores the screen in waits,
  // so waits[0] is the start box.
  keys.function(10).function(10);
  EXPECT_EQ(run_main_program(keys), 0);
  ScreenGrid expected;
  title_box(expected, 0);
  menu_box(expected);
  // Written after the title and the menu, so that the notice's cells are the last ones set.
  expected.at(8, 21, "┌────────────────────────────────────┐")
      .at(9, 21, "│       * * *   CX.DFT  * * *        │")
      .at(10, 21, "│    not found in this directory!    │")
      .at(11, 21, "│   Internal defaults will be used.  │")
      .at(12, 21, "└────────────────────────────────────┘")
      .at(13, 27, "Press any key to continue.");
  // An ASSERT, because the next line indexes waits and must not run on an empty list.
  ASSERT_FALSE(keys.waits.empty());
  EXPECT_EQ(keys.waits[0], expected.text());
  EXPECT_EQ(keys.bells, 1);
}

TEST(StartUp, FoundDefaultsFileShowsTheReadBoxWithoutBell) {
  TemporaryDirectory dir;
  dir.write_file("CX.DFT", kGoodDefaults);
  HeadlessBackend keys;
  keys.function(10).function(10);
  run_main_program(keys);
  ScreenGrid expected;
  title_box(expected, 0);
  menu_box(expected);
  expected.at(8, 21, "┌────────────────────────────────────┐")
      .at(9, 21, "│ The file of default initial values │")
      .at(10, 21, "│              CX.DFT                │")
      .at(11, 21, "│           has been read.           │")
      .at(12, 21, "└────────────────────────────────────┘")
      .at(13, 27, "Press any key to continue.");
  EXPECT_EQ(keys.waits[0], expected.text());
  EXPECT_EQ(keys.bells, 0);
}

TEST(StartUp, UnreadableDefaultsFileWritesTheTwoErrorLinesOverTheMenu) {
  // sizeof counts the closing NUL, so 1 comes off for it and 27 for the time zone line. Changing
  // that line's length means changing the 27.
  const std::string five_lines(kGoodDefaults, sizeof kGoodDefaults - 1 - 27);  // drops the sixth line
  // The explicit length keeps the leading NUL byte, at which a plain C string would end and leave
  // the text empty. The third case has a letter O among the digits of its date.
  const std::string cases[] = {five_lines, std::string("\x00\x01\xff\xfe binary\n", 13),
                               "Start date        : 88O101.0\n1\n2\n3\n4\n5\n"};
  for (const std::string& content : cases) {
    TemporaryDirectory dir;
    dir.write_file("CX.DFT", content);
    HeadlessBackend keys;
    keys.function(10).function(10);
    run_main_program(keys);
    const auto rows = testing::screen_rows(keys.waits[0]);
    // The box saying the file has been read is on the screen even though reading failed; the error
    // lines stand below it.
    EXPECT_EQ(rows[11], "                     │           has been read.           │");
    // Only the first 28 columns are compared, the length of the message, since the menu fills
    // cells further right.
    EXPECT_EQ(rows[14].substr(0, 28), "Error reading file CX.DFT!!!");
    EXPECT_EQ(rows[15].substr(0, 37), "Built in default values will be used.") << content.size();
    // The menu box shows again to the right of the two lines.
    EXPECT_EQ(rows[16].substr(10, 3), "╟");
  }
}

// A defaults file that is not a regular file, or whose six lines are not
// six short lines, is unreadable: the two error lines at once, never a
// wait in open() or a read that does not end.
TEST(StartUp, DefaultsFileThatIsAFifoADeviceOrEndlessIsRefusedAtOnce) {
  const struct {
    const char* what;
    // A void result lets a lambda use ASSERT_EQ, which returns from that lambda alone and not from
    // the test.
    std::function<void()> make;
  } cases[] = {
      {"FIFO", [] { ASSERT_EQ(::mkfifo("CX.DFT", 0644), 0); }},
      {"/dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "CX.DFT"); }},
      {"a first line of 100000 characters",
       [] {
         std::string text(100000, ' ');
         text += "\n1\n2\n3\n4\n5\n";
         std::FILE* f = std::fopen("CX.DFT", "wb");
         std::fwrite(text.data(), 1, text.size(), f);
         std::fclose(f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    // Runs after the temporary directory is made, because each lambda creates CX.DFT by its
    // relative name.
    c.make();
    const auto start = [] {
      HeadlessBackend keys;
      keys.function(10).function(10);
      run_main_program(keys);
      const auto rows = testing::screen_rows(keys.waits.at(0));
      return rows[14].substr(0, 28) == "Error reading file CX.DFT!!!" &&
             rows[15].substr(0, 37) == "Built in default values will be used.";
    };
    // The run goes through a 10 second limit, since a blocked open or an endless read called
    // directly would hang the whole test program.
    EXPECT_TRUE(testing::finishes_within_seconds(10, start));
  }
}

TEST(MenuLoop, F10DismissesTheBoxFirstThenQuitsWithTheClosingBox) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(10);
  EXPECT_EQ(run_main_program(keys), 0);
  ScreenGrid menu = testing::main_screen(0);
  // Exactly two waits: the second F10 quits without a further question.
  ASSERT_EQ(keys.waits.size(), 2u);
  EXPECT_EQ(keys.waits[1], menu.text());  // the box is gone, nothing else happened
  ScreenGrid closing;
  closing.at(5, 25, "╔═══════════════════════╗").at(6, 25, "║ End of Caelumbrinetta ║").at(7, 25, "╚═══════════════════════╝");
  EXPECT_EQ(keys.final_screen, closing.text());
  EXPECT_EQ(keys.keys_left(), 0u);
}

TEST(MenuLoop, IgnoredKeysChangeNothingAndAltF1RedrawsOneRowLower) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10);  // dismisses the box
  // Seven keys, among them F1, F2 and F3 with a modifier, so a modified key must not act as its
  // plain one. Adding a key here moves the wait numbers below.
  for (Key k : {shift_function_key(2), shift_function_key(1), ctrl_function_key(3), escape_key(),
                character_key('a'), enter_key(), alt_function_key(2)}) {
    keys.key(k);
  }
  keys.key(alt_function_key(1)).function(10);
  run_main_program(keys);
  // waits: 0 start box, 1 after dismissal, 2..8 after each ignored key,
  // 9 after Alt-F1.
  ASSERT_EQ(keys.waits.size(), 10u);
  for (std::size_t i = 2; i < 9; ++i) EXPECT_EQ(keys.waits[i], keys.waits[1]) << i;
  EXPECT_EQ(keys.waits[9], testing::main_screen(1).text());
}

TEST(MenuLoop, EndOfInputEndsLikeF10) {
  TemporaryDirectory dir;
  HeadlessBackend keys;  // no keys at all: the input ends at the first wait
  // The end of input does not escape as an exception; the program returns 0 as after F10, although
  // the start box was never answered.
  EXPECT_EQ(run_main_program(keys), 0);
  ScreenGrid closing;
  closing.at(5, 25, "╔═══════════════════════╗").at(6, 25, "║ End of Caelumbrinetta ║").at(7, 25, "╚═══════════════════════╝");
  EXPECT_EQ(keys.final_screen, closing.text());
}

}  // namespace
}  // namespace cx
