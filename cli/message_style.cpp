#include "cli/message_style.hpp"

#include "platform/locale_charset.hpp"
#include "platform/text_trim.hpp"

namespace cx {
namespace {

// The object as the user gave it, blanks around it removed, in CP437, in
// single quotes. Built by appending to one string: a prefix inserted before
// a temporary's text makes GCC 12 at -O3 see an overlapping copy of
// impossible length (-Wrestrict).
std::string quoted_object(const CommandRequest& request) {
  std::string quoted = "'";
  const std::string_view name = trimmed_view(request.object, " ");
  if (!name.empty()) quoted += system_charset().to_cp437(name);
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string command_line_message(std::string_view screen_message, const CommandRequest& request) {
  const std::string object = quoted_object(request);
  if (screen_message.rfind("Name not found.", 0) == 0) return "no object named " + object;
  if (screen_message == "Object must be a planet.") return object + " is not a planet or the Moon";
  if (screen_message == "Impossible coordinate request!  Try again.") {
    return "no " + request.table + " places of " + object;
  }
  if (screen_message.rfind("Cannot compute ", 0) == 0 && screen_message.find(" of Earth") != std::string_view::npos) {
    return std::string(command_name(request.command)) + " cannot be computed for the Earth";
  }
  if (screen_message == "'ALL' option requires Catalog 1.") return "ALL needs catalog 1 (--catalog 1)";
  return std::string(screen_message);
}

}  // namespace cx
