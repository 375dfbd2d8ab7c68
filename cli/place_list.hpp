// A list of observing places for one run of a report at each of them
// (--places FILE): CSV text (RFC 4180, LF or CR LF line ends) whose header
// names the columns `name`, `lat` and `lon` and optionally `zone`, in any
// order; other columns are ignored. Latitude and longitude are degrees,
// north and east positive (latitude within +-90, longitude within +-180);
// the zone is hours (zone time minus UT, within +-14) as --zone reads it. A row that cannot be read is left out with one message
// naming its line; the others are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

struct ListedPlace {
  std::string name;  // as in the file (UTF-8 or the locale's set)
  double latitude_degrees = 0.0;
  double longitude_degrees = 0.0;
  std::optional<double> zone_hours;  // none without the column (or in an empty cell)
  int line_number = 0;               // 1 is the header
  // Why the row cannot be used ("line 4: cannot read lat 'abc'"); empty
  // for a place that can.
  std::string problem;
};

// The rows in the order of the file, blank lines left out. A text without
// a usable header gives one row with its problem.
std::vector<ListedPlace> read_place_list(std::string_view text);

// The fields of one CSV record; `text` is advanced past it and its line
// end. `lines` counts the line ends crossed (a quoted field may hold some).
std::vector<std::string> next_csv_record(std::string_view& text, int& lines);

}  // namespace cx
