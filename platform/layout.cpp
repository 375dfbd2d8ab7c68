#include "platform/layout.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/field_text.hpp"

namespace cx {

namespace {

// A record holds a screen line (80 columns and the control blank) and
// somewhat more without growing.
constexpr std::size_t kRecordCapacity = 128;

}  // namespace

Layout::Layout() : text_(kRecordCapacity, ' ') {}

std::string_view Layout::line(std::size_t i) const {
  const std::size_t start = i == 0 ? 0 : ends_[i - 1];
  const std::size_t end = i < ends_.size() ? ends_[i] : length_;
  return std::string_view(text_.data() + start, end - start);
}

std::vector<std::string> Layout::lines() const {
  std::vector<std::string> all;
  all.reserve(line_count());
  for (std::size_t i = 0; i < line_count(); ++i) all.emplace_back(line(i));
  return all;
}

void Layout::grow(std::size_t size) { text_.resize(size > 2 * text_.size() ? size : 2 * text_.size(), ' '); }

Layout& Layout::I(long long value, int width) {
  if (width > 0) write_integer(field(static_cast<std::size_t>(width)), value, width, -1, plus_);
  return *this;
}

Layout& Layout::I(long long value, int width, int min_digits) {
  if (width > 0) write_integer(field(static_cast<std::size_t>(width)), value, width, min_digits, plus_);
  return *this;
}

Layout& Layout::F(double value, int width, int decimals) {
  if (width > 0) write_fixed(field(static_cast<std::size_t>(width)), value, width, decimals, plus_);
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
  ends_.push_back(length_);
  line_start_ = length_;
  position_ = 0;
  return *this;
}

namespace {

// Beyond 40 decimals or near the top of the double range the digit buffer
// would not hold the text; no layout asks for either.
constexpr int kMostDecimals = 40;
constexpr double kLargestFixed = 1e300;
// Digits of the largest value (301 before the point), the point and the
// decimals.
constexpr std::size_t kDigitBuffer = 400;

constexpr std::uint64_t kPowersOfTen[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};

__extension__ typedef unsigned __int128 Wide;

// The digits [text, text + size) after `sign` (0: none), right-aligned in
// `width`; a leading "0." is cut to "." when only that makes the text fit,
// and a text that does not fit even so is asterisks. Writes exactly
// `width` characters.
std::size_t fit_fixed(char* out, int width, char sign, const char* text, std::size_t size) {
  const auto w = static_cast<std::size_t>(width);
  std::size_t total = size + (sign != 0 ? 1 : 0);
  if (total > w && size > 1 && text[0] == '0' && text[1] == '.') {
    ++text;
    --size;
    --total;
  }
  if (total > w) {
    std::memset(out, '*', w);
    return w;
  }
  char* at = out;
  std::memset(at, ' ', w - total);
  at += w - total;
  if (sign != 0) *at++ = sign;
  std::memcpy(at, text, size);
  return w;
}

// How many decimal digits a whole number has.
std::size_t digit_count(std::uint64_t value) {
  std::size_t count = 1;
  while (count < 20 && value >= kPowersOfTen[count]) ++count;
  return count;
}

// |value| with `decimals` decimals, halves rounded away from zero, the exact
// binary value deciding, for magnitudes below 2^63 and at most 19 decimals:
// the fraction is an integer over a power of two (bits / 2^shift), so its
// decimals are the integer quotient of bits * 10^d by 2^shift and the
// remainder says on which side of the half the value lies. The whole part
// and the decimals as integers; false when the value is beyond these
// limits.
struct FixedParts {
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;  // the decimal digits as one integer, below 10^d
};
bool exact_fixed_parts(double magnitude, int decimals, FixedParts& parts) {
  if (!(magnitude < 9.2e18) || decimals > 19) return false;
  parts.whole = static_cast<std::uint64_t>(magnitude);
  parts.decimals = 0;
  const double fraction = magnitude - static_cast<double>(parts.whole);  // exact below 2^63
  // Below 2^-66 a fraction times 10^19 is under a half: it rounds to zero.
  if (fraction < 0x1p-66) return true;
  const std::uint64_t scale = kPowersOfTen[decimals];
  const auto raw = std::bit_cast<std::uint64_t>(fraction);
  const std::uint64_t bits = (raw & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int shift = 1075 - static_cast<int>(raw >> 52);  // 53 <= shift <= 118 here
  const Wide scaled = static_cast<Wide>(bits) * scale;   // below 2^117
  auto quotient = static_cast<std::uint64_t>(scaled >> shift);
  const Wide remainder = scaled - (static_cast<Wide>(quotient) << shift);
  if (remainder >= (static_cast<Wide>(1) << (shift - 1))) ++quotient;
  if (quotient == scale) {
    quotient = 0;
    ++parts.whole;
  }
  parts.decimals = quotient;
  return true;
}

// The text of exact_fixed_parts right-aligned in `width` after `sign` (0:
// none): blanks, sign, whole digits, point, decimals; a whole part of 0 is
// left out when only it does not fit (".50"), and a text that does not fit
// even so is asterisks. Writes exactly `width` characters.
std::size_t write_fixed_parts(char* out, const FixedParts& parts, int width, int decimals, char sign) {
  const auto w = static_cast<std::size_t>(width);
  const auto d = static_cast<std::size_t>(decimals);
  std::size_t whole_digits = digit_count(parts.whole);
  std::size_t total = (sign != 0 ? 1 : 0) + whole_digits + 1 + d;
  if (total > w && parts.whole == 0) {
    whole_digits = 0;
    --total;
  }
  if (total > w) {
    std::memset(out, '*', w);
    return w;
  }
  // Right to left: the decimals with their leading zeros, the point, the
  // whole part, the sign and the blanks before it.
  char* at = out + w;
  if (d > 0) {
    char* const point = at - d;
    at = digits_before(at, parts.decimals);
    while (at != point) *--at = '0';
  }
  *--at = '.';
  if (whole_digits > 0) at = digits_before(at, parts.whole);
  if (sign != 0) *--at = sign;
  while (at != out) *--at = ' ';
  return w;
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

// The same for any magnitude below 1e300 and up to 40 decimals, from the
// correctly rounded digits of std::to_chars (which works on the exact
// binary value, as printf does, but rounds a half to even).
char* any_fixed_digits(char* out, double magnitude, int decimals) {
  char* end = nullptr;
  if (exact_half(magnitude, decimals)) {
    // The exact value has one decimal more, a 5: drop it and add one unit
    // in the last place.
    end = std::to_chars(out + 1, out + kDigitBuffer, magnitude, std::chars_format::fixed, decimals + 1).ptr;
    --end;                       // the 5
    if (decimals == 0) --end;    // the point
    char* c = end - 1;
    for (; c > out; --c) {
      if (*c == '.') continue;
      if (*c == '9') {
        *c = '0';
        continue;
      }
      ++*c;
      break;
    }
    if (c == out) {
      *out = '1';  // carried into a new first digit
    } else {
      const auto length = static_cast<std::size_t>(end - (out + 1));
      std::memmove(out, out + 1, length);
      end = out + length;
    }
  } else {
    end = std::to_chars(out, out + kDigitBuffer, magnitude, std::chars_format::fixed, decimals).ptr;
  }
  if (decimals == 0) *end++ = '.';
  return end;
}

}  // namespace

std::size_t write_integer(char* out, long long value, int width, int min_digits, bool plus) {
  if (width <= 0) return 0;
  const auto w = static_cast<std::size_t>(width);
  // Iw.0 of zero: a field of blanks only, with no sign even under SP.
  if (min_digits == 0 && value == 0) {
    std::memset(out, ' ', w);
    return w;
  }
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const char sign = value < 0 ? '-' : (plus ? '+' : 0);
  const std::size_t length = digit_count(magnitude);
  const std::size_t digits =
      min_digits > 0 && length < static_cast<std::size_t>(min_digits) ? static_cast<std::size_t>(min_digits) : length;
  const std::size_t total = digits + (sign != 0 ? 1 : 0);
  if (total > w) {
    std::memset(out, '*', w);
    return w;
  }
  // Right to left: the digits, the zeros that make up min_digits, the sign
  // and the blanks before it.
  char* at = digits_before(out + w, magnitude);
  char* const first_digit = out + (w - digits);
  while (at != first_digit) *--at = '0';
  if (sign != 0) *--at = sign;
  while (at != out) *--at = ' ';
  return w;
}

std::size_t write_fixed(char* out, double value, int width, int decimals, bool plus) {
  if (width <= 0) return 0;
  if (!std::isfinite(value) || decimals < 0 || decimals > kMostDecimals || std::fabs(value) >= kLargestFixed) {
    std::memset(out, '*', static_cast<std::size_t>(width));
    return static_cast<std::size_t>(width);
  }
  const double magnitude = std::fabs(value);
  const char sign = value < 0 ? '-' : (plus ? '+' : 0);
  FixedParts parts;
  if (exact_fixed_parts(magnitude, decimals, parts)) return write_fixed_parts(out, parts, width, decimals, sign);
  char digits[kDigitBuffer];
  const char* end = any_fixed_digits(digits, magnitude, decimals);
  // Below 1 the leading zero is optional: dropped when only it does not fit.
  return fit_fixed(out, width, sign, digits, static_cast<std::size_t>(end - digits));
}

std::string format_integer(long long value, int width, int min_digits, bool plus) {
  std::string text(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  write_integer(text.data(), value, width, min_digits, plus);
  return text;
}

std::string format_fixed(double value, int width, int decimals, bool plus) {
  std::string text(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  write_fixed(text.data(), value, width, decimals, plus);
  return text;
}

}  // namespace cx
