// A backend for tests: key presses come from a script, and the screen as it
// stood at every wait for a key is kept as text.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.hpp"

namespace cx {

class HeadlessBackend final : public Backend {
 public:
  // Script building: each call appends to the keys still to come.
  HeadlessBackend& key(Key k);
  HeadlessBackend& function(int n) { return key(function_key(n)); }
  // Typed text (UTF-8 in the test source, delivered as CP437 characters);
  // '\n' stands for the Enter key.
  HeadlessBackend& type(std::string_view utf8_text);
  // A line typed and ended with Enter.
  HeadlessBackend& line(std::string_view utf8_text);

  std::optional<Key> next_key(const VirtualScreen& screen) override;
  void bell() override { ++bells; }
  void run_command(const std::string& command, const VirtualScreen&) override { commands.push_back(command); }
  void flush(const VirtualScreen& screen) override {
    final_screen = screen.text();
    final_cursor = {screen.cursor_row(), screen.cursor_column(), screen.cursor_visible()};
  }

  std::size_t keys_left() const { return keys_.size(); }

  // The screen text at each wait for a key, in order, and at the last one.
  std::vector<std::string> waits;
  std::string last_wait() const { return waits.empty() ? std::string() : waits.back(); }
  std::string final_screen;
  // Where the cursor stood at each wait, and whether it was shown.
  struct CursorAtWait {
    int row = 0;
    int column = 0;
    bool visible = false;
    bool operator==(const CursorAtWait&) const = default;
  };
  std::vector<CursorAtWait> cursors;
  CursorAtWait final_cursor;
  int bells = 0;
  std::vector<std::string> commands;

 private:
  std::deque<Key> keys_;
};

}  // namespace cx
