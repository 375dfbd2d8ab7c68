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

}  // namespace
}  // namespace cx
