// Reading the fields of a screen row or a file record.
#pragma once

#include <cctype>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace cx::testing {

// `width` characters from `column`, blank-padded where the row (whose
// trailing blanks the screen text cuts) is shorter.
inline std::string field(const std::string& row, std::size_t column, std::size_t width) {
  std::string f = row.size() > column ? row.substr(column, width) : std::string();
  f.resize(width, ' ');
  return f;
}

// `width` characters from `column` as the row has them: shorter, or empty,
// where the row ends before.
inline std::string cut(const std::string& row, std::size_t column, std::size_t width) {
  return column < row.size() ? row.substr(column, width) : std::string();
}

// The index of the first row containing `text`, or -1.
inline int find_row(const std::vector<std::string>& rows, const std::string& text) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

inline std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A sexagesimal text such as "+ 23 02 27.12" or "6 44 57.016" as a number
// of its first unit.
inline double sexagesimal_value(std::string text) {
  const bool negative = text.find('-') != std::string::npos;
  for (char& c : text)
    if (c == '+' || c == '-') c = ' ';
  std::istringstream in(text);
  double d = 0, m = 0, s = 0;
  in >> d >> m >> s;
  return (negative ? -1.0 : 1.0) * (d + m / 60.0 + s / 3600.0);
}

}  // namespace cx::testing
