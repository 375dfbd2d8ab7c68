// The whole program on a pseudo-terminal of 80 x 25 (and on pipes), as a
// user's terminal sees it: the screen drawn, keys acted on, and the
// terminal's modes given back after F10, SIGTERM and Ctrl-C.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/platform/program_on_pty.hpp"
#include "tests/platform/vt_model.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::kProgram;
using testing::expect_cooked;
using testing::expect_ended_normally;
using testing::ProgramOnPty;
using testing::VtModel;
using testing::kPressAnyKey;
using testing::kTitle;
using testing::kF10;

TEST(ProgramOnTerminal, DrawsTheMenuQuitsOnF10AndGivesTheTerminalBack) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kTitle));
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  EXPECT_FALSE(program.modes().c_lflag & ICANON);  // raw while it runs
  EXPECT_TRUE(program.modes().c_lflag & ISIG);
  program.send("x");  // dismisses the start-up box
  program.send(kF10);
  expect_ended_normally(program);
  // The closing box stays on rows 5 to 7; the cursor waits below it, shown.
  // Column 27: byte 29 of the row, after 25 blanks, the 3-byte "║" and a blank.
  EXPECT_EQ(program.vt().row(6).find("End of Caelumbrinetta"), 29u);
  EXPECT_EQ(program.vt().cursor_row(), 8);
  EXPECT_TRUE(program.vt().cursor_visible());
  EXPECT_EQ(program.vt().row(0).find_first_not_of(' '), std::string::npos);
  EXPECT_TRUE(program.vt().errors().empty()) << program.vt().errors().front();
}

// A name the system refuses is answered on the screen with the reason;
// the menu comes back and the program ends normally afterwards.
TEST(ProgramOnTerminal, AnOutputFileThatCannotBeCreatedIsAnsweredAndTheProgramGoesOn) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1bOQ");  // F2
  ASSERT_TRUE(program.wait_for("Enter name of output file:"));
  EXPECT_EQ(program.vt().row(10).find("Enter name of output file:"), 0u) << program.vt().row(10);
  program.send("no/such/folder/out.txt\r");
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  // On the row where the name was typed (only changed cells are drawn, so
  // the row is read from the terminal's screen, not from the bytes sent).
  EXPECT_EQ(program.vt().row(10).find("Cannot create output file no/such/folder/out.txt: No such file or directory"), 0u)
      << program.vt().row(10);
  program.send("\r");
  ASSERT_TRUE(program.wait_for("File Output"));  // the menu again
  program.send(kF10);
  expect_ended_normally(program);
}

// The output file a FIFO whose reader takes one byte and goes (as `head -c
// 1` does): a later write meets the closed pipe, the file is closed with
// one message, the program goes on and ends normally, terminal sane.
TEST(ProgramOnTerminal, AnOutputFifoWhoseReaderEndsIsClosedAndTheProgramGoesOn) {
  SKIP_WITHOUT_PROGRAM();
  testing::PtyStart start;
  // The FIFO and its reader exist before the program starts, whatever the
  // machine's load: the shell opens the FIFO itself (read and write, which
  // does not wait), hands it to the reader and lets go of it.
  start.shell_command =
      "mkfifo out.fifo || exit 1; exec 5<>out.fifo; "
      "{ head -c 1 <&5 > /dev/null; echo gone > reader.txt; } & exec 5<&-; exec \"$PROGRAM\"";
  ProgramOnPty program(start);
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  ASSERT_TRUE(program.answer("\x1bOQ", "Enter name of output file:", "out.fifo"));  // F2
  const std::string closed = "Cannot write output file out.fifo: Broken pipe. File closed.";
  const auto said = [&] {
    for (int row = 0; row < 60; ++row) {
      if (program.vt().row(row).find(closed) != std::string::npos) return true;
    }
    return false;
  };
  // Reports until a write finds the reader gone (the pipe's buffer may
  // take the first ones whole); the message stands on the report's screen.
  // Between two reports the reader is given time to take its byte and go
  // (it says so in reader.txt), however busy the machine is.
  const auto reader_gone = program.directory() / "reader.txt";
  bool closed_said = false;
  for (int i = 0; i < 10 && !closed_said; ++i) {
    program.send("\x1b[15~");  // F5
    ASSERT_TRUE(program.wait_for(testing::kPauseStart));
    closed_said = said();
    program.send("\r");
    for (int wait = 0; wait < 100 && !std::filesystem::exists(reader_gone); ++wait) program.read_for(50);
    program.read_for(50);
  }
  ASSERT_TRUE(closed_said);
  program.send(kF10);
  expect_ended_normally(program);
}

TEST(ProgramOnTerminal, SigtermRestoresTheTerminalAndEndsWithTheSignal) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  ::kill(program.pid(), SIGTERM);
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  expect_cooked(program.modes());
  EXPECT_NE(program.output().rfind("\x1b[0m\x1b[?25h"), std::string::npos);
}

TEST(ProgramOnTerminal, CtrlCInterruptsAndRestoresTheTerminal) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("\x03");
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expect_cooked(program.modes());
}

TEST(ProgramOnTerminal, ACommandAtAPauseRunsAndTheScreenComesBack) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b[15~");  // F5: sidereal time, then a pause
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.send("echo ran-at-the-pause > ran.txt\r");
  ASSERT_TRUE(program.wait_for("Press Enter to return"));
  program.send("\r");
  ASSERT_TRUE(program.wait_for(kTitle));  // the menu again after the pause
  EXPECT_TRUE(std::filesystem::exists("ran.txt"));
  program.send(kF10);
  expect_ended_normally(program);
}

TEST(ProgramOnTerminal, TooSmallATerminalIsToldSoAndTheScreenFollowsTheResize) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(23);
  ASSERT_TRUE(program.wait_for("\x1b[8;25;80t"));
  ASSERT_TRUE(program.wait_for("Caelumbrinetta needs an 80x24 terminal; this one is 80x23. Please enlarge it."));
  // How to get 25 rows where the request above is not honoured.
  ASSERT_TRUE(program.wait_for("resize -s 25 80"));
  ASSERT_TRUE(program.wait_for("tmux resize-window -x 80 -y 25"));
  ASSERT_TRUE(program.wait_for("printf '\\e[8;25;80t'"));
  ASSERT_TRUE(program.wait_for("Ctrl-C quits meanwhile."));
  EXPECT_EQ(program.output().find(kTitle), std::string::npos);
  program.resize(25);  // SIGWINCH to the program
  ASSERT_TRUE(program.wait_for(kTitle));
  program.send("x");
  program.send(kF10);
  const int status = program.wait_exit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  expect_cooked(program.modes());
}

// What the message says works: Ctrl-C ends the program while it waits
// for a larger window, and the terminal is given back.
TEST(ProgramOnTerminal, TooSmallATerminalIsLeftWithCtrlC) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(20);
  ASSERT_TRUE(program.wait_for("Ctrl-C quits meanwhile."));
  program.send("\x03");
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expect_cooked(program.modes());
}

// The default size of most terminals: rows 1..24 of the screen, the title
// box without its top border, no request to resize and no message; at a
// pause the cursor's row shows, and PgUp brings back the report's top row.
TEST(ProgramOnTerminal, A24RowWindowShowsRowsOneTo24) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program(24);
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.read_for(200);
  EXPECT_EQ(program.output().find("\x1b[8;25;80t"), std::string::npos);
  EXPECT_EQ(program.output().find("Please enlarge it"), std::string::npos);
  EXPECT_EQ(program.vt().row(0).find("║       Astronomical Almanac       ║"), 22u);
  EXPECT_EQ(program.vt().row(3).find("║ Caelumbrinetta for the year 1988 ║"), 22u);
  EXPECT_EQ(program.vt().row(5).find("Version 2.00.88"), 32u);
  program.send("x");
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.read_for(200);
  // The menu's last row, the screen's bottom row 24, on the window's 23.
  EXPECT_EQ(program.vt().row(23).find("╚════╧"), 10u);
  EXPECT_EQ(program.vt().row(13).find("╔════╤"), 10u);
  program.send("\x1b[15~");  // F5: sidereal time, to its pause
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.read_for(300);
  const int cursor = program.vt().cursor_row();
  ASSERT_GE(cursor, 1);
  ASSERT_LE(cursor, 23);
  EXPECT_EQ(program.vt().row(cursor - 1).find("Pause - Please enter a blank line"), 0u);
  program.send("\x1b[5~");  // PgUp: the report from its top row, the title box's border
  ASSERT_TRUE(program.wait_for("PgUp/PgDn/Up/Down"));
  program.read_for(300);
  EXPECT_EQ(program.vt().row(0).find("╔═══"), 22u);
  EXPECT_EQ(program.vt().row(1).find("║       Astronomical Almanac       ║"), 22u);
  EXPECT_EQ(program.vt().row(23).substr(0, 9), " Lines 1-");
  program.send("q");
  program.read_for(300);
  EXPECT_EQ(program.vt().row(program.vt().cursor_row() - 1).find("Pause - Please enter a blank line"), 0u);
  program.send("\r");
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.send(kF10);
  expect_ended_normally(program);
  EXPECT_EQ(program.vt().row(5).find("End of Caelumbrinetta"), 29u);
}

// A scripted run: keys from a pipe, the screen into a pipe.
std::string run_with_input(std::string_view keys, int* status) {
  cx::testing::TemporaryDirectory directory;
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "C.UTF-8", 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::execl(kProgram.c_str(), "caelumbrinetta", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  [[maybe_unused]] const ssize_t n = ::write(in[1], keys.data(), keys.size());
  ::close(in[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  ::waitpid(pid, status, 0);
  return output;
}

TEST(ProgramOnPipes, EndOfTheScriptEndsTheProgramAsF10Does) {
  SKIP_WITHOUT_PROGRAM();
  // With F10, without it (end of input), and with a lone ESC last.
  for (const char* keys : {"x\x1b[21~", "x", "x\x1b"}) {
    int status = -1;
    const std::string output = run_with_input(keys, &status);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    VtModel vt(60, 80);
    vt.apply(output);
    EXPECT_NE(output.find(kTitle), std::string::npos);
    EXPECT_EQ(vt.row(6).find("End of Caelumbrinetta"), 29u);
  }
}

}  // namespace
}  // namespace cx
