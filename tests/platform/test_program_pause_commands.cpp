// A command typed at the pause, run by the real program on a
// pseudo-terminal that a shell was started on (so that the program, its
// child, is not the session leader and nothing but the program itself
// ends what the command started): its process group, the terminal it
// reads, the program told to end while it runs, and a command too long
// for its field.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/program_on_pty.hpp"

namespace cx {
namespace {

using testing::kPressAnyKey;
using testing::ProgramOnPty;
using testing::PtyStart;

// The program under a shell that says how it ended and stays a while, as
// a user's shell stays: were it to end, the terminal's hangup would end
// whatever is left in its foreground group, and hide what the program
// left behind.
PtyStart under_a_shell() {
  PtyStart start;
  start.shell_command = "\"$PROGRAM\"; echo \"program-status=$?\"; sleep 10";
  return start;
}

// The number a command wrote into `file` of the program's directory, once
// it is there (0 after five seconds without).
pid_t pid_from(const ProgramOnPty& program, const char* file) {
  pid_t pid = 0;
  for (int i = 0; i < 100 && pid == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream(program.directory() / file) >> pid;
  }
  return pid;
}

// Whether process `pid` still runs (a zombie waiting for its parent does
// not).
bool running(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  stat >> number >> name >> state;
  return state != "Z";
}

bool ends_within(pid_t pid, int milliseconds) {
  for (int waited = 0; waited < milliseconds && running(pid); waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !running(pid);
}

// Dismisses the start-up box and runs F5 to its pause.
void to_a_pause(ProgramOnPty& program) {
  ASSERT_TRUE(program.wait_for(kPressAnyKey));
  program.send("x");
  program.send("\x1b[15~");
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
}

// `sh -c` of its own inside the command: the sleep is the program's
// grandchild, which the program's own signal to its child never reached.
TEST(ProgramWithACommandAtThePause, NothingTheCommandStartedOutlivesTheProgramEndedBySignal) {
  SKIP_WITHOUT_PROGRAM();
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ProgramOnPty shell(under_a_shell());
    to_a_pause(shell);
    shell.send("echo $PPID > program.pid; sh -c 'echo $$ > sleep.pid; exec sleep 999'; :\r");
    const pid_t program = pid_from(shell, "program.pid");
    const pid_t sleep = pid_from(shell, "sleep.pid");
    ASSERT_GT(program, 0);
    ASSERT_GT(sleep, 0);
    EXPECT_NE(::getsid(program), program) << "the program must not lead the session";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the exec
    ASSERT_TRUE(running(sleep));
    ::kill(program, signal_number);
    EXPECT_TRUE(shell.wait_for("program-status=" + std::to_string(128 + signal_number)));
    EXPECT_TRUE(ends_within(sleep, 1000));
    if (running(sleep)) ::kill(sleep, SIGKILL);
  }
}

// Every process of the command ignores SIGTERM: the program ends all the
// same, about a second later, and takes the command with it.
TEST(ProgramWithACommandAtThePause, ACommandIgnoringTheSignalDoesNotHoldTheProgram) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty shell(under_a_shell());
  to_a_pause(shell);
  shell.send("echo $PPID > program.pid; trap '' TERM; sleep 999 & echo $! > sleep.pid; wait\r");
  const pid_t program = pid_from(shell, "program.pid");
  const pid_t sleep = pid_from(shell, "sleep.pid");
  ASSERT_GT(program, 0);
  ASSERT_GT(sleep, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto sent = std::chrono::steady_clock::now();
  ::kill(program, SIGTERM);
  // A second's grace and the kill; five allow for a slow machine, where
  // the command's own 999 s would keep it waiting.
  EXPECT_TRUE(shell.wait_for("program-status=143", 5));
  const auto took = std::chrono::steady_clock::now() - sent;
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_TRUE(ends_within(sleep, 1000));
  if (running(sleep)) ::kill(sleep, SIGKILL);
  testing::expect_cooked(shell.modes());
}

// The command is the terminal's foreground group while it runs: it reads
// the keyboard (outside that group it would be stopped for trying), and
// the program has the terminal back afterwards.
TEST(ProgramWithACommandAtThePause, TheCommandHasTheTerminalAndGivesItBack) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty shell(under_a_shell());
  to_a_pause(shell);
  shell.send("ps -o pgid= -p $$ > group.txt; ps -o tpgid= -p $$ > foreground.txt; read line; echo \"$line\" > typed.txt\r");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shell.send("hello\r");
  ASSERT_TRUE(shell.wait_for("Press Enter to return"));
  std::string typed, group, foreground;
  std::ifstream(shell.directory() / "typed.txt") >> typed;
  std::ifstream(shell.directory() / "group.txt") >> group;
  std::ifstream(shell.directory() / "foreground.txt") >> foreground;
  EXPECT_EQ(typed, "hello");
  EXPECT_FALSE(group.empty());
  EXPECT_EQ(group, foreground);
  shell.send("\r");
  ASSERT_TRUE(shell.wait_for("Initial Values"));
  shell.send(testing::kF10);
  EXPECT_TRUE(shell.wait_for("program-status=0"));
}

// The state letter of process `pid` in /proc (R, S, T for stopped ...).
std::string state_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  stat >> number >> name >> state;
  return state;
}

// Ctrl-Z while the command runs stops the command (the terminal's
// foreground group) and then the program, which gives the terminal back
// first; continued, the program continues the command and waits for it.
// A shell with job control (set -m) starts the program in a group of its
// own, as a user's shell does; without one, the program's group would be
// orphaned and the system would not stop it.
TEST(ProgramWithACommandAtThePause, CtrlZStopsTheCommandAndTheProgramAndBothGoOnWhenContinued) {
  SKIP_WITHOUT_PROGRAM();
  PtyStart start;
  start.shell_command = "set -m; \"$PROGRAM\"; echo \"first-status=$?\"; sleep 30";
  ProgramOnPty shell(start);
  to_a_pause(shell);
  shell.send("echo $PPID > program.pid; echo $$ > command.pid; sleep 1; echo done > done.txt\r");
  const pid_t program = pid_from(shell, "program.pid");
  const pid_t command = pid_from(shell, "command.pid");
  ASSERT_GT(program, 0);
  ASSERT_GT(command, 0);
  shell.send("\x1a");  // Ctrl-Z
  // Stopped: the shell's job is done with, for now (status 128 + SIGTSTP).
  ASSERT_TRUE(shell.wait_for("first-status=148", 5));
  EXPECT_EQ(state_of(program), "T");
  EXPECT_EQ(state_of(command), "T");
  EXPECT_FALSE(std::filesystem::exists(shell.directory() / "done.txt"));
  testing::expect_cooked(shell.modes());
  ::kill(program, SIGCONT);
  ASSERT_TRUE(shell.wait_for("Press Enter to return", 5));
  EXPECT_TRUE(std::filesystem::exists(shell.directory() / "done.txt"));
  shell.send("\r");
  ASSERT_TRUE(shell.wait_for("Initial Values"));
  shell.send(testing::kF10);
  EXPECT_TRUE(ends_within(program, 5000));
  testing::expect_cooked(shell.modes());
}

// A paste longer than the 128 characters of the field: refused whole, and
// the pause asks again; 128 characters are still a command.
TEST(ProgramWithACommandAtThePause, ACommandLongerThanItsFieldIsRefusedAndNothingRuns) {
  SKIP_WITHOUT_PROGRAM();
  ProgramOnPty program;
  to_a_pause(program);
  const std::string start = "touch made.txt #";
  program.send(start + std::string(129 - start.size(), 'x') + "\r");
  ASSERT_TRUE(program.wait_for("Command too long: at most 128 characters. Nothing was run."));
  ASSERT_TRUE(program.wait_for(testing::kPauseStart));
  program.read_for(300);
  EXPECT_FALSE(std::filesystem::exists(program.directory() / "made.txt"));
  program.send(start + std::string(128 - start.size(), 'x') + "\r");
  ASSERT_TRUE(program.wait_for("Press Enter to return"));
  EXPECT_TRUE(std::filesystem::exists(program.directory() / "made.txt"));
  program.send("\r");
  ASSERT_TRUE(program.wait_for("Initial Values"));
  program.send(testing::kF10);
  testing::expect_ended_normally(program);
}

}  // namespace
}  // namespace cx
