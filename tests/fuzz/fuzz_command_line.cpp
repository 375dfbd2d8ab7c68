// libFuzzer target: arbitrary bytes as a whole command line (words split at
// NUL bytes, the first word the command), read by the command-line parser
// with its readers of every option, then the start date as the reports
// take it. A line that parses keeps every value in its range, names a date
// that exists, and such a date reads back through the calendar to itself.
// Build and run: .ci/fuzz.sh
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_parser.hpp"
#include "time/calendar.hpp"

namespace {

// A calendar entry with a date that exists lands on that date: the day
// number and the calendar agree (within the years the calendar keeps).
void check_date(double entry) {
  const double x = std::fabs(entry);
  const bool calendar = (x > 999.0 && x <= 999999.0) || (x >= 1.0e7 && x < 1.0e10);
  if (!calendar || entry < 0.0) return;
  cx::DateForm form;
  const double jd = cx::date_entry_to_jd(form, entry);
  if (!(jd >= 0.0 && jd < 5.0e6)) return;  // years 1000 to 9000
  const cx::CalendarDate date = cx::jd_to_calendar(jd);
  const auto day = static_cast<int>(std::fmod(x, 100.0));
  const auto month = static_cast<int>(std::fmod(x, 10000.0) * 0.01);
  if (date.day != day || date.month != month) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"caelumbrinetta"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  arguments.push_back(word);

  const cx::ParsedCommandLine parsed = cx::parse_command_line(arguments);
  if (parsed.action == cx::ParsedCommandLine::Action::kUsageError && parsed.error.empty()) std::abort();
  if (parsed.action != cx::ParsedCommandLine::Action::kRun) return 0;
  const cx::CommandRequest& r = parsed.request;
  if (r.latitude && !(std::fabs(*r.latitude) <= 90.0)) std::abort();
  if (r.time_zone && !(std::fabs(*r.time_zone) <= 14.0)) std::abort();
  if (r.lines && *r.lines < 1) std::abort();
  if (r.interval && !(*r.interval >= 0.0)) std::abort();
  if (r.start_now && r.start_date) std::abort();
  if (r.start_date) {
    if (!std::isfinite(*r.start_date) || !cx::is_possible_date_entry(*r.start_date)) std::abort();
    check_date(*r.start_date);
  }
  return 0;
}
