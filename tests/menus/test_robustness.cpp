// Bad input never crashes or hangs the program: keyboard input that ends
// at any point, over-long answers, control bytes and bytes above 0x7F.
#include <gtest/gtest.h>

#include <vector>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::TemporaryDirectory;

const char kClosingBox[] = "║ End of Caelumbrinetta ║";

std::vector<Key> session_script() {
  std::vector<Key> keys;
  auto add_line = [&](std::string_view text) {
    for (char c : text) keys.push_back(character_key(static_cast<std::uint8_t>(c)));
    keys.push_back(enter_key());
  };
  keys.push_back(function_key(10));
  keys.push_back(function_key(1));
  keys.push_back(function_key(1));
  add_line("2447300.5");
  keys.push_back(function_key(5));
  add_line("x");
  add_line("");
  add_line("3");
  keys.push_back(function_key(7));
  keys.push_back(function_key(2));
  add_line("out.txt");
  add_line("");
  keys.push_back(function_key(5));
  add_line("true");  // a command at the pause
  for (int f : {3, 4, 6, 7, 8}) {
    keys.push_back(function_key(f));
    if (f == 3) keys.push_back(function_key(1));
    add_line(f == 7 ? "ALL" : "MARS");
    if (f == 4) add_line("I");
    add_line("");
  }
  keys.push_back(function_key(9));
  add_line("1");
  add_line("n");
  keys.push_back(function_key(10));
  return keys;
}

TEST(Robustness, InputEndingAtAnyKeyEndsTheProgramCleanly) {
  TemporaryDirectory dir;
  const std::vector<Key> script = session_script();
  for (std::size_t cut = 0; cut <= script.size(); ++cut) {
    HeadlessBackend keys;
    for (std::size_t i = 0; i < cut; ++i) keys.key(script[i]);
    EXPECT_EQ(run_main_program(keys), 0) << "input cut after " << cut << " keys";
    EXPECT_NE(keys.final_screen.find(kClosingBox), std::string::npos) << "cut " << cut;
  }
}

TEST(Robustness, OverlongAnswersControlAndHighBytesAreHandled) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(1).function(2);
  // Control bytes are not echoed; bytes above 0x7F are CP437 characters.
  for (std::uint8_t c : {std::uint8_t{1}, std::uint8_t{27}, std::uint8_t{0x9B}, std::uint8_t{0xFF}}) {
    keys.key(character_key(c));
  }
  keys.line(std::string(300, '9'));  // far longer than the answer field
  keys.line("");                     // pause after the invalid answer
  keys.line("1").function(7);
  keys.function(3).function(1);
  for (int i = 0; i < 200; ++i) keys.key(character_key(0xDB));  // a name of CP437 block characters
  keys.key(enter_key()).line("").line("");                     // not found, pause, leave
  keys.function(10);
  EXPECT_EQ(run_main_program(keys), 0);
  for (const std::string& w : keys.waits) {
    // No raw control byte ever reaches a cell: the screen text is
    // printable CP437 shown as UTF-8, and no escape character.
    EXPECT_EQ(w.find('\x1b'), std::string::npos);
  }
}

}  // namespace
}  // namespace cx
