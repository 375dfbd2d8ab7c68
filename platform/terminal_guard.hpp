// Keeps the user's terminal safe while the program runs: switches the
// keyboard to raw mode (no line editing, no echo, but Ctrl-C and Ctrl-
// backslash still interrupt), and gives the saved modes back on every way out:
// normal return and exceptions (the destructor), an exception nobody
// catches (a terminate handler), every signal whose default ends the
// process: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGABRT,
// SIGXCPU and the rest (a handler that restores the modes and the cursor
// with async-signal-safe calls and then dies of the same signal, so the
// exit status tells the truth), and Ctrl-Z (modes restored while stopped,
// raw again when continued). A command typed at a pause runs in a process
// group of its own, the terminal's foreground group while it runs (so
// Ctrl-C, Ctrl-Z and the keyboard are its). A fatal signal that comes
// meanwhile goes to the whole group; the program waits at most about a
// second for it to end, then kills what is left of the group with SIGKILL,
// and gives the terminal back and dies: nothing the command started
// outlives the program, and a command that ignores the signal cannot hold
// it. SIGPIPE is
// ignored: a write to a reader that has gone fails with EPIPE instead. It
// also turns SIGWINCH and the return from a stop into a byte on a wake-up
// pipe that the key wait can poll.
//
// One guard at a time: the signal handlers share one set of saved modes.
#pragma once

#include <string_view>

namespace cx {

class TerminalGuard {
 public:
  // `in_fd` is the keyboard (raw mode applies only if it is a terminal),
  // `out_fd` the screen that the reset sequences go to.
  TerminalGuard(int in_fd, int out_fd);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  bool input_is_terminal() const { return input_is_terminal_; }
  // Raw mode on (does nothing when the input is not a terminal).
  void enter_raw();
  // The saved modes back (does nothing when they are in force).
  void enter_cooked();
  // From the first paint on, a fatal signal also writes the reset
  // sequences (attributes, cursor shown, cursor below the screen).
  void note_screen_drawn();
  // The sequence that takes the terminal out of its line-drawing set
  // (terminfo rmacs), written before the reset sequences: a signal may cut
  // a paint short inside a box. At most 31 bytes are kept.
  void note_line_drawing_exit(std::string_view leave);
  // While a command runs, Ctrl-C and Ctrl-\ belong to it: the program
  // ignores SIGINT and SIGQUIT until allow_interrupts().
  void ignore_interrupts();
  void allow_interrupts();
  // The command `child` runs at a pause, the leader of its own process
  // group, which becomes the terminal's foreground group (fatal signals go
  // to the group first); it has stopped (Ctrl-Z: the program stops too,
  // and continues the command when it is continued); it has ended (the
  // terminal's foreground group is the program's again).
  void command_started(int child);
  void command_stopped(int child);
  void command_ended();
  // In the command's process before exec: a process group of its own, the
  // terminal's foreground group when `terminal` (async-signal-safe).
  static void start_command_group_in_child(int in_fd, bool terminal);
  // In a child process before exec: the signal dispositions the program
  // found at its start (async-signal-safe).
  static void restore_original_signals_in_child();

  // The read end of the wake-up pipe, readable after SIGWINCH or SIGCONT.
  int wake_fd() const;
  // Empties the wake-up pipe; true when the screen must be drawn again
  // from scratch (the size changed or the program was stopped).
  bool take_redraw_request();

 private:
  void install_handlers();
  void remove_handlers();

  int in_fd_;
  bool input_is_terminal_ = false;
};

}  // namespace cx
