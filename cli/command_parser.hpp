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
  kEclipses,
  kFix,
  kDailyPage,
};

// One --sight "BODY[,LIMB],UT,HS" of the fix command, as the sight
// reduction dialog is answered: the name, the limb letter (empty when not
// given), the UT as a date entry of the program (yyyymmdd.hhmmss or a
// Julian date; an ISO 8601 time is turned into the first), Hs as typed.
struct SightText {
  std::string body;
  std::string limb;
  std::string ut_entry;
  std::string hs;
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
  // eclipses: --days as for the phenomena (every eclipse within N days of
  // the start, instead of --lines of them) and the kinds of --kind.
  bool solar_eclipses = true;
  bool lunar_eclipses = true;
  // fix: the assumed position, the run, the conditions, the sights.
  std::optional<double> dr_latitude;
  std::optional<double> dr_longitude;
  std::optional<double> course;
  std::optional<double> speed;
  std::optional<double> index_error;
  std::optional<double> height_of_eye;
  std::optional<double> temperature;
  std::optional<double> pressure;
  std::optional<double> sigma;
  std::vector<SightText> sights;
};

struct ParsedCommandLine {
  enum class Action : std::uint8_t { kRun, kHelp, kVersion, kUsageError } action = Action::kRun;
  std::optional<Command> command;  // for kHelp: the command whose help was asked for
  CommandRequest request;
  std::string error;               // kUsageError: the one-line reason
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments);

// An ISO 8601 UT ("2026-01-15T18:30:00", "2026-01-15T18:30Z", "2026-01-15 18:30:05")
// as the date entry yyyymmdd.hhmmss, or "" when the text is not one.
std::string iso_time_as_date_entry(const std::string& text);

// The name scripts use for a command ("riseset").
const char* command_name(Command command);

// Whether the command takes the option (its long name, "lat").
bool command_takes(Command command, std::string_view option_name);

}  // namespace cx
