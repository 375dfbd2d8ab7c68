// The virtual PC text screen: 25 rows by 80 columns of code-page-437 cells
// with an attribute byte, and a cursor. Every dialog and report writes only
// here; a backend shows it on a terminal or lets a test read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace cx {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr std::uint8_t kBrightWhiteOnBlack = 0x0F;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = kBrightWhiteOnBlack;
  bool operator==(const Cell&) const = default;
};

using ScreenRow = std::array<Cell, kScreenColumns>;

class VirtualScreen {
 public:
  // How many rows that scrolled off the top are kept for reading again.
  static constexpr std::size_t kHistoryRows = 5000;

  VirtualScreen();

  // Blanks the rectangle (inclusive bounds, clipped to the screen) with
  // attribute 0x0F, then puts the cursor at (left, top).
  void clear_window(int left, int top, int right, int bottom);
  void set_cursor(int column, int row);
  void hide_cursor() { cursor_visible_ = false; }
  void show_cursor() { cursor_visible_ = true; }

  // Writes one character at the cursor and advances it. Past column 79 the
  // cursor wraps to the start of the next row before the next character.
  void put(std::uint8_t character);
  // Carriage return and line feed: column 0 of the next row; on the bottom
  // row the whole screen scrolls up one row.
  void new_line();
  // Moves the cursor one cell left and blanks that cell; from column 0 it
  // goes back to column 79 of the row above (an answer's echo that wrapped).
  void erase_left();

  int cursor_column() const { return column_ < kScreenColumns ? column_ : kScreenColumns - 1; }
  int cursor_row() const { return row_; }
  bool cursor_visible() const { return cursor_visible_; }
  const Cell& cell(int column, int row) const { return cells_[row][column]; }

  // One row as UTF-8 text, trailing blanks kept (80 characters).
  std::string row_text(int row) const;
  // The whole screen, rows joined by '\n', trailing blanks of each row cut.
  std::string text() const;

  const ScreenRow& row(int r) const { return cells_[r]; }
  // Puts a whole row of cells in place (a view drawn over the screen);
  // neither scrolls nor moves the cursor.
  void set_row(int r, const ScreenRow& cells);

  // The rows that scrolled off the top since the whole screen was last
  // cleared (the lines of the report on it), oldest first, the last
  // kHistoryRows of them.
  std::size_t history_size() const { return history_.size(); }
  // The rows of those that were dropped from the history to keep it at
  // kHistoryRows (the report's lines before the kept ones).
  std::uint64_t history_dropped() const { return history_dropped_; }
  const ScreenRow& history_row(std::size_t i) const { return history_[i]; }
  // Rows scrolled off the top since the screen was made: a backend tells
  // from it how many have gone since it last drew.
  std::uint64_t rows_scrolled() const { return rows_scrolled_; }

 private:
  void scroll_up();

  std::array<ScreenRow, kScreenRows> cells_{};
  std::deque<ScreenRow> history_;
  std::uint64_t history_dropped_ = 0;
  std::uint64_t rows_scrolled_ = 0;
  int column_ = 0;
  int row_ = 0;
  bool cursor_visible_ = true;
};

}  // namespace cx
