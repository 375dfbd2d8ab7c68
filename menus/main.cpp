// Caelumbrinetta: the program takes no arguments and ends through the
// quit sequence of its main menu.
#include "menus/main_program.hpp"

int main() { return cx::run_on_terminal(); }
