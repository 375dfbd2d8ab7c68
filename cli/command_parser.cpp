#include "cli/command_parser.hpp"

#include <array>
#include <ctime>
#include <getopt.h>

#include "astro/vocabulary.hpp"
#include "session/free_format.hpp"


namespace cx {
namespace {

struct CommandInfo {
  Command command;
  const char* name;
  const char* options;  // the options it takes, as the letters of kOptions
};

// Option letters: s start, a lat, o lon, i interval, n lines, z zone,
// b object, t table, c catalog, v csv, p cp437.
constexpr std::array<CommandInfo, 7> kCommands{{
    {Command::kPositions, "positions", "sinbtcvp"},
    {Command::kPhysical, "physical", "sinbtvp"},
    {Command::kSidereal, "sidereal", "sinovp"},
    {Command::kRiseSet, "riseset", "saonzbcvp"},
    {Command::kNavigation, "navigation", "saobcvp"},
    {Command::kConfiguration, "configuration", "svp"},
    {Command::kTwilight, "twilight", "saonzvp"},
}};

constexpr option kOptions[] = {
    {"start", required_argument, nullptr, 's'},    {"lat", required_argument, nullptr, 'a'},
    {"lon", required_argument, nullptr, 'o'},      {"interval", required_argument, nullptr, 'i'},
    {"lines", required_argument, nullptr, 'n'},    {"zone", required_argument, nullptr, 'z'},
    {"object", required_argument, nullptr, 'b'},   {"table", required_argument, nullptr, 't'},
    {"catalog", required_argument, nullptr, 'c'},  {"csv", no_argument, nullptr, 'v'},
    {"cp437", no_argument, nullptr, 'p'},          {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

const char* long_name(int letter) {
  for (const option& o : kOptions) {
    if (o.name != nullptr && o.val == letter) return o.name;
  }
  return "?";
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool read_real(const std::string& text, double& value) {
  return parse_free_real(trimmed(text), value) == FreeFormatResult::kRead;
}

bool read_integer(const std::string& text, std::int16_t& value) {
  return parse_free_integer(trimmed(text), value) == FreeFormatResult::kRead;
}

ParsedCommandLine usage_error(std::string reason, std::optional<Command> command = std::nullopt) {
  ParsedCommandLine parsed;
  parsed.action = ParsedCommandLine::Action::kUsageError;
  parsed.command = command;
  parsed.error = std::move(reason);
  return parsed;
}

bool valid_table(Command command, const std::string& table) {
  if (command == Command::kPositions) {
    return table == "apparent" || table == "astrometric" || table == "heliocentric" || table == "barycentric";
  }
  return table == "illumination" || table == "rotation";
}

}  // namespace

const char* command_name(Command command) {
  for (const CommandInfo& info : kCommands) {
    if (info.command == command) return info.name;
  }
  return "";
}

double julian_date_now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  constexpr double kUnixEpochJd = 2440587.5;
  return kUnixEpochJd + (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9) / kSecondsPerDay;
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
  const CommandInfo* info = nullptr;
  for (const CommandInfo& candidate : kCommands) {
    if (first == candidate.name) info = &candidate;
  }
  if (info == nullptr) return usage_error("unknown command '" + first + "'");

  CommandRequest& request = parsed.request;
  request.command = info->command;
  parsed.command = info->command;
  request.table = info->command == Command::kPositions ? "apparent" : "illumination";

  // getopt_long works on a copy of the words after the command.
  std::vector<std::string> words(arguments.begin() + 1, arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  optind = 0;  // a full reset, so that a second parse starts afresh
  opterr = 0;
  const std::string name = info->name;
  for (;;) {
    int index = 0;
    const int letter = getopt_long(argc, argv.data(), "+:h", kOptions, &index);
    if (letter == -1) break;
    const std::string offending = optind - 1 < argc && optind >= 1 ? words[static_cast<std::size_t>(optind - 1)] : "";
    if (letter == '?') return usage_error("unknown option '" + offending + "'", info->command);
    if (letter == ':') return usage_error("option '" + offending + "' needs a value", info->command);
    if (letter == 'h') {
      parsed.action = ParsedCommandLine::Action::kHelp;
      return parsed;
    }
    if (std::string(info->options).find(static_cast<char>(letter)) == std::string::npos) {
      return usage_error(name + " does not take --" + long_name(letter), info->command);
    }
    const std::string value = optarg != nullptr ? optarg : "";
    const std::string bad = "cannot read --" + std::string(long_name(letter)) + " '" + value + "'";
    switch (letter) {
      case 's': {
        double v = 0.0;
        if (trimmed(value) == "now") {
          v = julian_date_now();
        } else if (!read_real(value, v)) {
          return usage_error(bad, info->command);
        }
        request.start_date = v;
        break;
      }
      case 'a':
      case 'o':
      case 'i': {
        double v = 0.0;
        if (!read_real(value, v)) return usage_error(bad, info->command);
        (letter == 'a' ? request.latitude : letter == 'o' ? request.longitude : request.interval) = v;
        break;
      }
      case 'n': {
        std::int16_t v = 0;
        if (!read_integer(value, v)) return usage_error(bad, info->command);
        request.lines = v;
        break;
      }
      case 'z': {
        double v = 0.0;
        if (parse_free_zone(trimmed(value), v) != FreeFormatResult::kRead) return usage_error(bad, info->command);
        request.time_zone = v;
        break;
      }
      case 'b':
        if (trimmed(value).empty()) return usage_error("--object needs a name", info->command);
        request.object = value;
        break;
      case 't':
        if (!valid_table(info->command, value)) return usage_error(bad, info->command);
        request.table = value;
        break;
      case 'c':
        if (trimmed(value).empty()) return usage_error("--catalog needs a file name or number", info->command);
        request.catalog = value;
        break;
      case 'v': request.csv = true; break;
      case 'p': request.cp437 = true; break;
      default: return usage_error("unknown option '" + offending + "'", info->command);
    }
  }
  if (optind < argc) {
    return usage_error("unexpected argument '" + words[static_cast<std::size_t>(optind)] + "'", info->command);
  }
  if (request.csv && request.cp437) return usage_error("--csv and --cp437 exclude each other", info->command);
  const bool needs_object = std::string(info->options).find('b') != std::string::npos;
  if (needs_object && request.object.empty()) return usage_error(name + " needs --object NAME", info->command);
  return parsed;
}

}  // namespace cx
