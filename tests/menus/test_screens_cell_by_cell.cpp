// Whole screens of the program's spine, cell for cell, with the cursor at
// every wait: the F2 dialog in all its branches, the F1 prompts and the
// invalid-answer screen, the F5 table reached from the menu, the read-error
// start-up screens, and where the title box lands after each kind of
// action (row 0 right after a line of keyboard input, row 1 after a
// displayed line or a pause).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/main_screen.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::main_screen;
using testing::ScreenGrid;
using testing::screen_rows;
using testing::TemporaryDirectory;
using testing::title_box;
using Cursor = HeadlessBackend::CursorAtWait;

using testing::kPause;

// A key script that tells, for each item, the index of the wait at which
// the program stands when that item's first key is read.
class Script {
 public:
  int key(Key k) {
    keys.key(k);
    return count_++;
  }
  int function(int n) { return key(function_key(n)); }
  int line(const std::string& ascii) {
    const int at = count_;
    keys.line(ascii);
    count_ += static_cast<int>(ascii.size()) + 1;
    return at;
  }
  HeadlessBackend keys;

 private:
  int count_ = 0;
};

void expect_screen(const HeadlessBackend& keys, int wait, const ScreenGrid& expected) {
  ASSERT_LT(static_cast<std::size_t>(wait), keys.waits.size());
  const auto got = screen_rows(keys.waits[static_cast<std::size_t>(wait)]);
  const auto want = screen_rows(expected.text());
  for (std::size_t r = 0; r < 25; ++r) EXPECT_EQ(got[r], want[r]) << "wait " << wait << ", row " << r;
}

void expect_cursor(const HeadlessBackend& keys, int wait, Cursor want) {
  ASSERT_LT(static_cast<std::size_t>(wait), keys.cursors.size());
  const Cursor got = keys.cursors[static_cast<std::size_t>(wait)];
  EXPECT_EQ(got.row, want.row) << "wait " << wait;
  EXPECT_EQ(got.column, want.column) << "wait " << wait;
  EXPECT_EQ(got.visible, want.visible) << "wait " << wait;
}

// After the last menu line (T12, 55 characters) the cursor stands on row
// 24, column 65, hidden.
constexpr Cursor kMenuCursor{24, 65, false};

TEST(OutputFileDialogScreens, CreateCloseAndReopenCellForCell) {
  TemporaryDirectory dir;
  Script s;
  s.function(10);
  s.function(2);
  const int create_prompt = s.line("REPORT.TXT");
  const int create_pause = s.line("");
  const int menu_after_create = s.function(2);
  const int close_pause = s.line("");
  const int menu_after_close = s.function(2);
  const int reopen_prompt = s.line("REPORT.TXT");
  const int reopen_pause = s.line("");
  const int menu_after_reopen = s.function(10);
  EXPECT_EQ(run_main_program(s.keys), 0);

  // The menu loop cleared rows 7 to 24; the prompt comes after two empty
  // lines, on row 10, and the name is typed right after it.
  ScreenGrid prompt;
  title_box(prompt, 0).at(10, 0, "Enter name of output file: ");
  expect_screen(s.keys, create_prompt, prompt);
  expect_cursor(s.keys, create_prompt, {10, 27, true});

  // The Enter that ended the name moved to row 11, and the status line,
  // the first line after the answer, starts there.
  ScreenGrid created;
  title_box(created, 0)
      .at(10, 0, "Enter name of output file: REPORT.TXT")
      .at(11, 0, "Output file REPORT.TXT created.")
      .at(13, 0, kPause);
  expect_screen(s.keys, create_pause, created);
  expect_cursor(s.keys, create_pause, {14, 0, false});

  // The pause's line is no answer: the redrawn title starts on row 1.
  expect_screen(s.keys, menu_after_create, main_screen(1));
  expect_cursor(s.keys, menu_after_create, kMenuCursor);

  // Closing: the version line (row 7) went with the work area.
  ScreenGrid closed;
  title_box(closed, 1, 7)
      .at(8, 0, "Output file REPORT.TXT closed.")
      .at(9, 0, "No more data will be added until file is re - opened.")
      .at(11, 0, kPause);
  expect_screen(s.keys, close_pause, closed);
  expect_cursor(s.keys, close_pause, {12, 0, false});
  expect_screen(s.keys, menu_after_close, main_screen(1));

  ScreenGrid reprompt;
  title_box(reprompt, 1, 7).at(10, 0, "Enter name of output file: ");
  expect_screen(s.keys, reopen_prompt, reprompt);
  expect_cursor(s.keys, reopen_prompt, {10, 27, true});

  ScreenGrid reopened;
  title_box(reopened, 1, 7)
      .at(10, 0, "Enter name of output file: REPORT.TXT")
      .at(11, 0, "Output file REPORT.TXT re - opened.")
      .at(12, 0, "Data will be appended to bottom of file.")
      .at(14, 0, kPause);
  expect_screen(s.keys, reopen_pause, reopened);
  expect_cursor(s.keys, reopen_pause, {15, 0, false});
  expect_screen(s.keys, menu_after_reopen, main_screen(1));

  // F10 closed the re-opened file without a word; nothing was reported,
  // so the file is still empty.
  EXPECT_EQ(dir.read_file("REPORT.TXT"), "");
  ScreenGrid closing;
  closing.at(5, 25, "╔═══════════════════════╗").at(6, 25, "║ End of Caelumbrinetta ║").at(7, 25, "╚═══════════════════════╝");
  EXPECT_EQ(s.keys.final_screen, closing.text());
  EXPECT_EQ(s.keys.final_cursor, (Cursor{7, 50, true}));
}

TEST(OutputFileDialogScreens, BlankNameReturnsAtOnceAndTheTitleStartsOnRowZero) {
  TemporaryDirectory dir;
  Script s;
  s.function(10);
  s.function(2);
  s.line("      ");
  const int menu = s.function(10);
  run_main_program(s.keys);
  // No message and no pause: the menu is redrawn right after the answer
  // line, so its first line starts where the cursor is, on row 0.
  expect_screen(s.keys, menu, main_screen(0));
  expect_cursor(s.keys, menu, kMenuCursor);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(OutputFileDialogScreens, StatusLinesShowTheNameUpToItsFirstBlankAndNamesAreCutAtForty) {
  struct Case {
    std::string typed;
    const char* status;
    const char* file;  // what must exist afterwards (nullptr: not checked)
  } cases[] = {
      {"OUT.TXT", "Output file OUT.TXT created.", "OUT.TXT"},
      {"OUT.TXT   trailing", "Output file OUT.TXT created.", nullptr},
      {std::string(45, 'N'), "", ""},
  };
  const std::string forty(40, 'N');
  const std::string forty_status = "Output file " + forty + "created.";
  cases[2].status = forty_status.c_str();
  cases[2].file = forty.c_str();
  for (const Case& c : cases) {
    TemporaryDirectory dir;
    Script s;
    s.function(10);
    s.function(2);
    s.line(c.typed);
    const int pause = s.line("");
    s.function(10);
    run_main_program(s.keys);
    const auto rows = screen_rows(s.keys.waits.at(static_cast<std::size_t>(pause)));
    EXPECT_EQ(rows[11], c.status) << c.typed;
    if (c.file) {
      EXPECT_TRUE(std::filesystem::exists(dir.path() / c.file)) << c.typed;
    }
  }
}

// The dialog box with its values, first line on `first_row`.
ScreenGrid& dialog(ScreenGrid& g, int first_row, const char* date, const char* lat, const char* lon,
                   const char* interval, const char* lines, const char* zone) {
  g.at(first_row, 28, "* * Initial Values * *").at(first_row + 2, 20, "Press F key to modify:");
  const int b = first_row + 3;
  const char* box[] = {
      "╔═══════════════════════╤════════════════╗", "║ F1 Date               │                ║",
      "║ F2 Latitude           │                ║", "║ F3 Longitude          │                ║",
      "║ F4 Tabulation Interval│                ║", "║ F5 Number of lines    │                ║",
      "║ F6 Time Zone          │                ║", "╟───────────────────────┼────────────────╢",
      "║ F7 Accept values      │                ║", "╚═══════════════════════╧════════════════╝"};
  for (int i = 0; i < 10; ++i) g.at(b + i, 18, box[i]);
  g.at(b + 1, 44, date).at(b + 2, 47, lat).at(b + 3, 46, lon).at(b + 4, 48, interval).at(b + 5, 48, lines).at(b + 6, 47, zone);
  return g;
}

ScreenGrid& built_in_dialog(ScreenGrid& g, int first_row) {
  return dialog(g, first_row, " 880101.000000", "+40.00", " -90.00", "+1.000000", " 5", " -6");
}

TEST(InitialValuesDialogScreens, EachFieldsPromptStandsOnRowTenWithTheCursorAfterIt) {
  struct Case {
    int key;
    const char* prompt;
    int cursor_column;  // the prompt's length in cells
  } cases[] = {
      {1, "Enter starting date [JD or yymmdd.hhmmss]: ", 43},
      {2, "Enter latitude [±dd.ddd]: ", 26},
      {3, "Enter longitude [±ddd.ddd]: ", 28},
      {4, "Enter interval [JD or yymmdd.hhmmss]: ", 38},
      {5, "Enter number of lines [nnn]: ", 29},
      {6, "Enter time zone (zone - UT) [±nn]: ", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    TemporaryDirectory dir;
    Script s;
    s.function(10);
    s.function(1);
    const int dialog_wait = s.function(c.key);
    const int prompt_wait = s.line("/");  // a slash leaves the field as it was
    const int redrawn_wait = s.function(7);
    s.function(10);
    run_main_program(s.keys);

    ScreenGrid first;
    title_box(first, 0);
    built_in_dialog(first, 8);
    expect_screen(s.keys, dialog_wait, first);  // the dialog, waiting for the key
    expect_cursor(s.keys, dialog_wait, {20, 60, false});

    ScreenGrid asked;
    title_box(asked, 0).at(10, 0, c.prompt);
    expect_screen(s.keys, prompt_wait, asked);
    expect_cursor(s.keys, prompt_wait, {10, c.cursor_column, true});

    // After the answer the dialog starts on row 7, over the version line.
    ScreenGrid again;
    title_box(again, 0, 7);
    built_in_dialog(again, 7);
    expect_screen(s.keys, redrawn_wait, again);
    expect_cursor(s.keys, redrawn_wait, {19, 60, false});
  }
}

TEST(InitialValuesDialogScreens, NumberOfLinesRefusesTwelvePointFiveAndTakesTwelve) {
  TemporaryDirectory dir;
  Script s;
  s.function(10);
  s.function(1);
  s.function(5);
  s.line("12.5");
  const int invalid_pause = s.line("");
  const int asked_again = s.line("12");
  const int with_twelve = s.function(5);
  s.line("/");
  const int unchanged = s.function(7);
  const int menu = s.function(10);
  run_main_program(s.keys);

  // Two empty lines from row 7 (the first line after the answer), the
  // message on row 9, the pause on row 10, its answer typed on row 11.
  ScreenGrid invalid;
  title_box(invalid, 0, 7).at(9, 0, "Invalid character in input!  Try again.").at(10, 0, kPause);
  expect_screen(s.keys, invalid_pause, invalid);
  expect_cursor(s.keys, invalid_pause, {11, 0, true});

  ScreenGrid prompt;
  title_box(prompt, 0, 7).at(10, 0, "Enter number of lines [nnn]: ");
  expect_screen(s.keys, asked_again, prompt);
  expect_cursor(s.keys, asked_again, {10, 29, true});

  ScreenGrid twelve;
  title_box(twelve, 0, 7);
  dialog(twelve, 7, " 880101.000000", "+40.00", " -90.00", "+1.000000", "12", " -6");
  expect_screen(s.keys, with_twelve, twelve);
  expect_screen(s.keys, unchanged, twelve);
  // F7 returns from a drawn dialog: the title comes one row down.
  expect_screen(s.keys, menu, main_screen(1));
  expect_cursor(s.keys, menu, kMenuCursor);
}

TEST(InitialValuesDialogScreens, DateWithoutPointInTheDefaultsFileIsADayCount) {
  TemporaryDirectory dir;
  dir.write_file("CX.DFT",
                 "Start date        : 880101\n"
                 "Latitude          :    40.0\n"
                 "Longitude         :   -90.0\n"
                 "Interval          :     1.0\n"
                 "Number of lines       :  1\n"
                 "Time zone             : -6\n");
  Script s;
  s.function(10);
  const int shown = s.function(1);
  s.function(7);
  const int report = s.function(5);
  s.line("");
  s.function(10);
  run_main_program(s.keys);
  ScreenGrid expected;
  title_box(expected, 0);
  dialog(expected, 8, "      8.801010", "+40.00", " -90.00", "+1.000000", " 1", " -6");
  expect_screen(s.keys, shown + 1, expected);
  // 8.80101 is at most 999 and comes first: 8 days and the decimals read
  // as 80h 10m 10s, so the table starts at JD 11.34039, not in 1988.
  const auto rows = screen_rows(s.keys.waits.at(static_cast<std::size_t>(report) + 1));
  EXPECT_EQ(rows[13].substr(0, 13), "     11.34039");
}

TEST(InitialValuesDialogScreens, DefaultsFileValuesShowInTheirFields) {
  struct Case {
    const char* what;
    std::string content;
    const char *date, *lat, *lon, *interval, *lines, *zone;
  } cases[] = {
      {"labelled values",
       "Start date        : 880615.120000\n"
       "Latitude          :      51.5\n"
       "Longitude         :      -0.1\n"
       "Interval          :       0.5\n"
       "Number of lines       : 12\n"
       "Time zone             :  1\n",
       " 880615.120000", "+51.50", "  -0.10", "+0.500000", "12", " +1"},
      // Lines shorter than their fields read as blanks, and blank fields
      // as zero: a file of six empty lines reads cleanly.
      {"six empty lines", "\n\n\n\n\n\n", "      0.000000", " +0.00", "  +0.00", "+0.000000", " 0", " +0"},
      // Without a point the last five digits are decimals; 100 lines or
      // more do not fit the two-character field.
      {"implied decimals", "                   -4000000\n                   4\n\n                   1000000\n"
                           "                       100\n                       -12\n",
       "    -40.000000", " +0.00", "  +0.00", "*********", "**", "-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    dir.write_file("CX.DFT", c.content);
    Script s;
    s.function(10);
    const int shown = s.function(1) + 1;
    s.function(7);
    s.function(10);
    run_main_program(s.keys);
    ScreenGrid expected;
    title_box(expected, 0);
    dialog(expected, 8, c.date, c.lat, c.lon, c.interval, c.lines, c.zone);
    expect_screen(s.keys, shown, expected);
  }
}

TEST(PauseScreens, ACommandRunsAndTheProgramGoesOnAsAfterABlankLine) {
  TemporaryDirectory dir;
  Script s;
  s.function(10);
  s.function(5);
  s.line("echo hi \t ");  // the tab is never typed; the blanks go
  const int menu = s.function(1);
  s.function(6);
  s.line("x");
  s.line("  dir /w  ");
  const int asked_again = s.line("3");
  s.function(7);
  s.function(5);
  s.line("   ");  // blanks only: no command
  s.function(10);
  run_main_program(s.keys);
  EXPECT_EQ(s.keys.commands, (std::vector<std::string>{"echo hi", "  dir /w"}));
  expect_screen(s.keys, menu, main_screen(1));
  ScreenGrid prompt;
  title_box(prompt, 1, 7).at(10, 0, "Enter time zone (zone - UT) [±nn]: ");
  expect_screen(s.keys, asked_again, prompt);
  expect_cursor(s.keys, asked_again, {10, 35, true});
}

TEST(SiderealTimeScreens, F5FromTheMenuCellForCell) {
  TemporaryDirectory dir;
  Script s;
  s.function(10);
  s.function(5);
  const int pause = s.line("");
  const int menu = s.function(10);
  run_main_program(s.keys);
  // Mean and apparent sidereal times from ERFA (eraGmst82; eraNut80 and
  // eraObl80 for the equation of the equinoxes) at 0h UT of 1988 January
  // 1 to 5, rounded to 0.0001 s; local = apparent - 6 h.
  ScreenGrid expected;
  title_box(expected, 0);
  expected.at(8, 16, "* * Sidereal Times for Longitude W  90 00.0 * *")
      .at(10, 39, "Greenwich Sidereal Times")
      .at(10, 65, "Local Apparent")
      .at(11, 11, "Date")
      .at(11, 29, "Time")
      .at(11, 40, "Apparent")
      .at(11, 54, "Mean")
      .at(11, 66, "Sidereal Time")
      .at(12, 1, "Julian Date")
      .at(12, 15, "Year")
      .at(12, 20, "Mon")
      .at(12, 24, "Da");
  for (int column : {28, 38, 52, 67}) expected.at(12, column, "h  m  s");
  expected.at(13, 0, "2447161.50000  1988 Jan  1  0 00 00   6 39 30.1642  6 39 30.0945   0 39 30.1642")
      .at(14, 0, "2447162.50000  1988 Jan  2  0 00 00   6 43 26.7281  6 43 26.6499   0 43 26.7281")
      .at(15, 0, "2447163.50000  1988 Jan  3  0 00 00   6 47 23.2930  6 47 23.2053   0 47 23.2930")
      .at(16, 0, "2447164.50000  1988 Jan  4  0 00 00   6 51 19.8575  6 51 19.7606   0 51 19.8575")
      .at(17, 0, "2447165.50000  1988 Jan  5  0 00 00   6 55 16.4207  6 55 16.3160   0 55 16.4207")
      .at(18, 0, kPause);
  expect_screen(s.keys, pause, expected);
  expect_cursor(s.keys, pause, {19, 0, false});
  expect_screen(s.keys, menu, main_screen(1));
}

TEST(StartUpScreens, ReadErrorScreensCellForCell) {
  const std::string good =
      "Start date        : 880101.0\n"
      "Latitude          :    40.0\n"
      "Longitude         :   -90.0\n"
      "Interval          :     1.0\n"
      "Number of lines       :  5\n"
      "Time zone             : -6\n";
  const std::string cases[] = {
      good.substr(0, good.find("Time zone")),            // five lines
      good.substr(0, good.find("-90.0") + 2),            // cut inside the third line
      std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10),  // binary
      "Start date        : 880101.0\nLatitude          :\x01\x02\n\n\n\n\n",  // control bytes in a field
      "                   \xff\xfe\n\n\n\n\n\n",  // high bytes inside the date field
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(::testing::Message() << "CX.DFT of " << content.size() << " bytes");
    TemporaryDirectory dir;
    dir.write_file("CX.DFT", content);
    Script s;
    const int box = s.function(1);  // not acted on: only dismisses the box
    const int menu = s.function(10);
    run_main_program(s.keys);
    // The two lines go over the top of the menu box from column 0; the
    // rest of those menu rows stays.
    const std::string error = "Error reading file CX.DFT!!!";
    const std::string built_in = "Built in default values will be used.";
    auto with_error_lines = [&](ScreenGrid g) {
      g.at(14, 0, error).at(15, 0, built_in);
      return g;
    };
    ScreenGrid at_start = testing::title_and_menu(0);
    at_start.at(8, 21, "┌────────────────────────────────────┐")
        .at(9, 21, "│ The file of default initial values │")
        .at(10, 21, "│              CX.DFT                │")
        .at(11, 21, "│           has been read.           │")
        .at(12, 21, "└────────────────────────────────────┘")
        .at(13, 27, "Press any key to continue.");
    expect_screen(s.keys, box, with_error_lines(at_start));
    expect_cursor(s.keys, box, {15, 37, false});
    expect_screen(s.keys, menu, with_error_lines(main_screen(0)));
    expect_cursor(s.keys, menu, {7, 0, false});
    EXPECT_EQ(s.keys.bells, 0);
  }
}

TEST(StartUpScreens, CursorIsHiddenAtTheBoxAndInTheMenuAndAltF1KeepsItHidden) {
  TemporaryDirectory dir;
  Script s;
  const int box = s.function(10);
  const int menu = s.key(alt_function_key(1));
  const int redrawn = s.function(10);
  run_main_program(s.keys);
  expect_cursor(s.keys, box, {13, 53, false});
  expect_cursor(s.keys, menu, {7, 0, false});
  expect_screen(s.keys, redrawn, main_screen(1));
  expect_cursor(s.keys, redrawn, kMenuCursor);
}

// Every action hides the cursor again before it returns; the menu is
// redrawn from row 1 after an action that ended with a displayed line or a
// pause, and from row 0 after one that ended right after an answer line.
TEST(MenuLoopScreens, AfterEachActionTheMenuIsBackWithTheCursorHidden) {
  struct Step {
    Key key;
    const char* typed = nullptr;  // a line typed after the key
  };
  struct Case {
    const char* action;
    std::vector<Step> steps;
    int title_row;
  };
  const Case cases[] = {
      {"F1, F7", {{function_key(1)}, {function_key(7)}}, 1},
      {"F1, F2 answered", {{function_key(1)}, {function_key(2), "45"}, {function_key(7)}}, 1},
      {"F2, blank name", {{function_key(2), ""}}, 0},
      {"F2, created", {{function_key(2), "X.TXT"}, {Key{}, ""}}, 1},
      {"F3, MARS", {{function_key(3)}, {function_key(1), "MARS"}, {Key{}, ""}}, 1},
      {"F4, MARS", {{function_key(4), "MARS"}, {Key{}, "I"}, {Key{}, ""}}, 1},
      {"F4, blank name", {{function_key(4), ""}}, 0},
      {"F5", {{function_key(5), ""}}, 1},
      {"F6, MARS", {{function_key(6), "MARS"}, {Key{}, ""}}, 1},
      {"F6, blank name", {{function_key(6), ""}}, 0},
      {"F7, ALL", {{function_key(7), "ALL"}, {Key{}, ""}}, 1},
      {"F7, blank name", {{function_key(7), ""}}, 0},
      {"F8", {{function_key(8), ""}}, 1},
      {"F9, blank answer", {{function_key(9), ""}}, 0},
      {"Alt-F1", {{alt_function_key(1)}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TemporaryDirectory dir;
    Script s;
    s.function(10);
    for (const Step& step : c.steps) {
      if (step.key != Key{}) s.key(step.key);
      if (step.typed) s.line(step.typed);
    }
    const int menu = s.function(10);
    EXPECT_EQ(run_main_program(s.keys), 0);
    expect_screen(s.keys, menu, main_screen(c.title_row));
    expect_cursor(s.keys, menu, kMenuCursor);
  }
}

}  // namespace
}  // namespace cx
