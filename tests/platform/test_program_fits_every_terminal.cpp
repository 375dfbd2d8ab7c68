// The real program on a pseudo-terminal (and in tmux) as terminals that
// differ from the usual desktop one see it: keyboards without function
// keys, a locale that is not UTF-8, NO_COLOR, reports longer than the
// screen, a command's output at a pause.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/program_on_pty.hpp"
#include "tests/support/references.hpp"

namespace cx {
namespace {

using testing::kProgram;
using testing::expect_ended_normally;
using testing::ProgramOnPty;
using testing::PtyStart;
using testing::with_environment;
using testing::kTitle;
using testing::kPressAnyKey;
using testing::kF10;

TEST(ProgramWithoutFunctionKeys, EscapeThreeOpensF3AndEscapeZeroQuits) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b" "3");
  ASSERT_TRUE(program.wait_for("Apparent geocentric coordinates"));
  program.send("\x1b" "5");  // F5 leaves the choice of table
  ASSERT_TRUE(program.wait_for(kTitle));
  program.send("\x1b" "0");
  expect_ended_normally(program);
  EXPECT_EQ(program.vt().row(6).find("End of Caelumbrinetta"), 29u);
}

TEST(ProgramWithoutFunctionKeys, EscapeAndThenADigitTypedByHandAreAFunctionKey) {
  SKIP_WITHOUT_PROGRAM();
  // A hand presses Esc and then the digit, a tenth of a second or so
  // apart: far more than a terminal takes to send Alt and a digit.
  const auto escape_then = [](ProgramOnPty& program, const char* digit) {
    program.send("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    program.send(digit);
  };
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.read_for(200);
  escape_then(program, "3");
  ASSERT_TRUE(program.wait_for("Apparent geocentric coordinates"));
  program.send("\x1b" "5");  // F5 leaves the choice of table
  ASSERT_TRUE(program.wait_for(kTitle));
  program.read_for(200);
  escape_then(program, "0");
  expect_ended_normally(program);
  EXPECT_EQ(program.vt().row(6).find("End of Caelumbrinetta"), 29u);
}

// At the main menu and a sub-menu a lone Escape does nothing, so the key
// after it is the function key however long after it comes; in a dialog
// a digit typed that late is a digit.
TEST(ProgramWithoutFunctionKeys, AtAMenuEscapeAndALateDigitAreStillAFunctionKey) {
  SKIP_WITHOUT_PROGRAM();
  const auto escape_then = [](ProgramOnPty& program, const char* key) {
    program.send("\x1b");
    program.read_for(700);
    program.send(key);
  };
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.read_for(200);
  escape_then(program, "3");
  ASSERT_TRUE(program.wait_for("Apparent geocentric coordinates"));
  escape_then(program, "5");  // the sub-menu's F5 leaves it
  ASSERT_TRUE(program.wait_for(kTitle));
  escape_then(program, "2");
  ASSERT_TRUE(program.wait_for("Enter name of output file:"));
  // In the dialog the late 2 is typed into the name.
  escape_then(program, "2");
  program.send("x.txt\r");
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.send("\r");
  ASSERT_TRUE(program.wait_for("Initial Values"));  // the menu drawn again
  escape_then(program, "0");
  expect_ended_normally(program);
  EXPECT_TRUE(std::filesystem::exists(program.directory() / "2x.txt"));
}

// F11 without the key: Esc and then `-`, however late, at the main menu;
// and the sequence that xterm sends for F11, which rxvt and the Linux
// console send for Shift-F1. The sub-menu is left by its last key, read
// from its box.
TEST(ProgramWithoutFunctionKeys, EscapeAndMinusOpensF11AndSoDoesShiftF1OfRxvt) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.read_for(200);
  program.send("\x1b");
  program.read_for(700);
  program.send("-");
  ASSERT_TRUE(program.wait_for("Leave Phenomena"));
  program.read_for(200);
  std::string leave;
  for (int row = 0; row < 25 && leave.empty(); ++row) {
    const std::string text = program.vt().row(row);
    const auto at = text.find("Leave Phenomena");
    if (at == std::string::npos) continue;
    const auto f = text.rfind('F', at);
    ASSERT_NE(f, std::string::npos);
    leave = text.substr(f + 1, text.find(' ', f) - f - 1);
  }
  ASSERT_FALSE(leave.empty());
  ASSERT_EQ(leave.size(), 1u) << leave;  // a digit: Esc and it leaves
  program.send("\x1b");
  program.read_for(700);
  program.send(leave);
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.send("\x1b[23~");
  ASSERT_TRUE(program.wait_for("Leave Phenomena"));
  program.send("\x1b" + leave);
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.send(kF10);
  expect_ended_normally(program);
}

TEST(ProgramWithoutFunctionKeys, ALoneEscapeIsStillTheEscapeKey) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  // A lone Escape dismisses the start-up box as any key does; a digit
  // typed well after it is a digit (ignored by the menu), not F10.
  const auto box_shown = [&program] {
    for (int row = 0; row < 25; ++row) {
      if (program.vt().row(row).find(kPressAnyKey) != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(box_shown());
  program.send("\x1b");
  // However slow the machine, the box goes once the Escape has been taken
  // as a key of its own; the digit then comes well after it.
  for (int wait = 0; wait < 100 && box_shown(); ++wait) program.read_for(100);
  EXPECT_FALSE(box_shown());
  program.read_for(300);
  program.send("0");
  program.read_for(400);
  int status = 0;
  EXPECT_EQ(::waitpid(program.pid(), &status, WNOHANG), 0) << "the program ended";
  program.send(kF10);
  expect_ended_normally(program);
}

// Every byte above 0x7E, with its offset; "" when there is none.
std::string bytes_above_ascii(const std::string& output) {
  std::string found;
  for (std::size_t i = 0; i < output.size() && found.size() < 200; ++i) {
    const auto b = static_cast<unsigned char>(output[i]);
    if (b > 0x7E) found += std::to_string(i) + ":" + std::to_string(b) + " ";
  }
  return found;
}

TEST(ProgramInTheCLocale, AWholeSessionWritesOnlyAsciiAndLineDrawing) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(with_environment({"LANG=C"}));
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b[13~");  // F3, then F1: apparent places
  ASSERT_TRUE(program.wait_for("Apparent geocentric coordinates"));
  ASSERT_TRUE(program.answer("\x1bOP", "Enter object name:", "MARS"));
  ASSERT_TRUE(program.answer("\x1b[17~", "Enter object name:", "SUN"));  // F6
  ASSERT_TRUE(program.answer("\x1b[18~", "Enter object name:", "SUN"));  // F7
  program.send(kF10);
  expect_ended_normally(program);

  EXPECT_EQ(bytes_above_ascii(program.output()), "");
  // The boxes are drawn with xterm's line-drawing set (ESC ( 0 ... ESC ( B),
  // which the modelled terminal shows as lines.
  EXPECT_NE(program.output().find("\x1b(0"), std::string::npos);
  EXPECT_EQ(program.vt().row(6).find("│ End of Caelumbrinetta │"), 25u);
  EXPECT_TRUE(program.vt().errors().empty()) << program.vt().errors().front();
}

TEST(ProgramInTheCLocale, WithoutLineDrawingBoxesArePlusMinusAndBar) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(with_environment({"LANG=POSIX", "TERM=dumb"}));
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send(kF10);
  expect_ended_normally(program);
  EXPECT_EQ(bytes_above_ascii(program.output()), "");
  EXPECT_EQ(program.vt().row(5).substr(25, 25), "+-----------------------+");
  EXPECT_EQ(program.vt().row(6).substr(25, 25), "| End of Caelumbrinetta |");
}

TEST(ProgramWithNoColor, WritesNoColourCodes) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(with_environment({"NO_COLOR=1"}));
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b[15~");  // F5: sidereal time
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.send("\r");
  ASSERT_TRUE(program.wait_for(kTitle));
  program.send(kF10);
  expect_ended_normally(program);
  const std::string& out = program.output();
  int sgr = 0;
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;?", at + 2);
    if (end == std::string::npos || out[end] != 'm') continue;
    ++sgr;
    EXPECT_EQ(out.substr(at, end + 1 - at), "\x1b[0m") << "at " << at;
  }
  EXPECT_GT(sgr, 0);
}

TEST(ProgramAtAPause, ACommandsOutputStaysUntilEnterIsPressed) {
  SKIP_WITHOUT_PROGRAM();
  PtyStart start;
  start.files = {{"listed-by-ls.txt", "x"}};
  ProgramOnPty program(start);
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b[15~");
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.send("ls\r");
  ASSERT_TRUE(program.wait_for("Press Enter to return"));
  program.read_for(500);
  // Still the listing, not the menu drawn over it.
  bool listed = false;
  for (int row = 0; row < 25; ++row) listed = listed || program.vt().row(row).find("listed-by-ls.txt") != std::string::npos;
  EXPECT_TRUE(listed);
  EXPECT_EQ(program.output().find(kTitle, program.output().find("Press Enter to return")), std::string::npos);
  program.send("q");  // not Enter: still waiting
  program.read_for(300);
  EXPECT_EQ(program.output().find(kTitle, program.output().find("Press Enter to return")), std::string::npos);
  program.send("\r");
  ASSERT_TRUE(program.wait_for(kTitle));
  program.send(kF10);
  expect_ended_normally(program);
}

TEST(ProgramInAUtf8Locale, ATypedFileNameReachesTheSystemInUtf8) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  ASSERT_TRUE(program.answer("\x1bOQ", "Enter name of output file:", "\xc3\x9c" "berblick.txt"));  // F2, Überblick.txt
  program.send(kF10);
  expect_ended_normally(program);
  EXPECT_TRUE(std::filesystem::exists(program.directory() / "\xc3\x9c" "berblick.txt"));
}

TEST(ProgramInAUtf8Locale, BackspaceKeysEraseAndATypedHouseIsACharacter) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1bOQ");  // F2
  ASSERT_TRUE(program.wait_for("Enter name of output file:"));
  // Backspace as most terminals send it (DEL, 0x7F) and as others do (BS,
  // Ctrl-H); the house sign typed in UTF-8 is the CP437 character 0x7F and
  // stays in the name.
  program.send("aX\x7f" "b\xe2\x8c\x82" "cY\b" "d\r");
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.send("\r");
  program.send(kF10);
  expect_ended_normally(program);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(program.directory())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"ab\xe2\x8c\x82" "cd"});
}

// A tmux server of its own (its socket in the test's directory, removed
// with it), with an 80 x 25 window and no status line.
class Tmux {
 public:
  ~Tmux() { run("kill-server"); }
  std::string run(const std::string& arguments) const {
    const std::string command =
        "tmux -S " + socket_.string() + " -f " + config_.string() + " " + arguments + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer{};
      std::size_t n = 0;
      while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
      ::pclose(pipe);
    }
    return out;
  }
  void write_config() const {
    std::ofstream(config_) << "set -g status off\nset -g history-limit 5000\nset -g default-terminal screen\nset -g remain-on-exit on\n";
  }
  // Polls the visible pane until `text` shows (ten seconds at most).
  bool wait_for_on_screen(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (run("capture-pane -p -t cx").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::filesystem::path socket_ = std::filesystem::current_path() / "tmux.socket";
  std::filesystem::path config_ = std::filesystem::current_path() / "tmux.conf";
};

TEST(ProgramInTmux, ALongReportEntersTheScrollbackAndPgUpBringsItBack) {
  SKIP_WITHOUT_PROGRAM();
  if (std::system("command -v tmux > /dev/null") != 0) CX_REFERENCE_MISSING("tmux");
  cx::testing::TemporaryDirectory directory;
  // 365 lines of rise, transit and set times.
  directory.write_file("CX.DFT",
                       "Start date        : 880101.0\n"
                       "Latitude          :     40.0\n"
                       "Longitude         :    -90.0\n"
                       "Interval          :      1.0\n"
                       "Number of lines       :365\n"
                       "Time zone             : -6\n");
  Tmux tmux;
  tmux.write_config();
  tmux.run("new-session -d -s cx -x 80 -y 25 'env LANG=C.UTF-8 " + kProgram + "'");
  ASSERT_TRUE(tmux.wait_for_on_screen(kPressAnyKey)) << tmux.run("capture-pane -p -t cx");
  EXPECT_EQ(tmux.run("display -p -t cx '#{pane_width}x#{pane_height}'"), "80x25\n");
  tmux.run("send-keys -t cx x F6");
  ASSERT_TRUE(tmux.wait_for_on_screen("Enter object name:"));
  tmux.run("send-keys -t cx SUN Enter");
  ASSERT_TRUE(tmux.wait_for_on_screen(testing::kPauseStart)) << tmux.run("capture-pane -p -t cx");
  // The title scrolled off the top long ago; it is in tmux's history.
  const std::string title = "Topocentric Ephemeris of SUN";
  EXPECT_EQ(tmux.run("capture-pane -p -t cx").find(title), std::string::npos);
  const std::string history = tmux.run("capture-pane -p -t cx -S -400");
  EXPECT_NE(history.find(title), std::string::npos) << history.substr(0, 2000);
  // The 365 dated lines are there too, in order: the first and the last.
  EXPECT_NE(history.find("1988 Jan  1"), std::string::npos);
  EXPECT_LT(history.find(title), history.find("1988 Dec 30"));
  // At the pause, PgUp pages back until the title is on the screen again.
  // About 16 pages lead back to it; paging stops at the top, so a few more
  // presses than that do no harm, and the last ones are given time to show.
  bool shown = false;
  for (int i = 0; i < 20 && !shown; ++i) {
    tmux.run("send-keys -t cx PageUp");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shown = tmux.run("capture-pane -p -t cx").find(title) != std::string::npos;
  }
  if (!shown) shown = tmux.wait_for_on_screen(title);
  EXPECT_TRUE(shown);
  EXPECT_NE(tmux.run("capture-pane -p -t cx").find(" Lines "), std::string::npos);
  // Any other key: the live screen at the pause line again, which works.
  tmux.run("send-keys -t cx q");
  ASSERT_TRUE(tmux.wait_for_on_screen(testing::kPauseStart));
  tmux.run("send-keys -t cx Enter");
  ASSERT_TRUE(tmux.wait_for_on_screen(kTitle)) << tmux.run("capture-pane -p -t cx");
  tmux.run("send-keys -t cx F10");
  ASSERT_TRUE(tmux.wait_for_on_screen("End of Caelumbrinetta"));
}

}  // namespace
}  // namespace cx
