#include "platform/terminal_painter.hpp"

#include "platform/cp437.hpp"

namespace cx {
namespace {

// Up to this many unchanged cells between two changed ones are sent again
// rather than jumped over: a jump costs a cursor move of 6 to 8 bytes.
constexpr int kLongestGapResent = 3;

constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";

// The PC colour order (black, blue, green, cyan, red, magenta, brown,
// light grey) in ANSI colour numbers.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string cursor_move(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

std::string TerminalPainter::attribute_sequence(std::uint8_t attribute) {
  const int foreground = kAnsiOfPc[attribute & 7];
  const bool bright = (attribute & 8) != 0;
  const int background = kAnsiOfPc[(attribute >> 4) & 7];
  return "\x1b[0;" + std::to_string((bright ? 90 : 30) + foreground) + ';' +
         std::to_string(40 + background) + 'm';
}

std::string TerminalPainter::paint(const VirtualScreen& screen) {
  std::string out;
  if (!known_) {
    attribute_ = kBrightWhiteOnBlack;
    out += kHideCursor;
    out += attribute_sequence(kBrightWhiteOnBlack);
    out += "\x1b[H\x1b[2J";
    for (auto& row : shown_) row.fill(Cell{});
    // Blank cells in the clear colour are now what the terminal shows.
    known_ = true;
  }
  bool cursor_hidden = !out.empty();
  for (int row = 0; row < kScreenRows; ++row) {
    int column = 0;
    while (column < kScreenColumns) {
      if (screen.cell(column, row) == shown_[row][column]) {
        ++column;
        continue;
      }
      // A run of changed cells, bridging short gaps of unchanged ones.
      int end = column + 1;
      int last_changed = column;
      while (end < kScreenColumns && end - last_changed <= kLongestGapResent + 1) {
        if (!(screen.cell(end, row) == shown_[row][end])) last_changed = end;
        ++end;
      }
      end = last_changed + 1;
      if (!cursor_hidden) {
        out += kHideCursor;
        cursor_hidden = true;
      }
      out += cursor_move(column, row);
      for (int c = column; c < end; ++c) {
        const Cell& cell = screen.cell(c, row);
        if (cell.attribute != attribute_) {
          attribute_ = cell.attribute;
          out += attribute_sequence(cell.attribute);
        }
        append_utf8(out, cp437_to_unicode(cell.character));
        shown_[row][c] = cell;
      }
      column = end;
    }
  }
  if (cursor_hidden || screen.cursor_visible() != cursor_visible_ || screen.cursor_column() != cursor_column_ ||
      screen.cursor_row() != cursor_row_) {
    out += cursor_move(screen.cursor_column(), screen.cursor_row());
    if (screen.cursor_visible()) out += kShowCursor;
    else if (!cursor_hidden) out += kHideCursor;
    cursor_column_ = screen.cursor_column();
    cursor_row_ = screen.cursor_row();
    cursor_visible_ = screen.cursor_visible();
  }
  return out;
}

std::string TerminalPainter::park() {
  if (!known_) return {};
  int last = -1;
  for (int row = 0; row < kScreenRows; ++row) {
    for (const Cell& cell : shown_[row]) {
      if (cell.character != ' ' && cell.character != 0) last = row;
    }
  }
  std::string out;
  if (last + 1 < kScreenRows) {
    out += cursor_move(0, last + 1);
  } else {
    out += cursor_move(0, kScreenRows - 1);
    out += "\r\n";
  }
  out += "\x1b[0m";
  out += kShowCursor;
  attribute_ = -1;
  cursor_visible_ = true;
  cursor_row_ = cursor_column_ = -1;
  return out;
}

}  // namespace cx
