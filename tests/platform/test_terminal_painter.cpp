// The painter: what a VT100-style terminal shows after applying its bytes
// must be the virtual screen, cell for cell, with the cursor in place; a
// repaint sends only what changed.
#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.hpp"
#include "platform/terminal_painter.hpp"
#include "tests/platform/vt_model.hpp"

namespace cx {
namespace {

using testing::VtModel;

void write_text(VirtualScreen& screen, int column, int row, std::string_view utf8) {
  screen.set_cursor(column, row);
  for (char c : cp437(utf8)) screen.put(static_cast<std::uint8_t>(c));
}

// Compares the modelled terminal with the virtual screen; returns the
// first difference, or "" when they agree.
std::string difference(const VtModel& vt, const VirtualScreen& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    if (vt.row(row) != screen.row_text(row)) {
      return "row " + std::to_string(row) + ": terminal '" + vt.row(row) + "' screen '" + screen.row_text(row) + "'";
    }
  }
  if (vt.cursor_row() != screen.cursor_row() || vt.cursor_column() != screen.cursor_column()) {
    return "cursor at " + std::to_string(vt.cursor_column()) + "," + std::to_string(vt.cursor_row());
  }
  if (vt.cursor_visible() != screen.cursor_visible()) return "cursor visibility";
  if (!vt.errors().empty()) return "unknown output " + vt.errors().front();
  return "";
}

VirtualScreen menu_like_screen() {
  VirtualScreen screen;
  write_text(screen, 22, 0, "╔══════════════════════════════════╗");
  write_text(screen, 22, 4, "║ Caelumbrinetta for the year 1988 ║");
  write_text(screen, 10, 14, "║ F1 │ Initial Values      ║ F2 │ File Output         ║");
  write_text(screen, 0, 20, "Sun  12°34'  é");
  screen.hide_cursor();
  return screen;
}

TEST(TerminalPainter, FirstPaintShowsTheWholeScreenInBrightWhiteOnBlack) {
  const VirtualScreen screen = menu_like_screen();
  TerminalPainter painter;
  VtModel vt;
  const std::string bytes = painter.paint(screen);
  vt.apply(bytes);
  EXPECT_EQ(difference(vt, screen), "");
  EXPECT_EQ(vt.clears(), 1);
  // Box characters and the degree sign go out as UTF-8.
  EXPECT_NE(bytes.find("\xe2\x95\x94\xe2\x95\x90"), std::string::npos);  // ╔═
  EXPECT_NE(bytes.find("12\xc2\xb0" "34'"), std::string::npos);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      ASSERT_EQ(vt.attribute(column, row), "0;97;40") << column << "," << row;
    }
  }
}

TEST(TerminalPainter, RepaintSendsOnlyTheChangedCells) {
  VirtualScreen screen = menu_like_screen();
  TerminalPainter painter;
  VtModel vt;
  vt.apply(painter.paint(screen));

  EXPECT_EQ(painter.paint(screen), "");  // nothing changed, nothing sent

  write_text(screen, 10, 3, "╔");
  write_text(screen, 60, 3, "ab");
  screen.set_cursor(5, 9);
  vt.reset_counts();
  const std::string bytes = painter.paint(screen);
  vt.apply(bytes);
  EXPECT_EQ(difference(vt, screen), "");
  EXPECT_EQ(vt.characters_written(), 3);
  EXPECT_EQ(vt.clears(), 0);
  EXPECT_NE(bytes.find("\x1b[4;11H\xe2\x95\x94"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[4;61Hab"), std::string::npos);
  // The cursor ends at the virtual cursor and stays hidden.
  EXPECT_NE(bytes.rfind("\x1b[10;6H"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[?25h"), std::string::npos);

  // Moving and showing the cursor alone sends no cells.
  screen.set_cursor(0, 24);
  screen.show_cursor();
  vt.reset_counts();
  vt.apply(painter.paint(screen));
  EXPECT_EQ(vt.characters_written(), 0);
  EXPECT_EQ(difference(vt, screen), "");
}

TEST(TerminalPainter, StaysInStepThroughRandomEdits) {
  // Writes, clears, scrolls and cursor changes in a fixed pseudo-random
  // order; after every paint the terminal must show the virtual screen.
  std::mt19937 random(1988);
  VirtualScreen screen;
  TerminalPainter painter;
  VtModel vt;
  const char* texts[] = {"═", "│", "°", "x", "Mars", "╚═══╝", " ", "\x01"};
  for (int round = 0; round < 300; ++round) {
    const int edits = static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const int column = static_cast<int>(random() % kScreenColumns);
      const int row = static_cast<int>(random() % kScreenRows);
      switch (random() % 6) {
        case 0:
          screen.clear_window(column, row, column + static_cast<int>(random() % 20), row + static_cast<int>(random() % 5));
          break;
        case 1:
          screen.set_cursor(0, kScreenRows - 1);
          screen.new_line();  // scrolls the whole screen
          break;
        case 2:
          if (random() % 2) screen.hide_cursor(); else screen.show_cursor();
          break;
        default:
          write_text(screen, column, row, texts[random() % 8]);
      }
    }
    if (round == 150) painter.invalidate();
    vt.apply(painter.paint(screen));
    ASSERT_EQ(difference(vt, screen), "") << "round " << round;
  }
}

TEST(TerminalPainter, InvalidateClearsAndRedrawsEverything) {
  const VirtualScreen screen = menu_like_screen();
  TerminalPainter painter;
  VtModel vt;
  vt.apply(painter.paint(screen));
  // Something else writes over the terminal (a command's output).
  vt.apply("\x1b[3;1Hgarbage over the title");
  painter.invalidate();
  vt.reset_counts();
  vt.apply(painter.paint(screen));
  EXPECT_EQ(vt.clears(), 1);
  EXPECT_EQ(difference(vt, screen), "");
}

TEST(TerminalPainter, ParkLeavesTheCursorBelowTheLastUsedRow) {
  VirtualScreen screen;
  write_text(screen, 25, 5, "╔═══════════════════════╗");
  write_text(screen, 25, 6, "║ End of Caelumbrinetta ║");
  write_text(screen, 25, 7, "╚═══════════════════════╝");
  TerminalPainter painter;
  EXPECT_EQ(painter.park(), "");  // nothing drawn: nothing to do
  VtModel vt;
  vt.apply(painter.paint(screen));
  vt.apply(painter.park());
  EXPECT_EQ(vt.cursor_row(), 8);
  EXPECT_EQ(vt.cursor_column(), 0);
  EXPECT_TRUE(vt.cursor_visible());
  EXPECT_EQ(vt.row(6).substr(0, 25), std::string(25, ' '));

  // The bottom row in use: a line feed past it, so the prompt does not
  // overwrite it (the modelled terminal is 25 rows: it scrolls).
  write_text(screen, 0, 24, "last row");
  vt.apply(painter.paint(screen));
  vt.apply(painter.park());
  EXPECT_EQ(vt.cursor_row(), 24);
  EXPECT_EQ(vt.row(23).substr(0, 8), "last row");
}

TEST(TerminalPainter, PcAttributesBecomeSgrColours) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  // PC colours 0..7: black, blue, green, cyan, red, magenta, brown, grey.
  const Case cases[] = {{0x0F, "\x1b[0;97;40m"}, {0x07, "\x1b[0;37;40m"}, {0x1E, "\x1b[0;93;44m"},
                        {0x4F, "\x1b[0;97;41m"}, {0x70, "\x1b[0;30;47m"}, {0x2B, "\x1b[0;96;42m"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalPainter::attribute_sequence(c.attribute), c.sgr) << int(c.attribute);
  }
}

// xterm's terminfo entry: smacs ESC ( 0, rmacs ESC ( B, and an acsc that
// maps every line-drawing character to itself.
TerminalStyle ascii_style(bool line_drawing) {
  TerminalStyle style;
  style.utf8 = false;
  if (line_drawing) {
    style.enter_line_drawing = "\x1b(0";
    style.leave_line_drawing = "\x1b(B";
    style.line_drawing_pairs = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  }
  return style;
}

std::string first_byte_above_ascii(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) > 0x7E) return "byte " + std::to_string(i);
  }
  return "";
}

TEST(TerminalPainter, WithoutUtf8BoxesUseTheTerminalsLineDrawingAndTheRestNearestAscii) {
  VirtualScreen screen = menu_like_screen();
  write_text(screen, 0, 21, "┌─┬─┐╒╤╕╓╥╖├┼┤╞╪╡╟╫╢└┴┘╘╧╛╙╨╜");
  TerminalPainter painter(ascii_style(true));
  VtModel vt;
  const std::string bytes = painter.paint(screen);
  vt.apply(bytes);
  EXPECT_EQ(first_byte_above_ascii(bytes), "");
  EXPECT_TRUE(vt.errors().empty()) << vt.errors().front();
  // Double lines become the single lines of the same shape.
  EXPECT_EQ(vt.row(0).substr(0, 22 + 3 * 36), std::string(22, ' ') + "┌" + [] {
    std::string line;
    for (int i = 0; i < 34; ++i) line += "─";
    return line;
  }() + "┐");
  EXPECT_EQ(vt.row(14).find("│ F1 │ Initial Values"), 10u);
  EXPECT_EQ(vt.row(21).substr(0, 3 * 29), "┌─┬─┐┌┬┐┌┬┐├┼┤├┼┤├┼┤└┴┘└┴┘└┴┘");
  // The degree sign and the accented letter as their nearest ASCII.
  EXPECT_EQ(vt.row(20).substr(0, 14), "Sun  12o34'  e");
  // The set is left again before other text: a repaint of a changed cell
  // after a box is plain ASCII.
  EXPECT_EQ(bytes.rfind("\x1b(B") > bytes.rfind("\x1b(0"), true);
}

TEST(TerminalPainter, WithoutUtf8OrLineDrawingBoxesArePlusMinusAndBar) {
  const VirtualScreen screen = menu_like_screen();
  TerminalPainter painter(ascii_style(false));
  VtModel vt;
  const std::string bytes = painter.paint(screen);
  vt.apply(bytes);
  EXPECT_EQ(first_byte_above_ascii(bytes), "");
  EXPECT_EQ(bytes.find("\x1b("), std::string::npos);
  EXPECT_EQ(vt.row(0).substr(22, 36), "+" + std::string(34, '-') + "+");
  EXPECT_EQ(vt.row(14).substr(10, 12), "| F1 | Initi");
}

TEST(TerminalPainter, NoColourLeavesTheTerminalsOwnColours) {
  TerminalStyle style;
  style.colour = false;
  VirtualScreen screen = menu_like_screen();
  TerminalPainter painter(style);
  std::string bytes = painter.paint(screen);
  write_text(screen, 0, 22, "more");
  bytes += painter.paint(screen);
  bytes += painter.park();
  // Every SGR sequence is the plain reset.
  std::size_t sgr_count = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;?", at + 2);
    ASSERT_NE(end, std::string::npos);
    if (bytes[end] != 'm') continue;
    ++sgr_count;
    EXPECT_EQ(bytes.substr(at, end + 1 - at), "\x1b[0m");
  }
  EXPECT_GE(sgr_count, 1u);
}

// Numbered lines written as a report writes them: each on a new row, the
// screen scrolling once the bottom row is reached.
void write_lines(VirtualScreen& screen, int from, int to) {
  for (int n = from; n < to; ++n) {
    screen.new_line();
    for (char c : "line " + std::to_string(n)) screen.put(static_cast<std::uint8_t>(c));
  }
}

TEST(TerminalPainter, RowsThatScrolledOffEnterTheTerminalsScrollbackInOrder) {
  // Few lines (a part of the screen) and many (more than a screenful, so
  // some were never painted), the last row changed before it scrolled off.
  for (const int more : {3, 24, 25, 26, 140}) {
    VirtualScreen screen;
    write_lines(screen, 1, 30);  // the blank first row and lines 1..4 scrolled off unseen
    TerminalPainter painter;
    VtModel vt;
    vt.apply(painter.paint(screen, true));
    // The top row changes after the paint, before it scrolls off.
    const int row = screen.cursor_row(), column = screen.cursor_column();
    screen.set_cursor(70, 0);
    screen.put('*');
    screen.set_cursor(column, row);
    write_lines(screen, 30, 30 + more);
    vt.apply(painter.paint(screen, true));
    EXPECT_EQ(difference(vt, screen), "") << more;
    ASSERT_EQ(vt.scrollback().size(), static_cast<std::size_t>(more)) << more;
    for (int i = 0; i < more; ++i) {
      // The painted screen began with "line 5".
      const std::string expected = "line " + std::to_string(5 + i);
      EXPECT_EQ(vt.scrollback()[static_cast<std::size_t>(i)].substr(0, expected.size() + 1), expected + " ")
          << more << " line " << i;
    }
    EXPECT_EQ(vt.scrollback()[0][70], '*') << more;
  }
}

TEST(TerminalPainter, WithoutScrollbackTheScreenIsRepaintedInPlace) {
  VirtualScreen screen;
  write_lines(screen, 1, 30);
  TerminalPainter painter;
  VtModel vt;
  vt.apply(painter.paint(screen));
  write_lines(screen, 30, 60);
  vt.apply(painter.paint(screen));
  EXPECT_EQ(difference(vt, screen), "");
  EXPECT_TRUE(vt.scrollback().empty());
}

}  // namespace
}  // namespace cx
