// Paging back through a long report at its pause, on the virtual screen:
// which lines each key shows, the indicator row, and the live screen given
// back unchanged. Also: the house character typed into an answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "platform/cp437.hpp"
#include "platform/locale_charset.hpp"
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

TEST(TypedText, TheHouseCharacterIsTypedAndBackspaceStillErases) {
  HeadlessBackend keys;
  keys.type("A").key(character_key(0x7F)).type("BC").key(backspace_key()).key(enter_key());
  Console console(keys);
  EXPECT_EQ(console.read_answer_line(10), "A\x7f" "B");
  EXPECT_EQ(console.screen().row_text(0).substr(0, 6), "A\u2302B ");
}

TEST(LocaleCharset, TypedCp437TextReachesTheSystemInTheLocalesSet) {
  const std::string typed = cp437("Überblick° ⌂é€");  // the euro sign is not in CP437: '?'
  EXPECT_EQ(LocaleCharset().from_cp437(typed), "Überblick° ⌂é?");
  // ISO 8859-1 has Ü, ° and é (0xDC, 0xB0, 0xE9) but no house.
  EXPECT_EQ(LocaleCharset::named("ISO-8859-1").from_cp437(typed), "\xdc" "berblick\xb0 ?\xe9?");
  // ASCII keeps only ASCII.
  EXPECT_EQ(LocaleCharset::named("ANSI_X3.4-1968").from_cp437(typed), "?berblick? ??" "?");
  // And back: a name from the system in CP437.
  EXPECT_EQ(LocaleCharset().to_cp437("Überblick"), cp437("Überblick"));
  EXPECT_EQ(LocaleCharset::named("ISO-8859-1").to_cp437("\xdc" "ber\xa4"), cp437("Über") + "?");
  EXPECT_TRUE(LocaleCharset::named("utf8").is_utf8());
  EXPECT_FALSE(LocaleCharset::named("ISO-8859-15").is_utf8());
}

// A locale that is named but not installed on this system is judged by
// the codeset part of its name, language_TERRITORY.codeset@modifier; LC_ALL
// comes before LC_CTYPE and LANG.
TEST(LocaleCharset, AnUninstalledLocaleIsJudgedByItsName) {
  struct Case {
    const char* lc_all;
    const char* codeset;
    bool utf8;
  };
  const Case cases[] = {{"xx_XX.ISO-8859-1@euro", "ISO-8859-1", false},
                        {"xx_XX.UTF-8", "UTF-8", true},
                        {"xx_XX", "ANSI_X3.4-1968", false}};
  const char* saved_all = std::getenv("LC_ALL");
  const std::string kept_all = saved_all != nullptr ? saved_all : "";
  const char* saved_lang = std::getenv("LANG");
  const std::string kept_lang = saved_lang != nullptr ? saved_lang : "";
  ::setenv("LANG", "xx_XX.KOI8-R", 1);
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lc_all, 1);
    const LocaleCharset set = LocaleCharset::from_environment();
    EXPECT_EQ(set.codeset(), c.codeset) << c.lc_all;
    EXPECT_EQ(set.is_utf8(), c.utf8) << c.lc_all;
  }
  if (saved_all != nullptr) ::setenv("LC_ALL", kept_all.c_str(), 1);
  else ::unsetenv("LC_ALL");
  if (saved_lang != nullptr) ::setenv("LANG", kept_lang.c_str(), 1);
  else ::unsetenv("LANG");
}

TEST(NearestAscii, EveryCp437ByteHasAPrintableAsciiStandIn) {
  for (int b = 0; b < 256; ++b) {
    const char c = cp437_to_ascii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << b;
  }
  // Accents dropped, lines by their direction, the degree sign a small o.
  const struct {
    const char* utf8;
    const char* ascii;
  } cases[] = {{"Çüé", "Cue"}, {"ÄÖÜß", "AOUB"}, {"°±²", "o+2"}, {"─│┼═║╬╔╗╚╝", "-|+-|+++++"}, {"αßπΣµ", "aBpSu"}};
  for (const auto& c : cases) {
    std::string got;
    for (char b : cp437(c.utf8)) got.push_back(cp437_to_ascii(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(got, c.ascii) << c.utf8;
  }
}

}  // namespace
}  // namespace cx
