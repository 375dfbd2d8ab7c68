/*
 * Queues scripted answers as key presses, each answer closed by Enter, and hands the keys out in
 * order until none is left.
 */
#include "cli/scripted_backend.hpp"

namespace cx {

void ScriptedBackend::answer(std::string_view cp437_text) {
  for (char c : cp437_text) keys_.push_back(character_key(static_cast<std::uint8_t>(c)));
  keys_.push_back(enter_key());
}

std::optional<Key> ScriptedBackend::next_key(const VirtualScreen&) {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace cx
