// The main program: start-up screen, the function-key menu loop and the
// quit sequence.
#pragma once

#include "session/session.hpp"
#include "platform/backend.hpp"

namespace cx {

// Runs the whole program on a backend and returns its exit code (0 after
// F10 or the end of the keyboard input).
int run_main_program(Backend& backend);

// The same on the real terminal (or a pipe on standard input): restores the
// terminal on every way out and reports an unexpected failure in one line.
int run_on_terminal();

// Parts of the main program that tests call on their own.
void draw_main_screen(Session& session);
// The main screen without its keys line (row 12), which the start-up box
// covers, and that line alone.
void draw_title_and_menu(Session& session);
void draw_keys_line(Session& session);
void show_defaults_status(Session& session, bool found);
void quit_sequence(Session& session);

}  // namespace cx
