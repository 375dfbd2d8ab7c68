// Caelumbrinetta: without arguments the full-screen almanac, which ends
// through the quit sequence of its main menu; with arguments one report
// (or the help or version text) on standard output.
#include "cli/command_line.hpp"
#include "menus/main_program.hpp"

int main(int argc, char** argv) {
  if (argc <= 1) return cx::run_on_terminal();
  return cx::run_command_line(argc, argv);
}
