#include "session/defaults_file.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "astro/vocabulary.hpp"
#include "time/calendar.hpp"

namespace cx {
namespace {

constexpr const char* kDefaultsFile = "CX.DFT";
constexpr int kImpliedDecimals = 5;
// Only the first six lines matter, and on them only columns up to 32; a
// label may follow, up to a line of 255 characters and its CR LF.
constexpr std::size_t kLinesRead = 6;
constexpr std::size_t kLongestLine = 257;

// A fixed-format field reads as if its blanks were not there, wherever they
// stand: "- 1 2" is -12.
std::string without_blanks(std::string_view field) {
  std::string s;
  for (char c : field) {
    if (c != ' ') s.push_back(c);
  }
  return s;
}

// Columns first..last (counted from 1) of a line; a short line reads as
// blanks.
std::string columns(std::string_view line, std::size_t first, std::size_t last) {
  std::string field(last - first + 1, ' ');
  for (std::size_t col = first; col <= last && col <= line.size(); ++col) field[col - first] = line[col - 1];
  return field;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The time zone: columns 24 to 26 as an integer. A zone with a fraction
// ("-3.5", "5.75") does not fit there; when a point stands in those columns
// or right after them, the number runs on up to column 32.
std::optional<double> read_zone_field(std::string_view line) {
  std::string field = columns(line, 24, 26);
  const bool fraction = field.find('.') != std::string::npos || (line.size() >= 27 && line[26] == '.');
  if (!fraction) {
    const auto v = read_fixed_integer(field);
    if (!v || *v < -32768 || *v > 32767) return std::nullopt;
    return static_cast<double>(*v);
  }
  for (std::size_t col = 27; col <= 32 && col <= line.size() && (is_digit(line[col - 1]) || line[col - 1] == '.');
       ++col) {
    field.push_back(line[col - 1]);
  }
  const auto v = read_fixed_real(field, 0);
  if (!v || std::fabs(*v) > 32767.0 || *v * 4.0 != std::trunc(*v * 4.0)) return std::nullopt;
  return *v;
}

}  // namespace

std::optional<double> read_fixed_real(std::string_view field, int implied_decimals) {
  const std::string s = without_blanks(field);
  if (s.empty()) return 0.0;
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  std::string whole, fraction;
  bool point = false;
  while (i < s.size() && is_digit(s[i])) whole.push_back(s[i++]);
  if (i < s.size() && s[i] == '.') {
    point = true;
    ++i;
    while (i < s.size() && is_digit(s[i])) fraction.push_back(s[i++]);
  }
  if (whole.empty() && fraction.empty()) {
    // A sign alone reads as zero; anything else is not a number.
    if (i == s.size() && !point) return 0.0;
    return std::nullopt;
  }
  long exponent = 0;
  if (i < s.size()) {
    if (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd') ++i;
    else if (s[i] != '+' && s[i] != '-') return std::nullopt;
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
    std::string digits;
    while (i < s.size() && is_digit(s[i])) digits.push_back(s[i++]);
    if (i != s.size() || digits.empty() || digits.size() > 4) return std::nullopt;
    exponent = std::strtol(digits.c_str(), nullptr, 10);
    if (exponent_negative) exponent = -exponent;
  }
  if (!point) {
    // The last digits of an entry without a point are its decimals.
    exponent -= implied_decimals;
  }
  const std::string text = whole + "." + fraction + "e" + std::to_string(exponent);
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long> read_fixed_integer(std::string_view field) {
  const std::string s = without_blanks(field);
  if (s.empty()) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  if (i == s.size()) return 0;
  long value = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i]) || value > 100000) return std::nullopt;
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

bool parse_defaults_text(std::string_view text, InitialValues& values) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < kLinesRead && start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.size() < kLinesRead) return false;
  InitialValues read = values;
  double* reals[] = {&read.start_date, &read.latitude, &read.longitude, &read.tabulation_interval};
  for (std::size_t k = 0; k < 4; ++k) {
    auto v = read_fixed_real(columns(lines[k], 20, 32), kImpliedDecimals);
    if (!v) return false;
    *reals[k] = *v;
  }
  // A start date that does not exist, or a latitude beyond a pole, reads no
  // better than a value that is no number.
  if (!is_possible_date_entry(read.start_date)) return false;
  if (std::fabs(read.latitude) > kMaxLatitudeDegrees) return false;
  const auto lines_field = read_fixed_integer(columns(lines[4], 24, 26));
  if (!lines_field || *lines_field < -32768 || *lines_field > 32767) return false;
  read.number_of_lines = static_cast<std::int16_t>(*lines_field);
  const auto zone = read_zone_field(lines[5]);
  if (!zone || std::fabs(*zone) > kMaxZoneHours) return false;
  read.time_zone = *zone;
  values = read;
  return true;
}

bool defaults_file_exists() {
  struct stat st {};
  return ::stat(kDefaultsFile, &st) == 0;
}

bool read_defaults_file(InitialValues& values) {
  // Only a regular file is read. O_NONBLOCK keeps a FIFO named CX.DFT
  // from holding the program in open(); a device (/dev/zero) or a FIFO is
  // then refused as unreadable, like a file that cannot be opened.
  const int fd = ::open(kDefaultsFile, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Six short lines are all the format uses: read no more than that, so a
  // huge or sparse file costs nothing. Six lines that do not fit are not
  // six short lines, and the file does not read.
  std::string text(kLinesRead * kLongestLine, '\0');
  std::size_t size = 0;
  bool failed = false;
  while (size < text.size()) {
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) return false;
  text.resize(size);
  return parse_defaults_text(text, values);
}

}  // namespace cx
