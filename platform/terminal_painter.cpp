#include "platform/terminal_painter.hpp"

#include <algorithm>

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

TerminalPainter::TerminalPainter(TerminalStyle style) : style_(std::move(style)) {
  // The acsc pairs are looked up once here rather than for every cell drawn.
  if (style_.utf8 || style_.enter_line_drawing.empty()) return;
  const std::string& pairs = style_.line_drawing_pairs;
  for (int byte = 0; byte < 256; ++byte) {
    const auto shape = cp437_line_drawing(static_cast<std::uint8_t>(byte));
    if (!shape) continue;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == *shape) {
        line_drawing_of_[static_cast<std::size_t>(byte)] = pairs[i + 1];
        break;
      }
    }
  }
}

std::string TerminalPainter::sgr(std::uint8_t attribute) const {
  return style_.colour ? attribute_sequence(attribute) : "\x1b[0m";
}

std::string TerminalPainter::attribute_sequence(std::uint8_t attribute) {
  const int foreground = kAnsiOfPc[attribute & 7];
  const bool bright = (attribute & 8) != 0;
  const int background = kAnsiOfPc[(attribute >> 4) & 7];
  return "\x1b[0;" + std::to_string((bright ? 90 : 30) + foreground) + ';' +
         std::to_string(40 + background) + 'm';
}

void TerminalPainter::leave_line_drawing(std::string& out) {
  if (!line_drawing_) return;
  out += style_.leave_line_drawing;
  line_drawing_ = false;
}

void TerminalPainter::send_cells(std::string& out, const ScreenRow& row, int from, int to) {
  for (int c = from; c < to; ++c) {
    const Cell& cell = row[c];
    if (cell.attribute != attribute_) {
      attribute_ = cell.attribute;
      out += sgr(cell.attribute);
    }
    if (style_.utf8) {
      append_utf8(out, cp437_to_unicode(cell.character));
      continue;
    }
    if (const auto drawn = line_drawing_of_[cell.character]) {
      if (!line_drawing_) {
        out += style_.enter_line_drawing;
        line_drawing_ = true;
      }
      out.push_back(*drawn);
    } else {
      leave_line_drawing(out);
      out.push_back(cp437_to_ascii(cell.character));
    }
  }
}

void TerminalPainter::scroll_into_scrollback(std::string& out, const VirtualScreen& screen) {
  const std::uint64_t gone = screen.rows_scrolled() - rows_scrolled_;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(gone, screen.history_size()));
  if (count == 0) return;
  const std::size_t first = screen.history_size() - count;
  const int bottom = kScreenRows - 1;
  out += kHideCursor;
  cursor_visible_ = false;
  cursor_row_ = -1;
  for (std::size_t j = 0; j < count; ++j) {
    const ScreenRow& line = screen.history_row(first + j);
    // The top row is what the line feed pushes into the scrollback: make it
    // this line (it usually is already, when the line was on the screen).
    if (!(shown_[0] == line)) {
      out += cursor_move(0, 0);
      send_cells(out, line, 0, kScreenColumns);
      shown_[0] = line;
    }
    // The new bottom row takes the colour in force: the blank's.
    if (attribute_ != kBrightWhiteOnBlack) {
      attribute_ = kBrightWhiteOnBlack;
      out += sgr(kBrightWhiteOnBlack);
    }
    leave_line_drawing(out);
    out += cursor_move(0, bottom);
    out += '\n';
    std::rotate(shown_.begin(), shown_.begin() + 1, shown_.end());
    shown_[bottom].fill(Cell{});
    // The row that has come in at the bottom reaches the top in 24 more
    // line feeds: when it is one of the lines going, write it now.
    if (j + kScreenRows < count) {
      const ScreenRow& later = screen.history_row(first + j + kScreenRows);
      out += cursor_move(0, bottom);
      send_cells(out, later, 0, kScreenColumns);
      shown_[bottom] = later;
    }
  }
}

std::string TerminalPainter::paint(const VirtualScreen& screen, bool into_scrollback, ScreenView view) {
  std::string out;
  if (!(view == view_)) {
    view_ = view;
    invalidate();
  }
  const int top = view_.top;
  const int end_row = std::min(kScreenRows, view_.top + view_.rows);
  if (!known_) {
    attribute_ = kBrightWhiteOnBlack;
    out += kHideCursor;
    if (!style_.utf8) out += style_.enable_line_drawing;
    line_drawing_ = false;
    out += sgr(kBrightWhiteOnBlack);
    out += "\x1b[H\x1b[2J";
    for (auto& row : shown_) row.fill(Cell{});
    // Blank cells in the clear colour are now what the terminal shows.
    known_ = true;
  } else if (into_scrollback && top == 0 && end_row == kScreenRows) {
    scroll_into_scrollback(out, screen);
  }
  rows_scrolled_ = screen.rows_scrolled();
  bool cursor_hidden = !out.empty();
  for (int row = top; row < end_row; ++row) {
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
      out += cursor_move(column, row - top);
      send_cells(out, screen.row(row), column, end);
      std::copy(screen.row(row).begin() + column, screen.row(row).begin() + end, shown_[row].begin() + column);
      column = end;
    }
  }
  leave_line_drawing(out);
  if (cursor_hidden || screen.cursor_visible() != cursor_visible_ || screen.cursor_column() != cursor_column_ ||
      screen.cursor_row() != cursor_row_) {
    out += cursor_move(screen.cursor_column(), std::clamp(screen.cursor_row(), top, end_row - 1) - top);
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
  const int top = view_.top;
  const int end_row = std::min(kScreenRows, view_.top + view_.rows);
  int last = top - 1;
  for (int row = top; row < end_row; ++row) {
    for (const Cell& cell : shown_[row]) {
      if (cell.character != ' ' && cell.character != 0) last = row;
    }
  }
  std::string out;
  if (last + 1 < end_row) {
    out += cursor_move(0, last + 1 - top);
  } else {
    out += cursor_move(0, end_row - 1 - top);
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
