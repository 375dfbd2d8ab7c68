// The line writer on the screen and into the output file: where each line
// starts (a new row first, except for the program's first line and the
// first line after an answer read from the keyboard), what a key read or a
// pause does to that rule, the hidden control blank, the bell, scrolling,
// and the copy of report lines with their control blank and CR LF.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::ScreenGrid;
using testing::screen_rows;
using testing::TemporaryDirectory;

using testing::kPause;

TEST(LineConvention, FirstLineStartsAtTheCursorAndEachLaterLineOnTheNextRow) {
  HeadlessBackend keys;
  Console console(keys);
  console.set_cursor(0, 3);
  console.show(Layout().T(5).A("first"));
  console.show(Layout().A(" second").end_line().end_line().T(10).A("after two"));
  console.message("free format");
  console.empty_line();
  console.message("last");
  ScreenGrid expected;
  expected.at(3, 3, "first").at(4, 0, "second").at(6, 8, "after two").at(7, 0, "free format").at(9, 0, "last");
  EXPECT_EQ(console.screen().text(), expected.text());
  EXPECT_EQ(console.screen().cursor_row(), 9);
  EXPECT_EQ(console.screen().cursor_column(), 4);
}

TEST(LineConvention, AnAnswerLineCountsButAKeyAndThePauseLineDoNot) {
  HeadlessBackend keys;
  keys.line("42").key(function_key(3)).line("").line("7").line("");
  Console console(keys);
  console.show(Layout().end_line().end_line().A(" Enter a number: "));
  EXPECT_EQ(console.read_answer_line(10), "42");
  console.message("right after the answer");  // row 3, where Enter left the cursor
  console.read_key();
  console.message("after a key");  // a key is no answer: next row
  console.pause();
  console.message("after the pause");  // a new row below the pause's answer
  console.show(Layout().A(" Again: "));
  EXPECT_EQ(console.read_answer_line(10), "7");
  console.pause();  // nothing shown since the answer: the pause starts at the cursor
  ScreenGrid expected;
  expected.at(2, 0, "Enter a number: 42")
      .at(3, 0, "right after the answer")
      .at(4, 0, "after a key")
      .at(5, 0, kPause)
      .at(8, 0, "after the pause")
      .at(9, 0, "Again: 7")
      .at(10, 0, kPause);
  ASSERT_FALSE(keys.waits.empty());
  EXPECT_EQ(keys.waits.back(), expected.text());
  EXPECT_EQ(keys.cursors.back(), (HeadlessBackend::CursorAtWait{11, 0, true}));
}

TEST(LineConvention, ControlBlankIsHiddenTheBellBeepsAndTheBottomRowScrolls) {
  HeadlessBackend keys;
  Console console(keys);
  console.show(Layout().A("#visible\a"));
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(console.screen().row_text(0).substr(0, 8), "visible ");
  for (int i = 1; i <= 26; ++i) console.show(Layout().X(1).I(i, 2));
  // Rows 1..26 were written after row 0: two lines scrolled off the top.
  const auto rows = screen_rows(console.screen().text());
  EXPECT_EQ(rows[0], " 2");
  EXPECT_EQ(rows[24], "26");
}

TEST(LineConvention, AnswersAreCutOrPaddedAndOnlyPrintableBytesAreTaken) {
  HeadlessBackend keys;
  keys.type(std::string(45, 'N')).key(enter_key());
  keys.key(character_key(1)).key(character_key(27)).type("AB").key(backspace_key()).type("C");
  keys.key(character_key(0xDB)).key(enter_key());
  Console console(keys);
  EXPECT_EQ(console.read_text(40), std::string(40, 'N'));
  EXPECT_EQ(console.read_text(8), "AC\xDB     ");
  EXPECT_EQ(console.screen().row_text(0), std::string(40, 'N') + std::string(40, ' '));
  EXPECT_EQ(console.screen().row_text(1).substr(0, 6), "AC\u2588 ");
}

TEST(LineConvention, BackspaceAfterAnAnswerWrappedPastColumn79ErasesOnThePreviousRow) {
  HeadlessBackend keys;
  keys.type(std::string(5, 'x')).key(backspace_key()).key(backspace_key()).key(enter_key());
  Console console(keys);
  console.show(Layout().T(78).A("ABC"));  // columns 76..78: the answer starts in column 79
  EXPECT_EQ(console.read_answer_line(20), "xxx");
  // 'x' in column 79, then two on row 1; the two erased are the last two.
  EXPECT_EQ(console.screen().row_text(0).substr(76), "ABCx");
  EXPECT_EQ(console.screen().row_text(1).substr(0, 3), "xx ");
  // Now back over the wrap: "w" stands in column 79 of row 2, "v" on row 3.
  keys.type("ywv").key(backspace_key()).key(backspace_key()).key(backspace_key()).type("u").key(enter_key());
  console.show(Layout().T(79).A("Z"));  // column 77, the first line after the answer: row 2
  EXPECT_EQ(console.read_answer_line(20), "u");
  EXPECT_EQ(console.screen().row_text(2).substr(77), "Zu ");
  EXPECT_EQ(console.screen().row_text(3), std::string(80, ' '));
}

TEST(ReportCopy, ReportLinesGoToTheFileWithTheirControlBlankPromptsAndMessagesDoNot) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  Console console(keys);
  console.report(Layout().A(" before the file is open"));
  console.output().create("copy.txt");
  console.show(Layout().A(" a prompt: "));
  console.message("a message");
  console.report(Layout().T(18).A("title").end_line().T(3).A("\xC9\xCD\xBB 12\xF8"));
  console.report(Layout().end_line().end_line().X(1).F(0.5, 4, 2).SP().I(6, 3));
  console.output().close();
  console.report(Layout().A(" after it was closed"));
  EXPECT_EQ(dir.read_file("copy.txt"),
            std::string(17, ' ') + "title\r\n" + "  \xC9\xCD\xBB 12\xF8\r\n" + "\r\n\r\n" + " 0.50 +6\r\n");
}

}  // namespace
}  // namespace cx
