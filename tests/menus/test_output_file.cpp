// The output file: created or appended to by F2, closed by F2 or F10, and
// holding every report line exactly as composed, CR LF ended.
#include <gtest/gtest.h>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;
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
  TemporaryDirectory dir;
  dir.write_file("old.txt", "first\r\nunfinished");
  HeadlessBackend keys;
  keys.function(10).function(2).line("old.txt").line("").function(5).line("").function(10);
  run_main_program(keys);
  const auto lines = crlf_lines(dir.read_file("old.txt"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "unfinished");
  EXPECT_EQ(lines[2], "                 * * Sidereal Times for Longitude W  90 00.0 * *");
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
    const bool pausing = keys.waits[i].find("Pause - Please") != std::string::npos;
    const bool was_pausing = keys.waits[i - 1].find("Pause - Please") != std::string::npos;
    if (pausing && !was_pausing) ++pauses;
  }
  EXPECT_EQ(pauses, 1);
}

TEST(OutputFile, AFileThatCannotBeCreatedEndsTheProgramWithTheReason) {
  TemporaryDirectory dir;
  HeadlessBackend keys;
  keys.function(10).function(2).line("no/such/dir/x.txt").line("").function(10);
  try {
    run_main_program(keys);
    FAIL() << "expected a fatal file error";
  } catch (const FatalFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create output file no/such/dir/x.txt: No such file or directory");
  }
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
