#include "platform/layout.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cx {

Layout::Layout() : lines_(1) {}

Layout& Layout::T(int position) {
  position_ = position < 1 ? 0 : static_cast<std::size_t>(position - 1);
  return *this;
}

Layout& Layout::X(int positions) {
  if (positions > 0) position_ += static_cast<std::size_t>(positions);
  return *this;
}

void Layout::put(std::string_view text) {
  std::string& line = lines_.back();
  if (line.size() < position_ + text.size()) line.resize(position_ + text.size(), ' ');
  line.replace(position_, text.size(), text);
  position_ += text.size();
}

Layout& Layout::A(std::string_view text) {
  put(text);
  return *this;
}

Layout& Layout::A(std::string_view text, int width) {
  if (width <= 0) return *this;
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    put(text.substr(0, w));
  } else {
    put(std::string(w - text.size(), ' ') + std::string(text));
  }
  return *this;
}

Layout& Layout::I(long long value, int width) {
  put(format_integer(value, width, -1, plus_));
  return *this;
}

Layout& Layout::I(long long value, int width, int min_digits) {
  put(format_integer(value, width, min_digits, plus_));
  return *this;
}

Layout& Layout::F(double value, int width, int decimals) {
  put(format_fixed(value, width, decimals, plus_));
  return *this;
}

Layout& Layout::SP() {
  plus_ = true;
  return *this;
}

Layout& Layout::SS() {
  plus_ = false;
  return *this;
}

Layout& Layout::end_line() {
  lines_.emplace_back();
  position_ = 0;
  return *this;
}

namespace {

std::string fit(const std::string& text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

// The decimal text of `magnitude` with `decimals` decimals, correctly
// rounded (std::to_chars works on the exact binary value, as printf does).
std::string fixed_digits(double magnitude, int decimals) {
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals).ptr;
  return std::string(buffer, end);
}

// Whether the binary value lies exactly half-way between two texts of
// `decimals` decimals. It does when 2 * 10^d * value is an odd integer:
// with value = odd * 2^p (and 10^d = 2^d * 5^d, 5^d odd) that is p = -(d + 1).
bool exact_half(double magnitude, int decimals) {
  if (magnitude == 0.0) return false;
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);  // magnitude = mantissa * 2^exponent, 0.5 <= mantissa < 1
  // The mantissa as a 53-bit integer; its trailing zero bits move into the power of two.
  auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  int power = exponent - 53;
  while ((bits & 1U) == 0) {
    bits >>= 1;
    ++power;
  }
  return power == -(decimals + 1);
}

// |value| with `decimals` decimals, halves rounded away from zero (the
// exact binary value decides what is a half).
std::string magnitude_digits(double magnitude, int decimals) {
  std::string result;
  if (exact_half(magnitude, decimals)) {
    // The exact value has one decimal more, a 5: drop it and add one unit
    // in the last place.
    std::string truncated = fixed_digits(magnitude, decimals + 1);
    truncated.pop_back();
    if (decimals == 0) truncated.pop_back();  // the point
    int i = static_cast<int>(truncated.size()) - 1;
    while (i >= 0) {
      char& c = truncated[static_cast<std::size_t>(i)];
      if (c == '.') {
        --i;
        continue;
      }
      if (c == '9') {
        c = '0';
        --i;
        continue;
      }
      ++c;
      break;
    }
    if (i < 0) truncated.insert(truncated.begin(), '1');
    result = truncated;
  } else {
    result = fixed_digits(magnitude, decimals);
  }
  if (decimals == 0) result += '.';
  return result;
}

}  // namespace

std::string format_integer(long long value, int width, int min_digits, bool plus) {
  if (width <= 0) return {};
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  // Iw.0 of zero: a field of blanks only, with no sign even under SP.
  if (min_digits == 0 && value == 0) return std::string(static_cast<std::size_t>(width), ' ');
  std::string digits = std::to_string(magnitude);
  if (min_digits > 0 && digits.size() < static_cast<std::size_t>(min_digits)) {
    digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
  }
  std::string text = value < 0 ? "-" + digits : (plus ? "+" + digits : digits);
  return fit(text, width);
}

std::string format_fixed(double value, int width, int decimals, bool plus) {
  if (width <= 0) return {};
  // Beyond 40 decimals or near the top of the double range the digit
  // buffers would not hold the text; no layout asks for either.
  if (!std::isfinite(value) || decimals < 0 || decimals > 40 || std::fabs(value) >= 1e300) {
    return std::string(static_cast<std::size_t>(width), '*');
  }
  const std::string digits = magnitude_digits(std::fabs(value), decimals);
  const std::string sign = value < 0 ? "-" : (plus ? "+" : "");
  std::string text = sign + digits;
  if (text.size() > static_cast<std::size_t>(width) && digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
    // Below 1 the leading zero is optional: drop it when only it does not fit.
    text = sign + digits.substr(1);
  }
  return fit(text, width);
}

}  // namespace cx
