#include "platform/terminal_backend.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/terminfo_line_drawing.hpp"

namespace cx {
namespace {

// xterm's window manipulation: resize the text area to 25 rows, 80 columns.
constexpr std::string_view kResizeRequest = "\x1b[8;25;80t";

std::string too_small_message(int columns, int rows) {
  return "Caelumbrinetta needs an 80x24 terminal; this one is " + std::to_string(columns) + 'x' +
         std::to_string(rows) +
         ". Please enlarge it.\r\n"
         "For 25 rows: resize -s 25 80 (xterm), tmux resize-window -x 80 -y 25,\r\n"
         "printf '\\e[8;25;80t', or the terminal's own size setting.\r\n"
         "Ctrl-C quits meanwhile.";
}

// no-color.org: NO_COLOR present and not empty asks for the terminal's
// own colours.
bool colour_wanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

TerminalStyle style_for(int out_fd, const LocaleCharset& charset) {
  TerminalStyle style;
  style.utf8 = charset.is_utf8();
  style.colour = colour_wanted();
  if (!style.utf8) {
    const LineDrawingSet set = terminal_line_drawing(out_fd);
    style.enter_line_drawing = set.enter;
    style.leave_line_drawing = set.leave;
    style.enable_line_drawing = set.enable;
    style.line_drawing_pairs = set.pairs;
  }
  return style;
}

}  // namespace

TerminalBackend::TerminalBackend(int in_fd, int out_fd, const LocaleCharset& charset)
    : in_fd_(in_fd), out_fd_(out_fd), charset_(charset), guard_(in_fd, out_fd), painter_(style_for(out_fd, charset)) {
  decoder_.set_charset(charset_);
  guard_.note_line_drawing_exit(painter_.style().leave_line_drawing);
}

TerminalBackend::~TerminalBackend() { restore(); }

void TerminalBackend::write_out(std::string_view bytes) {
  while (!bytes.empty() && !output_lost_) {
    const ssize_t n = ::write(out_fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{out_fd_, POLLOUT, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      // The screen is gone (the pipe's reader ended, the terminal hung up):
      // nothing more can be shown, so the program ends; while it gives the
      // terminal back, only the keyboard's modes are left to restore.
      output_lost_ = true;
      if (!restored_) throw ScreenLost(std::strerror(errno));
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

ScreenView TerminalBackend::view_of(const VirtualScreen& screen) const {
  if (window_rows_ != kLeastRows) return ScreenView{};
  // One row short: the top row goes, unless the cursor is on it.
  return ScreenView{screen.cursor_row() == 0 ? 0 : 1, kLeastRows};
}

int TerminalBackend::rows_hidden_at_top() const { return window_rows_ == kLeastRows ? 1 : 0; }

void TerminalBackend::paint(const VirtualScreen& screen) {
  const std::string bytes = painter_.paint(screen, window_rows_ == kScreenRows, view_of(screen));
  if (bytes.empty()) return;
  guard_.note_screen_drawn();
  parked_ = false;
  write_out(bytes);
}

bool TerminalBackend::wait_for_wake(int timeout_ms) {
  pollfd p{guard_.wake_fd(), POLLIN, 0};
  return ::poll(&p, 1, timeout_ms) > 0;
}

bool TerminalBackend::terminal_fits() {
  winsize size{};
  if (::isatty(out_fd_) != 1 || ::ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    window_rows_ = 0;
    return true;
  }
  window_rows_ = size.ws_row;
  if (size.ws_col >= kScreenColumns && size.ws_row >= kLeastRows) {
    if (message_columns_ != 0) {
      message_columns_ = message_rows_ = 0;
      painter_.invalidate();
    }
    return true;
  }
  if (!resize_requested_) {
    resize_requested_ = true;
    write_out(kResizeRequest);
    if (wait_for_wake(kResizeWaitMilliseconds)) {
      take_wake_events();
      return terminal_fits();
    }
  }
  if (message_columns_ != size.ws_col || message_rows_ != size.ws_row) {
    message_columns_ = size.ws_col;
    message_rows_ = size.ws_row;
    guard_.note_screen_drawn();
    write_out("\x1b[0m\x1b[?25h\x1b[H\x1b[2J" + too_small_message(size.ws_col, size.ws_row));
    painter_.invalidate();
  }
  return false;
}

void TerminalBackend::take_wake_events() {
  if (guard_.take_redraw_request()) painter_.invalidate();
}

TerminalBackend::Wait TerminalBackend::wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {guard_.wake_fd(), POLLIN, 0}};
  const nfds_t count = guard_.wake_fd() >= 0 ? 2 : 1;
  const int ready = ::poll(fds, count, timeout_ms);
  if (ready < 0) return Wait::kWoken;  // a signal came (EINTR)
  if (ready == 0) return Wait::kQuiet;
  if (count == 2 && (fds[1].revents & POLLIN)) return Wait::kWoken;
  if (fds[0].revents == 0) return Wait::kWoken;
  char bytes[512];
  const ssize_t n = ::read(in_fd_, bytes, sizeof bytes);
  if (n > 0) {
    bytes_read_at_ = std::chrono::steady_clock::now();
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    return Wait::kBytes;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::kWoken;
  // End of the input, or a terminal that has gone (EIO).
  input_ended_ = true;
  return Wait::kEnded;
}

std::optional<Key> TerminalBackend::next_key(const VirtualScreen& screen) {
  return read_key(screen, KeyContext::kDialog);
}

std::optional<Key> TerminalBackend::next_menu_key(const VirtualScreen& screen) {
  return read_key(screen, KeyContext::kMenu);
}

std::optional<Key> TerminalBackend::read_key(const VirtualScreen& screen, KeyContext context) {
  for (;;) {
    take_wake_events();
    if (input_ended_) {
      // Nothing more will come: draw, hand out what is held, then stop.
      paint(screen);
      for (;;) {
        if (const auto key = decoder_.next()) return key;
        if (!decoder_.pending()) return std::nullopt;
        if (const auto key = decoder_.expire()) return key;
      }
    }
    const bool fits = terminal_fits();
    if (fits) {
      paint(screen);
      if (const auto key = decoder_.next()) return after_escape(*key, context);
    }
    // A held ESC waits a moment on a terminal; on a pipe, until more bytes
    // or the end of the input decide.
    const bool escape_wait = fits && decoder_.pending() && guard_.input_is_terminal();
    if (wait_for_input(escape_wait ? kEscapeWaitMilliseconds : -1) == Wait::kQuiet && escape_wait) {
      if (const auto key = decoder_.expire()) {
        // Nothing has been read since the ESC came: its time is the last read.
        if (*key == escape_key()) {
          lone_escape_ = LoneEscape{bytes_read_at_, context};
          return key;
        }
        return after_escape(*key, context);
      }
    }
  }
}

Key TerminalBackend::after_escape(Key key, KeyContext context) {
  const auto escape = lone_escape_;
  lone_escape_.reset();
  if (!escape) return key;
  // Menu rules only when the Escape was pressed at the menu too: an Escape
  // that dismissed a box or went to a dialog says nothing about the menu.
  const KeyContext both = escape->context == KeyContext::kMenu ? context : KeyContext::kDialog;
  return key_after_lone_escape(key, escape->at, bytes_read_at_, both);
}

void TerminalBackend::bell() { write_out("\a"); }

void TerminalBackend::run_command(const std::string& command, const VirtualScreen& screen) {
  take_wake_events();
  if (terminal_fits()) paint(screen);
  // The command's output starts where the program's cursor is.
  write_out("\x1b[0m" + cursor_move(screen.cursor_column(), screen.cursor_row()) + "\x1b[?25h");
  guard_.enter_cooked();
  guard_.ignore_interrupts();

  // The typed CP437 text in the locale's character set, as the shell and
  // the file names it meets are.
  const std::string system_command = charset_.from_cp437(command);
  const char* const text = system_command.c_str();
  const bool keyboard_is_terminal = guard_.input_is_terminal();
  // No signal between the fork and the guard knowing the command's group:
  // a fatal one must find the group to end it.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    TerminalGuard::restore_original_signals_in_child();
    TerminalGuard::start_command_group_in_child(in_fd_, keyboard_is_terminal);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    // A scripted run keeps its remaining keys: the command gets no input.
    const int input = keyboard_is_terminal ? in_fd_ : ::open("/dev/null", O_RDONLY);
    if (input >= 0 && input != 0) ::dup2(input, 0);
    if (out_fd_ != 1) ::dup2(out_fd_, 1);
    ::execl("/bin/sh", "sh", "-c", text, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) {
    // Both sides set the group, so that it exists whichever runs first.
    ::setpgid(child, child);
    guard_.command_started(child);
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (child > 0) {
    for (;;) {
      int status = 0;
      if (::waitpid(child, &status, WUNTRACED) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (!WIFSTOPPED(status)) break;
      guard_.command_stopped(child);
    }
    guard_.command_ended();
  }

  guard_.allow_interrupts();
  guard_.enter_raw();
  if (keyboard_is_terminal) {
    // The command's output stays until the user has read it.
    write_out("\r\nPress Enter to return");
    wait_for_enter();
  }
  // The command has written over the screen: draw it again from the grid.
  painter_.invalidate();
  take_wake_events();
  if (terminal_fits()) paint(screen);
}

void TerminalBackend::wait_for_enter() {
  for (;;) {
    take_wake_events();
    if (const auto key = decoder_.next()) {
      if (*key == enter_key()) return;
      continue;
    }
    if (input_ended_) return;
    const bool escape_wait = decoder_.pending();
    if (wait_for_input(escape_wait ? kEscapeWaitMilliseconds : -1) == Wait::kQuiet && escape_wait) decoder_.expire();
  }
}

void TerminalBackend::flush(const VirtualScreen& screen) {
  take_wake_events();
  paint(screen);
  write_out(painter_.park());
  parked_ = true;
}

void TerminalBackend::restore() {
  if (restored_) return;
  restored_ = true;
  if (painter_.has_painted() && !parked_) write_out(painter_.park());
  if (message_columns_ != 0) write_out("\r\n");
  parked_ = true;
  guard_.enter_cooked();
}

}  // namespace cx
