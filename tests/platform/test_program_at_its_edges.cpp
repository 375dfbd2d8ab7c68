// The real program on a pseudo-terminal at the edges of its world: a screen
// pipe whose reader goes away, signals of every kind, a command at a pause
// when the program is told to end, standard descriptors closed at start.
// Each way out leaves the terminal in its normal modes and no process
// behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/program_on_pty.hpp"

namespace cx {
namespace {

using testing::expect_cooked;
using testing::ProgramOnPty;
using testing::PtyStart;
using testing::kPressAnyKey;

TEST(ProgramAtItsEdges, AScreenPipeWhoseReaderEndsGivesTheTerminalBackAndEnds) {
  SKIP_WITHOUT_PROGRAM();
  // The keyboard is the terminal, the screen a pipe into a reader that
  // takes one byte and goes (as `| head -1` does at its first line end).
  PtyStart start;
  start.shell_command = "{ \"$PROGRAM\"; echo \"program-exit=$?\" >&2; } | head -c 1 > /dev/null";
  ProgramOnPty program(start);
  program.read_for(500);  // the first screen went into the pipe; head has gone
  program.send("x");      // dismisses the box: the program draws again
  // More screens (F5 and its pause) until a write meets the closed pipe.
  bool ended = false;
  for (int i = 0; i < 10 && !ended; ++i) {
    program.send("\x1b[15~\r");
    ended = program.wait_for("caelumbrinetta: the screen cannot be written (Broken pipe).", 1);
  }
  ASSERT_TRUE(ended);
  ASSERT_TRUE(program.wait_for("program-exit=1"));
  const int status = program.wait_exit();  // the whole pipeline has ended
  EXPECT_TRUE(WIFEXITED(status)) << status;
  expect_cooked(program.modes());
}

TEST(ProgramAtItsEdges, EveryFatalSignalGivesTheTerminalBackAndEndsWithThatSignal) {
  SKIP_WITHOUT_PROGRAM();
  for (const int signal_number : {SIGUSR1, SIGUSR2, SIGALRM, SIGABRT, SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN + 2}) {
    ProgramOnPty program;
    ASSERT_TRUE(program.wait_for(kPressAnyKey));
    ASSERT_FALSE(program.modes().c_lflag & ICANON);
    ::kill(program.pid(), signal_number);
    const int status = program.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal_number << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    expect_cooked(program.modes());
    EXPECT_NE(program.output().rfind("\x1b[0m\x1b[?25h"), std::string::npos) << "signal " << signal_number;
  }
}

TEST(ProgramAtItsEdges, AFatalSignalInTheMiddleOfABoxLeavesTheLineDrawingSet) {
  SKIP_WITHOUT_PROGRAM();
  // Outside UTF-8 the boxes are drawn in xterm's line-drawing set (ESC ( 0),
  // in which 'q' is a horizontal line. A signal can cut a paint short
  // anywhere, also inside a box: what the program writes as it dies must
  // leave the terminal showing letters as letters.
  ProgramOnPty program(testing::with_environment({"LANG=C", "TERM=xterm"}));
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.read_for(300);
  const std::string painted = program.output();
  const std::size_t box = painted.rfind("\x1b(0");
  ASSERT_NE(box, std::string::npos);
  ::kill(program.pid(), SIGUSR1);
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  const std::string at_death = program.output().substr(painted.size());
  ASSERT_NE(at_death.find("\x1b[?25h"), std::string::npos);
  // The screen as far as the last box began, then what the dying program
  // wrote, then a user's letter.
  testing::VtModel terminal;
  terminal.apply(painted.substr(0, box + 3) + at_death + "q");
  EXPECT_EQ(terminal.row(terminal.cursor_row()).substr(0, 1), "q");
}

TEST(ProgramAtItsEdges, ACommandRunningAtAPauseEndsWithTheProgram) {
  SKIP_WITHOUT_PROGRAM();
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    ProgramOnPty program;
    ASSERT_TRUE(program.wait_for(kPressAnyKey));
    program.send("x");
    program.send("\x1b[15~");
    ASSERT_TRUE(program.wait_for(testing::kPauseStart));
    // The shell writes its process number, then becomes the sleep.
    program.send("echo $$ > command.pid; exec sleep 60\r");
    const auto pid_file = program.directory() / "command.pid";
    pid_t command = 0;
    for (int i = 0; i < 100 && command == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream(pid_file) >> command;
    }
    ASSERT_GT(command, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the exec
    ::kill(program.pid(), signal_number);
    const int status = program.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    // The command has gone, and was waited for (no orphan left running).
    const bool still_running = ::kill(command, 0) == 0;
    EXPECT_FALSE(still_running) << "signal " << signal_number;
    if (still_running) ::kill(command, SIGKILL);
    expect_cooked(program.modes());
  }
}

TEST(ProgramAtItsEdges, StandardInputClosedEndsAtOnceWithAMessage) {
  SKIP_WITHOUT_PROGRAM();
  PtyStart start;
  start.close_input = true;
  ProgramOnPty program(start);
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(program.output().find("caelumbrinetta: standard input is closed; it needs a terminal or a script of keys."),
            std::string::npos)
      << program.output();
  expect_cooked(program.modes());
}

}  // namespace
}  // namespace cx
