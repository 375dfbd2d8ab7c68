// Test helpers: an expected screen built by placing texts at (row, column),
// the pause line, and a temporary working directory for tests that touch
// files.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cx::testing {

// The line every report and every refusal waits on.
inline constexpr const char* kPause = "Pause - Please enter a blank line (to continue) or a DOS command.";

// A 25 x 80 screen of blanks on which texts (UTF-8) are placed; text()
// gives it in the form VirtualScreen::text() does.
class ScreenGrid {
 public:
  ScreenGrid();
  ScreenGrid& at(int row, int column, std::string_view utf8);
  std::string text() const;

 private:
  std::vector<std::u32string> rows_;
};

// One row of texts placed at record positions, as a report composes a line
// after its control blank: screen column = position - 2.
std::string placed(std::initializer_list<std::pair<int, const char*>> texts);

// Rows of a screen text (split at '\n'), for comparisons row by row.
std::vector<std::string> screen_rows(const std::string& screen_text);

// Makes a fresh directory, enters it, and on destruction goes back and
// removes it.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write_file(const std::string& name, std::string_view bytes) const;
  std::string read_file(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace cx::testing
