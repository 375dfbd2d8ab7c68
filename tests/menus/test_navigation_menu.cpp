// F12 from the main menu: the sub-menu, the sight reduction dialog and its
// result, the daily page, and the way back, each as the whole screen at its
// wait. The sights are the worked example of the man page (their fix, the
// true position they were made from, is checked on its own in
// tests/cli/test_fix_command.cpp); the daily page is that of the built-in
// start date, 1988 Jan 1, whose values tests/reports/test_daily_page.cpp
// holds against the reference in other years.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::screen_rows;

// The title block keeps rows 0 to 6 and the menu box starts on row 10. Rows are UTF-8 text without
// trailing blanks, and a row with nothing on it is an empty string, so a changed indent or one
// extra blank counts as a difference.
const char* const kSubMenuScreen[25] = {
    "                      ╔══════════════════════════════════╗",
    "                      ║       Astronomical Almanac       ║",
    "                      ║   Sun, Moon, Planets and Stars   ║",
    "                      ╟──────────────────────────────────╢",
    "                      ║ Caelumbrinetta for the year 1988 ║",
    "                      ╚══════════════════════════════════╝",
    "                                Version 2.00.88",
    "",
    "",
    "",
    "                 ╔════╤═════════════════════════════════════╗",
    "                 ║ F1 │ Sight reduction and fix             ║",
    "                 ╟────┼─────────────────────────────────────╢",
    "                 ║ F2 │ Daily page of the almanac           ║",
    "                 ╟────┼─────────────────────────────────────╢",
    "                 ║ F3 │ Leave Sight reduction               ║",
    "                 ╚════╧═════════════════════════════════════╝",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Choosing F1 wipes the menu box but leaves the title block alone, and the question takes row 10,
// where the top of the box was.
const char* const kFirstPromptScreen[25] = {
    "                      ╔══════════════════════════════════╗",
    "                      ║       Astronomical Almanac       ║",
    "                      ║   Sun, Moon, Planets and Stars   ║",
    "                      ╟──────────────────────────────────╢",
    "                      ║ Caelumbrinetta for the year 1988 ║",
    "                      ╚══════════════════════════════════╝",
    "                                Version 2.00.88",
    "",
    "",
    "",
    "Enter assumed latitude at the last sight [±dd.ddd]:",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

const char* const kFixScreen[25] = {
    "                                Version 2.00.88",
    "",
    "   Sight Reduction    Assumed Position at the last sight  N  40 00.0  W  70 10.0",
    "",
    "   Index error  +1.5'  Height of eye  12.0 m  Air standard (10 °C 1010 hPa)",
    "",
    "                               Altitude Corrections ( ' )",
    "Body     L    UT           Hs    IC   Dip  Refr    SD    PA   Add        Ho",
    "            h  m  s     °    '                                        °    '",
    "ALPHECCA   10 37 00  +62 50.1  -1.5  -6.1  -0.5   0.0   0.0   0.0  +62 42.0",
    "POLLUX     10 41 00  +18 04.9  -1.5  -6.1  -3.0   0.0   0.0   0.0  +17 54.3",
    "GIENAH     10 45 00  +28 30.7  -1.5  -6.1  -1.8   0.0   0.0   0.0  +28 21.3",
    "",
    "                  At the Assumed Position                Assumed Position",
    "Body        UT date         Hc     Zn  Intercept Resid.    Latitude  Longitude",
    "                        °    '     °       nmi      nmi",
    "ALPHECCA 2026 Jan 16  +62 30.8  110.2     11.2 T    0.0  N  40 00.0 W  70 10.0",
    "POLLUX   2026 Jan 16  +18 05.1  291.7     10.9 A    0.0  N  40 00.0 W  70 10.0",
    "GIENAH   2026 Jan 16  +28 33.7  204.7     12.4 A    0.0  N  40 00.0 W  70 10.0",
    "",
    "Fix from 3 sights (least squares):  N  40 07.0  W  69 51.0 at 10 45 00 UT",
    "95 % error ellipse: semi-axes   2.5 and   1.7 nmi, major axis  17.7°",
    "   from a standard error of  1.0' per sight, factor 2.447",
    "Pause - Please enter a blank line (to continue) or a DOS command.",
    "",
};

// Only the tail of the page is still on the screen. Names run alphabetically down the left column
// and then down the right, which is why ENIF has no partner on the last star row. They are cut to
// eight characters, as in BELLATRI and RIGIL KE.
const char* const kDailyPageEndScreen[25] = {
    "ALKAID    153 14.0 N49 22.0             KOCHAB    137 19.4 N74 11.9",
    "AL NA'IR   28 07.9 S47 01.4             MARKAB     13 57.7 N15 08.5",
    "ALNILAM   276 05.6 S 1 12.4             MENKAR    314 35.0 N 4 02.7",
    "ALPHARD   218 14.8 S 8 36.3             MENKENT   148 30.6 S36 18.6",
    "ALPHECCA  126 27.5 N26 45.0             MIAPLACI  221 43.4 S69 39.8",
    "ALPHERAT  358 03.6 N29 01.6             MIRFAK    309 07.8 N49 49.4",
    "ALTAIR     62 27.4 N 8 50.0             NUNKI      76 22.5 S26 18.9",
    "ANKAA     353 34.5 S42 22.5             PEACOCK    53 49.9 S56 46.7",
    "ANTARES   112 50.3 S26 24.4             POLLUX    243 50.8 N28 03.4",
    "ARCTURUS  146 13.4 N19 14.5             PROCYON   245 19.5 N 5 15.5",
    "ATRIA     108 10.1 S69 00.4             RASALHAG   96 24.7 N12 33.9",
    "AVIOR     234 25.5 S59 28.0             REGULUS   208 03.7 N12 01.6",
    "BELLATRI  278 52.4 N 6 20.5             RIGEL     281 30.2 S 8 12.8",
    "BETELGEU  271 21.8 N 7 24.5             RIGIL KE  140 18.9 S60 47.0",
    "CANOPUS   264 04.2 S52 41.2             SABIK     102 35.0 S15 42.8",
    "CAPELLA   281 02.5 N45 59.4             SCHEDAR   350 02.9 N56 28.6",
    "DENEB      49 45.2 N45 14.2             SHAULA     96 48.5 S37 05.9",
    "DENEBOLA  182 53.2 N14 38.2             SIRIUS    258 50.3 S16 41.8",
    "DIPHDA    349 15.1 S18 03.2             SPICA     158 51.7 S11 06.0",
    "DUBHE     194 14.5 N61 48.7             SUHAIL    223 06.4 S43 22.8",
    "ELNATH    278 36.6 N28 36.1             VEGA       80 52.5 N38 46.2",
    "ELTANIN    90 55.6 N51 29.2             ZUBENELG  137 27.0 S15 59.6",
    "ENIF       34 06.3 N 9 49.1",
    "Pause - Please enter a blank line (to continue) or a DOS command.",
    "",
};

// Taking the array by reference fixes its size at 25, so a table declared with another length does
// not compile. The ASSERT ends only this helper, not the calling test, and guards the indexing
// below it.
void expect_screen(const std::string& screen, const char* const (&want)[25]) {
  const auto rows = screen_rows(screen);
  ASSERT_GE(rows.size(), 25u);
  for (std::size_t r = 0; r < 25; ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r;
}

// The wait whose screen first holds `text`.
std::string first_wait_with(const HeadlessBackend& b, const std::string& text) {
  // Waits are searched in the order they were recorded, so a text that stays up over several key
  // reads yields its earliest screen.
  for (const std::string& w : b.waits) {
    if (w.find(text) != std::string::npos) return w;
  }
  // No match gives an empty string, which the EXPECT_NE checks below use as their sign that a
  // message never appeared.
  return "";
}

TEST(NavigationMenu, SightReductionFromF12IsTheWholeDialogAndItsResult) {
  HeadlessBackend b;
  b.type(" ").function(12);
  // West longitude is typed negative: -70.1667 is shown as W 70 10.0, since 0.1667 x 60 is 10.0
  // minutes. The 1.5 and 12 are the index error and the height of eye.
  b.function(1).line("40").line("-70.1667").line("").line("/").line("1.5").line("12");
  b.line("").line("").line("");
  // Each sight takes three answers: body, UT as yyyymmdd.hhmm and sextant altitude as
  // degrees:minutes. Here 20260116.1037 becomes 2026 Jan 16, 10 37 00.
  b.line("ALPHECCA").line("20260116.1037").line("62:50.1");
  b.line("POLLUX").line("20260116.1041").line("18:04.9");
  b.line("GIENAH").line("20260116.1045").line("28:30.7");
  // The first blank line stands where a body name would come and ends the list of sights; the
  // second answers the pause under the result.
  b.line("").line("");
  b.function(10);
  run_main_program(b);
  // Input that runs out also ends the program, so this catches only keys left unread; a script
  // that is too short shows up in the screen comparisons.
  EXPECT_EQ(b.keys_left(), 0u);
  // One wait is recorded per key read: 0 is the start-up box, 1 the main menu, 2 the sub-menu and
  // 3 the first prompt.
  expect_screen(b.waits.at(2), kSubMenuScreen);
  expect_screen(b.waits.at(3), kFirstPromptScreen);
  expect_screen(first_wait_with(b, "Fix from 3 sights"), kFixScreen);
}

TEST(NavigationMenu, AnswersThatDoNotReadAreAskedAgain) {
  HeadlessBackend b;
  b.type(" ").function(12);
  // After the refused x12, the blank line answers the pause and 12 answers the repeated question.
  b.function(1).line("40").line("-70.1667").line("").line("/").line("1.5").line("x12").line("").line("12");
  b.line("").line("").line("");
  // Only the refused question is repeated: after the bad date the body is not typed again, and
  // after 62:70, whose minutes exceed 59, the date stands.
  b.line("PLUTO").line("").line("ALPHECCA").line("2026-01-16").line("").line("20260116.1037").line("62:70").line("")
      .line("62:50.1");
  b.line("POLLUX").line("20260116.1041").line("18:04.9");
  b.line("GIENAH").line("20260116.1045").line("28:30.7");
  b.line("").line("");
  b.function(10);
  run_main_program(b);
  EXPECT_EQ(b.keys_left(), 0u);
  EXPECT_NE(first_wait_with(b, "Not a navigation body. Try again."), "");
  EXPECT_NE(first_wait_with(b, "Invalid character in input!  Try again."), "");
  // The same sights in the end: the same result.
  expect_screen(first_wait_with(b, "Fix from 3 sights"), kFixScreen);
}

TEST(NavigationMenu, DailyPageFromF12EndsWithTheStarsAtThePause) {
  HeadlessBackend b;
  // A single blank line is enough for the whole page, because it pauses only once, at its end.
  b.type(" ").function(12).function(2).line("").function(10);
  run_main_program(b);
  EXPECT_EQ(b.keys_left(), 0u);
  expect_screen(first_wait_with(b, "Pause - Please"), kDailyPageEndScreen);
}

TEST(NavigationMenu, LeaveGoesBackToTheMainMenuAndOtherKeysWait) {
  HeadlessBackend b;
  b.type(" ").function(12).function(5).type("x").function(3).function(10);
  run_main_program(b);
  EXPECT_EQ(b.keys_left(), 0u);
  ASSERT_GE(b.waits.size(), 5u);
  expect_screen(b.waits.at(2), kSubMenuScreen);
  expect_screen(b.waits.at(3), kSubMenuScreen);  // F5 is no entry
  expect_screen(b.waits.at(4), kSubMenuScreen);  // nor a letter
  // F3 left: the main menu as the positions sub-menu leaves it.
  HeadlessBackend positions;
  // This run reaches the main menu again at wait 3, after the box, the main menu and the positions
  // sub-menu. The run above needs wait 5, because its two ignored keys add a wait each.
  positions.type(" ").function(3).function(5).function(10);
  run_main_program(positions);
  const auto before = screen_rows(positions.waits.at(3));
  const auto after = screen_rows(b.waits.at(5));
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t r = 0; r < before.size(); ++r) EXPECT_EQ(after[r], before[r]) << "row " << r;
}

}  // namespace
}  // namespace cx
