// Running a report whole through the headless backend: the keys typed,
// the screen at the final wait (the report's pause) and the lines copied
// into the output file.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "session/session.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"

namespace cx::testing_support {

struct ReportRun {
  std::vector<std::string> screen_rows;  // UTF-8, trailing blanks cut, at the last wait
  std::vector<std::string> waits;        // the screen at every wait
  std::vector<std::string> file_lines;   // CP437 records without CR LF, when a file was open
  bool file_lines_end_in_crlf = true;
  std::size_t keys_left = 0;
};

inline std::vector<std::string> split_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::stringstream stream(text);
  std::string row;
  while (std::getline(stream, row)) rows.push_back(row);
  rows.resize(25);
  return rows;
}

// Runs `report` with these initial values and typed lines; `file_path`
// non-empty opens an output file first. `setup` may change the session.
inline ReportRun run_report(const std::function<void(Session&)>& report, const InitialValues& initial,
                            const std::vector<std::string>& typed_lines, const std::string& file_path = "",
                            const std::function<void(Session&)>& setup = nullptr) {
  HeadlessBackend backend;
  for (const std::string& line : typed_lines) backend.line(line);
  ReportRun run;
  {
    Session session(backend);
    session.initial = initial;
    if (setup) setup(session);
    if (!file_path.empty()) session.console.output().create(file_path);
    try {
      report(session);
    } catch (const EndOfInput&) {
      // The script ran out: the screen so far still tells what happened.
    }
    session.console.output().close();
  }
  run.waits = backend.waits;
  run.screen_rows = split_rows(backend.last_wait());
  run.keys_left = backend.keys_left();
  if (!file_path.empty()) {
    std::ifstream in(file_path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        run.file_lines_end_in_crlf = false;
        run.file_lines.push_back(bytes.substr(start));
        break;
      }
      run.file_lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
  }
  return run;
}

inline std::string temp_path(const std::string& name) { return std::string(CX_BINARY_DIR) + "/" + name; }

// A screen row as a file record shows it: the control blank first.
inline std::string as_record(const std::string& utf8_row) { return " " + cp437(utf8_row); }

}  // namespace cx::testing_support
