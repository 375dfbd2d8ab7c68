// Draws the virtual 80 x 25 screen on a VT100-style terminal (xterm, the
// Linux console, tmux ...) at its top-left corner: absolute cursor moves
// (ESC [ row;col H), each code-page-437 cell as its UTF-8 glyph, and the
// PC attribute as SGR colours. It keeps a copy of what the terminal shows,
// so that a paint sends only the cells that changed since the last one.
//
// Attribute byte: bits 0-2 foreground, bit 3 bright, bits 4-6 background.
// The PC's bright white on black (0x0F) becomes ESC [ 0;97;40 m: the
// bright white colour without a bold face, as the PC's text mode shows it
// (xterm, VTE, Konsole, tmux and the Linux console know code 97).
//
// The painter only composes bytes; the terminal backend writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.hpp"

namespace cx {

class TerminalPainter {
 public:
  // The bytes that bring the terminal from what it shows to `screen`,
  // including cursor position and visibility. After invalidate() (and at
  // the first paint) the terminal is cleared and every cell is sent.
  std::string paint(const VirtualScreen& screen);
  // Forgets what the terminal shows: the next paint is a full redraw.
  void invalidate() {
    known_ = false;
    attribute_ = -1;
  }
  bool has_painted() const { return known_; }

  // Leaves the terminal for the shell: the cursor at column 1 of the row
  // below the last non-blank row of what is shown (a line feed past the
  // 25th row when that row is in use), the attributes reset and the cursor
  // shown. Empty when nothing has been painted.
  std::string park();

  // The SGR sequence of a PC attribute byte.
  static std::string attribute_sequence(std::uint8_t attribute);

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> shown_{};
  bool known_ = false;
  // Where the terminal's cursor was left, and whether it is shown.
  int cursor_column_ = -1;
  int cursor_row_ = -1;
  bool cursor_visible_ = true;
  // The SGR state the terminal was left in (-1: unknown).
  int attribute_ = -1;
};

// ESC [ row;col H for a 0-based cell (column, row).
std::string cursor_move(int column, int row);

}  // namespace cx
