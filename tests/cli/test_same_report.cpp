// Every report made twice: through the full-screen program with an output
// file (headless), and from the command line. The command line's --cp437
// output is the output file byte for byte, whether the initial values
// come from CX.DFT or from options; its plain output is the same text in
// UTF-8 with LF line ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "menus/main_program.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"
#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::run_program;

const std::string kCatalogs = std::string(CX_SOURCE_DIR) + "/catalogs";

// Initial values away from the built-in ones, in CX.DFT and as options.
constexpr const char* kDefaults =
    "Start date        : 880315.06\n"
    "Latitude          :     51.5\n"
    "Longitude         :    -0.12\n"
    "Interval          :     0.12\n"
    "Number of lines       :  4\n"
    "Time zone             :  1\n";

struct Case {
  const char* label;
  std::vector<std::string> command;  // the command and its report options
  std::string value_options;         // which of start, lat, lon, interval, lines, zone it takes: s a o i n z
  std::function<void(HeadlessBackend&)> keys;  // the same report from the main menu
};

std::vector<std::string> value_options(const std::string& letters) {
  std::vector<std::string> options;
  const std::pair<char, std::vector<std::string>> all[] = {
      {'s', {"--start", "880315.06"}}, {'a', {"--lat", "51.5"}},    {'o', {"--lon", "-0.12"}},
      {'i', {"--interval", "0.12"}},   {'n', {"--lines", "4"}},     {'z', {"--zone", "1"}},
  };
  for (const auto& [letter, words] : all) {
    if (letters.find(letter) != std::string::npos) options.insert(options.end(), words.begin(), words.end());
  }
  return options;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"positions apparent star", {"positions", "--object", "SIRIUS"}, "sin",
       [](HeadlessBackend& b) { b.function(3).function(1).line("SIRIUS").line(""); }},
      {"positions astrometric Moon", {"positions", "--table", "astrometric", "--object", "MOON"}, "sin",
       [](HeadlessBackend& b) { b.function(3).function(2).line("MOON").line(""); }},
      {"positions heliocentric", {"positions", "--table", "heliocentric", "--object", "MARS"}, "sin",
       [](HeadlessBackend& b) { b.function(3).function(3).line("MARS").line(""); }},
      {"positions barycentric", {"positions", "--table", "barycentric", "--object", "JUPITER"}, "sin",
       [](HeadlessBackend& b) { b.function(3).function(4).line("JUPITER").line(""); }},
      {"positions of a Messier object", {"positions", "--catalog", "MESSIER.CAT", "--object", "M 31"}, "sin",
       [](HeadlessBackend& b) {
         b.function(9).line("MESSIER.CAT").line("N");
         b.function(3).function(1).line("M 31").line("");
       }},
      {"physical illumination", {"physical", "--object", "VENUS"}, "sin",
       [](HeadlessBackend& b) { b.function(4).line("VENUS").line("I").line(""); }},
      {"physical Moon", {"physical", "--object", "MOON", "--table", "illumination"}, "sin",
       [](HeadlessBackend& b) { b.function(4).line("MOON").line("I").line(""); }},
      {"physical rotation", {"physical", "--object", "JUPITER", "--table", "rotation"}, "sin",
       [](HeadlessBackend& b) { b.function(4).line("JUPITER").line("R").line(""); }},
      {"sidereal", {"sidereal"}, "sino", [](HeadlessBackend& b) { b.function(5).line(""); }},
      {"riseset Sun", {"riseset", "--object", "SUN"}, "saonz",
       [](HeadlessBackend& b) { b.function(6).line("SUN").line(""); }},
      {"riseset Moon", {"riseset", "--object", "MOON"}, "saonz",
       [](HeadlessBackend& b) { b.function(6).line("MOON").line(""); }},
      {"navigation one star", {"navigation", "--object", "VEGA"}, "sao",
       [](HeadlessBackend& b) { b.function(7).line("VEGA").line(""); }},
      {"navigation all", {"navigation", "--object", "ALL"}, "sao",
       [](HeadlessBackend& b) { b.function(7).line("ALL").line(""); }},
      {"configuration", {"configuration"}, "s", [](HeadlessBackend& b) { b.function(8).line(""); }},
      // The sight reduction (F12, F1): the dialog answered as the command line answers it.
      {"fix",
       {"fix", "--dr", "40,-70.1667", "--index-error", "1.5", "--height-of-eye", "12", "--sight",
        "ALPHECCA,2026-01-16T10:37:00,62:50.1", "--sight", "POLLUX,20260116.1041,18.0817", "--sight",
        "GIENAH,2026-01-16T10:45Z,28:30.7"},
       "",
       [](HeadlessBackend& b) {
         b.function(12).function(1).line("40").line("-70.1667").line("/").line("/").line("1.5").line("12");
         b.line("/").line("/").line("/");
         b.line("ALPHECCA").line("20260116.103700").line("62:50.1");
         b.line("POLLUX").line("20260116.1041").line("18.0817");
         b.line("GIENAH").line("20260116.104500").line("28:30.7");
         b.line("").line("");
       }},
      // A running fix from the Sun's upper limb and the Moon's lower, with
      // the air, the height of eye and the standard error given.
      {"fix running, Sun and Moon",
       {"fix", "--dr", "5,-80", "--course", "90", "--speed", "8", "--temperature", "28", "--pressure", "1005",
        "--height-of-eye", "3", "--sigma", "0.5", "--sight", "SUN,U,2026-08-15T21:07:00,34:50", "--sight",
        "MOON,2026-08-15T21:47:00,59:33"},
       "",
       [](HeadlessBackend& b) {
         b.function(12).function(1).line("5").line("-80").line("90").line("8").line("/").line("3");
         b.line("28").line("1005").line("0.5");
         b.line("SUN").line("U").line("20260815.210700").line("34:50");
         b.line("MOON").line("L").line("20260815.214700").line("59:33");
         b.line("").line("");
       }},
      {"dailypage", {"dailypage"}, "s", [](HeadlessBackend& b) { b.function(12).function(2).line(""); }},
      {"twilight", {"twilight"}, "saonz", [](HeadlessBackend& b) { b.function(11).function(1).line(""); }},
      {"phenomena phases", {"phenomena", "--kind", "phases"}, "sn",
       [](HeadlessBackend& b) { b.function(11).function(2).line(""); }},
      {"phenomena seasons and apsides", {"phenomena", "--kind", "seasons,apsides"}, "sn",
       [](HeadlessBackend& b) { b.function(11).function(3).line(""); }},
      {"phenomena planets and the Moon", {"phenomena", "--kind", "planets,moon"}, "sn",
       [](HeadlessBackend& b) { b.function(11).function(4).line(""); }},
      {"eclipses", {"eclipses"}, "saonz", [](HeadlessBackend& b) { b.function(11).function(5).line(""); }},
  };
  return all;
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The full-screen program in `folder`: the start-up box dismissed, F2 opens
// REPORT.TXT, the report's keys, F10.
std::string full_screen_file(const std::filesystem::path& folder, const Case& c) {
  HeadlessBackend backend;
  backend.type(" ").function(2).line("REPORT.TXT").line("");
  c.keys(backend);
  backend.function(10);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  ::setenv("CAELUMBRINETTA_PATH", kCatalogs.c_str(), 1);
  run_main_program(backend);
  ::unsetenv("CAELUMBRINETTA_PATH");
  std::filesystem::current_path(before);
  EXPECT_EQ(backend.keys_left(), 0u) << c.label;
  const std::string bytes = file_bytes(folder / "REPORT.TXT");
  std::filesystem::remove(folder / "REPORT.TXT");
  return bytes;
}

std::string utf8_text_of(const std::string& cp437_crlf) {
  std::string text;
  for (const std::string& line : testing_support::lines_of(cp437_crlf, "\r\n")) text += cp437_to_utf8(line) + "\n";
  return text;
}

TEST(SameReport, CommandLineCp437IsTheOutputFileByteForByte) {
  const std::filesystem::path with_defaults = fresh_folder("same-report-dft");
  std::ofstream(with_defaults / "CX.DFT") << kDefaults;
  const std::filesystem::path empty = fresh_folder("same-report-empty");
  const std::map<std::string, std::string> env{{"CAELUMBRINETTA_PATH", kCatalogs}};

  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    const std::string expected = full_screen_file(with_defaults, c);
    ASSERT_GT(expected.size(), 200u);

    std::vector<std::string> words = c.command;
    words.push_back("--cp437");
    const auto from_defaults = run_program(words, with_defaults, env);
    EXPECT_EQ(from_defaults.status, 0) << from_defaults.err;
    EXPECT_EQ(from_defaults.out, expected);

    const std::vector<std::string> values = value_options(c.value_options);
    words.insert(words.end(), values.begin(), values.end());
    const auto from_options = run_program(words, empty, env);
    EXPECT_EQ(from_options.status, 0) << from_options.err;
    EXPECT_EQ(from_options.out, expected);
  }
}

TEST(SameReport, PlainOutputIsTheFileTextInUtf8WithLineFeeds) {
  const std::filesystem::path with_defaults = fresh_folder("same-report-utf8");
  std::ofstream(with_defaults / "CX.DFT") << kDefaults;
  const std::map<std::string, std::string> env{{"CAELUMBRINETTA_PATH", kCatalogs}};
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> words = c.command;
    const auto plain = run_program(words, with_defaults, env);
    words.push_back("--cp437");
    const auto cp437 = run_program(words, with_defaults, env);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, utf8_text_of(cp437.out));
    EXPECT_EQ(plain.out.find('\r'), std::string::npos);
    // Nothing is said on standard error: a catalog's loading speaks only
    // with --verbose.
    EXPECT_EQ(plain.err, "");
  }
}

// The conversion by hand, for the characters the reports use: the degree
// sign (CP437 0xF8) and the box bar (0xB3) become U+00B0 and U+2502.
TEST(SameReport, Utf8OutputCarriesTheDegreeSignAndBoxBars) {
  const std::filesystem::path folder = fresh_folder("same-report-glyphs");
  const auto cp437 = run_program({"riseset", "--object", "SUN", "--cp437"}, folder);
  const auto plain = run_program({"riseset", "--object", "SUN"}, folder);
  ASSERT_EQ(cp437.status, 0);
  EXPECT_NE(cp437.out.find("\xF8"), std::string::npos);
  EXPECT_NE(cp437.out.find("\xB3"), std::string::npos);
  EXPECT_NE(plain.out.find("h  m    \xC2\xB0"), std::string::npos);
  EXPECT_NE(plain.out.find("            \xE2\x94\x82   for Greenwich Meridian  \xE2\x94\x82"), std::string::npos);
  // The leading control blank stays on every line.
  for (const std::string& line : testing_support::lines_of(plain.out)) {
    if (!line.empty()) {
      EXPECT_EQ(line[0], ' ') << line;
    }
  }
}

}  // namespace
}  // namespace cx
