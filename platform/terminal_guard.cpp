#include "platform/terminal_guard.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace cx {
namespace {

// State shared with the signal handlers: plain data written before the
// handlers are installed, flags of type sig_atomic_t.
struct termios g_saved_modes;
struct termios g_raw_modes;
int g_in_fd = -1;
int g_out_fd = -1;
int g_wake_read = -1;
int g_wake_write = -1;
volatile std::sig_atomic_t g_raw_active = 0;
volatile std::sig_atomic_t g_screen_drawn = 0;
volatile std::sig_atomic_t g_redraw = 0;

// Attributes reset, cursor shown, cursor at column 1 below the 25th row.
constexpr char kResetSequence[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};
constexpr int kHandledCount = sizeof(kHandled) / sizeof(kHandled[0]);
struct sigaction g_original[kHandledCount];
bool g_recorded[kHandledCount] = {};
bool g_installed[kHandledCount] = {};

void write_all_signal_safe(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void give_terminal_back() {
  if (g_raw_active) ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  if (g_screen_drawn) write_all_signal_safe(g_out_fd, kResetSequence, sizeof kResetSequence - 1);
}

void wake_up() {
  if (g_wake_write >= 0) {
    const char byte = 'w';
    [[maybe_unused]] const ssize_t n = ::write(g_wake_write, &byte, 1);
  }
}

void set_default(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  give_terminal_back();
  // Die of the same signal: it is blocked while this handler runs, so it
  // is delivered with the default action as the handler returns.
  set_default(signal_number);
  ::raise(signal_number);
  errno = saved_errno;
}

void on_stop(int) {
  const int saved_errno = errno;
  const bool was_raw = g_raw_active != 0;
  if (was_raw) ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  if (g_screen_drawn) write_all_signal_safe(g_out_fd, kResetSequence, sizeof kResetSequence - 1);
  // Stop for real, then carry on here once continued.
  set_default(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  struct sigaction action {};
  action.sa_handler = on_stop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  if (was_raw) ::tcsetattr(g_in_fd, TCSANOW, &g_raw_modes);
  g_redraw = 1;
  wake_up();
  errno = saved_errno;
}

void on_wake_signal(int) {
  const int saved_errno = errno;
  g_redraw = 1;
  wake_up();
  errno = saved_errno;
}

// An exception that nothing catches ends the program without unwinding, so
// no destructor would run: the terminal is given back here first.
std::terminate_handler g_previous_terminate = nullptr;
void on_terminate() {
  give_terminal_back();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

void (*handler_for(int signal_number))(int) {
  if (signal_number == SIGTSTP) return on_stop;
  if (signal_number == SIGWINCH || signal_number == SIGCONT) return on_wake_signal;
  return on_fatal_signal;
}

bool is_fatal(int signal_number) {
  for (int s : kFatalSignals) {
    if (s == signal_number) return true;
  }
  return false;
}

}  // namespace

TerminalGuard::TerminalGuard(int in_fd, int out_fd) : in_fd_(in_fd) {
  g_in_fd = in_fd;
  g_out_fd = out_fd;
  g_screen_drawn = 0;
  g_redraw = 0;
  int fds[2];
  if (::pipe(fds) == 0) {
    for (int fd : fds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_wake_read = fds[0];
    g_wake_write = fds[1];
  }
  input_is_terminal_ = ::isatty(in_fd) == 1 && ::tcgetattr(in_fd, &g_saved_modes) == 0;
  if (input_is_terminal_) {
    g_raw_modes = g_saved_modes;
    // No line editing, no echo, no CR/LF translation, no flow control;
    // ISIG stays, so Ctrl-C, Ctrl-\ and Ctrl-Z keep their signals.
    g_raw_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    g_raw_modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
    g_raw_modes.c_cflag |= CS8;
    g_raw_modes.c_cc[VMIN] = 1;
    g_raw_modes.c_cc[VTIME] = 0;
  }
  install_handlers();
  g_previous_terminate = std::set_terminate(on_terminate);
  enter_raw();
}

TerminalGuard::~TerminalGuard() {
  enter_cooked();
  remove_handlers();
  std::set_terminate(g_previous_terminate);
  g_previous_terminate = nullptr;
  if (g_wake_read >= 0) ::close(g_wake_read);
  if (g_wake_write >= 0) ::close(g_wake_write);
  g_wake_read = g_wake_write = -1;
  g_screen_drawn = 0;
}

void TerminalGuard::enter_raw() {
  if (!input_is_terminal_ || g_raw_active) return;
  if (::tcsetattr(in_fd_, TCSANOW, &g_raw_modes) == 0) g_raw_active = 1;
}

void TerminalGuard::enter_cooked() {
  if (!g_raw_active) return;
  g_raw_active = 0;
  ::tcsetattr(in_fd_, TCSADRAIN, &g_saved_modes);
}

void TerminalGuard::note_screen_drawn() { g_screen_drawn = 1; }

void TerminalGuard::install_handlers() {
  for (int i = 0; i < kHandledCount; ++i) {
    const int s = kHandled[i];
    if (::sigaction(s, nullptr, &g_original[i]) != 0) continue;
    g_recorded[i] = true;
    // A signal the program was started to ignore (nohup, a background
    // job) stays ignored.
    if (g_original[i].sa_handler == SIG_IGN && (is_fatal(s) || s == SIGTSTP)) continue;
    struct sigaction action {};
    action.sa_handler = handler_for(s);
    sigemptyset(&action.sa_mask);
    action.sa_flags = (s == SIGWINCH || s == SIGCONT) ? SA_RESTART : 0;
    if (::sigaction(s, &action, nullptr) == 0) g_installed[i] = true;
  }
}

void TerminalGuard::remove_handlers() {
  for (int i = 0; i < kHandledCount; ++i) {
    if (g_installed[i]) ::sigaction(kHandled[i], &g_original[i], nullptr);
    g_installed[i] = false;
    g_recorded[i] = false;
  }
}

void TerminalGuard::ignore_interrupts() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGQUIT, &action, nullptr);
}

void TerminalGuard::allow_interrupts() {
  for (int i = 0; i < kHandledCount; ++i) {
    const int s = kHandled[i];
    if (s != SIGINT && s != SIGQUIT) continue;
    if (g_installed[i]) {
      struct sigaction action {};
      action.sa_handler = on_fatal_signal;
      sigemptyset(&action.sa_mask);
      ::sigaction(s, &action, nullptr);
    } else if (g_recorded[i]) {
      ::sigaction(s, &g_original[i], nullptr);
    }
  }
}

void TerminalGuard::restore_original_signals_in_child() {
  for (int i = 0; i < kHandledCount; ++i) {
    if (g_recorded[i]) ::sigaction(kHandled[i], &g_original[i], nullptr);
  }
}

int TerminalGuard::wake_fd() const { return g_wake_read; }

bool TerminalGuard::take_redraw_request() {
  if (g_wake_read >= 0) {
    char bytes[64];
    while (::read(g_wake_read, bytes, sizeof bytes) > 0) {
    }
  }
  const bool redraw = g_redraw != 0;
  g_redraw = 0;
  return redraw;
}

}  // namespace cx
