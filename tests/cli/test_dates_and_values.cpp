// The values a command line gives, as a new user types them: dates that do
// not exist and values out of range are usage errors naming the option;
// "now" is the current instant in the time scale of the report; without
// --start and CX.DFT a command starts today; keywords in any case; the text
// in the locale's character set; catalog names opened with the bytes given.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

const std::string kCatalogs = std::string(CX_SOURCE_DIR) + "/catalogs";

// The system clock as a Julian date of UT (1970 Jan 1 0h = JD 2440587.5),
// read here, apart from the program's own clock.
double jd_ut_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return 2440587.5 + std::chrono::duration<double>(since).count() / 86400.0;
}

// "2027 Jan  2" of a Julian date, as the reports print a date.
std::string printed_date(double jd) {
  const std::time_t t = static_cast<std::time_t>(std::floor((jd - 2440587.5) * 86400.0));
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y %b", &tm);
  char day[4];
  std::snprintf(day, sizeof day, "%2d", tm.tm_mday);
  return std::string(text) + " " + day;
}

// The last line of a report's standard output.
std::string last_line(const std::string& out) {
  const auto lines = lines_of(out);
  return lines.empty() ? "" : lines.back();
}

TEST(ImpossibleDates, AreUsageErrorsNamingTheOption) {
  const char* dates[] = {"20270230",  "20270229", "19000229", "881301.0",      "880132.0",
                         "880431.0",  "880100.0", "880101.24", "880101.246000", "880101.006",
                         "880101.005960", "21991232.0"};
  const auto folder = fresh_folder("impossible-dates");
  for (const char* date : dates) {
    SCOPED_TRACE(date);
    const auto r = run_program({"sidereal", "--start", date, "--lines", "1"}, folder);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(lines_of(r.err).front(), std::string("caelumbrinetta: cannot read --start '") + date +
                                           "' (a Julian date, a calendar date that exists, or now)");
  }
  // Their neighbours that exist are read: Feb 29 of a leap year, 23:59:59,
  // a fraction above 0.9 (a plain fraction of a day: 0.95 d = 22:48:00).
  struct Good {
    const char* date;
    const char* line;
  } good[] = {{"20280229", " 2461830.50000  2028 Feb 29  0 00 00"},
              {"880101.235959", " 2447162.49999  1988 Jan  1 23 59 59"},
              {"880101.95", " 2447162.45000  1988 Jan  1 22 48 00"}};
  for (const Good& g : good) {
    SCOPED_TRACE(g.date);
    const auto r = run_program({"sidereal", "--start", g.date, "--lines", "1"}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(last_line(r.out).substr(0, std::string(g.line).size()), g.line);
  }
}

// Each limit refused just beyond it and taken at it.
TEST(ValuesOutOfRange, AreRefusedAtTheirLimits) {
  struct Case {
    std::vector<std::string> words;
    int status;
  };
  const std::vector<Case> cases{
      {{"riseset", "--object", "SUN", "--lat", "90.01"}, 2},
      {{"riseset", "--object", "SUN", "--lat", "-91"}, 2},
      {{"riseset", "--object", "SUN", "--lat", "90"}, 0},
      {{"riseset", "--object", "SUN", "--lat", "-90"}, 0},
      {{"riseset", "--object", "SUN", "--zone", "14.25"}, 2},
      {{"riseset", "--object", "SUN", "--zone", "-14.25"}, 2},
      {{"riseset", "--object", "SUN", "--zone", "32767"}, 2},
      {{"riseset", "--object", "SUN", "--zone", "14"}, 0},
      {{"riseset", "--object", "SUN", "--zone", "-14"}, 0},
      {{"sidereal", "--lines", "0"}, 2},
      {{"sidereal", "--lines", "-5"}, 2},
      {{"sidereal", "--lines", "1"}, 0},
      {{"sidereal", "--interval", "-1"}, 2},
      {{"sidereal", "--interval", "-0.000001"}, 2},
      {{"sidereal", "--interval", "0"}, 0},
  };
  const auto folder = fresh_folder("out-of-range");
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--start", "880101.0"});
    SCOPED_TRACE(c.words[c.words.size() - 2] + " " + c.words.back());
    const auto r = run_program(words, folder);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 2) {
      const std::string named = "caelumbrinetta: cannot read " + c.words[c.words.size() - 2] + " '" + c.words.back() + "' (";
      ASSERT_FALSE(r.err.empty());
      EXPECT_EQ(lines_of(r.err).front().substr(0, named.size()), named);
    }
  }
}

TEST(Keywords, AreReadInAnyCase) {
  const auto folder = fresh_folder("keywords");
  const auto lower = run_program({"positions", "--object", "MARS", "--start", "880101.0", "--table", "astrometric"},
                                 folder);
  ASSERT_EQ(lower.status, 0) << lower.err;
  for (const char* table : {"Astrometric", "ASTROMETRIC"}) {
    const auto r = run_program({"positions", "--object", "MARS", "--start", "880101.0", "--table", table}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, lower.out) << table;
  }
  const auto rotation = run_program({"physical", "--object", "MARS", "--start", "880101.0", "--table", "Rotation"}, folder);
  EXPECT_EQ(rotation.status, 0) << rotation.err;
  EXPECT_NE(rotation.out.find("Sub-Solar"), std::string::npos) << rotation.out;
  for (const char* now : {"NOW", "Now"}) {
    const auto r = run_program({"sidereal", "--start", now, "--lines", "1"}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

// The Julian date that starts a report's first line.
double first_column_jd(const std::string& out) { return std::atof(last_line(out).c_str()); }

// "now": TDT (UT + Delta T, about 69 s in 2027) for places and the physical
// ephemeris, UT for sidereal time. The printed Julian dates have five
// decimals (0.9 s).
TEST(Now, IsTheCurrentInstantInTheReportsTimeScale) {
  struct Case {
    std::vector<std::string> words;
    double seconds_after_ut;
  };
  const std::vector<Case> cases{
      {{"positions", "--object", "MOON"}, 69.2},
      {{"positions", "--object", "MARS", "--table", "heliocentric"}, 69.2},
      {{"physical", "--object", "MARS"}, 69.2},
      {{"sidereal"}, 0.0},
  };
  const auto folder = fresh_folder("now");
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--start", "now", "--lines", "1"});
    SCOPED_TRACE(words.front());
    const double before = jd_ut_now();
    const auto r = run_program(words, folder);
    const double after = jd_ut_now();
    ASSERT_EQ(r.status, 0) << r.err;
    const double printed = first_column_jd(r.out);
    EXPECT_GT((printed - before) * 86400.0, c.seconds_after_ut - 2.0) << last_line(r.out);
    EXPECT_LT((printed - after) * 86400.0, c.seconds_after_ut + 2.0) << last_line(r.out);
  }
}

// The title's time of day in seconds: "... at  1 05 03 UT" / "AT  1 05 03 TDT".
double title_seconds(const std::string& out, const std::string& before_time) {
  const auto at = out.find(before_time);
  if (at == std::string::npos) return -1.0;
  std::istringstream in(out.substr(at + before_time.size(), 9));
  int h = 0, m = 0, s = 0;
  in >> h >> m >> s;
  return h * 3600.0 + m * 60.0 + s;
}

double seconds_of_day(double jd) { return std::fmod(jd - 0.5, 1.0) * 86400.0; }

// Navigation is in UT, the day's configuration in TDT; each title gives the
// instant to the second. Near midnight the day's seconds wrap: skipped then.
TEST(Now, NavigationIsUtAndTheConfigurationTdt) {
  const auto folder = fresh_folder("now-titles");
  struct Case {
    std::vector<std::string> words;
    const char* before_time;
    double seconds_after_ut;
  };
  const std::vector<Case> cases{{{"navigation", "--object", "SUN"}, " at ", 0.0},
                                {{"configuration"}, " AT ", 69.2}};
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--start", "now"});
    SCOPED_TRACE(words.front());
    const double before = jd_ut_now();
    const auto r = run_program(words, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    const double shown = title_seconds(r.out, c.before_time);
    const double expected = seconds_of_day(before) + c.seconds_after_ut;
    if (expected < 10.0 || expected > 86390.0) GTEST_SKIP() << "too near midnight";
    EXPECT_NEAR(shown, expected, 2.5) << r.out;
  }
}

// The rise and set table starts on the date the zone's clocks show: UT + 14 h
// and UT - 12 h are a day apart for most of the day.
TEST(Now, TheRiseAndSetTableStartsOnTheZonesDate) {
  const auto folder = fresh_folder("now-zone");
  for (const char* zone : {"14", "-12", "0", "5.75"}) {
    SCOPED_TRACE(zone);
    const double before = jd_ut_now();
    const auto r = run_program({"riseset", "--object", "SUN", "--lon", "0", "--zone", zone, "--start", "now",
                                "--lines", "1"},
                               folder);
    const double after = jd_ut_now();
    ASSERT_EQ(r.status, 0) << r.err;
    const double hours = std::atof(zone);
    const std::string line = last_line(r.out);
    const std::string first = printed_date(before + hours / 24.0);
    const std::string last = printed_date(after + hours / 24.0);
    EXPECT_TRUE(line.substr(1, 11) == first || line.substr(1, 11) == last) << line << " / " << first;
  }
}

// Without --start and CX.DFT the command line starts today at 0h UT; the
// full-screen program keeps its built-in 1988 (tests/menus).
TEST(Today, IsTheStartWithoutStartOrDefaultsFile) {
  const auto folder = fresh_folder("today");
  const double before = jd_ut_now();
  const auto r = run_program({"sidereal", "--lines", "1"}, folder);
  const double after = jd_ut_now();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = last_line(r.out);
  const std::string day = line.substr(16, 11);
  EXPECT_TRUE(day == printed_date(before) || day == printed_date(after)) << line;
  EXPECT_EQ(line.substr(27, 9), "  0 00 00") << line;
  EXPECT_EQ(std::fmod(first_column_jd(r.out), 1.0), 0.5) << line;

  // CX.DFT still sets it.
  std::ofstream(folder / "CX.DFT") << "Start date        : 880601.0\n"
                                      "Latitude          :     40.0\n"
                                      "Longitude         :     15.0\n"
                                      "Interval          :      1.0\n"
                                      "Number of lines       :  1\n"
                                      "Time zone             :  1\n";
  const auto from_file = run_program({"sidereal"}, folder);
  EXPECT_EQ(last_line(from_file.out).substr(0, 28), " 2447313.50000  1988 Jun  1 ");
}

// A CX.DFT whose start date does not exist is unreadable as a whole.
TEST(ImpossibleDates, MakeTheDefaultsFileUnreadable) {
  const auto folder = fresh_folder("impossible-defaults");
  std::ofstream(folder / "CX.DFT") << "Start date        : 880230.0\n"
                                      "Latitude          :     40.0\n"
                                      "Longitude         :     15.0\n"
                                      "Interval          :      1.0\n"
                                      "Number of lines       :  1\n"
                                      "Time zone             :  1\n";
  const auto r = run_program({"sidereal"}, folder);
  EXPECT_EQ(r.err, "caelumbrinetta: Error reading file CX.DFT!!!\ncaelumbrinetta: Built in default values will be used.\n");
}

// UTF-8 in a UTF-8 locale; in another the locale's own byte where it has the
// character (ISO 8859-1: the degree sign is 0xB0) and the nearest ASCII
// where not (C: 'o', and the box bar '|').
TEST(Charset, TextIsInTheLocalesCharacterSet) {
  const auto folder = fresh_folder("charset");
  const std::vector<std::string> words{"riseset", "--object", "SUN", "--start", "880101.0", "--lines", "1"};
  const auto utf8 = run_program(words, folder, {{"LC_ALL", "C.UTF-8"}});
  const auto latin1 = run_program(words, folder, {{"LC_ALL", "en_US.ISO-8859-1"}});
  const auto ascii = run_program(words, folder, {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C"}});
  const auto cp437 = run_program({"riseset", "--object", "SUN", "--start", "880101.0", "--lines", "1", "--cp437"},
                                 folder, {{"LANG", "C"}});
  for (const auto* r : {&utf8, &latin1, &ascii, &cp437}) ASSERT_EQ(r->status, 0) << r->err;
  const std::string units_utf8 = lines_of(utf8.out)[7];
  EXPECT_NE(units_utf8.find("h  m    \u00b0"), std::string::npos) << units_utf8;
  EXPECT_NE(lines_of(utf8.out)[2].find("\u2502"), std::string::npos);
  EXPECT_NE(lines_of(latin1.out)[7].find("h  m    \xb0"), std::string::npos) << lines_of(latin1.out)[7];
  EXPECT_NE(lines_of(ascii.out)[7].find("h  m    o"), std::string::npos) << lines_of(ascii.out)[7];
  EXPECT_EQ(lines_of(ascii.out)[2].substr(12, 1), "|");
  for (char c : ascii.out) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
  // --cp437 is the output file's bytes whatever the locale: the bar is 0xB3.
  EXPECT_NE(cp437.out.find("\xb3"), std::string::npos);
  EXPECT_NE(cp437.out.find("\r\n"), std::string::npos);
}

// A catalog's file name is opened with its bytes as given: a UTF-8 name
// with a letter CP437 lacks (Cyrillic), and a byte 0xFF that no UTF-8 text
// holds, in a UTF-8 locale and in C.
TEST(CatalogNames, AreOpenedWithTheirBytesAsGiven) {
  const auto folder = fresh_folder("catalog-bytes");
  for (const char* name : {"\xd0\xb6.CAT", "\xff.CAT", "a\xff\xfe.CAT"}) {
    std::filesystem::copy_file(kCatalogs + "/MESSIER.CAT", folder / name);
    for (const char* locale : {"C.UTF-8", "C"}) {
      SCOPED_TRACE(std::string(locale) + " " + name);
      const auto r = run_program({"positions", "--catalog", name, "--object", "M 31", "--start", "880101.0"}, folder,
                                 {{"LC_ALL", locale}, {"CAELUMBRINETTA_PATH", ""}});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("Apparent Places of M 31"), std::string::npos);
    }
  }
}

// The interval's rule is said in the help, README and the man page with
// its two examples.
std::string joined_text(const std::string& path) {
  std::ifstream in(path);
  std::string text, line;
  while (std::getline(in, line)) text += line + " ";
  return text;
}

TEST(Documents, SayTheIntervalsRuleWithItsExamples) {
  const auto help = run_program({"--help"}, fresh_folder("docs"));
  std::string help_text;
  for (const std::string& line : lines_of(help.out)) help_text += line + " ";
  const std::string readme = joined_text(std::string(CX_SOURCE_DIR) + "/README.md");
  const std::string man = joined_text(std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1");
  for (const std::string& text : {help_text, readme, man}) {
    EXPECT_NE(text.find("1.5 is one day plus 50 hours"), std::string::npos);
    EXPECT_NE(text.find("a fraction above 0.9 is a plain fraction of a day"), std::string::npos);
  }
}

// The words of the man page's first example, its roff escapes taken out.
std::vector<std::string> man_page_example() {
  std::ifstream in(std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1");
  std::string line, text;
  bool in_example = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH EXAMPLES", 0) == 0) in_example = true;
    if (!in_example) continue;
    if (line.rfind("caelumbrinetta riseset", 0) == 0) {
      text = line;
      std::getline(in, line);
      text += " " + line;
      break;
    }
  }
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') continue;
    plain.push_back(text[i]);
  }
  std::istringstream words(plain);
  std::vector<std::string> result;
  for (std::string word; words >> word;) result.push_back(word);
  return result;
}

// "The whole of 1988" is 366 days: the example's last row is December 31.
TEST(Documents, TheWholeYearExampleEndsOnDecember31) {
  std::vector<std::string> words = man_page_example();
  ASSERT_GT(words.size(), 2u);
  EXPECT_EQ(words.front(), "caelumbrinetta");
  words.erase(words.begin());
  const auto r = run_program(words, fresh_folder("docs-example"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = lines_of(r.out, "\r\n");
  ASSERT_EQ(rows.size(), 367u);
  EXPECT_NE(rows.back().find("1988-12-31T"), std::string::npos) << rows.back();
  EXPECT_EQ(r.out.find("1989-"), std::string::npos);
  const std::string readme = joined_text(std::string(CX_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find("--lines 366"), std::string::npos);
}

// The new user's first questions: where the program is, how to read the
// manual before installing, and what the report's marks mean.
TEST(Documents, ReadmeAndManPageTellHowToReadTheReports) {
  const std::string readme = joined_text(std::string(CX_SOURCE_DIR) + "/README.md");
  const std::string man = joined_text(std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1");
  EXPECT_NE(readme.find("build/caelumbrinetta"), std::string::npos);
  EXPECT_NE(readme.find("man docs/caelumbrinetta.1"), std::string::npos);
  EXPECT_NE(readme.find("### Reading the reports"), std::string::npos);
  EXPECT_NE(man.find(".SH READING THE REPORTS"), std::string::npos);
  for (const std::string& text : {readme, man}) {
    for (const char* word : {"(s14)", "** **", "HA Diff", "Elong", "waxing", "waning", "Defect", "negative",
                             "standard altitude", "14.110.1", "266", "surface_brightness_mag_per_arcsec2"}) {
      std::string plain;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') continue;
        plain.push_back(text[i]);
      }
      EXPECT_NE(plain.find(word), std::string::npos) << word;
    }
  }
}

// The first and last instants the documents give for each command are
// those the program takes: each works, and a second (or a day) beyond it
// is refused with the ephemeris's message.
TEST(Documents, TheFirstAndLastInstantsOfEachCommandAreTheProgramsOwn) {
  const std::string readme = joined_text(std::string(CX_SOURCE_DIR) + "/README.md");
  const std::string man = joined_text(std::string(CX_SOURCE_DIR) + "/docs/caelumbrinetta.1");
  std::string help;
  for (const std::string& line : lines_of(run_program({"--help"}, fresh_folder("span-docs")).out)) help += line + " ";
  EXPECT_NE(readme.find("2199 Dec 31 23:57:10 UT"), std::string::npos);
  EXPECT_NE(help.find("2199 Dec 31 23:57:10"), std::string::npos);
  EXPECT_NE(man.find("2199 December 31 23:57:10 UT"), std::string::npos);
  struct Case {
    std::vector<std::string> words;
    bool taken;
  };
  const std::vector<Case> cases{
      {{"navigation", "--object", "SUN", "--start", "18000101.0"}, true},
      {{"navigation", "--object", "SUN", "--start", "21991231.235710"}, true},
      {{"navigation", "--object", "SUN", "--start", "21991231.235711"}, false},
      {{"positions", "--object", "SUN", "--start", "18000101.0", "--lines", "1"}, true},
      {{"positions", "--object", "SUN", "--start", "22000101.0", "--lines", "1"}, true},
      {{"positions", "--object", "SUN", "--start", "17991231.235959", "--lines", "1"}, false},
      {{"configuration", "--start", "18000101.0"}, true},
      {{"physical", "--object", "SATURN", "--start", "18000101.0", "--lines", "1"}, true},
      {{"riseset", "--object", "MOON", "--start", "18000101.0", "--lines", "1"}, true},
      {{"riseset", "--object", "SUN", "--start", "21991231.0", "--lines", "1"}, true},
      {{"riseset", "--object", "SUN", "--start", "22000101.0", "--lines", "1"}, false},
      {{"sidereal", "--start", "17000101.0", "--lines", "1"}, true},
      {{"twilight", "--zone", "14", "--start", "18000101.0", "--lines", "1"}, true},
      {{"twilight", "--start", "17991231.0", "--lines", "1"}, false},
      {{"twilight", "--zone", "-12", "--start", "21991231.0", "--lines", "1"}, true},
      {{"twilight", "--start", "22000101.0", "--lines", "1"}, false},
  };
  const auto folder = fresh_folder("span-ends");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[c.words.size() - (c.words.back() == "1" ? 3 : 1)]);
    const auto r = run_program(c.words, folder);
    EXPECT_EQ(r.status, c.taken ? 0 : 1) << r.err;
    EXPECT_EQ(r.err.find("allowed date") != std::string::npos, !c.taken) << r.err;
  }
}

}  // namespace
}  // namespace cx
