// The layout notation in which every dialog, report and file line of the
// program is written: a line is composed as a record whose position 1 holds
// the carriage-control character (always a blank), and its fields are placed
// with edit descriptors as in a Fortran FORMAT:
//
//   T(n)      continue at record position n (1-based, counting the control blank)
//   X(n)      n positions to the right
//   A(s)      text at its own length;  A(s, w): in w columns (the first w
//             characters, or right-aligned with leading blanks)
//   I(v, w)   integer right-aligned in w columns;  I(v, w, m): at least m digits
//   F(v, w, d) fixed point, d decimals, right-aligned in w columns
//   SP() / SS()  show / stop showing "+" on positive numbers
//   end_line()   '/': end this line and start the next
//
// A number too wide for its field fills the field with asterisks. Moving
// with T or X writes nothing: a record ends at the last position written, so
// a line made only of '/' is an empty line. Texts are code-page-437 bytes;
// write literals with box characters or the degree sign through cp437().
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cx {

class Layout {
 public:
  Layout();

  Layout& T(int position);
  Layout& X(int positions = 1);
  Layout& A(std::string_view text);
  Layout& A(std::string_view text, int width);
  Layout& I(long long value, int width);
  Layout& I(long long value, int width, int min_digits);
  Layout& F(double value, int width, int decimals);
  Layout& SP();
  Layout& SS();
  Layout& end_line();

  // The composed lines, each starting with its control character (when
  // anything was written at position 1 or beyond it).
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void put(std::string_view text);

  std::vector<std::string> lines_;
  std::size_t position_ = 0;  // 0-based index into the current line
  bool plus_ = false;
};

// The field texts alone, for callers that need them outside a record.
std::string format_integer(long long value, int width, int min_digits, bool plus);
std::string format_fixed(double value, int width, int decimals, bool plus);

}  // namespace cx
