// Esc and then a key typed by hand: the function key it stands for, as a
// function of the Escape's instant, the key's instant and where the key is
// read (a menu, or a dialog and the pause). No clock is read here: the
// instants are made up, from the same moment on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/escape_then_key.hpp"
#include "platform/key_decoder.hpp"

namespace cx {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using Clock = std::chrono::steady_clock;

const Clock::time_point kEscape = Clock::time_point{} + std::chrono::hours(5);

Key typed(char c) { return decode_keys(std::string(1, c)).front(); }

// Every key that Esc turns into a function key, with that key: the digits
// 1..9 and 0 for F1..F10, then - and = for F11 and F12.
struct Pair {
  char typed;
  Key function;
};
const Pair kPairs[] = {
    {'1', function_key(1)}, {'2', function_key(2)}, {'3', function_key(3)},   {'4', function_key(4)},
    {'5', function_key(5)}, {'6', function_key(6)}, {'7', function_key(7)},   {'8', function_key(8)},
    {'9', function_key(9)}, {'0', function_key(10)}, {'-', Key{0, scan::kF11}}, {'=', Key{0, scan::kF12}},
};

TEST(EscapeThenKey, AtAMenuEveryDigitMinusAndEqualsIsItsFunctionKeyWhateverTheGap) {
  for (const Pair& p : kPairs) {
    for (const auto gap : {milliseconds(0), milliseconds(200), milliseconds(201), milliseconds(5000),
                           std::chrono::duration_cast<milliseconds>(minutes(30))}) {
      EXPECT_EQ(key_after_lone_escape(typed(p.typed), kEscape, kEscape + gap, KeyContext::kMenu), p.function)
          << p.typed << " after " << gap.count() << " ms";
    }
  }
}

TEST(EscapeThenKey, InADialogOnlyWithinAFifthOfASecond) {
  for (const Pair& p : kPairs) {
    const Key key = typed(p.typed);
    // Both sides of the window's end.
    EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape, KeyContext::kDialog), p.function) << p.typed;
    EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape + milliseconds(120), KeyContext::kDialog), p.function)
        << p.typed;
    EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape + milliseconds(200), KeyContext::kDialog), p.function)
        << p.typed;
    EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape + milliseconds(201), KeyContext::kDialog), key) << p.typed;
    EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape + minutes(3), KeyContext::kDialog), key) << p.typed;
  }
}

TEST(EscapeThenKey, OtherKeysStayWhatTheyAre) {
  // The shifted forms of - and = and the keys beside them, letters, Enter,
  // a function key and the Escape key itself.
  for (const Key key : {typed('_'), typed('+'), typed('['), typed('a'), typed('Q'), typed(' '), enter_key(),
                        escape_key(), function_key(3)}) {
    for (const KeyContext context : {KeyContext::kMenu, KeyContext::kDialog}) {
      EXPECT_EQ(key_after_lone_escape(key, kEscape, kEscape + milliseconds(10), context), key)
          << key.character << "," << key.scan;
    }
  }
}

}  // namespace
}  // namespace cx
