// The command line as a Unix user meets it: help and version without
// touching the terminal, usage errors with status 2, refusals with their
// message on standard error and status 1, a reader that goes away, the
// defaults file and the catalog search.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <fstream>

#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::kProgram;
using testing_support::lines_of;
using testing_support::run_program;

const std::string kCatalogs = std::string(CX_SOURCE_DIR) + "/catalogs";

std::string version_in_cmake() {
  std::ifstream in(std::string(CX_SOURCE_DIR) + "/CMakeLists.txt");
  std::string line;
  while (std::getline(in, line)) {
    const auto at = line.find("project(caelumbrinetta VERSION ");
    if (at != std::string::npos) {
      const std::string rest = line.substr(at + 31);
      return rest.substr(0, rest.find(' '));
    }
  }
  return "";
}

TEST(Options, VersionComesFromTheBuildAndHelpNamesEveryCommand) {
  const auto folder = fresh_folder("options");
  for (const char* flag : {"--version", "-V"}) {
    const auto r = run_program({flag}, folder);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "caelumbrinetta " + version_in_cmake() + "\n");
    EXPECT_EQ(r.err, "");
  }
  for (const char* flag : {"--help", "-h"}) {
    const auto r = run_program({flag}, folder);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* word : {"positions", "physical", "sidereal", "riseset", "navigation", "configuration", "F10",
                             "CX.DFT", "CAELUMBRINETTA_PATH", "Example"}) {
      EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
  }
}

TEST(Options, CommandHelpListsItsOwnOptions) {
  const auto folder = fresh_folder("options");
  const auto r = run_program({"riseset", "--help"}, folder);
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--start", "--lat", "--lon", "--lines", "--zone", "--object", "--catalog", "--csv", "--cp437"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(r.out.find("--interval"), std::string::npos);
  EXPECT_EQ(r.out.find("--table"), std::string::npos);
  const auto positions = run_program({"positions", "-h"}, folder);
  EXPECT_NE(positions.out.find("heliocentric"), std::string::npos);
}

// The date examples that the help and the man page give, each with the
// first columns (Julian date, date, time) of the sidereal line it starts.
// Julian dates of the civil days by day counting from JD 2451544.5 =
// 2000 Jan 1 0h: 1988 Jan 1 = 2447161.5, 2026 Dec 24 = 2461398.5,
// 1850 Mar 1 = 2396817.5.
struct DateExample {
  const char* entry;
  const char* table_line;
};
constexpr DateExample kDateExamples[] = {{"2447161.5", " 2447161.50000  1988 Jan  1  0 00 00"},
                                         {"880101.0", " 2447161.50000  1988 Jan  1  0 00 00"},
                                         {"20261224.0", " 2461398.50000  2026 Dec 24  0 00 00"},
                                         {"18500301.06", " 2396817.75000  1850 Mar  1  6 00 00"}};

// The help names every form a date is typed in, and each example it gives
// reads to the instant meant.
TEST(Options, HelpGivesEveryDateFormAndItsExamplesRead) {
  const auto folder = fresh_folder("date-forms");
  const auto program = run_program({"--help"}, folder);
  const auto command = run_program({"sidereal", "--help"}, folder);
  for (const std::string* help : {&program.out, &command.out}) {
    EXPECT_NE(help->find("yymmdd.hhmmss"), std::string::npos) << *help;
    EXPECT_NE(help->find("yyyymmdd.hhmmss"), std::string::npos) << *help;
  }
  EXPECT_NE(program.out.find("1800 Jan 1 0h to 2200 Jan 1 0h"), std::string::npos) << program.out;
  for (const DateExample& c : kDateExamples) {
    SCOPED_TRACE(c.entry);
    EXPECT_NE((program.out + command.out).find(c.entry), std::string::npos);
    const auto r = run_program({"sidereal", "--start", c.entry, "--lines", "1"}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, std::string(c.table_line).size()), c.table_line) << r.out;
  }
}

// Every help text reads in an 80-column terminal without a wrapped line.
TEST(Options, HelpLinesFitEightyColumns) {
  const auto folder = fresh_folder("help-width");
  for (const char* command : {"", "positions", "physical", "sidereal", "riseset", "navigation", "configuration"}) {
    SCOPED_TRACE(command);
    const auto r = *command ? run_program({command, "--help"}, folder) : run_program({"--help"}, folder);
    EXPECT_EQ(r.status, 0);
    for (const std::string& line : lines_of(r.out)) EXPECT_LT(line.size(), 80u) << line;
  }
}

// Help and version on a terminal: no escape sequence, and the terminal's
// modes exactly as they were (a full-screen start would switch to raw mode).
TEST(Options, HelpAndVersionLeaveTheTerminalAlone) {
  for (const char* flag : {"--help", "--version"}) {
    SCOPED_TRACE(flag);
    int master = -1, slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(master);
      ::setsid();
      for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
      ::execl(kProgram.c_str(), "caelumbrinetta", flag, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 200) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    ::close(slave);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(out.size(), 10u);
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    EXPECT_EQ(before.c_oflag, after.c_oflag);
    EXPECT_EQ(0, std::memcmp(before.c_cc, after.c_cc, sizeof before.c_cc));
  }
}

// A usage error: nothing on standard output, one line and a hint on
// standard error, status 2.
TEST(Options, UsageErrorsAreOneLineAndAHint) {
  struct Case {
    std::vector<std::string> words;
    const char* reason;
  };
  const std::vector<Case> cases{
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"sunrise"}, "unknown command 'sunrise'"},
      {{"riseset", "--object", "SUN", "--bogus"}, "unknown option '--bogus'"},
      {{"riseset", "--object", "SUN", "--lat"}, "option '--lat' needs a value"},
      {{"riseset", "--object", "SUN", "--lat", "north"}, "cannot read --lat 'north' (degrees from -90 to 90)"},
      {{"riseset", "--object", "SUN", "--lat", "40 41"}, "cannot read --lat '40 41' (degrees from -90 to 90)"},
      {{"riseset", "--object", "SUN", "--lines", "1.5"}, "cannot read --lines '1.5' (a whole number from 1 to 32767)"},
      {{"riseset", "--object", "SUN", "--lines", "40000"}, "cannot read --lines '40000' (a whole number from 1 to 32767)"},
      {{"riseset", "--object", "SUN", "--lines", "32768"}, "cannot read --lines '32768' (a whole number from 1 to 32767)"},
      {{"riseset", "--object", "SUN", "--lines", "0"}, "cannot read --lines '0' (a whole number from 1 to 32767)"},
      {{"riseset", "--object", "SUN", "--places", "p.csv", "--lat", "4"}, "--places and --lat exclude each other"},
      {{"navigation", "--object", "SUN", "--lon", "4", "--places", "-"}, "--places and --lon exclude each other"},
      {{"positions", "--object", "SUN", "--places", "-"}, "positions does not take --places"},
      {{"riseset", "--object", "SUN", "--zone", "5.3"}, "cannot read --zone '5.3' (hours from -14 to 14, whole or in quarters)"},
      {{"riseset", "--object", "SUN", "--start", "yesterday"}, "cannot read --start 'yesterday' (a Julian date, a calendar date that exists, or now)"},
      {{"riseset", "--object", "SUN", "--start", "1e999"}, "cannot read --start '1e999' (a Julian date, a calendar date that exists, or now)"},
      {{"positions", "--object", "SUN", "--table", "topocentric"}, "cannot read --table 'topocentric'"},
      {{"physical", "--object", "MARS", "--table", "apparent"}, "cannot read --table 'apparent'"},
      {{"riseset"}, "riseset needs --object NAME"},
      {{"positions"}, "positions needs --object NAME"},
      {{"physical"}, "physical needs --object NAME"},
      {{"navigation"}, "navigation needs --object NAME"},
      {{"riseset", "--object", ""}, "--object needs a name"},
      {{"sidereal", "--object", "SUN"}, "sidereal does not take --object"},
      {{"configuration", "--lat", "40"}, "configuration does not take --lat"},
      {{"sidereal", "extra"}, "unexpected argument 'extra'"},
      {{"sidereal", "--csv", "--cp437"}, "--csv and --cp437 exclude each other"},
  };
  const auto folder = fresh_folder("usage");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto r = run_program(c.words, folder);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const auto lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], std::string("caelumbrinetta: ") + c.reason);
    EXPECT_EQ(lines[1].rfind("Try 'caelumbrinetta ", 0), 0u) << lines[1];
  }
}

// --start now: the current instant as a Julian date (UT), from the system
// clock: JD 2440587.5 was 1970 Jan 1, 0h UT.
TEST(Options, StartNowIsTheCurrentInstant) {
  const double before = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400.0;
  const auto r = run_program({"sidereal", "--start", "now", "--lines", "1", "--csv"}, fresh_folder("now"));
  const double after = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400.0;
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = lines_of(r.out, "\r\n");
  ASSERT_EQ(lines.size(), 2u);
  const double jd = std::strtod(lines[1].c_str(), nullptr);
  EXPECT_GE(jd, before - 1.0 / 86400.0);
  EXPECT_LE(jd, after + 1.0 / 86400.0);
}

// Refused or stopped reports: the message the screen would show goes to
// standard error, status 1.
TEST(Refusals, MessagesGoToStandardErrorWithStatusOne) {
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const std::vector<Case> cases{
      {{"riseset", "--object", "NOSUCH"}, "caelumbrinetta: no object named 'NOSUCH'\n"},
      {{"positions", "--object", " xyz "}, "caelumbrinetta: no object named 'xyz'\n"},
      {{"navigation", "--object", "XYZ"}, "caelumbrinetta: no object named 'XYZ'\n"},
      {{"physical", "--object", "XYZ"}, "caelumbrinetta: no object named 'XYZ'\n"},
      {{"positions", "--object", "EARTH"}, "caelumbrinetta: no apparent places of 'EARTH'\n"},
      {{"positions", "--object", "SIRIUS", "--table", "barycentric"},
       "caelumbrinetta: Choice is for solar system objects only.\n"},
      {{"physical", "--object", "EARTH"}, "caelumbrinetta: physical cannot be computed for the Earth\n"},
      {{"physical", "--object", "SUN"}, "caelumbrinetta: 'SUN' is not a planet or the Moon\n"},
      // The observer's own planet neither rises nor has an altitude (an
      // empty table with status 0 before).
      {{"riseset", "--object", "EARTH"}, "caelumbrinetta: riseset cannot be computed for the Earth\n"},
      {{"navigation", "--object", "earth"}, "caelumbrinetta: navigation cannot be computed for the Earth\n"},
      {{"navigation", "--object", "ALL", "--catalog", "4"}, "caelumbrinetta: ALL needs catalog 1 (--catalog 1)\n"},
      {{"positions", "--object", "MARS", "--start", "2525000.5"}, "caelumbrinetta: Julian Date after last allowed date.\n"},
  };
  const auto folder = fresh_folder("refusals");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto r = run_program(c.words, folder, {{"CAELUMBRINETTA_PATH", kCatalogs}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out.find("Pause"), std::string::npos);
  }
}

// A table stopped by the end of the ephemeris keeps the lines before it.
TEST(Refusals, LinesBeforeTheLastAllowedDateStayOnStandardOutput) {
  const auto r = run_program({"positions", "--object", "MARS", "--start", "2524590.5", "--lines", "10"},
                             fresh_folder("refusals"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "caelumbrinetta: Julian Date after last allowed date.\n");
  EXPECT_NE(r.out.find(" 2524593.50000  2200 Jan  1"), std::string::npos) << r.out;
}

// `| head`: the reader leaves after the first bytes of a table far longer
// than a pipe holds (5000 hourly lines); the program ends at once, quietly,
// with status 1.
TEST(Pipes, AReaderThatGoesAwayEndsTheProgramQuietly) {
  // The plain text, the file's bytes and the CSV: each form of output.
  for (const char* form : {"--lines", "--cp437", "--csv"}) {
    SCOPED_TRACE(form);
    std::vector<std::string> words{"caelumbrinetta", "positions", "--object", "MARS", "--interval", "0.01",
                                   "--lines", "5000"};
    if (std::string(form) != "--lines") words.push_back(form);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out_pipe[2], err_pipe[2];
    ASSERT_EQ(::pipe(out_pipe), 0);
    ASSERT_EQ(::pipe(err_pipe), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(out_pipe[1], 1);
      ::dup2(err_pipe[1], 2);
      ::close(out_pipe[0]), ::close(err_pipe[0]);
      ::execv(kProgram.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    char first[16];
    ASSERT_GT(::read(out_pipe[0], first, sizeof first), 0);
    ::close(out_pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string err;
    char buffer[256];
    for (ssize_t n; (n = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    ::close(err_pipe[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "");
  }
}

// Help and version into a pipe nobody reads any more: as for a report, the
// program ends quietly with status 1, not by SIGPIPE.
TEST(Pipes, HelpToAReaderThatHasGoneEndsQuietly) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    int out_pipe[2], err_pipe[2];
    ASSERT_EQ(::pipe(out_pipe), 0);
    ASSERT_EQ(::pipe(err_pipe), 0);
    ::close(out_pipe[0]);  // the reader has gone before the first write
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(out_pipe[1], 1);
      ::dup2(err_pipe[1], 2);
      ::close(err_pipe[0]);
      ::execl(kProgram.c_str(), "caelumbrinetta", option, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    char buffer[256];
    const ssize_t n = ::read(err_pipe[0], buffer, sizeof buffer);
    ::close(err_pipe[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(n, 0);
  }
}

// Standard output on a full disk (/dev/full): whatever was asked for, the
// failed write is said on standard error in one line of the command line's
// own, and the status is not success.
TEST(Pipes, AFullStandardOutputIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<std::vector<std::string>> cases{
      {"sidereal"}, {"sidereal", "--cp437"}, {"sidereal", "--csv"}, {"riseset", "--object", "SUN", "--csv"},
      {"--help"},   {"--version"},           {"riseset", "--help"}};
  const auto folder = fresh_folder("full-output");
  for (const auto& words : cases) {
    SCOPED_TRACE(words.front() + " " + words.back());
    std::vector<std::string> arguments{"-c", "exec \"$0\" \"$@\" > /dev/full", kProgram};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const auto r = run_program(arguments, folder, {}, "/bin/sh");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "caelumbrinetta: cannot write standard output: No space left on device\n");
  }
}

TEST(Defaults, AnUnreadableDefaultsFileIsSaidAndTheBuiltInValuesServe) {
  const auto folder = fresh_folder("bad-defaults");
  std::ofstream(folder / "CX.DFT") << "Start date        : 88O1O1.0\n";
  const auto r = run_program({"sidereal", "--cp437"}, folder);
  const auto built_in = run_program({"sidereal", "--cp437"}, fresh_folder("no-defaults"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "caelumbrinetta: Error reading file CX.DFT!!!\ncaelumbrinetta: Built in default values will be used.\n");
  EXPECT_EQ(r.out, built_in.out);
  // The built-in start date of the command line is today.
  EXPECT_NE(r.out.find(" 0 00 00 "), std::string::npos) << r.out;
}

// An option wins over CX.DFT for its own value only.
TEST(Defaults, OptionsOverrideOneValueEach) {
  const auto folder = fresh_folder("defaults-and-options");
  std::ofstream(folder / "CX.DFT") << "Start date        : 880601.0\n"
                                      "Latitude          :     40.0\n"
                                      "Longitude         :     15.0\n"
                                      "Interval          :      1.0\n"
                                      "Number of lines       :  2\n"
                                      "Time zone             :  1\n";
  const auto r = run_program({"sidereal", "--lines", "3"}, folder);
  ASSERT_EQ(r.status, 0);
  const auto lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 5u + 3u);  // five lines of title and heads
  EXPECT_NE(lines[0].find("E  15 00.0"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[5].substr(0, 28), " 2447313.50000  1988 Jun  1 ");
}

// Catalogs: the current folder first, then CAELUMBRINETTA_PATH, for the
// command line and for F9 alike.
TEST(Catalogs, CurrentFolderThenTheSearchPath) {
  const auto folder = fresh_folder("catalog-search");
  const std::vector<std::string> words{"positions", "--catalog", "STAR1.CAT", "--object", "SIRIUS"};
  const auto nowhere = run_program(words, folder, {{"CAELUMBRINETTA_PATH", "/nonexistent"}});
  EXPECT_EQ(nowhere.status, 1);
  // One line that names every folder looked in.
  EXPECT_EQ(nowhere.err, std::string("caelumbrinetta: cannot open catalog 'STAR1.CAT' (looked in ., /nonexistent, ") +
                             CX_DATA_DIR_FOR_TESTS + ")\n");

  // The loading speaks only with --verbose, and then names the file it read.
  const auto on_path = run_program(words, folder, {{"CAELUMBRINETTA_PATH", "/nonexistent:" + kCatalogs}});
  EXPECT_EQ(on_path.status, 0) << on_path.err;
  EXPECT_EQ(on_path.err, "");
  EXPECT_NE(on_path.out.find("Apparent Places of SIRIUS"), std::string::npos);
  std::vector<std::string> verbose = words;
  verbose.push_back("--verbose");
  const auto told = run_program(verbose, folder, {{"CAELUMBRINETTA_PATH", "/nonexistent:" + kCatalogs}});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.err.find("caelumbrinetta: catalog: " + kCatalogs + "/STAR1.CAT\n"), std::string::npos) << told.err;
  EXPECT_NE(told.err.find("Catalog ID is: Bright stars"), std::string::npos) << told.err;
  EXPECT_EQ(told.out, on_path.out);

  // A file of that name here is taken before the path's.
  std::filesystem::copy_file(kCatalogs + "/MESSIER.CAT", folder / "STAR1.CAT");
  const auto here = run_program({"positions", "--catalog", "STAR1.CAT", "--object", "M 31", "--verbose"}, folder,
                                {{"CAELUMBRINETTA_PATH", kCatalogs}});
  EXPECT_EQ(here.status, 0) << here.err;
  EXPECT_NE(here.err.find("caelumbrinetta: catalog: ./STAR1.CAT\n"), std::string::npos) << here.err;
  EXPECT_NE(here.err.find("Catalog ID is: Messier"), std::string::npos) << here.err;

  // A path longer than the dialog's 16 characters, with its folder.
  const std::filesystem::path long_name = folder / "a-folder-of-catalogs" / "MESSIER-OBJECTS-J2000.CAT";
  std::filesystem::create_directories(long_name.parent_path());
  std::filesystem::copy_file(kCatalogs + "/MESSIER.CAT", long_name);
  const auto by_path = run_program({"positions", "--catalog", long_name.string(), "--object", "M 42", "--verbose"},
                                   folder, {{"CAELUMBRINETTA_PATH", ""}});
  EXPECT_EQ(by_path.status, 0) << by_path.err;
  EXPECT_NE(by_path.err.find("Successfully opened catalog file: " + long_name.string()), std::string::npos)
      << by_path.err;
  EXPECT_NE(by_path.out.find("Apparent Places of M 42"), std::string::npos);
}

}  // namespace
}  // namespace cx

namespace cx {
namespace {

std::string man_page() {
  std::ifstream in(std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ManPage, PassesMandocLintAndHasTheUsualSections) {
  const auto r = testing_support::run_program({"-Tlint", std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1"},
                                              CX_SOURCE_DIR, {}, "/usr/bin/mandoc");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out + r.err, "");
  const std::string page = man_page();
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "COMMANDS", "OPTIONS", "CSV COLUMNS", "FILES",
                              "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"}) {
    EXPECT_NE(page.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
  }
}

// The man page gives the span, every date form with the examples the
// program reads (above), and the keys that stand in for function keys.
TEST(ManPage, GivesTheSpanTheDateFormsAndTheKeysWithoutFunctionKeys) {
  const std::string page = man_page();
  for (const char* text : {"1800 January 1 0h to 2200 January 1 0h", "yymmdd.hhmmss", "yyyymmdd.hhmmss",
                           "within 200 ms", ".B Esc 1", ".B Esc 0", ".B Esc Esc 1"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  for (const DateExample& c : kDateExamples) EXPECT_NE(page.find(c.entry), std::string::npos) << c.entry;
}

// Scripts rely on the CSV column names: every name a header row carries is
// in the man page.
TEST(ManPage, NamesEveryCsvColumn) {
  const std::string page = man_page();
  const std::vector<std::vector<std::string>> requests{
      {"positions", "--object", "MARS"},  {"positions", "--object", "SIRIUS"},
      {"positions", "--object", "MARS", "--table", "heliocentric"},
      {"positions", "--object", "MARS", "--table", "barycentric"},
      {"physical", "--object", "MARS"},   {"physical", "--object", "MOON"},
      {"physical", "--object", "MARS", "--table", "rotation"},
      {"sidereal"}, {"riseset", "--object", "SUN"}, {"navigation", "--object", "SUN"}, {"configuration"}};
  const auto folder = testing_support::fresh_folder("man-csv");
  for (std::vector<std::string> words : requests) {
    words.push_back("--csv");
    const auto r = testing_support::run_program(words, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = r.out.substr(0, r.out.find("\r\n"));
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = header.find(',', start);
      const std::string name = header.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      EXPECT_NE(page.find(name), std::string::npos) << name;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
}

}  // namespace
}  // namespace cx
