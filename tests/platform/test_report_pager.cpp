// Paging back through a long report at its pause, on the virtual screen:
// which lines each key shows, the indicator row, and the live screen given
// back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "platform/report_pager.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;

constexpr Key kPageUp{0, scan::kPageUp};
constexpr Key kPageDown{0, scan::kPageDown};
constexpr Key kUp{0, scan::kUp};
constexpr Key kDown{0, scan::kDown};

// 60 report lines and a pause. Worked out by hand: lines 1..37 scroll off
// (the pause prompt and the answer row push two more), the screen keeps
// lines 38..60, the prompt and the answer row: 62 lines in all, the live
// view at the pause shows the last 24 of them from line 39.
std::vector<std::string> waits_at_a_paged_pause(HeadlessBackend& keys) {
  Console console(keys);
  for (int n = 1; n <= 60; ++n) console.message("line " + std::to_string(n));
  console.pause();
  return keys.waits;
}

TEST(ReportPager, PgUpPgDnUpAndDownMoveThroughTheReportsLines) {
  HeadlessBackend keys;
  keys.key(kPageUp).key(kPageUp).key(kPageUp).key(kDown).key(kPageDown).key(kPageDown).key(kPageDown).key(kUp);
  keys.type("q").key(enter_key());
  const std::vector<std::string> waits = waits_at_a_paged_pause(keys);
  ASSERT_EQ(waits.size(), 10u);
  struct View {
    int first_line;  // the report line on row 0
    const char* indicator;
  };
  const View views[] = {
      {15, " Lines 15-38 of 62"}, {1, " Lines 1-24 of 62"}, {1, " Lines 1-24 of 62"}, {2, " Lines 2-25 of 62"},
      {26, " Lines 26-49 of 62"}, {39, " Lines 39-62 of 62"}, {39, " Lines 39-62 of 62"}, {38, " Lines 38-61 of 62"},
  };
  for (std::size_t i = 0; i < std::size(views); ++i) {
    const auto rows = screen_rows(waits[i + 1]);
    EXPECT_EQ(rows[0], "line " + std::to_string(views[i].first_line)) << "view " << i;
    EXPECT_EQ(rows[24].substr(0, std::string(views[i].indicator).size()), views[i].indicator) << "view " << i;
  }
  // At the end of the report the view shows the pause prompt too.
  EXPECT_EQ(screen_rows(waits[6])[22], testing::kPause);
  // Any other key: the live screen as it was at the pause, and the key is
  // used up (Enter then ends the pause with an empty line).
  EXPECT_EQ(waits[9], waits[0]);
  EXPECT_EQ(screen_rows(waits[0])[0], "line 38");
  EXPECT_TRUE(keys.commands.empty());
  EXPECT_EQ(keys.keys_left(), 0u);
}

TEST(ReportPager, AShortReportPagesWithinItsOwnLines) {
  HeadlessBackend keys;
  keys.key(kPageUp).key(enter_key()).key(enter_key());
  Console console(keys);
  console.clear_window(0, 0, 79, 24);
  for (int n = 1; n <= 3; ++n) console.message("line " + std::to_string(n));
  console.pause();
  const auto view = screen_rows(keys.waits[1]);
  EXPECT_EQ(view[0], "line 1");
  EXPECT_EQ(view[24].substr(0, 16), " Lines 1-5 of 5:");
}

// A report longer than the 5 000 rows kept: 32 767 lines, the pause
// prompt and the answer row make 32 769; the screen holds the last 25,
// so 32 744 scrolled off, of which the first 27 744 were dropped. The
// indicator numbers the lines in the whole report and says how many are
// kept: 5 000 and the screen's 25. Each line's text is its number, so the
// row the view starts with says which line it is.
TEST(ReportPager, AReportLongerThanWhatIsKeptSaysHowManyLinesAreKeptOfHowMany) {
  HeadlessBackend keys;
  keys.key(kPageUp);
  for (int i = 0; i < 300; ++i) keys.key(kPageUp);  // far past the first line kept
  keys.type("q").key(enter_key());
  Console console(keys);
  for (int n = 1; n <= 32767; ++n) console.message("line " + std::to_string(n));
  console.pause();
  ASSERT_EQ(keys.waits.size(), 303u);
  const auto first_page = screen_rows(keys.waits[1]);
  EXPECT_EQ(first_page[0], "line 32722");
  EXPECT_EQ(first_page[24], " Lines 32722-32745, last 5025 of 32769 lines: PgUp/PgDn/Up/Down, other key back");
  const auto top = screen_rows(keys.waits[301]);
  EXPECT_EQ(top[0], "line 27745");
  EXPECT_EQ(top[24].substr(0, 46), " Lines 27745-27768, last 5025 of 32769 lines: ");
  EXPECT_LE(top[24].size(), 80u);
}

// A window of 24 rows hides the screen's row 0: the lines start on row 1,
// a page is 23 of them, and the top of the report can still be reached.
TEST(ReportPager, WithTheTopRowHiddenPagesAre23LinesFromRowOne) {
  HeadlessBackend keys;
  Console console(keys);
  for (int n = 1; n <= 60; ++n) console.message("line " + std::to_string(n));
  // 60 lines and a new row below them: lines 1..36 scrolled off, 61 rows
  // in all, the last page (rows 39..61) one PgUp below the first view.
  console.screen().new_line();
  VirtualScreen& screen = console.screen();
  std::vector<std::string> views;
  std::vector<Key> script = {kPageUp, kPageUp, kPageUp, kPageUp, enter_key()};
  std::size_t next = 0;
  page_through_report(screen, kPageUp, [&] {
    views.push_back(screen.text());
    return script[next++];
  }, 1);
  ASSERT_EQ(views.size(), 5u);
  const struct {
    int first_line;
    const char* indicator;
  } expected[] = {
      {16, " Lines 16-38 of 61"}, {1, " Lines 1-23 of 61"}, {1, " Lines 1-23 of 61"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto rows = screen_rows(views[i]);
    EXPECT_EQ(rows[0], "") << i;
    EXPECT_EQ(rows[1], "line " + std::to_string(expected[i].first_line)) << i;
    EXPECT_EQ(rows[24].substr(0, std::string(expected[i].indicator).size()), expected[i].indicator) << i;
  }
  EXPECT_EQ(screen_rows(views[0])[23], "line 38");
}

}  // namespace
}  // namespace cx
