#include "platform/terminfo_line_drawing.hpp"

// term.h defines short macros (lines, columns ...): it stays in this file.
#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace cx {
namespace {

// A string capability without its padding ("$<5>": delays that only old
// hardware terminals needed).
std::string capability(const char* name) {
  const char* value = ::tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = p + 2;
      while (*close != '\0' && *close != '>') ++close;
      if (*close == '>') {
        p = close;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

}  // namespace

LineDrawingSet terminal_line_drawing(int out_fd) {
  LineDrawingSet set;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return set;
  int error = 0;
  if (::setupterm(term, out_fd, &error) != OK) return set;
  set.enter = capability("smacs");
  set.leave = capability("rmacs");
  set.enable = capability("enacs");
  set.pairs = capability("acsc");
  ::del_curterm(cur_term);
  if (set.enter.empty() || set.leave.empty() || set.pairs.empty()) set = LineDrawingSet{};
  return set;
}

}  // namespace cx
