// The command-line face: the help and version texts and one report per
// command, written to standard output, with messages on standard error.
// Exit status 0 when the report completed, 1 when it was refused or
// stopped (or the reader of standard output went away), 2 for a usage
// error.
#pragma once

namespace cx {

int run_command_line(int argc, char** argv);

}  // namespace cx
