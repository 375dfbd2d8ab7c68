#include <cstdio>
#include <exception>

#include "menus/main_program.hpp"
#include "platform/terminal_backend.hpp"

namespace cx {

int run_on_terminal() {
  TerminalBackend terminal;
  try {
    return run_main_program(terminal);
  } catch (const std::exception& e) {
    terminal.restore();
    std::fprintf(stderr, "Caelumbrinetta stopped: %s\n", e.what());
    return 2;
  }
}

}  // namespace cx
