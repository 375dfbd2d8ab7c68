// The output file: created or appended to by F2, closed by F2 or F10, and
// holding every report line exactly as composed, CR LF ended.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "menus/main_program.hpp"
#include "reports/sidereal_time_report.hpp"
#include "session/output_file_dialog.hpp"
#include "platform/headless.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;
using testing::finishes_within_seconds;
using testing::ScreenGrid;
using testing::TemporaryDirectory;

std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(OutputFile, CreateReportCloseAndAppend) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10);
  keys.function(2).line("REPORT.TXT").line("");  // created, pause
  keys.function(5).line("");                     // F5 copied to the file
  keys.function(2).line("");                     // closed
  keys.function(2).line("REPORT.TXT").line("");  // re-opened
  keys.function(5).line("");
  keys.function(10);
  run_main_program(keys);

  const auto lines = crlf_lines(dir.read_file("REPORT.TXT"));
  // Two reports of 4 header lines (one empty) and 5 data lines each.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "                 * * Sidereal Times for Longitude W  90 00.0 * *");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[5], " 2447161.50000  1988 Jan  1  0 00 00   6 39 30.1642  6 39 30.0945   0 39 30.1642");
  EXPECT_EQ(lines[5].size(), 80u);
  EXPECT_EQ(lines[10], lines[0]);
  for (const std::string& l : lines) {
    if (!l.empty()) {
      EXPECT_EQ(l[0], ' ') << l;
    }
  }

  // What the dialog said on the screen each time.
  std::vector<std::string> said;
  for (const std::string& w : keys.waits) {
    for (const std::string& row : screen_rows(w)) {
      if (row.rfind("Output file ", 0) == 0 || row.rfind("Data will be", 0) == 0 || row.rfind("No more data", 0) == 0) {
        if (said.empty() || said.back() != row) said.push_back(row);
      }
    }
  }
  const std::vector<std::string> expected = {
      "Output file REPORT.TXT created.", "Output file REPORT.TXT closed.",
      "No more data will be added until file is re - opened.", "Output file REPORT.TXT re - opened.",
      "Data will be appended to bottom of file."};
  EXPECT_EQ(said, expected);
}

TEST(OutputFile, AppendingAfterALastLineWithoutLineEndStartsANewLine) {
  // A last line without any line end, and one ended by a lone CR: both
  // become whole CR LF lines.
  for (const char* old : {"first\r\nunfinished", "first\r\nunfinished\r"}) {
    SCOPED_TRACE(old);
    TemporaryDirectory dir;
    dir.write_file("old.txt", old);
    HeadlessBackend keys;
    keys.function(10).function(2).line("old.txt").line("").function(5).line("").function(10);
    run_main_program(keys);
    const auto lines = crlf_lines(dir.read_file("old.txt"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "unfinished");
    EXPECT_EQ(lines[2], "                 * * Sidereal Times for Longitude W  90 00.0 * *");
  }
}

TEST(OutputFile, BlankNameCancelsAndAFileOpenedWithoutReportsIsEmpty) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(2).line("   ").function(2).line("empty.txt").line("").function(10);
  run_main_program(keys);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "empty.txt"));
  EXPECT_EQ(dir.read_file("empty.txt"), "");
  // The blank name returned at once, without a pause: the only pause is
  // the one after "empty.txt" was created.
  int pauses = 0;
  for (std::size_t i = 1; i < keys.waits.size(); ++i) {
    const bool pausing = keys.waits[i].find(testing::kPause) != std::string::npos;
    const bool was_pausing = keys.waits[i - 1].find(testing::kPause) != std::string::npos;
    if (pausing && !was_pausing) ++pauses;
  }
  EXPECT_EQ(pauses, 1);
}

// A name the system refuses is answered on the row where it was typed,
// with the name and the system's reason; no file is open afterwards, and a
// report then goes to the screen only.
TEST(OutputFile, ARefusedNameIsAnsweredOnThePromptRowAndTheProgramGoesOn) {
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"no/such/dir/x.txt", "Cannot create output file no/such/dir/x.txt: No such file or directory"},
      {"adir", "Cannot open output file adir: Is a directory"},
      {"fifo", "Cannot open output file fifo: no program is reading this FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "adir");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    const auto run_dialog = [&](HeadlessBackend& keys, Session& session) {
      keys.line(c.name).line("");
      session.console.clear_window(0, 7, 79, 24);
      output_file_dialog(session);
    };
    // First where a blocked open() cannot hang the test: a FIFO without a
    // reader must be refused at once.
    ASSERT_TRUE(finishes_within_seconds(5, [&] {
      HeadlessBackend keys;
      Session session(keys);
      run_dialog(keys, session);
      return true;
    }));
    HeadlessBackend keys;
    Session session(keys);
    run_dialog(keys, session);
    ScreenGrid expected;
    expected.at(9, 0, c.said).at(11, 0, testing::kPause);
    EXPECT_EQ(keys.last_wait(), expected.text());
    EXPECT_FALSE(session.console.output_file_open());
  }
}

// /dev/full refuses every write: the first report line closes the file
// with one message and the report goes on to its last line on the screen.
TEST(OutputFile, AFailedWriteClosesTheFileWithOneMessageAndTheReportGoesOn) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(2).line("/dev/full").line("").function(5).line("").function(10);
  EXPECT_EQ(run_main_program(keys), 0);
  std::string report;
  for (const std::string& w : keys.waits) {
    if (w.find("Sidereal Times") != std::string::npos) report = w;
  }
  const auto rows = screen_rows(report);
  int messages = 0;
  for (const std::string& row : rows) {
    if (row.find("Cannot write") != std::string::npos) {
      ++messages;
      EXPECT_EQ(row, "Cannot write output file /dev/full: No space left on device. File closed.");
    }
  }
  EXPECT_EQ(messages, 1);
  // 1988 Jan 5, the fifth and last line, still reaches the screen.
  EXPECT_NE(report.find("\n2447165.50000  1988 Jan  5"), std::string::npos) << report;
  EXPECT_NE(keys.final_screen.find("End of Caelumbrinetta"), std::string::npos);
}

// A file size limit stands in for a full disk: the write that crosses it
// is cut short. The old contents and every line written before stay, and
// the file holds no partial line.
TEST(OutputFile, ADiskFullInTheMiddleOfALineLeavesOnlyWholeLines) {
  TemporaryDirectory dir;
  const auto report_into = [](const char* name) {
    HeadlessBackend keys;
    keys.function(10).function(2).line(name).line("").function(5).line("").function(10);
    run_main_program(keys);
  };
  report_into("whole.txt");
  const std::string whole = dir.read_file("whole.txt");

  const std::string old = "kept line\r\n";
  dir.write_file("full.txt", old);
  constexpr std::size_t kLimit = 300;  // falls inside the second data line
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = kLimit;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  report_into("full.txt");
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);

  // The old line and as many whole report lines as fit under the limit.
  std::string expected = old;
  for (std::size_t start = 0; start < whole.size();) {
    const std::size_t end = whole.find("\r\n", start) + 2;
    if (expected.size() + (end - start) > kLimit) break;
    expected += whole.substr(start, end - start);
    start = end;
  }
  ASSERT_LT(expected.size(), old.size() + whole.size()) << "the limit must cut the report";
  EXPECT_EQ(dir.read_file("full.txt"), expected);
}

// A FIFO whose reader goes away between F2 and the report: the write fails
// with a broken pipe (no signal ends the program), the file is closed with
// one message, and the report ends on the screen.
TEST(OutputFile, AFifoWhoseReaderHasGoneIsClosedWithOneMessage) {
  TemporaryDirectory dir;
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  HeadlessBackend keys;
  Session session(keys);
  keys.line("pipe").line("");
  output_file_dialog(session);
  ASSERT_TRUE(session.console.output_file_open());
  ::close(reader);
  keys.line("");
  sidereal_time_report(session);
  EXPECT_FALSE(session.console.output_file_open());
  const std::string screen = keys.last_wait();
  EXPECT_NE(screen.find("Cannot write output file pipe: Broken pipe. File closed."), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n2447165.50000  1988 Jan  5"), std::string::npos) << screen;
}

// Each character typed beyond the 40 of the name rings the bell and is not
// taken; blanks around the name are dropped.
TEST(OutputFile, NameBeyondItsWidthRingsAndBlanksAroundItAreDropped) {
  TemporaryDirectory dir;
  const std::string forty(40, 'n');
  HeadlessBackend keys;
  keys.function(10).function(2).line(forty + "XYZ").line("");
  keys.function(2).line("");  // closed
  keys.function(2).line("   padded.txt   ").line("").function(10);
  run_main_program(keys);
  EXPECT_EQ(keys.bells, 1 + 3);  // the start-up box without CX.DFT rings once
  EXPECT_TRUE(std::filesystem::exists(dir.path() / forty));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "padded.txt"));
  bool said = false;
  for (const std::string& w : keys.waits) said = said || w.find("\nOutput file padded.txt created.") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(OutputFile, CodePage437BytesReachTheFile) {
  TemporaryDirectory dir;
  Console* unused = nullptr;
  (void)unused;
  HeadlessBackend keys;
  Session session(keys);
  session.console.output().create("box.txt");
  session.console.report(Layout().T(3).A("\xC9\xCD\xBB").A(" 45\xF8"));
  session.console.output().close();
  EXPECT_EQ(dir.read_file("box.txt"), "  \xC9\xCD\xBB 45\xF8\r\n");
}

}  // namespace
}  // namespace cx
