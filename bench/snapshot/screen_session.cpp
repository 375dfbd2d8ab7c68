// A fixed full-screen session run headless: F2 opens REPORT.TXT, then every
// report of the main menu with scripted answers, then F10. The output file
// is what the session leaves in the current folder (with CX.DFT there when
// the caller put one). Used by bench/snapshot/reports.sh to compare the
// reports' bytes before and after a change of the formatting code.
#include <cstdio>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"

int main() {
  cx::HeadlessBackend b;
  b.type(" ").function(2).line("REPORT.TXT").line("");
  for (int table = 1; table <= 4; ++table) {
    for (const char* name : {"MOON", "MARS", "SIRIUS", "PLUTO"}) {
      if (table > 2 && name[0] == 'S') continue;  // a star has no heliocentric or barycentric table
      b.function(3).function(table).line(name).line("");
    }
  }
  for (const char* name : {"VENUS", "MOON", "JUPITER", "SATURN"}) {
    b.function(4).line(name).line("I").line("");
    b.function(4).line(name).line("R").line("");
  }
  b.function(5).line("");
  for (const char* name : {"SUN", "MOON", "MERCURY", "VEGA", "CAPELLA"}) b.function(6).line(name).line("");
  for (const char* name : {"ALL", "VEGA", "MOON"}) b.function(7).line(name).line("");
  b.function(8).line("");
  b.function(10);
  cx::run_main_program(b);
  if (b.keys_left() != 0) {
    std::fprintf(stderr, "screen_session: %zu keys were not read\n", b.keys_left());
    return 1;
  }
  return 0;
}
