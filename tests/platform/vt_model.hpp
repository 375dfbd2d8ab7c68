// A small model of a VT100-style terminal for the tests: it applies the
// bytes the terminal backend writes (UTF-8 text, CR, LF, BEL, CSI H, J, m,
// t and ?25 h/l, the VT100 line-drawing set by ESC ( 0 and ESC ( B) to a
// grid of characters, keeps the rows a line feed pushes off the top (the
// terminal's scrollback), and records anything else as an
// error, so a test can compare what a terminal would show with the
// virtual screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cx::testing {

class VtModel {
 public:
  explicit VtModel(int rows = 25, int columns = 80);

  void apply(std::string_view bytes);

  // One row as UTF-8, trailing blanks kept.
  std::string row(int r) const;
  // The SGR parameters in force when the cell was last written ("" when
  // it has never been written or cleared).
  const std::string& attribute(int column, int r) const { return attributes_[r][column]; }
  int cursor_row() const { return row_; }        // 0-based
  int cursor_column() const { return column_; }  // 0-based
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  int clears() const { return clears_; }
  int cursor_moves() const { return moves_; }
  // Characters written since the last reset_counts().
  int characters_written() const { return written_; }
  void reset_counts() { written_ = moves_ = clears_ = bells_ = 0; }
  const std::vector<std::string>& window_requests() const { return window_requests_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // Rows pushed off the top by line feeds, oldest first.
  const std::vector<std::string>& scrollback() const { return scrollback_; }

 private:
  void put(char32_t c);
  void line_feed();
  void csi(std::string_view parameters, char final_byte);

  int rows_, columns_;
  std::vector<std::u32string> cells_;
  std::vector<std::vector<std::string>> attributes_;
  int row_ = 0, column_ = 0;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  std::string sgr_;
  int bells_ = 0, clears_ = 0, moves_ = 0, written_ = 0;
  std::vector<std::string> window_requests_;
  std::vector<std::string> errors_;
  std::string pending_;  // an unfinished sequence or character
  bool line_drawing_ = false;
  std::vector<std::string> scrollback_;
};

}  // namespace cx::testing
