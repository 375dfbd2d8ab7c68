/*
 * Plays back a queue of scripted keys: the building calls append at the back, and next_key takes
 * from the front after recording the screen and cursor.
 */
#include "platform/headless.hpp"

#include "platform/cp437.hpp"

namespace cx {

HeadlessBackend& HeadlessBackend::key(Key k) {
  keys_.push_back(k);
  return *this;
}

HeadlessBackend& HeadlessBackend::type(std::string_view utf8_text) {
  for (char c : cp437(utf8_text)) {
    if (c == '\n') {
      keys_.push_back(enter_key());
    } else {
      keys_.push_back(character_key(static_cast<std::uint8_t>(c)));
    }
  }
  return *this;
}

HeadlessBackend& HeadlessBackend::line(std::string_view utf8_text) {
  type(utf8_text);
  return key(enter_key());
}

std::optional<Key> HeadlessBackend::next_key(const VirtualScreen& screen) {
  // Recorded before the empty test, so a request that finds no keys left still adds an entry.
  waits.push_back(screen.text());
  cursors.push_back({screen.cursor_row(), screen.cursor_column(), screen.cursor_visible()});
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace cx
