// The console: the screen and keyboard services every dialog and report
// uses, and the one line writer through which all their lines go.
//
// Line convention on the screen: a composed record's control character is
// not shown, so record position n lands on screen column n - 2. Before a
// line is shown the cursor moves to the start of the next row, except for
// the very first line of the program and the first line after an answer has
// been read from the keyboard; those start where the cursor is. A line on
// the bottom row scrolls the screen. Keys read with read_key and the line
// read by pause do not count as answers: after a pause the next line starts
// on a new row.
//
// Report copy convention: report() shows a line and then, while the output
// file is open, writes the same record to it. Prompts and messages are
// shown only.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.hpp"
#include "platform/layout.hpp"
#include "platform/message_sink.hpp"
#include "platform/output_file.hpp"
#include "platform/screen.hpp"

namespace cx {

class Console final : public MessageSink {
 public:
  explicit Console(Backend& backend);

  VirtualScreen& screen() { return screen_; }
  const VirtualScreen& screen() const { return screen_; }
  OutputFile& output() { return output_; }
  bool output_file_open() const { return output_.is_open(); }

  // A run that no one watches (the command line): from now on nothing is
  // drawn on the screen; lines still go to the output file and messages to
  // their copy. Keys are read as before.
  void set_unseen() { unseen_ = true; }

  // Screen services (columns 0..79, rows 0..24).
  void clear_window(int left, int top, int right, int bottom) {
    if (!unseen_) screen_.clear_window(left, top, right, bottom);
  }
  void set_cursor(int column, int row) { screen_.set_cursor(column, row); }
  void hide_cursor() { screen_.hide_cursor(); }
  void show_cursor() { screen_.show_cursor(); }
  // Waits for one key press, no echo. Throws EndOfInput when input ends.
  Key read_key();
  // The same at a menu (the main menu, a sub-menu of F-keys): Esc and then
  // 1..9, 0, - or = is F1..F12 however long after the Escape the key comes
  // (elsewhere only within a fifth of a second; escape_then_key.hpp).
  Key read_menu_key();

  // The line writer.
  void show(const Layout& layout);    // to the screen only (prompts, dialogs)
  // To the output file, when it is open. A write the system refuses
  // closes the file and says so in one message; the screen goes on.
  void copy(const Layout& layout);
  void report(const Layout& layout);  // show, then copy
  // A free-format line: the control blank and the text, from column 0.
  void message(std::string_view text) override;
  void empty_line() override;
  // Also hands every message line to `sink` (nullptr: none). The screen
  // shows it as before; a run without a screen sends it to standard error.
  void copy_messages_to(MessageSink* sink) { message_copy_ = sink; }

  // Reads one answer line with echo at the cursor; Backspace edits, Enter
  // ends it; at most `width` characters can be typed and control bytes are
  // ignored. The text comes back cut or blank-padded to `width`.
  std::string read_text(int width);
  // The same, without padding (for free-format numbers).
  std::string read_answer_line(int max_characters);
  // A file name in a field of `width`: each character typed beyond the
  // width rings the bell and is not taken (the cursor stays), so the name
  // used is always the one shown. Leading and trailing blanks are dropped;
  // the rest comes back blank-padded to `width`.
  std::string read_file_name(int width);

  // Waits for a blank line; a non-blank line is run as a command first.
  // Meanwhile PgUp, PgDn, Up and Down page through the report's lines
  // (report_pager.hpp). A command longer than its field of
  // kCommandCharacters (a paste, usually) is refused whole, not run cut
  // short, and the pause asks again.
  void pause();
  static constexpr int kCommandCharacters = 128;

  void bell() { backend_.bell(); }

 private:
  enum class Overflow { kIgnore, kRing };
  // `paging`: PgUp, PgDn, Up and Down page through the report's lines.
  // `overflowed` (when given) says whether more than `max_characters`
  // were typed.
  std::string read_line(int max_characters, Overflow overflow = Overflow::kIgnore, bool paging = false,
                        bool* overflowed = nullptr);
  void start_line();
  void show_line(std::string_view record);

  Backend& backend_;
  VirtualScreen screen_;
  OutputFile output_;
  MessageSink* message_copy_ = nullptr;
  bool unseen_ = false;
  // True while a new line starts where the cursor is: at the program's
  // first line and right after an answer was read.
  bool start_here_ = true;
};

}  // namespace cx
