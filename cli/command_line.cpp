#include "cli/command_line.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/command_parser.hpp"
#include "cli/csv_rows.hpp"
#include "cli/message_style.hpp"
#include "cli/start_now.hpp"
#include "catalog/catalog_search.hpp"
#include "cli/place_list.hpp"
#include "cli/scripted_backend.hpp"
#include "cli/usage_text.hpp"
#include "platform/cp437.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_name.hpp"
#include "platform/text_trim.hpp"
#include "reports/daily_configuration_report.hpp"
#include "reports/daily_page_report.hpp"
#include "reports/eclipse_report.hpp"
#include "reports/navigation_report.hpp"
#include "reports/phenomena_report.hpp"
#include "reports/physical_ephemeris_report.hpp"
#include "reports/positions_report.hpp"
#include "reports/rise_set_report.hpp"
#include "reports/twilight_report.hpp"
#include "reports/sidereal_time_report.hpp"
#include "reports/sight_reduction_report.hpp"
#include "almanac/sight_body.hpp"
#include "session/change_catalog.hpp"
#include "session/defaults_file.hpp"
#include "time/system_clock.hpp"

namespace cx {
namespace {

// The errno of a write that failed before the text was out whole, 0 when
// it was written.
int write_text(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Standard output that cannot be written (a full disk, an I/O error) ends
// the run with one line on standard error, in the words of a Unix tool; a
// reader that has gone (EPIPE) is no error to tell anyone about.
int output_failed(const std::string& reason) {
  write_text(STDERR_FILENO, std::string(kProgramName) + ": cannot write standard output: " + reason + "\n");
  return 1;
}

// Help and version: a text that did not reach standard output is a
// failure, as for a report.
int print(const std::string& text) {
  std::signal(SIGPIPE, SIG_IGN);
  const int error = write_text(STDOUT_FILENO, text);
  if (error == 0) return 0;
  if (error == EPIPE) return 1;
  return output_failed(std::strerror(error));
}

// The messages a report writes on its screen, one line each on standard
// error in the words of a command-line tool (cli/message_style.hpp); the
// frames of asterisks around a catalog error are left out. While `held` is
// set (a catalog loading) the lines are kept instead, to be given out or
// dropped when the loading has ended.
class StandardErrorMessages final : public MessageSink {
 public:
  explicit StandardErrorMessages(const CommandRequest& request) : request_(request) {}
  void message(std::string_view text) override {
    const std::string_view line = trimmed_view(text, " ");
    if (line.empty()) return;
    if (line.find_first_not_of('*') == std::string_view::npos) return;
    if (held) {
      kept.emplace_back(line);
      return;
    }
    ++count;
    // The report's lines so far come first where both go to one place.
    for (OutputFile* out : flush_first) out->flush();
    say(command_line_message(line, request_));
  }
  void empty_line() override {}
  // A message of the command line's own, in the system's bytes (names of
  // files as given).
  void own_message(const std::string& text) {
    ++count;
    for (OutputFile* out : flush_first) out->flush();
    write_text(STDERR_FILENO, std::string(kProgramName) + ": " + text + "\n");
  }
  // One line of the program's own (CP437) on standard error.
  static void say(std::string_view cp437_line) {
    write_text(STDERR_FILENO,
               std::string(kProgramName) + ": " + system_charset().text_from_cp437(cp437_line) + "\n");
  }
  int count = 0;
  std::vector<OutputFile*> flush_first;
  bool held = false;
  std::vector<std::string> kept;

 private:
  const CommandRequest& request_;
};

int usage_error(const ParsedCommandLine& parsed) {
  const std::string help =
      parsed.command ? std::string(kProgramName) + " " + command_name(*parsed.command) + " --help" : std::string(kProgramName) + " --help";
  write_text(STDERR_FILENO, std::string(kProgramName) + ": " + parsed.error + "\nTry '" + help + "' for more information.\n");
  return 2;
}

void apply_options(const CommandRequest& request, InitialValues& initial) {
  if (request.start_date) initial.start_date = *request.start_date;
  if (request.latitude) initial.latitude = *request.latitude;
  if (request.longitude) initial.longitude = *request.longitude;
  if (request.interval) initial.tabulation_interval = *request.interval;
  if (request.lines) initial.number_of_lines = *request.lines;
  if (request.time_zone) initial.time_zone = *request.time_zone;
}

Key positions_table_key(const std::string& table) {
  if (table == "astrometric") return function_key(2);
  if (table == "heliocentric") return function_key(3);
  if (table == "barycentric") return function_key(4);
  return function_key(1);
}

// The sight reduction dialog's answers: a given value, or '/' for the
// dialog's own (the initial values' place, no run, the standard air);
// each sight's body, its limb when it is the Sun or the Moon (the lower
// one when not given), UT and Hs; a blank body after the last.
void script_sight_answers(const CommandRequest& request, ScriptedBackend& backend) {
  const auto number = [&backend](const std::optional<double>& value) {
    backend.answer(value ? csv_number(*value) : std::string("/"));
  };
  for (const auto* value : {&request.dr_latitude, &request.dr_longitude, &request.course, &request.speed,
                            &request.index_error, &request.height_of_eye, &request.temperature,
                            &request.pressure, &request.sigma}) {
    number(*value);
  }
  NavigationEphemeris ephemeris;
  for (const SightText& sight : request.sights) {
    const std::string body = system_charset().to_cp437(sight.body);
    backend.answer(body);
    const auto found = find_sight_body(ephemeris, body);
    if (found && (found->number == kSun || found->number == kMoon)) backend.answer(sight.limb.empty() ? "L" : sight.limb);
    backend.answer(sight.ut_entry);
    backend.answer(sight.hs);
  }
  if (request.sights.size() < static_cast<std::size_t>(kMostSights)) backend.answer("");
}

// Every --sight names a navigation body, and a limb only for the Sun or
// the Moon; what does not is said on standard error (the dialog would ask
// for the body again, and asks no limb of a star or a planet).
bool sight_bodies_known(const CommandRequest& request, MessageSink& messages) {
  if (request.command != Command::kFix) return true;
  NavigationEphemeris ephemeris;
  bool known = true;
  for (const SightText& sight : request.sights) {
    const auto body = find_sight_body(ephemeris, system_charset().to_cp437(sight.body));
    if (!body) {
      messages.message("'" + sight.body + "' is not a navigation body.");
      known = false;
    } else if (!sight.limb.empty() && body->number != kSun && body->number != kMoon) {
      messages.message("'" + sight.body + "' has no limb to choose: L and U are for the Sun and the Moon.");
      known = false;
    }
  }
  return known;
}

// The answers the report's questions get, in the order it asks them, and
// the blank line for its closing pause.
void script_answers(const CommandRequest& request, ScriptedBackend& backend) {
  // The name as the keyboard would have typed it, in the program's CP437.
  const std::string object = system_charset().to_cp437(request.object);
  switch (request.command) {
    case Command::kPositions:
      backend.press(positions_table_key(request.table));
      backend.answer(object);
      break;
    case Command::kPhysical:
      backend.answer(object);
      backend.answer(request.table == "rotation" ? "R" : "I");
      break;
    case Command::kRiseSet:
    case Command::kNavigation: backend.answer(object); break;
    case Command::kSidereal:
    case Command::kConfiguration:
    case Command::kTwilight:
    case Command::kEclipses:
    case Command::kPhenomena:
    case Command::kDailyPage: break;
    case Command::kFix: script_sight_answers(request, backend); break;
  }
  backend.answer("");
}

void run_report(Command command, Session& session, ReportRows* rows) {
  switch (command) {
    case Command::kPositions: positions_report_with_rows(session, rows); break;
    case Command::kPhysical: physical_ephemeris_report_with_rows(session, rows); break;
    case Command::kSidereal: sidereal_time_report_with_rows(session, rows); break;
    case Command::kRiseSet: rise_set_report_with_rows(session, rows); break;
    case Command::kNavigation: navigation_report_with_rows(session, rows); break;
    case Command::kConfiguration: daily_configuration_report_with_rows(session, rows); break;
    case Command::kFix: sight_reduction_report_with_rows(session, rows); break;
    case Command::kDailyPage: daily_page_report_with_rows(session, rows); break;
    case Command::kTwilight: twilight_report_with_rows(session, rows); break;
    case Command::kPhenomena: break;  // run_phenomena: it takes the run's kinds and days
    case Command::kEclipses: break;   // run_eclipses: it takes the run's kinds and days
  }
}

void run_eclipses(const CommandRequest& request, Session& session, ReportRows* rows) {
  eclipse_report_with_rows(session, rows, {{request.solar_eclipses, request.lunar_eclipses}, request.days});
}

void run_phenomena(const CommandRequest& request, Session& session, ReportRows* rows) {
  PhenomenaRun run;
  run.groups = request.phenomena_kinds != 0 ? request.phenomena_kinds : kAllPhenomena;
  run.days = request.days.value_or(0.0);
  phenomena_report_with_rows(session, run, rows);
}

// The report of a request: the phenomena and the eclipses take the run's
// kinds and days, the others only the session.
void run_request_report(const CommandRequest& request, Session& session, ReportRows* rows) {
  switch (request.command) {
    case Command::kPhenomena: run_phenomena(request, session, rows); break;
    case Command::kEclipses: run_eclipses(request, session, rows); break;
    default: run_report(request.command, session, rows); break;
  }
}

// The catalog an option names, loaded as F9 loads it: a catalog number
// 1..10 as the dialog reads it, or a file name with its bytes exactly as
// given, looked for in the current folder, CAELUMBRINETTA_PATH and the
// installed data folder. The loading's messages are given out with
// --verbose, or when something in the file failed; a file found nowhere
// names the folders searched.
bool load_catalog_option(Session& session, const std::string& option, bool verbose, StandardErrorMessages& messages) {
  const std::string shown = system_charset().to_cp437(option);
  const CatalogChoice choice = choose_catalog(shown);
  std::string system_name = option;
  if (choice.catalog_number != 99) system_name = choice.file_name.substr(0, choice.file_name.find(' '));
  const CatalogLookup lookup = find_catalog_file(system_name);
  CatalogChannel candidate;
  if (lookup.path.empty() || !candidate.open_system_path(lookup.path)) {
    std::string where;
    for (const std::string& folder : lookup.folders) where += (where.empty() ? "" : ", ") + folder;
    const std::string looked = where.empty() ? "" : " (looked in " + system_charset().to_cp437(where) + ")";
    StandardErrorMessages::say("cannot open catalog '" + system_charset().to_cp437(system_name) + "'" + looked);
    return false;
  }
  session.objects.header.catalog_number = choice.catalog_number;
  messages.held = true;
  const bool loaded = load_opened_catalog(session.console, session.objects, session.catalog_file,
                                          std::move(candidate), system_charset().to_cp437(system_name));
  messages.held = false;
  bool failed = !loaded;
  for (const std::string& line : messages.kept) failed = failed || line.rfind("Error", 0) == 0;
  if (verbose) StandardErrorMessages::say("catalog: " + system_charset().to_cp437(lookup.path));
  if (verbose || failed) {
    for (const std::string& line : messages.kept) StandardErrorMessages::say(line);
  }
  messages.kept.clear();
  return loaded;
}

// The start date when neither --start nor CX.DFT gives one is today; "now"
// is the current instant in the report's time scale, in the zone that the
// options and CX.DFT leave.
void apply_start(const CommandRequest& request, bool defaults_read, InitialValues& initial) {
  const double jd_ut = julian_date_now();
  if (request.start_now) {
    initial.start_date = start_entry_now(request.command, initial.time_zone, jd_ut);
  } else if (!request.start_date && !defaults_read) {
    initial.start_date = start_entry_today(jd_ut);
  }
}

// The text of --places: the file, or standard input for "-"; nullopt
// when it cannot be read (the reason is on standard error then).
std::optional<std::string> places_text(const std::string& source, StandardErrorMessages& messages) {
  const bool standard_input = source == "-";
  const int fd = standard_input ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  std::string text;
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (!standard_input) ::close(fd);
  }
  if (error == 0) return text;
  messages.own_message("cannot read --places '" + source + "': " + std::strerror(error));
  return std::nullopt;
}

// The report once for each place of a --places list, one after the other,
// with the place's latitude, longitude and (when the list has it) zone;
// a CSV table gets a leading place column. Any command whose row in the
// command table takes `places` runs through here. A row that cannot be
// used is one message naming its line, and the run goes on. True when a
// report stopped (it asked again: the same would happen at every place).
bool run_at_places(const CommandRequest& request, const std::string& text, Session& session,
                   ScriptedBackend& backend, CsvRows* csv, StandardErrorMessages& messages) {
  const std::string source = *request.places == "-" ? "standard input" : *request.places;
  const InitialValues common = session.initial;
  for (const ListedPlace& place : read_place_list(text)) {
    if (!place.problem.empty()) {
      messages.own_message(source + ": " + place.problem);
      continue;
    }
    session.initial = common;
    session.initial.latitude = place.latitude_degrees;
    session.initial.longitude = place.longitude_degrees;
    if (place.zone_hours) session.initial.time_zone = *place.zone_hours;
    if (csv != nullptr) csv->begin_place(place.name);
    script_answers(request, backend);
    try {
      run_request_report(request, session, csv);
    } catch (const EndOfInput&) {
      return true;
    }
  }
  return false;
}

int run_request(const CommandRequest& request) {
  // A reader that goes away shows as a failed write, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Names on the command line and in the environment are in the locale's
  // character set.
  set_system_charset(LocaleCharset::from_environment());
  ScriptedBackend backend;
  Session session(backend);
  StandardErrorMessages messages(request);
  session.console.copy_messages_to(&messages);
  // Nothing shows the screen: the report's lines only go to the output.
  session.console.set_unseen();

  bool defaults_read = false;
  if (defaults_file_exists()) {
    defaults_read = read_defaults_file(session.initial);
    if (!defaults_read) {
      messages.message("Error reading file CX.DFT!!!");
      messages.message("Built in default values will be used.");
    }
  }
  apply_options(request, session.initial);
  apply_start(request, defaults_read, session.initial);
  if (request.catalog && !load_catalog_option(session, *request.catalog, request.verbose, messages)) return 1;
  if (!sight_bodies_known(request, messages)) return 1;

  OutputFile csv_out;
  CsvRows csv(csv_out);
  if (request.csv) {
    csv_out.attach(STDOUT_FILENO, "standard output", LineForm::kBytesCrLf);
  } else {
    session.console.output().attach(STDOUT_FILENO, "standard output",
                                    request.cp437 ? LineForm::kBytesCrLf : LineForm::kLocaleLf);
  }
  messages.flush_first = {&session.console.output(), &csv_out};
  std::optional<std::string> places;
  if (request.places) {
    places = places_text(*request.places, messages);
    if (!places) return 1;
  }

  messages.count = 0;
  bool stopped = false;
  try {
    if (places) {
      stopped = run_at_places(request, *places, session, backend, request.csv ? &csv : nullptr, messages);
    } else {
      script_answers(request, backend);
      try {
        run_request_report(request, session, request.csv ? &csv : nullptr);
      } catch (const EndOfInput&) {
        // The report asked again (a name not found, a refused request): the
        // answer given was not taken.
        stopped = true;
      }
    }
    session.console.output().flush();
    csv_out.flush();
  } catch (const OutputReaderGone&) {
    return 1;
  } catch (const OutputWriteFailed& failed) {
    return output_failed(std::strerror(failed.error));
  }
  if (!csv.write_failure().empty()) return output_failed(csv.write_failure());
  return stopped || messages.count > 0 ? 1 : 0;
}

}  // namespace

int run_command_line(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  const ParsedCommandLine parsed = parse_command_line(arguments);
  switch (parsed.action) {
    case ParsedCommandLine::Action::kHelp:
      return print(parsed.command ? command_help(*parsed.command) : program_help());
    case ParsedCommandLine::Action::kVersion: return print(version_text());
    case ParsedCommandLine::Action::kUsageError: return usage_error(parsed);
    case ParsedCommandLine::Action::kRun: break;
  }
  return run_request(parsed.request);
}

}  // namespace cx
