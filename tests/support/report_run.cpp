/*
 * Runs one report in a session of its own on scripted keys and gathers what a test can check
 * afterwards. The overload that takes typed lines queues them on a new backend and hands over to
 * the other. The accuracy level is taken while the session lives; screens and leftover keys come
 * from the backend, which outlives it, and the file is read back last.
 */
#include "tests/support/report_run.hpp"

#include <fstream>
#include <iterator>

#include "platform/cp437.hpp"
#include "platform/layout.hpp"

namespace cx::testing {

std::string ReportRun::wait(std::size_t n) const { return n < waits.size() ? waits[n] : std::string(); }

// With three waits, n = 2 gives waits[0]; the test n < size also keeps the unsigned subtraction
// from wrapping.
std::string ReportRun::wait_from_end(std::size_t n) const {
  return n < waits.size() ? waits[waits.size() - 1 - n] : std::string();
}

namespace {

void read_records(const std::string& path, ReportRun& run) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // A tail without CR LF is kept as a line and clears the flag: "A\r\nB" gives "A" and "B". A
    // file ending in CR LF adds no empty line, and an empty one leaves the flag true.
    if (end == std::string::npos) {
      run.file_lines_end_in_crlf = false;
      run.file_lines.push_back(bytes.substr(start));
      break;
    }
    run.file_lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace

ReportRun run_report(const SessionStep& report, HeadlessBackend& keys, const InitialValues& initial,
                     const std::string& file_path, const SessionStep& setup) {
  ReportRun run;
  {
    Session session(keys);
    session.initial = initial;
    // Runs after the initial values are set, so it can still change them.
    if (setup) setup(session);
    if (!file_path.empty()) session.console.output().create(file_path);
    try {
      report(session);
    } catch (const EndOfInput&) {
      // The script ran out: the screens so far still tell what happened.
    }
    // Reached also when the script ran out, so the file is closed before read_records opens the
    // same path.
    session.console.output().close();
    run.accuracy_level_after = session.engine.accuracy_level;
  }
  run.waits = keys.waits;
  run.screen_rows = screen_rows(keys.last_wait());
  run.keys_left = keys.keys_left();
  if (!file_path.empty()) read_records(file_path, run);
  return run;
}

ReportRun run_report(const SessionStep& report, const InitialValues& initial,
                     const std::vector<std::string>& typed_lines, const std::string& file_path,
                     const SessionStep& setup) {
  HeadlessBackend keys;
  for (const std::string& line : typed_lines) keys.line(line);
  return run_report(report, keys, initial, file_path, setup);
}

void as_left_by_the_main_menu(Session& session) {
  session.console.clear_window(0, 7, 79, 24);
  session.console.show(Layout().A(" menu"));
}

InitialValues initial_values(double start, double interval, std::int16_t lines) {
  InitialValues v;
  v.start_date = start;
  v.tabulation_interval = interval;
  v.number_of_lines = lines;
  return v;
}

std::string as_record(const std::string& utf8_row) { return " " + cp437(utf8_row); }

}  // namespace cx::testing
