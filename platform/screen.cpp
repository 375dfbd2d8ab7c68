#include "platform/screen.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace cx {

// Every cell starts as a blank in bright white on black (Cell's own
// values), the cursor at the top left and the history empty: a cleared
// screen without clearing it again.
VirtualScreen::VirtualScreen() = default;

void VirtualScreen::clear_window(int left, int top, int right, int bottom) {
  const int l = std::clamp(left, 0, kScreenColumns - 1);
  const int r = std::clamp(right, 0, kScreenColumns - 1);
  const int t = std::clamp(top, 0, kScreenRows - 1);
  const int b = std::clamp(bottom, 0, kScreenRows - 1);
  for (int row = t; row <= b; ++row) {
    for (int col = l; col <= r; ++col) cells_[row][col] = Cell{};
  }
  if (l == 0 && t == 0 && r == kScreenColumns - 1 && b == kScreenRows - 1) {
    history_.clear();
    history_dropped_ = 0;
  }
  set_cursor(left, top);
}

void VirtualScreen::set_cursor(int column, int row) {
  column_ = std::clamp(column, 0, kScreenColumns - 1);
  row_ = std::clamp(row, 0, kScreenRows - 1);
}

void VirtualScreen::put(std::uint8_t character) {
  if (column_ >= kScreenColumns) new_line();
  cells_[row_][column_] = Cell{character, kBrightWhiteOnBlack};
  ++column_;
}

void VirtualScreen::new_line() {
  column_ = 0;
  if (row_ == kScreenRows - 1) {
    scroll_up();
  } else {
    ++row_;
  }
}

void VirtualScreen::erase_left() {
  if (column_ > kScreenColumns) column_ = kScreenColumns;
  if (column_ == 0) {
    // An echo that wrapped: the cell to erase is the last of the row above.
    if (row_ == 0) return;
    --row_;
    column_ = kScreenColumns;
  }
  --column_;
  cells_[row_][column_] = Cell{};
}

void VirtualScreen::set_row(int r, const ScreenRow& cells) {
  cells_[std::clamp(r, 0, kScreenRows - 1)] = cells;
}

void VirtualScreen::scroll_up() {
  history_.push_back(cells_[0]);
  if (history_.size() > kHistoryRows) {
    history_.pop_front();
    ++history_dropped_;
  }
  ++rows_scrolled_;
  for (int row = 1; row < kScreenRows; ++row) cells_[row - 1] = cells_[row];
  cells_[kScreenRows - 1].fill(Cell{});
}

// The row is not clamped here, so it must lie within 0 to kScreenRows - 1.
std::string VirtualScreen::row_text(int row) const {
  std::string out;
  for (const Cell& c : cells_[row]) append_utf8(out, cp437_to_unicode(c.character));
  return out;
}

std::string VirtualScreen::text() const {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string line = row_text(row);
    // A row of blanks only becomes an empty line.
    line.erase(line.find_last_not_of(' ') == std::string::npos ? 0 : line.find_last_not_of(' ') + 1);
    out += line;
    if (row + 1 < kScreenRows) out += '\n';
  }
  return out;
}

}  // namespace cx
