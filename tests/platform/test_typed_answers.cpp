// An answer typed at the console: the house character (CP437 0x7F) is
// a character like any other, and backspace still erases.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"
#include "platform/headless.hpp"

namespace cx {
namespace {

TEST(TypedText, TheHouseCharacterIsTypedAndBackspaceStillErases) {
  HeadlessBackend keys;
  keys.type("A").key(character_key(0x7F)).type("BC").key(backspace_key()).key(enter_key());
  Console console(keys);
  EXPECT_EQ(console.read_answer_line(10), "A\x7f" "B");
  EXPECT_EQ(console.screen().row_text(0).substr(0, 6), "A\u2302B ");
}

}  // namespace
}  // namespace cx
