/*
 * Asks for an object name on a cleared work area; an answer without any non-blank character, even
 * an empty one, becomes nullopt.
 */
#include "reports/object_prompt.hpp"

namespace cx {

std::optional<std::string> ask_object_name(Console& console, std::string_view prompt) {
  console.clear_window(0, 7, 79, 20);
  console.show_cursor();
  console.show(Layout().end_line().end_line().A(prompt));
  std::string typed = console.read_text(8);
  console.hide_cursor();
  if (typed.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  return typed;
}

}  // namespace cx
