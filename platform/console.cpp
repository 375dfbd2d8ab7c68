#include "platform/console.hpp"

#include <cstdint>
#include <string>

#include "platform/report_pager.hpp"

namespace cx {

namespace {
constexpr std::uint8_t kBell = 7;
}

Console::Console(Backend& backend) : backend_(backend) {}

Key Console::read_key() {
  auto key = backend_.next_key(screen_);
  if (!key) throw EndOfInput{};
  return *key;
}

Key Console::read_menu_key() {
  auto key = backend_.next_menu_key(screen_);
  if (!key) throw EndOfInput{};
  return *key;
}

void Console::start_line() {
  if (!start_here_) screen_.new_line();
  start_here_ = false;
}

void Console::show_line(std::string_view record) {
  start_line();
  // Position 1 is the carriage-control character: not shown.
  for (std::size_t i = 1; i < record.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(record[i]);
    if (c == kBell) {
      backend_.bell();
    } else {
      screen_.put(c);
    }
  }
}

void Console::show(const Layout& layout) {
  if (unseen_) return;
  for (std::size_t i = 0; i < layout.line_count(); ++i) show_line(layout.line(i));
}

void Console::copy(const Layout& layout) {
  if (!output_.is_open()) return;
  for (std::size_t i = 0; i < layout.line_count(); ++i) {
    const std::string reason = output_.write_line(layout.line(i));
    if (!reason.empty()) {
      // The file is closed already; the report goes on on the screen.
      message("Cannot write output file " + trimmed_file_name(output_.name()) + ": " + reason + ". File closed.");
      return;
    }
  }
}

void Console::report(const Layout& layout) {
  show(layout);
  copy(layout);
}

void Console::message(std::string_view text) {
  show(Layout().A(" ").A(text));
  if (message_copy_ != nullptr) message_copy_->message(text);
}

void Console::empty_line() { show(Layout()); }

std::string Console::read_line(int max_characters, Overflow overflow, bool paging, bool* overflowed) {
  std::string text;
  if (overflowed != nullptr) *overflowed = false;
  for (;;) {
    const Key key = read_key();
    if (paging && is_paging_key(key)) {
      page_through_report(screen_, key, [this] { return read_key(); }, backend_.rows_hidden_at_top());
      continue;
    }
    if (key.scan == scan::kEnter || key.character == '\r' || key.character == '\n') break;
    // Backspace is the key (DEL and BS from a terminal both arrive as it);
    // CP437 code 0x7F is the house character, typed as itself.
    if (key.scan == scan::kBackspace || key.character == 8) {
      if (!text.empty()) {
        text.pop_back();
        screen_.erase_left();
      }
      continue;
    }
    // Function and cursor keys carry character 0; control bytes are never
    // echoed.
    if (key.character < 0x20 || key.character > 0xFF) continue;
    if (static_cast<int>(text.size()) >= max_characters) {
      if (overflow == Overflow::kRing) backend_.bell();
      if (overflowed != nullptr) *overflowed = true;
      continue;
    }
    text.push_back(static_cast<char>(key.character));
    screen_.put(static_cast<std::uint8_t>(key.character));
  }
  screen_.new_line();
  return text;
}

std::string Console::read_answer_line(int max_characters) {
  std::string text = read_line(max_characters);
  start_here_ = true;
  return text;
}

std::string Console::read_text(int width) {
  std::string text = read_answer_line(width);
  text.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
  return text;
}

std::string Console::read_file_name(int width) {
  std::string text = read_line(width, Overflow::kRing);
  start_here_ = true;
  const auto first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  text.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
  return text;
}

void Console::pause() {
  // What the report wrote reaches its reader before the program waits.
  output_.flush();
  for (;;) {
    show(Layout().A(" Pause - Please enter a blank line (to continue) or a DOS command."));
    screen_.new_line();
    bool too_long = false;
    std::string command = read_line(kCommandCharacters, Overflow::kIgnore, true, &too_long);
    if (too_long) {
      // Its first 128 characters would be another command than the one
      // meant: nothing of it runs.
      start_here_ = true;
      message("Command too long: at most " + std::to_string(kCommandCharacters) +
              " characters. Nothing was run.");
      continue;
    }
    const auto end = command.find_last_not_of(" \t");
    command.erase(end == std::string::npos ? 0 : end + 1);
    if (!command.empty()) backend_.run_command(command, screen_);
    break;
  }
  // The line read here is not an answer: the next line starts a new row.
  start_here_ = false;
}

}  // namespace cx
