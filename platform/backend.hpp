// What stands in for the PC's BIOS screen and keyboard and for DOS: a
// backend shows the virtual screen, delivers key presses, beeps and runs a
// command typed at a pause. The terminal backend does this on a real
// terminal (or a pipe); the headless backend serves the tests.
#pragma once

#include <optional>
#include <string>

#include "platform/key_codes.hpp"
#include "platform/screen.hpp"

namespace cx {

class Backend {
 public:
  virtual ~Backend() = default;
  // Waits for the next key press. The screen is shown first, so a backend
  // draws only when the program waits. nullopt: the input has ended.
  virtual std::optional<Key> next_key(const VirtualScreen& screen) = 0;
  // The same for a menu's key: there a lone Escape does nothing, so the key
  // after it stands for a function key whatever the gap (escape_then_key.hpp).
  virtual std::optional<Key> next_menu_key(const VirtualScreen& screen) { return next_key(screen); }
  // The bell (code 7) written to the screen.
  virtual void bell() = 0;
  // Runs a command line typed at a pause through the command interpreter,
  // then gives the screen back (drawn again from the virtual grid).
  virtual void run_command(const std::string& command, const VirtualScreen& screen) = 0;
  // Shows the screen without waiting (used once, at the program's end).
  virtual void flush(const VirtualScreen& screen) = 0;
  // How many of the screen's top rows the window does not show while the
  // report pager is up (1 in a window of 24 rows, otherwise 0).
  virtual int rows_hidden_at_top() const { return 0; }
};

// Thrown when the keyboard input has ended while the program waits for it;
// the main program then ends as F10 does.
struct EndOfInput {};

}  // namespace cx
