#include "platform/terminal_guard.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>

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
// The terminal's way out of its line-drawing set, sent first (empty when
// boxes are drawn in UTF-8 or with + - |).
char g_leave_line_drawing[32] = {};
volatile std::sig_atomic_t g_leave_length = 0;

// Signals whose default ends the program. The first four are the ones a
// user sends (Ctrl-C, Ctrl-\\, kill, a closed terminal): they are handled
// unless the program was started with them ignored. The others are handled
// only while nobody else has claimed them (a sanitizer's SIGSEGV handler
// keeps its report).
constexpr int kUserFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kOtherFatalSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGABRT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                      SIGTRAP, SIGSYS,  SIGBUS,  SIGFPE,  SIGILL,  SIGSEGV, SIGSTKFLT, SIGPWR, SIGIO};
// By signal number: what the program found, and what it put in place.
constexpr int kSignalSlots = 65;
struct sigaction g_original[kSignalSlots];
bool g_recorded[kSignalSlots] = {};
bool g_installed[kSignalSlots] = {};
// The command running at a pause (0: none): a fatal signal is passed on to
// it and the program waits for it to end before it ends itself.
volatile pid_t g_child = 0;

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

volatile std::sig_atomic_t g_command_running = 0;

void write_reset_sequence() {
  if (!g_screen_drawn) return;
  write_all_signal_safe(g_out_fd, g_leave_line_drawing, static_cast<std::size_t>(g_leave_length));
  write_all_signal_safe(g_out_fd, kResetSequence, sizeof kResetSequence - 1);
}

// Makes `group` the terminal's foreground process group. SIGTTOU is
// blocked meanwhile: a process outside the foreground group may then set
// it instead of being stopped for trying (async-signal-safe).
void set_foreground_group(int fd, pid_t group) {
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &before);
  ::tcsetpgrp(fd, group);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void give_terminal_back() {
  if (g_command_running) set_foreground_group(g_in_fd, ::getpgrp());
  if (g_raw_active || g_command_running) ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  write_reset_sequence();
}

// Ends the process group of a command run at a pause (its process and
// everything it started): `signal_number` to the whole group, then at
// most about a second for it to go, then SIGKILL to whatever is left, so
// that a command that ignores the signal cannot hold the program, nor any
// of its children outlive it. Async-signal-safe.
void end_command_group(pid_t group, int signal_number) {
  ::kill(-group, signal_number);
  ::kill(-group, SIGCONT);  // a stopped command acts on the signal only when continued
  constexpr int kSteps = 100;
  const timespec step{0, 10'000'000};  // 10 ms: a second in all
  bool reaped = false;
  for (int i = 0; i < kSteps; ++i) {
    if (!reaped) {
      int status = 0;
      const pid_t r = ::waitpid(group, &status, WNOHANG);
      reaped = r == group || (r < 0 && errno == ECHILD);
    }
    if (reaped && ::kill(-group, 0) != 0) return;  // nothing of the group is left
    ::nanosleep(&step, nullptr);
  }
  ::kill(-group, SIGKILL);
  if (!reaped) {
    int status = 0;
    while (::waitpid(group, &status, 0) < 0 && errno == EINTR) {
    }
  }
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
  const pid_t child = g_child;
  if (child > 0) {
    end_command_group(child, signal_number);
    g_child = 0;
  }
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
  write_reset_sequence();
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
  if (signal_number == SIGPIPE) return SIG_IGN;
  return on_fatal_signal;
}

// Records what the program found for a signal and puts `handler` in place
// when `take` says so for what was found.
void install(int signal_number, bool (*take)(const struct sigaction&)) {
  if (signal_number <= 0 || signal_number >= kSignalSlots) return;
  if (::sigaction(signal_number, nullptr, &g_original[signal_number]) != 0) return;
  g_recorded[signal_number] = true;
  if (!take(g_original[signal_number])) return;
  struct sigaction action {};
  action.sa_handler = handler_for(signal_number);
  sigemptyset(&action.sa_mask);
  action.sa_flags = (signal_number == SIGWINCH || signal_number == SIGCONT) ? SA_RESTART : 0;
  if (::sigaction(signal_number, &action, nullptr) == 0) g_installed[signal_number] = true;
}

bool unless_ignored(const struct sigaction& found) { return found.sa_handler != SIG_IGN; }
bool if_default(const struct sigaction& found) {
  return (found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_DFL;
}
bool always(const struct sigaction&) { return true; }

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
  g_leave_length = 0;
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

void TerminalGuard::note_line_drawing_exit(std::string_view leave) {
  // Longer than the space kept: not sent at all rather than cut short.
  g_leave_length = 0;
  if (leave.size() >= sizeof g_leave_line_drawing) return;
  leave.copy(g_leave_line_drawing, leave.size());
  g_leave_length = static_cast<std::sig_atomic_t>(leave.size());
}

void TerminalGuard::install_handlers() {
  for (int s : kUserFatalSignals) install(s, unless_ignored);
  for (int s : kOtherFatalSignals) install(s, if_default);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install(s, if_default);
  // A job stopped by Ctrl-Z; a background job started with it ignored stays
  // unstoppable.
  install(SIGTSTP, unless_ignored);
  install(SIGWINCH, always);
  install(SIGCONT, always);
  // A screen or file whose reader has gone is a failed write (EPIPE), not
  // the end of the program.
  install(SIGPIPE, always);
}

void TerminalGuard::remove_handlers() {
  for (int s = 1; s < kSignalSlots; ++s) {
    if (g_installed[s]) ::sigaction(s, &g_original[s], nullptr);
    g_installed[s] = false;
    g_recorded[s] = false;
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
  for (int s : {SIGINT, SIGQUIT}) {
    if (g_installed[s]) {
      struct sigaction action {};
      action.sa_handler = on_fatal_signal;
      sigemptyset(&action.sa_mask);
      ::sigaction(s, &action, nullptr);
    } else if (g_recorded[s]) {
      ::sigaction(s, &g_original[s], nullptr);
    }
  }
}

void TerminalGuard::restore_original_signals_in_child() {
  for (int s = 1; s < kSignalSlots; ++s) {
    if (g_recorded[s]) ::sigaction(s, &g_original[s], nullptr);
  }
}

void TerminalGuard::command_started(int child) {
  g_command_running = 1;
  g_child = child;
  if (input_is_terminal_) set_foreground_group(in_fd_, child);
}

void TerminalGuard::command_stopped(int child) {
  // Stop as the command has (Ctrl-Z reaches only the foreground group, now
  // the command's): the shell the program came from gets its terminal
  // back. Once continued, the command is continued with the terminal.
  if (input_is_terminal_) set_foreground_group(in_fd_, ::getpgrp());
  ::raise(SIGTSTP);
  if (input_is_terminal_) set_foreground_group(in_fd_, child);
  ::kill(-child, SIGCONT);
}

void TerminalGuard::command_ended() {
  if (input_is_terminal_) set_foreground_group(in_fd_, ::getpgrp());
  g_child = 0;
  g_command_running = 0;
}

void TerminalGuard::start_command_group_in_child(int in_fd, bool terminal) {
  ::setpgid(0, 0);
  if (terminal) set_foreground_group(in_fd, ::getpid());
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
