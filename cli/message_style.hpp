// The messages a report shows on its screen, said on standard error in the
// words of a command-line tool: "no object named 'XYZ'" where the screen
// says "Name not found.  Try again.", since no one is there to try again.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_parser.hpp"

namespace cx {

// The line for standard error (CP437, without the program's name) of a
// screen message (CP437, blanks around it removed), for the command that
// `request` asked for. A message without a command-line form comes back
// as it is.
std::string command_line_message(std::string_view screen_message, const CommandRequest& request);

}  // namespace cx
