// Esc and then a key, on keyboards and terminals without function keys:
// Esc then 1..9 is F1..F9, Esc then 0 is F10, Esc then `-` is F11 and Esc
// then `=` is F12 (the keys to the right of the digits, in their order).
//
// A terminal sends Alt and a digit as ESC and the digit in one burst; the
// key decoder makes that the function key at once. A hand pressing Esc and
// then the digit is far slower, so the Escape arrives alone and is taken
// as the Escape key first; whether the key after it still stands for a
// function key depends on where the program reads it:
// - At a menu (the main menu, a sub-menu that offers F-keys) a lone Escape
//   does nothing, so the key after it is the function key whatever the
//   gap: a slow hand, or a pause between the two keys, still reaches it.
// - Anywhere else (a dialog's answer, the pause) Esc and a digit may be
//   meant as typed, so the digit is the function key only when it comes
//   within kEscapeThenKeyWindow of the Escape.
// The rule is a function of the two instants and the context alone, so
// the terminal backend feeds it its clock and the tests feed it instants.
//
// A menu reads its keys with Console::read_menu_key(); everything else
// uses Console::read_key().
#pragma once

#include <chrono>
#include <optional>

#include "platform/key_codes.hpp"

namespace cx {

// Where a key is read: at a menu, or in a dialog (any other read).
enum class KeyContext { kDialog, kMenu };

// How soon after a lone Escape, outside a menu, the key must come.
inline constexpr std::chrono::milliseconds kEscapeThenKeyWindow{200};

// The function key that Esc and `character` stand for (1..9, 0, -, =), or
// nullopt for any other character.
std::optional<Key> function_key_after_escape(std::uint16_t character);

// The key that `key`, read at `key_at` after a lone Escape read at
// `escape_at`, stands for. `context` is kMenu when both the Escape and
// the key were read at a menu.
Key key_after_lone_escape(Key key, std::chrono::steady_clock::time_point escape_at,
                          std::chrono::steady_clock::time_point key_at, KeyContext context);

}  // namespace cx
