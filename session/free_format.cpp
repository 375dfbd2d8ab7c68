/*
 * Turns typed answers into numbers in two stages: a tokenizer reads console lines until it meets a
 * value or a leading slash or comma, and a parser must then accept the whole token. The three
 * readers at the end differ only in the parser they call. A caller's field is written only after
 * its token has passed every check, so a rejected or skipped answer leaves the old value standing.
 * Nothing here asks again: a bad token goes back as kInvalid and the caller decides.
 */
#include "session/free_format.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace cx {
namespace {

constexpr int kAnswerWidth = 78;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_value(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// The next value's text, or an empty optional for a slash or comma that
// comes before any value.
std::optional<std::string> next_token(Console& console) {
  for (;;) {
    const std::string line = console.read_answer_line(kAnswerWidth);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) continue;  // an empty line: the answer goes on
    if (line[i] == '/' || line[i] == ',') return std::nullopt;
    // The token has at least one character, since line[i] is neither a blank nor a separator here.
    // " 40.5, 7" gives "40.5".
    std::size_t end = i;
    while (end < line.size() && !ends_value(line[end])) ++end;
    return line.substr(i, end - i);
  }
}

}  // namespace

// Checks the grammar by hand before strtod sees the text, so forms strtod would take, such as
// "inf", "nan" or hexadecimal, are refused. Digits on both sides of the point count together: "5."
// and ".5" pass, "." does not.
FreeFormatResult parse_free_real(std::string_view token, double& value) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return FreeFormatResult::kInvalid;
  std::string text(token.substr(0, i));
  // strtod knows no D exponent, so either letter is rewritten as e: "1.5D3" becomes "1.5e3", which
  // is 1500.
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
    ++i;
    std::string exponent;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) exponent.push_back(token[i++]);
    std::size_t exponent_digits = 0;
    while (i < token.size() && is_digit(token[i])) exponent.push_back(token[i++]), ++exponent_digits;
    if (exponent_digits == 0) return FreeFormatResult::kInvalid;
    text += "e" + exponent;
  }
  if (i != token.size()) return FreeFormatResult::kInvalid;
  const double v = std::strtod(text.c_str(), nullptr);
  // A number too large for a double is refused rather than stored as an
  // infinity that every report would have to carry.
  if (!std::isfinite(v)) return FreeFormatResult::kInvalid;
  value = v;
  return FreeFormatResult::kRead;
}

FreeFormatResult parse_free_integer(std::string_view token, std::int16_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return FreeFormatResult::kInvalid;
  long v = 0;
  for (; i < token.size(); ++i) {
    if (!is_digit(token[i])) return FreeFormatResult::kInvalid;
    v = v * 10 + (token[i] - '0');
    // Stopping inside the loop keeps a long run of digits from overflowing v. The bound is 32768
    // so that "-32768" gets through; a positive 32768 is caught after the sign is applied.
    if (v > 32768) return FreeFormatResult::kInvalid;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return FreeFormatResult::kInvalid;
  value = static_cast<std::int16_t>(v);
  return FreeFormatResult::kRead;
}

FreeFormatResult parse_free_zone(std::string_view token, double& value) {
  std::int16_t whole = 0;
  if (parse_free_integer(token, whole) == FreeFormatResult::kRead) {
    value = whole;
    return FreeFormatResult::kRead;
  }
  double hours = 0.0;
  if (parse_free_real(token, hours) != FreeFormatResult::kRead) return FreeFormatResult::kInvalid;
  // Multiplying by 4 is exact in binary, so the test needs no tolerance: 5.75 gives 23 and passes,
  // 5.3 gives about 21.2 and fails. The range check also stops a huge entry whose product becomes
  // infinite, which would equal its own trunc.
  const double quarters = hours * 4.0;
  if (std::fabs(hours) > 32767.0 || quarters != std::trunc(quarters)) return FreeFormatResult::kInvalid;
  value = hours;
  return FreeFormatResult::kRead;
}

FreeFormatResult read_free_real(Console& console, double& field) {
  auto token = next_token(console);
  if (!token) return FreeFormatResult::kUnchanged;
  return parse_free_real(*token, field);
}

FreeFormatResult read_free_zone(Console& console, double& field) {
  auto token = next_token(console);
  if (!token) return FreeFormatResult::kUnchanged;
  return parse_free_zone(*token, field);
}

FreeFormatResult read_free_integer(Console& console, std::int16_t& field) {
  auto token = next_token(console);
  if (!token) return FreeFormatResult::kUnchanged;
  return parse_free_integer(*token, field);
}

}  // namespace cx
