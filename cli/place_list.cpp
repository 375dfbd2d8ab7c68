/*
 * Turns CSV text into observing places. next_csv_record cuts one record off the front of the text,
 * and read_place_list calls it until the text is used up: first to find the header and its
 * columns, then for the rows, where a row that is not blank enters the list either as a place or
 * as an entry holding its problem. A running count of line ends passes between the two, and the
 * line numbers come from it.
 */
#include "cli/place_list.hpp"

#include <cmath>

#include "platform/text_trim.hpp"
#include "session/free_format.hpp"

namespace cx {
namespace {

// An empty line arrives as one empty field and a line of bare commas as several; both count as
// blank, and so does a record without fields.
bool blank_record(const std::vector<std::string>& fields) {
  for (const std::string& field : fields) {
    if (!trimmed(field).empty()) return false;
  }
  return true;
}

// Case matters, and the first of two columns with the same name wins; -1 means there is none.
int column_of(const std::vector<std::string>& header, const char* name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (trimmed(header[i]) == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::vector<std::string> next_csv_record(std::string_view& text, int& lines) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote stands for one character, so the second is skipped and the
        // field stays open.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          fields.back().push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++lines;
        fields.back().push_back(c);
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      break;
    } else if (c != '\r' || (i + 1 < text.size() && text[i + 1] != '\n')) {
      // A CR gets here only when something other than LF follows it; one before LF or at the very
      // end of the text is dropped.
      fields.back().push_back(c);
    }
  }
  if (i < text.size()) ++lines;  // the record's own line end
  // Without a closing LF, or with a quote left open, the record takes all the text, which ends the
  // caller's loop.
  text.remove_prefix(i < text.size() ? i + 1 : text.size());
  return fields;
}

std::vector<ListedPlace> read_place_list(std::string_view text) {
  std::vector<ListedPlace> list;
  const auto refuse = [&list](int line_number, std::string problem) {
    ListedPlace bad;
    bad.line_number = line_number;
    bad.problem = std::move(problem);
    list.push_back(bad);
  };
  int line = 1;
  int next_line = 0;
  std::vector<std::string> header;
  // The header is the first record that is not blank.
  while (!text.empty()) {
    line = next_line + 1;
    header = next_csv_record(text, next_line);
    if (!blank_record(header)) break;
  }
  if (blank_record(header)) {
    refuse(line, "no header line 'name,lat,lon'");
    return list;
  }
  const int name_column = column_of(header, "name");
  const int lat_column = column_of(header, "lat");
  const int lon_column = column_of(header, "lon");
  const int zone_column = column_of(header, "zone");
  if (name_column < 0 || lat_column < 0 || lon_column < 0) {
    refuse(line, "line " + std::to_string(line) + ": the header needs the columns name, lat and lon");
    return list;
  }
  while (!text.empty()) {
    line = next_line + 1;
    const std::vector<std::string> fields = next_csv_record(text, next_line);
    if (blank_record(fields)) continue;
    const std::string where = "line " + std::to_string(line) + ": ";
    const auto cell = [&fields](int column) {
      // A row shorter than the header reads as empty cells, and so does a zone column that is
      // absent (-1).
      return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? trimmed(fields[column]) : std::string();
    };
    ListedPlace place;
    place.line_number = line;
    place.name = cell(name_column);
    if (place.name.empty()) {
      refuse(line, where + "no name");
      continue;
    }
    const auto degrees = [&](int column, const char* label, double limit, double& value) {
      const std::string text_value = cell(column);
      // NaN compares false with the limit below and would pass it, so it is refused here.
      if (parse_free_real(text_value, value) != FreeFormatResult::kRead || !std::isfinite(value)) {
        refuse(line, where + "cannot read " + label + " '" + text_value + "'");
        return false;
      }
      if (std::fabs(value) > limit) {
        const std::string bound = std::to_string(static_cast<int>(limit));
        refuse(line, where + label + " '" + text_value + "' is not within -" + bound + " to " + bound);
        return false;
      }
      return true;
    };
    // Leaving at the first refusal keeps a row to one entry, even when both coordinates are bad.
    if (!degrees(lat_column, "lat", 90.0, place.latitude_degrees)) continue;
    if (!degrees(lon_column, "lon", 180.0, place.longitude_degrees)) continue;
    const std::string zone = cell(zone_column);
    if (!zone.empty()) {
      // The zones of the world run from -12 to +14 hours.
      constexpr double kWidestZoneHours = 14.0;
      double hours = 0.0;
      if (parse_free_zone(zone, hours) != FreeFormatResult::kRead || std::fabs(hours) > kWidestZoneHours) {
        refuse(line, where + "cannot read zone '" + zone + "' (hours from -14 to 14)");
        continue;
      }
      place.zone_hours = hours;
    }
    list.push_back(place);
  }
  return list;
}

}  // namespace cx
