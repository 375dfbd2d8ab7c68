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
//
// The records are composed in one buffer and each field is written into it
// where it stands (numbers are formatted in place), so that a line costs
// one allocation whatever its number of fields.
#pragma once

#include <cstring>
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
  Layout& A(char character);  // a text of one character
  Layout& A(std::string_view text, int width);
  Layout& I(long long value, int width);
  Layout& I(long long value, int width, int min_digits);
  Layout& F(double value, int width, int decimals);
  Layout& SP();
  Layout& SS();
  Layout& end_line();

  // The composed lines, each starting with its control character (when
  // anything was written at position 1 or beyond it): line(i) for i below
  // line_count() is a view into the layout; lines() a copy of them all.
  std::size_t line_count() const { return ends_.size() + 1; }
  std::string_view line(std::size_t i) const;
  std::vector<std::string> lines() const;

 private:
  // `count` characters at the position, the record lengthened with blanks
  // as far as needed; the position moves past them. The pointer is valid
  // until the next field.
  char* field(std::size_t count);
  // Lengthens the buffer (with blanks) to hold at least `size` characters.
  void grow(std::size_t size);

  // The records one after the other in text_[0, length_); every byte of
  // text_ from length_ on is a blank, so a field written beyond the end
  // needs no blanks put before it.
  std::string text_;
  std::size_t length_ = 0;
  std::vector<std::size_t> ends_;  // where each record ended by end_line() ends in text_
  std::size_t line_start_ = 0;     // where the current record starts in text_
  std::size_t position_ = 0;       // 0-based index into the current record
  bool plus_ = false;
};

// The moves and the plain texts, which every line uses many times, are
// defined here so that they cost no call.
inline Layout& Layout::T(int position) {
  position_ = position < 1 ? 0 : static_cast<std::size_t>(position - 1);
  return *this;
}

inline Layout& Layout::X(int positions) {
  if (positions > 0) position_ += static_cast<std::size_t>(positions);
  return *this;
}

inline char* Layout::field(std::size_t count) {
  const std::size_t at = line_start_ + position_;
  const std::size_t end = at + count;
  if (end > text_.size()) grow(end);
  if (end > length_) length_ = end;
  position_ += count;
  return text_.data() + at;
}

inline Layout& Layout::A(std::string_view text) {
  if (!text.empty()) std::memcpy(field(text.size()), text.data(), text.size());
  return *this;
}

inline Layout& Layout::A(char character) {
  *field(1) = character;
  return *this;
}

inline Layout& Layout::A(std::string_view text, int width) {
  if (width <= 0) return *this;
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return A(text.substr(0, w));
  char* out = field(w);
  std::memset(out, ' ', w - text.size());
  if (!text.empty()) std::memcpy(out + (w - text.size()), text.data(), text.size());
  return *this;
}

// The field texts alone, for callers that need them outside a record.
std::string format_integer(long long value, int width, int min_digits, bool plus);
std::string format_fixed(double value, int width, int decimals, bool plus);

// The same texts written into `out`, which holds at least `width`
// characters; returns the number written (`width`, or 0 for a width below 1).
std::size_t write_integer(char* out, long long value, int width, int min_digits, bool plus);
std::size_t write_fixed(char* out, double value, int width, int decimals, bool plus);

}  // namespace cx
