/*
 * Builds expected screens as 25 rows of 80 code points, splits screen text into rows, and gives a
 * test its own directory. Placed texts pass through CP437, so that one byte is one column, and
 * leave as UTF-8. TemporaryDirectory moves the working directory of the whole process until it is
 * destroyed.
 */
#include "tests/support/screen_grid.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/cp437.hpp"

namespace cx::testing {

ScreenGrid::ScreenGrid() : rows_(25, std::u32string(80, U' ')) {}

ScreenGrid& ScreenGrid::at(int row, int column, std::string_view utf8) {
  const std::string bytes = cp437(utf8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t col = static_cast<std::size_t>(column) + i;
    // Characters past column 79 are dropped, while a row outside 0 to 24 throws std::out_of_range.
    if (col < 80) rows_.at(static_cast<std::size_t>(row))[col] = cp437_to_unicode(static_cast<std::uint8_t>(bytes[i]));
  }
  return *this;
}

std::string ScreenGrid::text() const {
  std::string out;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    std::u32string row = rows_[r];
    const auto end = row.find_last_not_of(U' ');
    // For "AB" and blanks, end is 1 and the cut starts at 2; an all-blank row gives npos and is
    // emptied.
    row.erase(end == std::u32string::npos ? 0 : end + 1);
    for (char32_t c : row) append_utf8(out, c);
    if (r + 1 < rows_.size()) out += '\n';
  }
  return out;
}

std::vector<std::string> screen_rows(const std::string& screen_text) {
  // getline yields no row after a final '\n', so a blank last row comes back only through the
  // padding to 25.
  std::vector<std::string> rows;
  std::stringstream in(screen_text);
  std::string row;
  while (std::getline(in, row)) rows.push_back(row);
  while (rows.size() < 25) rows.emplace_back();
  return rows;
}

std::string placed(std::initializer_list<std::pair<int, const char*>> texts) {
  ScreenGrid grid;
  for (const auto& [position, text] : texts) grid.at(0, position - 2, text);
  return screen_rows(grid.text()).front();
}

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "cx-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ec;
  // Leaves the directory before removing it; the error_code overloads report failure without
  // throwing from the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TemporaryDirectory::write_file(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryDirectory::read_file(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace cx::testing
