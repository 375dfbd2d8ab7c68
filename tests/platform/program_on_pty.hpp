// The real program on the slave side of a pseudo-terminal, in a fresh
// directory, with the pty as its controlling terminal: what a user's
// terminal sees of it, and what the test types.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/vt_model.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx::testing {

inline const std::string kProgram = std::string(CX_BINARY_DIR) + "/caelumbrinetta";

// What the tests wait for and type: the main menu's title, the start-up
// box's last line, and F10 as xterm sends it.
inline constexpr const char* kTitle = "Caelumbrinetta for the year 1988";
inline constexpr const char* kPressAnyKey = "Press any key to continue.";
inline constexpr const char* kF10 = "\x1b[21~";

// The start of the pause line, as wait_for finds it in the bytes the
// program writes: a repaint sends only the cells that change, so after an
// earlier pause on the same row the rest of the line need not come again.
inline const std::string kPauseStart(kPause, std::string_view(kPause).find(" (to continue)"));

#define SKIP_WITHOUT_PROGRAM()                                                     \
  if (!std::filesystem::exists(cx::testing::kProgram)) GTEST_SKIP() << cx::testing::kProgram << " not built"

// How the program is started. By default in a UTF-8 locale (LANG=C.UTF-8,
// no LC_ALL or LC_CTYPE), TERM=xterm, without NO_COLOR.
struct PtyStart {
  int rows = 25;
  // NAME=value to set, or NAME alone to remove, after the defaults.
  std::vector<std::string> environment;
  // When not empty: run by /bin/sh -c, the program's path in $PROGRAM.
  std::string shell_command;
  // Standard input closed (as `<&-`).
  bool close_input = false;
  // Files written into the directory first (name, contents).
  std::vector<std::pair<std::string, std::string>> files;
};

inline PtyStart with_environment(std::vector<std::string> variables) {
  PtyStart start;
  start.environment = std::move(variables);
  return start;
}

class ProgramOnPty {
 public:
  explicit ProgramOnPty(int rows = 25) : ProgramOnPty(with_rows(rows)) {}
  explicit ProgramOnPty(const PtyStart& start) : vt_(60, 80) {
    for (const auto& [name, contents] : start.files) directory_.write_file(name, contents);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(start.rows);
    size.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) ::dup2(slave_, fd);
      if (slave_ > 2) ::close(slave_);
      if (start.close_input) ::close(0);
      // Signals that dump core leave no core files behind.
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::unsetenv("LC_ALL");
      ::unsetenv("LC_CTYPE");
      ::unsetenv("NO_COLOR");
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("TERM", "xterm", 1);
      ::setenv("PROGRAM", kProgram.c_str(), 1);
      for (const std::string& variable : start.environment) {
        const auto equals = variable.find('=');
        if (equals == std::string::npos) ::unsetenv(variable.c_str());
        else ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
      }
      if (start.shell_command.empty()) {
        ::execl(kProgram.c_str(), "caelumbrinetta", static_cast<char*>(nullptr));
      } else {
        ::execl("/bin/sh", "sh", "-c", start.shell_command.c_str(), static_cast<char*>(nullptr));
      }
      ::_exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(slave_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  void send(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads the program's output until `text` has appeared in it (true) or
  // `seconds` have passed (false).
  bool wait_for(std::string_view text, int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const std::size_t from = searched_;
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!read_some(100)) continue;
    }
    searched_ = output_.find(text, from) + text.size();
    return true;
  }

  // A question and its answer: presses `key`, waits for `prompt`, types
  // `answer` with Enter, waits for the pause that follows and passes it.
  // False when a wait ran out.
  bool answer(std::string_view key, std::string_view prompt, const std::string& answer_text) {
    send(key);
    if (!wait_for(prompt)) return false;
    send(answer_text + "\r");
    if (!wait_for(kPauseStart)) return false;
    send("\r");
    return true;
  }

  // Reads whatever comes within `milliseconds`.
  void read_for(int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) read_some(20);
  }

  // Waits for the program to end (ten seconds at most); its wait status.
  int wait_exit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the program did not end";
        return -1;
      }
      read_some(20);
    }
    exited_ = true;
    while (read_some(20)) {
    }
    return status;
  }

  termios modes() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  const VtModel& vt() const { return vt_; }
  const std::filesystem::path& directory() const { return directory_.path(); }
  void resize(int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

 private:
  static PtyStart with_rows(int rows) {
    PtyStart start;
    start.rows = rows;
    return start;
  }
  bool read_some(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    vt_.apply(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }

  TemporaryDirectory directory_;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string output_;
  std::size_t searched_ = 0;
  VtModel vt_;
};

// The terminal given back in cooked mode: lines and echo as before.
inline void expect_cooked(const termios& t) {
  EXPECT_TRUE(t.c_lflag & ICANON);
  EXPECT_TRUE(t.c_lflag & ECHO);
}

// The program has ended by itself with status 0 and given the terminal back.
inline void expect_ended_normally(ProgramOnPty& program) {
  const int status = program.wait_exit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  expect_cooked(program.modes());
}

}  // namespace cx::testing
