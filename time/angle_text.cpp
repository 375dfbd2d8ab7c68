#include "time/angle_text.hpp"

#include <charconv>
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

// A whole, non-negative number held in a double, right-aligned in `digits`
// characters (zero-filled when zero_fill), or `digits` asterisks when it does
// not fit (or, for a value so large that its split lost all precision, is
// negative).
// 10^n, from a table for the field widths the reports use.
double power_of_ten(int n) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  return n >= 0 && n <= 10 ? kPowers[n] : std::pow(10.0, n);
}

std::string whole_field(double number, int digits, bool zero_fill) {
  if (!(number >= 0.0 && number < power_of_ten(digits))) {
    return std::string(digits, '*');
  }
  // Every field of a report fits an unsigned 64-bit integer, which holds a
  // whole double exactly; printf is kept for the rest.
  if (number < 1e19) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(number)).ptr;
    const auto length = static_cast<int>(end - buffer);
    std::string text(static_cast<std::size_t>(length < digits ? digits - length : 0), zero_fill ? '0' : ' ');
    text.append(buffer, end);
    return text;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, zero_fill ? "%0*.0f" : "%*.0f", digits, number);
  return buffer;
}

// The first `digits` decimals of a fraction 0 <= fraction < 1, truncated.
std::string decimal_digits(double fraction, int digits) {
  const double scale = power_of_ten(digits);
  const double scaled = std::fmin(std::trunc(fraction * scale), scale - 1.0);
  return whole_field(std::fmax(scaled, 0.0), digits, true);
}

}  // namespace

std::string sexagesimal_text(double value, std::int16_t unit_code, std::int16_t sign_mode,
                             std::int16_t leading_digits, std::int16_t decimals,
                             std::int16_t width) {
  const int n = leading_digits;
  const int d = decimals;
  const int w = width;
  if (n < 1 || w < 4 || w > 40 || n + d + 4 > w) {
    return refused(w);
  }

  const bool as_time = unit_code == kRadiansAsTime || unit_code == kHoursAsTime;
  double s = value * (unit_code == kRadiansAsTime  ? kTimeSecondsPerRadian
                      : unit_code == kRadiansAsArc ? kArcsecPerRadian
                                       : kSecondsPerHour);  // = arcsec per degree
  if (sign_mode == kNoSignInOneCircle) s = reduce_to_turn(s, as_time ? kSecondsPerDay : kArcsecPerCircle);
  const double q = d >= 0 ? power_of_ten(d) : 1.0 / 60.0;
  s = std::round(s * q) / q * kAntiTruncation;
  if (!std::isfinite(s)) {
    return refused(w);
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
    return refused(w);
  }

  std::string text(static_cast<std::size_t>(w - needed), ' ');
  if (sign_mode != kNoSignInOneCircle) text += sign;
  text += whole_field(h, n, false);
  text += ' ';
  text += whole_field(m, 2, true);
  if (d >= 0) {
    text += ' ';
    text += whole_field(whole_sec, 2, true);
  }
  if (d > 0) {
    text += '.';
    text += decimal_digits(fraction, d);
  }
  return text;
}

std::string degree_minute_text(double value_degrees, std::int16_t mode, std::int16_t width) {
  const int w = width;
  if (w < 8 || w > 40 || !std::isfinite(value_degrees)) {
    return refused(w);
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

  std::string core;
  if (signed_mode) {
    core += sign;
    core += whole_field(deg, 2, false);
  } else {
    core += whole_field(deg, 3, false);
  }
  core += ' ';
  core += whole_field(whole_min, 2, true);
  core += '.';
  core += decimal_digits(fraction, 1);
  return std::string(static_cast<std::size_t>(w - 8), ' ') + core;
}

PositionText position_text(double& longitude_degrees, double latitude_degrees) {
  longitude_degrees = longitude_reduced_once(longitude_degrees);

  const auto field = [](double degrees, const char* positive, const char* negative) {
    const std::string core = degree_minute_text(std::fabs(degrees), kDegreeMinuteInCircle, 8);
    const char* letter = core == "  0 00.0" ? "  " : (degrees < 0.0 ? negative : positive);
    return std::string(letter) + core;
  };
  return {field(longitude_degrees, "E ", "W "), field(latitude_degrees, "N ", "S ")};
}

}  // namespace cx
