#include "cli/command_parser.hpp"

#include <algorithm>
#include <cmath>
#include <array>
#include <cmath>
#include <cstdio>
#include <getopt.h>
#include <string_view>

#include "almanac/phenomena.hpp"
#include "astro/vocabulary.hpp"
#include "platform/text_trim.hpp"
#include "reports/sight_entry.hpp"
#include "reports/sight_reduction_report.hpp"
#include "session/free_format.hpp"
#include "time/calendar.hpp"
#include "time/system_clock.hpp"


namespace cx {
namespace {

// ---------------------------------------------------------------------------
// The readers: each reads one option's value, as the matching dialog answer
// or initial value is read, into one field of the request; false when the
// value cannot be read.
// ---------------------------------------------------------------------------

using OptionReader = bool (*)(const std::string& value, CommandRequest& request);

bool read_real(const std::string& text, double& value) {
  return parse_free_real(trimmed(text), value) == FreeFormatResult::kRead;
}

// A real number (degrees, days or days.hhmmss, as the F1 dialog reads it).
template <std::optional<double> CommandRequest::*Field>
bool real_into(const std::string& value, CommandRequest& request) {
  double v = 0.0;
  if (!read_real(value, v)) return false;
  request.*Field = v;
  return true;
}

// ---- firstday: values that exist and are in range --------------------------

// A keyword as the user may write it: "NOW", "Apparent".
bool keyword_equal(std::string_view given, std::string_view keyword) {
  if (given.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const char c = given[i] >= 'A' && given[i] <= 'Z' ? static_cast<char>(given[i] - 'A' + 'a') : given[i];
    if (c != keyword[i]) return false;
  }
  return true;
}

// A latitude: a place on the Earth, -90 to 90 degrees.
bool latitude_into(const std::string& value, CommandRequest& request) {
  double v = 0.0;
  if (!read_real(value, v) || std::fabs(v) > kMaxLatitudeDegrees) return false;
  request.latitude = v;
  return true;
}

// A tabulation interval: a step forward, days or days.hhmmss (zero repeats
// the first instant).
bool interval_into(const std::string& value, CommandRequest& request) {
  double v = 0.0;
  if (!read_real(value, v) || v < 0.0) return false;
  request.interval = v;
  return true;
}

// A date entry that names a date and time that exist, or "now" (in any
// case): the current instant, resolved once the report and its zone are
// known (cli/start_now.hpp).
bool start_into(const std::string& value, CommandRequest& request) {
  double v = 0.0;
  if (keyword_equal(trimmed(value), "now")) {
    request.start_now = true;
    request.start_date = std::nullopt;
    return true;
  }
  if (!read_real(value, v) || !is_possible_date_entry(v)) return false;
  request.start_now = false;
  request.start_date = v;
  return true;
}

// A number of lines: 1 to 32767, the largest the F1 dialog takes.
template <std::optional<std::int16_t> CommandRequest::*Field>
bool count_into(const std::string& value, CommandRequest& request) {
  std::int16_t v = 0;
  if (parse_free_integer(trimmed(value), v) != FreeFormatResult::kRead || v < 1) return false;
  request.*Field = v;
  return true;
}

// A time zone in hours, whole or in quarter hours, within the zones the
// world's clocks keep (UT - 12 h to UT + 14 h; -14 h is allowed as well).
bool zone_into(const std::string& value, CommandRequest& request) {
  double v = 0.0;
  if (parse_free_zone(trimmed(value), v) != FreeFormatResult::kRead || std::fabs(v) > kMaxZoneHours) return false;
  request.time_zone = v;
  return true;
}

// ---- end firstday -----------------------------------------------------------

// A name, kept as given (the report's question reads it).
template <auto Field>
bool text_into(const std::string& value, CommandRequest& request) {
  request.*Field = value;
  return true;
}

template <bool CommandRequest::*Field>
bool flag_into(const std::string&, CommandRequest& request) {
  request.*Field = true;
  return true;
}

bool read_table(const std::string& value, CommandRequest& request);
bool read_days(const std::string& value, CommandRequest& request);
bool read_kinds(const std::string& value, CommandRequest& request);
bool read_dr(const std::string& value, CommandRequest& request);
bool read_sight(const std::string& value, CommandRequest& request);

// --kind of the eclipses: "solar", "lunar", or both separated by a comma.
bool read_eclipse_kinds(const std::string& value, CommandRequest& request) {
  bool solar = false, lunar = false;
  std::string_view rest = value;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view word = rest.substr(0, comma);
    if (word == "solar") {
      solar = true;
    } else if (word == "lunar") {
      lunar = true;
    } else {
      return false;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  request.solar_eclipses = solar;
  request.lunar_eclipses = lunar;
  return true;
}

// ---------------------------------------------------------------------------
// The options. A blank value of an option with a `blank` message is refused
// with that message; any other value that the reader refuses is "cannot read
// --NAME 'VALUE'".
// ---------------------------------------------------------------------------

struct OptionRow {
  const char* name;   // the long name, without "--"
  bool takes_value;
  const char* value;  // what its value is, as a usage message names it
  const char* blank;  // the message for a blank value, or nullptr
  OptionReader read;
};

// clang-format off
constexpr OptionRow kOptionRows[] = {
    {"start",    true,  "DATE",  nullptr,                                  start_into},
    {"lat",      true,  "DEG",   nullptr,                                  latitude_into},
    {"lon",      true,  "DEG",   nullptr,                                  real_into<&CommandRequest::longitude>},
    {"interval", true,  "DAYS",  nullptr,                                  interval_into},
    {"lines",    true,  "N",     nullptr,                                  count_into<&CommandRequest::lines>},
    {"zone",     true,  "HOURS", nullptr,                                  zone_into},
    {"object",   true,  "NAME",  "--object needs a name",                  text_into<&CommandRequest::object>},
    {"table",    true,  "KIND",  nullptr,                                  read_table},
    {"catalog",  true,  "FILE",  "--catalog needs a file name or number",  text_into<&CommandRequest::catalog>},
    {"csv",      false, "",      nullptr,                                  flag_into<&CommandRequest::csv>},
    {"cp437",    false, "",      nullptr,                                  flag_into<&CommandRequest::cp437>},
    {"verbose",  false, "",      nullptr,                                  flag_into<&CommandRequest::verbose>},
    {"places",   true,  "FILE",  "--places needs a file name or '-'",      text_into<&CommandRequest::places>},
    // phenomena and eclipses
    {"days",     true,  "N",     nullptr,                                  read_days},
    {"kind",     true,  "LIST",  nullptr,                                  read_kinds},
    // The sight reduction.
    {"dr",            true, "LAT,LON",  nullptr, read_dr},
    {"course",        true, "DEG",      nullptr, real_into<&CommandRequest::course>},
    {"speed",         true, "KN",       nullptr, real_into<&CommandRequest::speed>},
    {"index-error",   true, "ARCMIN",   nullptr, real_into<&CommandRequest::index_error>},
    {"height-of-eye", true, "M",        nullptr, real_into<&CommandRequest::height_of_eye>},
    {"temperature",   true, "C",        nullptr, real_into<&CommandRequest::temperature>},
    {"pressure",      true, "HPA",      nullptr, real_into<&CommandRequest::pressure>},
    {"sigma",         true, "ARCMIN",   nullptr, real_into<&CommandRequest::sigma>},
    {"sight",         true, "\"BODY[,LIMB],UT,HS\"", "--sight needs BODY[,LIMB],UT,HS", read_sight},
};
// clang-format on

// What the values of a bounded option are, said in its "cannot read" message.
constexpr const char* kOptionRanges[][2] = {
    {"lines", "a whole number from 1 to 32767"},
    {"start", "a Julian date, a calendar date that exists, or now"},
    {"lat", "degrees from -90 to 90"},
    {"interval", "not negative"},
    {"zone", "hours from -14 to 14, whole or in quarters"},
    {"days", "a number of days above 0, at most 146097"},
};

std::string cannot_read(const char* option_name, const std::string& value) {
  std::string message = "cannot read --" + std::string(option_name) + " '" + value + "'";
  for (const auto& range : kOptionRanges) {
    if (std::string_view(range[0]) == option_name) message += std::string(" (") + range[1] + ")";
  }
  return message;
}

// ---------------------------------------------------------------------------
// The commands: the options each takes, those it cannot run without, and its
// --table choices (the first is the default).
// ---------------------------------------------------------------------------

struct CommandRow {
  Command command;
  const char* name;
  const char* options;   // option names, separated by spaces
  const char* required;  // options that must be given, separated by spaces
  const char* tables;    // --table's choices, separated by spaces
};

// clang-format off
constexpr CommandRow kCommandRows[] = {
    {Command::kPositions,     "positions",     "start interval lines object table catalog csv cp437 verbose", "object",
     "apparent astrometric heliocentric barycentric"},
    {Command::kPhysical,      "physical",      "start interval lines object table csv cp437",         "object",
     "illumination rotation"},
    {Command::kSidereal,      "sidereal",      "start interval lines lon csv cp437",                  "", ""},
    {Command::kRiseSet,       "riseset",       "start lat lon lines zone object catalog csv cp437 places verbose", "object", ""},
    {Command::kNavigation,    "navigation",    "start lat lon object catalog csv cp437 places verbose", "object", ""},
    {Command::kConfiguration, "configuration", "start csv cp437",                                     "", ""},
    {Command::kTwilight,      "twilight",      "start lat lon lines zone csv cp437 places",           "", ""},
    {Command::kPhenomena,     "phenomena",     "start days lines kind csv cp437",                     "", ""},
    {Command::kEclipses,      "eclipses",      "start days lines lat lon zone kind csv cp437 places", "", ""},
    {Command::kFix,           "fix",
     "dr course speed index-error height-of-eye temperature pressure sigma sight csv cp437",          "sight", ""},
    {Command::kDailyPage,     "dailypage",     "start csv cp437",                                     "", ""},
};
// clang-format on

// Options that cannot be given together.
constexpr const char* kExclusive[][2] = {
    {"csv", "cp437"},
    {"places", "lat"},
    {"places", "lon"},
    {"days", "lines"},
};

// Options that mean something only together.
constexpr const char* kTogether[][2] = {
    {"course", "speed"},
    {"temperature", "pressure"},
};

// The words of a list separated by single spaces.
std::vector<std::string_view> words_of(std::string_view list) {
  std::vector<std::string_view> words;
  while (!list.empty()) {
    const auto end = list.find(' ');
    words.push_back(list.substr(0, end));
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return words;
}

// Whether a list separated by single spaces has the word (read in place:
// every option of a command line asks).
bool has_word(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    const auto end = list.find(' ');
    if (list.substr(0, end) == word) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

const CommandRow& row_of(Command command) {
  for (const CommandRow& row : kCommandRows) {
    if (row.command == command) return row;
  }
  return kCommandRows[0];
}

const OptionRow* option_named(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

bool read_table(const std::string& value, CommandRequest& request) {
  for (const std::string_view table : words_of(row_of(request.command).tables)) {
    if (!keyword_equal(value, table)) continue;
    request.table = std::string(table);
    return true;
  }
  return false;
}

// --days: a run of days, more than 0 and at most the whole span (1800 Jan 1
// to 2200 Jan 1 is 146097 days).
bool read_days(const std::string& value, CommandRequest& request) {
  constexpr double kSpanDays = 146097.0;
  double v = 0.0;
  if (!read_real(value, v) || !(v > 0.0) || v > kSpanDays) return false;
  request.days = v;
  return true;
}

// --kind: a comma-separated list of phases, seasons, apsides, planets and
// moon (the Moon's conjunctions); for the eclipses solar and lunar.
bool read_kinds(const std::string& value, CommandRequest& request) {
  if (request.command == Command::kEclipses) return read_eclipse_kinds(value, request);
  struct KindWord {
    std::string_view word;
    unsigned bits;
  };
  constexpr KindWord kWords[] = {{"phases", kPhasesGroup},   {"seasons", kSeasonsGroup}, {"apsides", kApsidesGroup},
                                {"planets", kPlanetsGroup}, {"moon", kMoonConjunctionsGroup}};
  unsigned kinds = 0;
  std::string_view rest = value;
  for (;;) {
    const auto comma = rest.find(',');
    const std::string word = trimmed(std::string(rest.substr(0, comma)));
    const auto found = std::find_if(std::begin(kWords), std::end(kWords),
                                    [&word](const KindWord& k) { return k.word == word; });
    if (found == std::end(kWords)) return false;
    kinds |= found->bits;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  request.phenomena_kinds = kinds;
  return true;
}

// "LAT,LON" in degrees, north and east positive.
bool read_dr(const std::string& value, CommandRequest& request) {
  const auto comma = value.find(',');
  if (comma == std::string::npos) return false;
  double lat = 0.0, lon = 0.0;
  if (!read_real(value.substr(0, comma), lat) || !read_real(value.substr(comma + 1), lon)) return false;
  if (!(std::fabs(lat) <= 90.0)) return false;
  request.dr_latitude = lat;
  request.dr_longitude = lon;
  return true;
}

std::vector<std::string> split_at_commas(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const auto comma = text.find(',', from);
    fields.push_back(trimmed(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return fields;
}

// "BODY[,LIMB],UT,HS": the body is looked up when the report runs; the
// limb, the time and the altitude must read here.
bool read_sight(const std::string& value, CommandRequest& request) {
  const std::vector<std::string> f = split_at_commas(value);
  if (f.size() != 3 && f.size() != 4) return false;
  SightText sight;
  sight.body = f[0];
  if (f.size() == 4) {
    if (!parse_limb_text(f[1])) return false;
    sight.limb = f[1];
  }
  const std::string& ut = f[f.size() - 2];
  sight.ut_entry = iso_time_as_date_entry(ut);
  double entry = 0.0;
  if (sight.ut_entry.empty()) {
    if (!read_real(ut, entry)) return false;
    sight.ut_entry = ut;
  }
  sight.hs = f.back();
  if (sight.body.empty() || !parse_altitude_text(sight.hs)) return false;
  if (request.sights.size() >= static_cast<std::size_t>(kMostSights)) return false;
  request.sights.push_back(sight);
  return true;
}

// Starts from a fresh result, so options already read are dropped. The command, when known, lets
// the caller point to that command's own help.
ParsedCommandLine usage_error(std::string reason, std::optional<Command> command = std::nullopt) {
  ParsedCommandLine parsed;
  parsed.action = ParsedCommandLine::Action::kUsageError;
  parsed.command = command;
  parsed.error = std::move(reason);
  return parsed;
}

// getopt_long's view of the table: each option's value is 256 + its row, so
// that none is a letter getopt itself returns ('?', ':', 'h').
constexpr int kFirstOptionValue = 256;
constexpr std::size_t kOptionCount = std::size(kOptionRows);

std::array<option, kOptionCount + 2> getopt_options() {
  std::array<option, kOptionCount + 2> options{};
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    options[i] = {kOptionRows[i].name, kOptionRows[i].takes_value ? required_argument : no_argument, nullptr,
                  kFirstOptionValue + static_cast<int>(i)};
  }
  options[kOptionCount] = {"help", no_argument, nullptr, 'h'};
  options[kOptionCount + 1] = {nullptr, 0, nullptr, 0};
  return options;
}

}  // namespace

const char* command_name(Command command) { return row_of(command).name; }

bool command_takes(Command command, std::string_view option_name) {
  return has_word(row_of(command).options, option_name);
}

std::string iso_time_as_date_entry(const std::string& text) {
  // yyyy-mm-dd, then T or a blank, hh:mm, optionally :ss, optionally Z.
  const auto digits = [&text](std::size_t at, std::size_t n, int& out) {
    if (at + n > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(0, 4, year) || text.size() < 16 || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
      !digits(8, 2, day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, hour) || text[13] != ':' ||
      !digits(14, 2, minute)) {
    return "";
  }
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!digits(at + 1, 2, second)) return "";
    at += 3;
  }
  if (at < text.size() && text[at] == 'Z') ++at;
  if (at != text.size()) return "";
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return "";
  char entry[32];
  std::snprintf(entry, sizeof entry, "%04d%02d%02d.%02d%02d%02d", year, month, day, hour, minute, second);
  return entry;
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  if (arguments.size() < 2) return usage_error("no command given");
  const std::string& first = arguments[1];
  if (first == "--help" || first == "-h") {
    parsed.action = ParsedCommandLine::Action::kHelp;
    return parsed;
  }
  if (first == "--version" || first == "-V") {
    parsed.action = ParsedCommandLine::Action::kVersion;
    return parsed;
  }
  if (!first.empty() && first[0] == '-') return usage_error("unknown option '" + first + "'");
  const CommandRow* info = nullptr;
  for (const CommandRow& candidate : kCommandRows) {
    if (first == candidate.name) info = &candidate;
  }
  if (info == nullptr) return usage_error("unknown command '" + first + "'");
  const Command command = info->command;
  const std::string name = info->name;

  CommandRequest& request = parsed.request;
  request.command = command;
  parsed.command = command;
  const auto tables = words_of(info->tables);
  if (!tables.empty()) request.table = std::string(tables.front());

  // getopt_long works on a copy of the words after the command.
  std::vector<std::string> words(arguments.begin() + 1, arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  const auto options = getopt_options();
  optind = 0;  // a full reset, so that a second parse starts afresh
  opterr = 0;
  std::vector<std::string_view> given;
  for (;;) {
    int index = 0;
    const int result = getopt_long(argc, argv.data(), "+:h", options.data(), &index);
    if (result == -1) break;
    const std::string offending = optind - 1 < argc && optind >= 1 ? words[static_cast<std::size_t>(optind - 1)] : "";
    if (result == '?') return usage_error("unknown option '" + offending + "'", command);
    if (result == ':') return usage_error("option '" + offending + "' needs a value", command);
    if (result == 'h') {
      parsed.action = ParsedCommandLine::Action::kHelp;
      return parsed;
    }
    const auto row_index = static_cast<std::size_t>(result - kFirstOptionValue);
    if (result < kFirstOptionValue || row_index >= kOptionCount) {
      return usage_error("unknown option '" + offending + "'", command);
    }
    const OptionRow& row = kOptionRows[row_index];
    if (!has_word(info->options, row.name)) return usage_error(name + " does not take --" + row.name, command);
    const std::string value = optarg != nullptr ? optarg : "";
    if (row.blank != nullptr && trimmed(value).empty()) return usage_error(row.blank, command);
    if (!row.read(value, request)) {
      return usage_error(cannot_read(row.name, value), command);
    }
    given.push_back(row.name);
  }
  if (optind < argc) {
    return usage_error("unexpected argument '" + words[static_cast<std::size_t>(optind)] + "'", command);
  }
  const auto was_given = [&given](std::string_view option_name) {
    return std::find(given.begin(), given.end(), option_name) != given.end();
  };
  for (const auto& pair : kExclusive) {
    if (was_given(pair[0]) && was_given(pair[1])) {
      return usage_error("--" + std::string(pair[0]) + " and --" + pair[1] + " exclude each other", command);
    }
  }
  for (const auto& pair : kTogether) {
    if (was_given(pair[0]) != was_given(pair[1])) {
      return usage_error("--" + std::string(pair[0]) + " and --" + pair[1] + " go together", command);
    }
  }
  for (const std::string_view option_name : words_of(info->required)) {
    if (was_given(option_name)) continue;
    const OptionRow* row = option_named(option_name);
    return usage_error(name + " needs --" + std::string(option_name) + " " + (row != nullptr ? row->value : ""),
                       command);
  }
  return parsed;
}

}  // namespace cx
