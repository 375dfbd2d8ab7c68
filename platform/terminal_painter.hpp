// Draws the virtual 80 x 25 screen on a VT100-style terminal (xterm, the
// Linux console, tmux ...) at its top-left corner: absolute cursor moves
// (ESC [ row;col H), each code-page-437 cell in the terminal's character
// set, and the PC attribute as SGR colours. It keeps a copy of what the
// terminal shows, so that a paint sends only the cells that changed since
// the last one.
//
// Character set: on a UTF-8 terminal each cell is its UTF-8 glyph. On any
// other terminal nothing but printable ASCII and the terminal's own
// line-drawing sequences is sent: the box characters through the
// alternate character set where the terminal has one (terminfo smacs,
// rmacs, acsc), else as + - |, and every other character above 0x7E as its
// nearest ASCII (cp437_to_ascii).
//
// Attribute byte: bits 0-2 foreground, bit 3 bright, bits 4-6 background.
// The PC's bright white on black (0x0F) becomes ESC [ 0;97;40 m: the
// bright white colour without a bold face, as the PC's text mode shows it
// (xterm, VTE, Konsole, tmux and the Linux console know code 97). Without
// colour (NO_COLOR) every attribute is the terminal's default, ESC [ 0 m.
//
// The painter only composes bytes; the terminal backend writes them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.hpp"

namespace cx {

// The rows of the virtual screen a window shows: `rows` of them from
// `top`, on the window's rows from its first. A 25-row window (or taller)
// shows them all; a 24-row one rows 1..24, or 0..23 while the cursor is
// on row 0.
struct ScreenView {
  int top = 0;
  int rows = kScreenRows;
  bool operator==(const ScreenView&) const = default;
};

// How the terminal is written to.
struct TerminalStyle {
  bool utf8 = true;
  bool colour = true;
  // The terminal's line-drawing set: the sequences that switch it on, off,
  // and make it available (terminfo smacs, rmacs, enacs), and the acsc
  // pairs (VT100 character, the terminal's character). No `enter`: boxes
  // are drawn with + - |.
  std::string enter_line_drawing;
  std::string leave_line_drawing;
  std::string enable_line_drawing;
  std::string line_drawing_pairs;
};

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalStyle style = {});

  // The bytes that bring the terminal from what it shows to `screen`,
  // including cursor position and visibility. After invalidate() (and at
  // the first paint) the terminal is cleared and every cell is sent.
  //
  // With `into_scrollback` (a terminal of exactly 25 rows, where a line feed
  // on the bottom row scrolls the whole terminal) the rows that scrolled off
  // the top of the virtual screen since the last paint are first sent as
  // real scrolling: each is written on the row that carries it to the top
  // and pushed off with a line feed on the bottom row, so that it enters the
  // terminal's own scrollback, in order.
  //
  // `view`: the rows the window shows. A view other than the last one's is
  // drawn in full.
  std::string paint(const VirtualScreen& screen, bool into_scrollback = false, ScreenView view = {});
  // Forgets what the terminal shows: the next paint is a full redraw.
  void invalidate() {
    known_ = false;
    attribute_ = -1;
  }
  bool has_painted() const { return known_; }
  const TerminalStyle& style() const { return style_; }

  // Leaves the terminal for the shell: the cursor at column 1 of the row
  // below the last non-blank row of what is shown (a line feed past the
  // window's last row when that row is in use), the attributes reset and
  // the cursor shown. Empty when nothing has been painted.
  std::string park();

  // The SGR sequence of a PC attribute byte (in colour).
  static std::string attribute_sequence(std::uint8_t attribute);

 private:
  // The SGR sequence of an attribute in this terminal's style.
  std::string sgr(std::uint8_t attribute) const;
  void send_cells(std::string& out, const ScreenRow& row, int from, int to);
  void leave_line_drawing(std::string& out);
  void scroll_into_scrollback(std::string& out, const VirtualScreen& screen);

  TerminalStyle style_;
  // Each CP437 byte's character in the terminal's line-drawing set, for the
  // box characters the acsc pairs give (none on a UTF-8 terminal).
  std::array<std::optional<char>, 256> line_drawing_of_{};
  std::array<ScreenRow, kScreenRows> shown_{};
  ScreenView view_;
  bool known_ = false;
  bool line_drawing_ = false;
  // Where the terminal's cursor was left, and whether it is shown.
  int cursor_column_ = -1;
  int cursor_row_ = -1;
  bool cursor_visible_ = true;
  // The SGR state the terminal was left in (-1: unknown).
  int attribute_ = -1;
  // The screen's count of scrolled rows at the last paint.
  std::uint64_t rows_scrolled_ = 0;
};

// ESC [ row;col H for a 0-based cell (column, row).
std::string cursor_move(int column, int row);

}  // namespace cx
