// The line-drawing set of the terminal named by TERM, from its terminfo
// entry (libtinfo): the sequences that switch to the alternate character
// set and back (smacs, rmacs), the one that makes it available (enacs, for
// terminals that switch with SO/SI), and the acsc pairs. A terminal
// without them, or an unknown TERM, gives empty strings.
#pragma once

#include <string>

namespace cx {

struct LineDrawingSet {
  std::string enter;
  std::string leave;
  std::string enable;
  std::string pairs;
};

LineDrawingSet terminal_line_drawing(int out_fd);

}  // namespace cx
