// The texts of --help, of COMMAND --help and the hint after a usage error.
#pragma once

#include <optional>
#include <string>

#include "cli/command_parser.hpp"

namespace cx {

std::string program_help();
std::string command_help(Command command);
std::string version_text();

}  // namespace cx
