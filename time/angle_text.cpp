#include "time/angle_text.hpp"

#include <cmath>
#include <cstdio>

#include "astro/vocabulary.hpp"

namespace cx {
namespace {

constexpr double kArcminPerCircle = 21600.0;
// Lifts a rounded total just above the integer it represents, so that an
// exact multiple of the last unit is not split as one unit less.
constexpr double kAntiTruncation = 1.000000000000001;

std::string refused(int width) { return std::string(width > 0 ? width : 0, '*'); }
FieldText refused_field(int width) { return FieldText(static_cast<std::size_t>(width > 0 ? width : 0), '*'); }

// 10^n, from a table for the field widths the reports use.
double power_of_ten(int n) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  return n >= 0 && n <= 10 ? kPowers[n] : std::pow(10.0, n);
}

// A whole, non-negative number held in a double, right-aligned in `digits`
// characters (zero-filled when zero_fill), or `digits` asterisks when it does
// not fit (or, for a value so large that its split lost all precision, is
// negative). Writes exactly `digits` characters from `out` on and returns
// their end.
char* write_any_whole(char* out, double number, int digits, bool zero_fill) {
  char* const end = out + digits;
  if (!(number >= 0.0 && number < power_of_ten(digits))) {
    while (out != end) *out++ = '*';
    return end;
  }
  // Every field of a report fits an unsigned 64-bit integer, which holds a
  // whole double exactly (and has at most `digits` digits here); printf is
  // kept for the rest.
  if (number < 1e19) {
    char* first = digits_before(end, static_cast<std::uint64_t>(number));
    const char fill = zero_fill ? '0' : ' ';
    while (first != out) *--first = fill;
    return end;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, zero_fill ? "%0*.0f" : "%*.0f", digits, number);
  for (const char* c = buffer; out != end;) *out++ = *c++;
  return end;
}

// The same; two digits (minutes, seconds, most hours and degrees) are
// written here, without a call.
inline char* write_whole(char* out, double number, int digits, bool zero_fill) {
  if (digits == 2 && number >= 0.0 && number < 100.0) {
    const auto whole = static_cast<unsigned>(number);
    out[0] = whole < 10 && !zero_fill ? ' ' : static_cast<char>('0' + whole / 10);
    out[1] = static_cast<char>('0' + whole % 10);
    return out + 2;
  }
  return write_any_whole(out, number, digits, zero_fill);
}

// The first `digits` decimals of a fraction 0 <= fraction < 1, truncated.
char* write_decimals(char* out, double fraction, int digits) {
  const double scale = power_of_ten(digits);
  const double scaled = std::fmin(std::trunc(fraction * scale), scale - 1.0);
  return write_whole(out, std::fmax(scaled, 0.0), digits, true);
}

// Blanks from `out` on; returns their end.
char* write_blanks(char* out, int count) {
  for (int i = 0; i < count; ++i) *out++ = ' ';
  return out;
}

}  // namespace

FieldText sexagesimal_field(double value, std::int16_t unit_code, std::int16_t sign_mode,
                            std::int16_t leading_digits, std::int16_t decimals, std::int16_t width) {
  const int n = leading_digits;
  const int d = decimals;
  const int w = width;
  if (n < 1 || w < 4 || w > 40 || n + d + 4 > w) {
    return refused_field(w);
  }

  const bool as_time = unit_code == kRadiansAsTime || unit_code == kHoursAsTime;
  double s = value * (unit_code == kRadiansAsTime  ? kTimeSecondsPerRadian
                      : unit_code == kRadiansAsArc ? kArcsecPerRadian
                                       : kSecondsPerHour);  // = arcsec per degree
  if (sign_mode == kNoSignInOneCircle) s = reduce_to_turn(s, as_time ? kSecondsPerDay : kArcsecPerCircle);
  const double q = d >= 0 ? power_of_ten(d) : 1.0 / 60.0;
  s = std::round(s * q) / q * kAntiTruncation;
  if (!std::isfinite(s)) {
    return refused_field(w);
  }

  char sign = ' ';
  if (sign_mode != kNoSignInOneCircle && s < 0.0) {
    sign = '-';
  } else if (sign_mode >= kPlusMinusSign && s > 0.0) {
    sign = '+';
  }

  s = std::fabs(s);
  const double h = std::trunc(s / 3600.0);
  const double m = std::trunc((s - 3600.0 * h) / 60.0);
  const double sec = s - 3600.0 * h - 60.0 * m;
  const double whole_sec = std::trunc(sec);
  const double fraction = sec - whole_sec;

  int needed = n + 3;
  if (sign_mode != kNoSignInOneCircle) needed += 1;
  if (d >= 0) needed += 3;
  if (d > 0) needed += d + 1;
  if (needed > w) {
    return refused_field(w);
  }

  FieldText text;
  char* at = write_blanks(text.extend(static_cast<std::size_t>(w)), w - needed);  // w <= 40: it fits
  if (sign_mode != kNoSignInOneCircle) *at++ = sign;
  at = write_whole(at, h, n, false);
  *at++ = ' ';
  at = write_whole(at, m, 2, true);
  if (d >= 0) {
    *at++ = ' ';
    at = write_whole(at, whole_sec, 2, true);
  }
  if (d > 0) {
    *at++ = '.';
    write_decimals(at, fraction, d);
  }
  return text;
}

std::string sexagesimal_text(double value, std::int16_t unit_code, std::int16_t sign_mode,
                             std::int16_t leading_digits, std::int16_t decimals,
                             std::int16_t width) {
  // A refused width beyond a field's capacity is still that many asterisks.
  if (width > static_cast<int>(FieldText::kCapacity)) return refused(width);
  return sexagesimal_field(value, unit_code, sign_mode, leading_digits, decimals, width).str();
}

FieldText degree_minute_field(double value_degrees, std::int16_t mode, std::int16_t width) {
  const int w = width;
  if (w < 8 || w > 40 || !std::isfinite(value_degrees)) {
    return refused_field(w);
  }
  const bool signed_mode = mode == kDegreeMinuteNorthSouth || mode == kDegreeMinuteSigned;

  double m = value_degrees * 60.0;  // arcminutes
  if (!signed_mode) {
    m = reduce_to_turn(m, kArcminPerCircle);
  }
  m = std::round(m * 10.0) / 10.0 * kAntiTruncation;

  char sign = ' ';
  if (signed_mode && m != 0.0) {
    if (mode == kDegreeMinuteNorthSouth) {
      sign = m > 0.0 ? 'n' : 's';
    } else {
      sign = m > 0.0 ? '+' : '-';
    }
  }

  m = std::fabs(m);
  const double deg = std::trunc(m / 60.0);
  const double minutes = m - 60.0 * deg;
  const double whole_min = std::trunc(minutes);
  const double fraction = minutes - whole_min;

  FieldText text;
  char* at = write_blanks(text.extend(static_cast<std::size_t>(w)), w - 8);  // w <= 40: it fits
  if (signed_mode) {
    *at++ = sign;
    at = write_whole(at, deg, 2, false);
  } else {
    at = write_whole(at, deg, 3, false);
  }
  *at++ = ' ';
  at = write_whole(at, whole_min, 2, true);
  *at++ = '.';
  write_decimals(at, fraction, 1);
  return text;
}

std::string degree_minute_text(double value_degrees, std::int16_t mode, std::int16_t width) {
  if (width > static_cast<int>(FieldText::kCapacity)) return refused(width);
  return degree_minute_field(value_degrees, mode, width).str();
}

PositionText position_text(double& longitude_degrees, double latitude_degrees) {
  longitude_degrees = longitude_reduced_once(longitude_degrees);

  const auto field = [](double degrees, const char* positive, const char* negative) {
    const FieldText core = degree_minute_field(std::fabs(degrees), kDegreeMinuteInCircle, 8);
    std::string text(core == "  0 00.0" ? "  " : (degrees < 0.0 ? negative : positive));
    text += core.view();
    return text;
  };
  return {field(longitude_degrees, "E ", "W "), field(latitude_degrees, "N ", "S ")};
}

}  // namespace cx
