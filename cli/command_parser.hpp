// Reading the command line: the options before the screen (--help,
// --version), the report command and its options. Every value is read as
// the matching dialog answer or initial value is read; one that cannot be
// read is a usage error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

enum class Command : std::uint8_t {
  kPositions,
  kPhysical,
  kSidereal,
  kRiseSet,
  kNavigation,
  kConfiguration,
  kTwilight,
  kPhenomena,
};

// What a command was asked for with. Unset options keep the initial values
// of CX.DFT or the built-in ones.
struct CommandRequest {
  Command command = Command::kPositions;
  std::optional<double> start_date;  // a date entry, as the F1 dialog reads it
  bool start_now = false;            // --start now: the current instant (cli/start_now.hpp)
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> interval;
  std::optional<std::int16_t> lines;
  std::optional<double> time_zone;
  std::string object;    // as given, in the locale's character set
  std::string table;     // positions: apparent|astrometric|heliocentric|barycentric; physical: illumination|rotation
  std::optional<std::string> catalog;  // a catalog number or file name, in the locale's character set
  bool csv = false;
  bool cp437 = false;
  bool verbose = false;  // a catalog's load messages and its path on standard error
  // --places: a file of places (name,lat,lon[,zone]) or "-" for standard
  // input; the report is run at each of them.
  std::optional<std::string> places;
  // phenomena: a run of days instead of a number of events, and the kinds
  // listed (PhenomenonGroup bits; 0 for all).
  std::optional<double> days;
  unsigned phenomena_kinds = 0;
};

struct ParsedCommandLine {
  enum class Action : std::uint8_t { kRun, kHelp, kVersion, kUsageError } action = Action::kRun;
  std::optional<Command> command;  // for kHelp: the command whose help was asked for
  CommandRequest request;
  std::string error;               // kUsageError: the one-line reason
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments);

// The name scripts use for a command ("riseset").
const char* command_name(Command command);

// Whether the command takes the option (its long name, "lat").
bool command_takes(Command command, std::string_view option_name);

}  // namespace cx
