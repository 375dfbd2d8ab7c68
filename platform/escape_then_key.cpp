/*
 * Looks up a function key by the second key's character alone, then lets context and elapsed time
 * decide whether it replaces that key.
 */
#include "platform/escape_then_key.hpp"

namespace cx {

std::optional<Key> function_key_after_escape(std::uint16_t character) {
  if (character >= '1' && character <= '9') return function_key(character - '0');
  if (character == '0') return function_key(10);
  if (character == '-') return function_key(11);
  if (character == '=') return function_key(12);
  return std::nullopt;
}

Key key_after_lone_escape(Key key, std::chrono::steady_clock::time_point escape_at,
                          std::chrono::steady_clock::time_point key_at, KeyContext context) {
  const auto function = function_key_after_escape(key.character);
  // Function and cursor keys carry character 0, so they pass through unchanged.
  if (!function) return key;
  if (context == KeyContext::kMenu) return *function;
  // A gap of exactly 200 ms still converts; 201 ms keeps the typed key.
  if (key_at - escape_at > kEscapeThenKeyWindow) return key;
  return *function;
}

}  // namespace cx
