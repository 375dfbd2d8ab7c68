// F12 on the real program under a pseudo-terminal: the key as xterm sends
// it, and Esc and then `=` typed by a slow hand at the main menu, open the
// sight reduction sub-menu; Esc and its leave digit go back.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/program_on_pty.hpp"

namespace cx {
namespace {

using testing::expect_ended_normally;
using testing::kF10;
using testing::kPressAnyKey;
using testing::ProgramOnPty;

TEST(ProgramF12, TheKeyAndEscapeThenEqualsOpenTheSightReductionMenu) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.read_for(200);
  program.send("\x1b[24~");  // F12 in xterm
  ASSERT_TRUE(program.wait_for("Leave Sight reduction"));
  program.send("\x1b" "3");  // Esc 3: F3 of the sub-menu, leave
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.read_for(200);
  program.send("\x1b");
  program.read_for(700);  // a slow hand: the menu waits for the key after Esc
  program.send("=");
  ASSERT_TRUE(program.wait_for("Daily page of the almanac"));
  program.send("\x1b" "3");
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.send(kF10);
  expect_ended_normally(program);
}

}  // namespace
}  // namespace cx
