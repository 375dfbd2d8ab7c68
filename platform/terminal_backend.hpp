// The real terminal standing in for the PC's screen, keyboard and DOS.
//
// - Keys are read from `in_fd` (standard input) and decoded into PC key
//   codes. On a terminal the keyboard is in raw mode while the program
//   runs; a lone ESC is the Escape key when no byte follows within 50 ms.
//   When the input is not a terminal (a pipe, a file: a scripted run) the
//   same bytes are read from it, a lone ESC is the Escape key only at the
//   end of the input, and the end of the input ends the program as F10
//   does.
// - The virtual screen is drawn on `out_fd` (standard output) at the
//   terminal's top-left corner when the program waits for a key, only the
//   cells that changed; a full redraw after a size change, a stop (Ctrl-Z)
//   and a command run at a pause. There is no alternate screen: the last
//   screen (the closing box) stays, and the shell's prompt follows below
//   it. When the output is not a terminal the same escape sequences are
//   written to it all the same.
//   When the window has exactly 25 rows, the rows that scrolled off the
//   top since the last paint are sent first as real scrolling, so they
//   enter the terminal's own scrollback.
// - Text is in the locale's character set (LocaleCharset): UTF-8, or for
//   any other locale printable ASCII with the terminal's line drawing.
//   NO_COLOR set (and not empty) gives the terminal's default colours.
// - A window of 24 rows, the default of most terminals, shows rows 1..24
//   of the 25 (the title box's top border is what goes), or rows 0..23
//   while the cursor is on row 0: the cursor's row is always shown. The
//   report pager then leaves row 0 out (rows_hidden_at_top), so that PgUp
//   brings a report's top line back.
// - A terminal smaller than 80 x 24 is first asked to resize itself to
//   80 x 25; if it stays too small, a message says so, how to get 25
//   rows and that Ctrl-C quits, and the screen is drawn as soon as it is
//   large enough. Keys typed meanwhile wait.
// - A command typed at a pause runs through /bin/sh -c (in the locale's
//   character set) with the terminal in its normal modes and the cursor
//   where the program's cursor is; on a terminal "Press Enter to return"
//   then waits for Enter, so its output can be read, before the screen is
//   drawn again.
// - A screen that can no longer be written (EPIPE: the reader of a pipe
//   has gone; EIO: the terminal has) throws ScreenLost; the caller gives
//   back what can be given back and ends.
#pragma once

#include <chrono>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/backend.hpp"
#include "platform/escape_then_key.hpp"
#include "platform/key_decoder.hpp"
#include "platform/locale_charset.hpp"
#include "platform/terminal_guard.hpp"
#include "platform/terminal_painter.hpp"

namespace cx {

// The screen's output failed for good; what() names the system's reason.
struct ScreenLost : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal: raw mode, signal handlers that restore it.
  explicit TerminalBackend(int in_fd = 0, int out_fd = 1, const LocaleCharset& charset = LocaleCharset());
  // Restores the terminal (as restore()) and removes the handlers.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  std::optional<Key> next_key(const VirtualScreen& screen) override;
  std::optional<Key> next_menu_key(const VirtualScreen& screen) override;
  void bell() override;
  void run_command(const std::string& command, const VirtualScreen& screen) override;
  void flush(const VirtualScreen& screen) override;
  int rows_hidden_at_top() const override;

  // The fewest rows a window may have: the screen less its top row.
  static constexpr int kLeastRows = kScreenRows - 1;

  // Gives the terminal back now: cursor below the drawn screen and shown,
  // attributes reset, normal modes. Safe to call more than once.
  void restore();

  // How long a lone ESC on a terminal waits for the rest of a sequence.
  static constexpr int kEscapeWaitMilliseconds = 50;
  // How long the program waits for the terminal to act on a resize request.
  static constexpr int kResizeWaitMilliseconds = 200;

 private:
  enum class Wait { kBytes, kQuiet, kWoken, kEnded };

  void write_out(std::string_view bytes);
  // Reads keys until Enter (or the end of the input), without drawing.
  void wait_for_enter();
  // Draws the changes since the last paint.
  void paint(const VirtualScreen& screen);
  // The rows of the screen the window shows.
  ScreenView view_of(const VirtualScreen& screen) const;
  // Whether the terminal has room for 80 x 25 cells; asks it to resize
  // once, and says once per size that it is too small.
  bool terminal_fits();
  void take_wake_events();
  // Waits for input bytes (read into the decoder), a wake-up, the end of
  // the input, or `timeout_ms` of quiet (-1: no limit).
  Wait wait_for_input(int timeout_ms);
  std::optional<Key> read_key(const VirtualScreen& screen, KeyContext context);
  // A key from the decoder on its way out: after a lone Escape, a digit
  // (or - =) becomes its function key by the rule of escape_then_key.hpp.
  Key after_escape(Key key, KeyContext context);
  bool wait_for_wake(int timeout_ms);

  int in_fd_;
  int out_fd_;
  LocaleCharset charset_;
  TerminalGuard guard_;
  KeyDecoder decoder_;
  TerminalPainter painter_;
  bool input_ended_ = false;
  bool resize_requested_ = false;
  bool parked_ = false;
  bool restored_ = false;
  bool output_lost_ = false;
  // When the last input bytes were read, and when the lone Escape just
  // delivered was (none: the last key was something else).
  std::chrono::steady_clock::time_point bytes_read_at_{};
  struct LoneEscape {
    std::chrono::steady_clock::time_point at;
    KeyContext context;
  };
  std::optional<LoneEscape> lone_escape_;
  // The window's height when the output is a terminal (0: not known).
  int window_rows_ = 0;
  // The size the too-small message was shown for (0: not shown).
  int message_columns_ = 0;
  int message_rows_ = 0;
};

}  // namespace cx
