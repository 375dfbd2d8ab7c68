/*
 * Turns the text of a tab-separated object list into checked catalog objects, and measures the
 * angle between two objects. The first line settles the column layout, either as a header or by
 * falling back to a fixed order, and later lines are split and read against that layout. Anything
 * malformed throws an InputError with file and line, so a caller gets a complete list or none.
 */
#include "tools/catalog_compiler/tsv_catalog.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "astro/vocabulary.hpp"

namespace cx::tools {

namespace {

enum class Field { kName1, kName2, kName3, kRa, kDec, kPmRa, kPmDec, kParallax, kRadialVelocity, kMagnitude };

// Two header names lead to kMagnitude, so either may label that column.
const std::map<std::string, Field>& column_names() {
  static const std::map<std::string, Field> names = {
      {"name1", Field::kName1},
      {"name2", Field::kName2},
      {"name3", Field::kName3},
      {"ra_hours", Field::kRa},
      {"dec_degrees", Field::kDec},
      {"pm_ra_s_per_century", Field::kPmRa},
      {"pm_dec_arcsec_per_century", Field::kPmDec},
      {"parallax_arcsec", Field::kParallax},
      {"radial_velocity_km_s", Field::kRadialVelocity},
      {"visual_magnitude", Field::kMagnitude},
      {"flux_or_magnitude", Field::kMagnitude},
  };
  return names;
}

// Empty fields are kept: "a", tab, tab, "b" gives three fields, and a trailing tab adds an empty
// last one. The result has at least one field, which lets the caller read fields[0] unchecked.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Empty text counts as 0.0, so optional values may be left blank; a column that must be filled
// needs its own test for empty text. Text that is not entirely one finite number gives nullopt.
std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return 0.0;
  // strtod skips leading blanks, so " 5" would pass without this test.
  if (text.find_first_of(" \t") != std::string::npos) return std::nullopt;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Empty text is excluded here because parse_number accepts it as 0.0; a first line that begins
// with a tab is therefore taken as a header.
bool is_number(const std::string& text) { return !text.empty() && parse_number(text).has_value(); }

// The field held by each column position; nullopt marks a column that is counted but whose text is
// ignored.
struct Columns {
  std::vector<std::optional<Field>> by_index;
  std::size_t count = 0;
};

// Layout for a list without a header: eleven columns, the first of them ignored.
Columns default_columns() {
  Columns c;
  c.by_index = {std::nullopt,  Field::kName1, Field::kName2,    Field::kName3,          Field::kRa,        Field::kDec,
                Field::kPmRa, Field::kPmDec, Field::kParallax, Field::kRadialVelocity, Field::kMagnitude};
  c.count = c.by_index.size();
  return c;
}

Columns header_columns(const std::vector<std::string>& header, const std::string& file) {
  Columns c;
  c.count = header.size();
  std::vector<Field> seen;
  for (const std::string& name : header) {
    const auto it = column_names().find(name);
    if (it == column_names().end()) {
      c.by_index.push_back(std::nullopt);
      continue;
    }
    // Fields are compared, not names, so visual_magnitude and flux_or_magnitude together also
    // count as a repeat.
    if (std::find(seen.begin(), seen.end(), it->second) != seen.end()) {
      throw InputError(file, 1, "column '" + name + "' given twice");
    }
    seen.push_back(it->second);
    c.by_index.push_back(it->second);
  }
  for (const char* required : {"name1", "name2", "name3", "ra_hours", "dec_degrees"}) {
    if (std::find(seen.begin(), seen.end(), column_names().at(required)) == seen.end()) {
      throw InputError(file, 1, std::string("header has no column '") + required + "'");
    }
  }
  return c;
}

// Length is counted in bytes and must be exactly 8: "M31" is refused, while "M31" followed by five
// blanks is accepted.
void set_name(std::array<char, 8>& name, const std::string& text, const std::string& file, long line,
              const char* column) {
  if (text.size() != 8) {
    throw InputError(file, line,
                     std::string(column) + " '" + text + "' is " + std::to_string(text.size()) +
                         " characters, not 8 (names are blank-padded to 8)");
  }
  for (char ch : text) {
    // Where char is signed, bytes above 0x7F would be negative and fail the test against 0x20
    // without this cast.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F) throw InputError(file, line, std::string(column) + " holds a control character");
  }
  std::copy(text.begin(), text.end(), name.begin());
}

// The range is tested before the cast because converting a double beyond float's range is
// undefined behavior.
float to_single(double v, const std::string& file, long line, const char* column) {
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    throw InputError(file, line, std::string(column) + " is too large for a single-precision value");
  }
  return static_cast<float>(v);
}

const char* column_label(Field f) {
  switch (f) {
    case Field::kName1: return "name1";
    case Field::kName2: return "name2";
    case Field::kName3: return "name3";
    case Field::kRa: return "ra_hours";
    case Field::kDec: return "dec_degrees";
    case Field::kPmRa: return "pm_ra_s_per_century";
    case Field::kPmDec: return "pm_dec_arcsec_per_century";
    case Field::kParallax: return "parallax_arcsec";
    case Field::kRadialVelocity: return "radial_velocity_km_s";
    case Field::kMagnitude: return "magnitude";
  }
  return "?";
}

// The field count is checked first, which keeps every index into by_index within bounds in the
// loop below.
SourceObject parse_row(const std::vector<std::string>& fields, const Columns& columns, const std::string& file,
                       long line) {
  if (fields.size() != columns.count) {
    throw InputError(file, line,
                     std::to_string(fields.size()) + " fields, wanted " + std::to_string(columns.count) +
                         " (fields are separated by single tabs)");
  }
  SourceObject out;
  out.file = file;
  out.line = line;
  CatalogObject& o = out.object;
  bool have_ra = false;
  bool have_dec = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!columns.by_index[i]) continue;
    const Field f = *columns.by_index[i];
    const std::string& text = fields[i];
    const char* label = column_label(f);
    if (f == Field::kName1 || f == Field::kName2 || f == Field::kName3) {
      set_name(f == Field::kName1 ? o.name1 : f == Field::kName2 ? o.name2 : o.name3, text, file, line, label);
      continue;
    }
    const auto v = parse_number(text);
    if (!v) throw InputError(file, line, std::string(label) + " '" + text + "' is not a number");
    switch (f) {
      case Field::kRa:
        // Without this test an empty field would be stored as 0 h, a valid right ascension.
        if (text.empty()) throw InputError(file, line, "ra_hours is empty");
        // 24 itself is refused, being the same direction as 0; both declination limits are
        // allowed.
        if (*v < 0.0 || *v >= 24.0) throw InputError(file, line, "ra_hours " + text + " is outside 0 to 24 h");
        o.ra_hours = *v;
        have_ra = true;
        break;
      case Field::kDec:
        if (text.empty()) throw InputError(file, line, "dec_degrees is empty");
        if (*v < -90.0 || *v > 90.0) throw InputError(file, line, "dec_degrees " + text + " is outside -90 to +90");
        o.dec_degrees = *v;
        have_dec = true;
        break;
      case Field::kPmRa: o.pm_ra_s_per_century = *v; break;
      case Field::kPmDec: o.pm_dec_arcsec_per_century = *v; break;
      case Field::kParallax: o.parallax_arcsec = to_single(*v, file, line, label); break;
      case Field::kRadialVelocity: o.radial_velocity_km_s = to_single(*v, file, line, label); break;
      case Field::kMagnitude: o.magnitude = to_single(*v, file, line, label); break;
      default: break;
    }
  }
  if (!have_ra || !have_dec) throw InputError(file, line, "no position");
  return out;
}

}  // namespace

std::vector<SourceObject> parse_tsv_catalog(const std::string& text, const std::string& file_name) {
  std::vector<SourceObject> objects;
  std::optional<Columns> columns;
  long line_number = 0;
  std::size_t start = 0;
  // A newline at the very end leaves start equal to the size, so it does not count as an extra
  // empty line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // Removes the carriage return of CRLF line ends, which would otherwise stay attached to the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw InputError(file_name, line_number, "empty line");
    const std::vector<std::string> fields = split_tabs(line);
    // Runs until the layout is set, which the first line does. A header is consumed here, but a
    // first line of data goes on to parse_row as well.
    if (!columns) {
      // A first line whose first field is not a number names the columns.
      if (!is_number(fields[0])) {
        columns = header_columns(fields, file_name);
        continue;
      }
      columns = default_columns();
    }
    objects.push_back(parse_row(fields, *columns, file_name, line_number));
  }
  if (objects.empty()) throw InputError(file_name, line_number, "no objects");
  return objects;
}

double separation_arcsec(const CatalogObject& a, const CatalogObject& b) {
  constexpr double kHour = kRadiansPerHour;
  constexpr double kDegree = kRadiansPerDegree;
  const double ra1 = a.ra_hours * kHour, de1 = a.dec_degrees * kDegree;
  const double ra2 = b.ra_hours * kHour, de2 = b.dec_degrees * kDegree;
  // Haversine form: accurate for the small separations it is used for.
  const double s = std::sin((de2 - de1) / 2.0);
  // No wrap at 0 h is needed: for 23.999 h and 0.001 h the half difference is -11.999 h, whose
  // sine has the same square as that of 0.001 h.
  const double t = std::sin((ra2 - ra1) / 2.0);
  const double h = s * s + std::cos(de1) * std::cos(de2) * t * t;
  // Rounding can lift the root just above 1 for nearly opposite points, where asin would return
  // NaN.
  return 2.0 * std::asin(std::min(1.0, std::sqrt(h))) / kDegree * kArcsecPerDegree;
}

}  // namespace cx::tools
