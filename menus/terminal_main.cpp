#include <cstdio>
#include <exception>

#include "menus/main_program.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_name.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/terminal_backend.hpp"

namespace cx {

int run_on_terminal() {
  const ClosedStandardDescriptors closed = open_closed_standard_descriptors();
  if (closed.input) {
    // No keyboard and no script: nothing would ever answer the menu.
    std::fprintf(stderr, "%s: standard input is closed; it needs a terminal or a script of keys.\n", kProgramName);
    return 1;
  }
  const LocaleCharset charset = LocaleCharset::from_environment();
  set_system_charset(charset);
  TerminalBackend terminal(0, 1, charset);
  try {
    return run_main_program(terminal);
  } catch (const ScreenLost& e) {
    // The screen cannot be written any more: the keyboard's modes are what
    // is left to give back.
    terminal.restore();
    std::fprintf(stderr, "%s: the screen cannot be written (%s).\n", kProgramName, e.what());
    return 1;
  } catch (const std::exception& e) {
    terminal.restore();
    std::fprintf(stderr, "%s: stopped: %s\n", kProgramName, e.what());
    return 2;
  }
}

}  // namespace cx
