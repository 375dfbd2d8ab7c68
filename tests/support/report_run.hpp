// Running a report whole through the headless backend: the keys typed, the
// screen at every wait (the last one is the report's pause), the lines
// copied into the output file and the accuracy level it leaves behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "session/session.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx::testing {

struct ReportRun {
  std::vector<std::string> screen_rows;  // UTF-8, trailing blanks cut, 25 rows, at the last wait
  std::vector<std::string> waits;        // the screen at every wait for a key
  std::vector<std::string> file_lines;   // CP437 records without CR LF, when a file was open
  bool file_lines_end_in_crlf = true;
  std::size_t keys_left = 0;
  std::int16_t accuracy_level_after = 0;

  // The screen at wait n, and n waits before the last one (0 = the last);
  // empty beyond the waits there were.
  std::string wait(std::size_t n) const;
  std::string wait_from_end(std::size_t n) const;
};

using SessionStep = std::function<void(Session&)>;

// Runs `report` on `keys` (scripted by the caller) with these initial
// values. `file_path` non-empty opens an output file first; `setup` may
// change the session before the report starts. Input that runs out ends
// the run; the screens so far still tell what happened.
ReportRun run_report(const SessionStep& report, HeadlessBackend& keys, const InitialValues& initial,
                     const std::string& file_path = "", const SessionStep& setup = nullptr);

// The same with typed lines, each ended by Enter.
ReportRun run_report(const SessionStep& report, const InitialValues& initial,
                     const std::vector<std::string>& typed_lines, const std::string& file_path = "",
                     const SessionStep& setup = nullptr);

// The screen as the main menu leaves it when it starts a report: the work
// area cleared and one line written, so that the report's first line
// starts a new row.
void as_left_by_the_main_menu(Session& session);

// Initial values with this start date, tabulation interval and number of
// lines; the place and time zone as built in.
InitialValues initial_values(double start, double interval, std::int16_t lines);

// A file in the build folder, where the tests may write.
inline std::string temp_path(const std::string& name) { return std::string(CX_BINARY_DIR) + "/" + name; }

// A screen row as a file record shows it: the control blank first.
std::string as_record(const std::string& utf8_row);

}  // namespace cx::testing
