// PC keyboard codes: what the BIOS keyboard service hands the program for a
// key press, a character code and a scan code. Function keys give
// character code 0 and these scan codes.
#pragma once

#include <cstdint>

namespace cx {

struct Key {
  std::uint16_t character = 0;  // CP437 code; 0 for function and cursor keys
  std::uint16_t scan = 0;       // keyboard scan code
  bool operator==(const Key&) const = default;
};

namespace scan {
constexpr std::uint16_t kEscape = 1;
constexpr std::uint16_t kBackspace = 14;
constexpr std::uint16_t kTab = 15;
constexpr std::uint16_t kEnter = 28;
constexpr std::uint16_t kF1 = 59;   // F1..F10 are 59..68
constexpr std::uint16_t kF10 = 68;
constexpr std::uint16_t kShiftF1 = 84;  // Shift-F1..F10 are 84..93
constexpr std::uint16_t kCtrlF1 = 94;   // Ctrl-F1..F10 are 94..103
constexpr std::uint16_t kAltF1 = 104;   // Alt-F1..F10 are 104..113
constexpr std::uint16_t kF11 = 133;
constexpr std::uint16_t kF12 = 134;
constexpr std::uint16_t kUp = 72;
constexpr std::uint16_t kLeft = 75;
constexpr std::uint16_t kRight = 77;
constexpr std::uint16_t kDown = 80;
constexpr std::uint16_t kHome = 71;
constexpr std::uint16_t kEnd = 79;
constexpr std::uint16_t kPageUp = 73;
constexpr std::uint16_t kPageDown = 81;
constexpr std::uint16_t kInsert = 82;
constexpr std::uint16_t kDelete = 83;
}  // namespace scan

// Function key n (1..10) and its shifted forms; F11 and F12 included.
constexpr Key function_key(int n) {
  if (n == 11) return Key{0, scan::kF11};
  if (n == 12) return Key{0, scan::kF12};
  return Key{0, static_cast<std::uint16_t>(scan::kF1 + n - 1)};
}
constexpr Key shift_function_key(int n) { return Key{0, static_cast<std::uint16_t>(scan::kShiftF1 + n - 1)}; }
constexpr Key ctrl_function_key(int n) { return Key{0, static_cast<std::uint16_t>(scan::kCtrlF1 + n - 1)}; }
constexpr Key alt_function_key(int n) { return Key{0, static_cast<std::uint16_t>(scan::kAltF1 + n - 1)}; }
constexpr Key enter_key() { return Key{13, scan::kEnter}; }
constexpr Key backspace_key() { return Key{8, scan::kBackspace}; }
constexpr Key escape_key() { return Key{27, scan::kEscape}; }
// A typed character (CP437); the scan code does not matter to the program.
constexpr Key character_key(std::uint8_t c) { return Key{c, 0}; }

}  // namespace cx
