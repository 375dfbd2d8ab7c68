// The terminal backend on pipes (a scripted run) and on a pseudo-terminal
// pair (a real terminal): keys in, screen out, end of input, the lone
// Escape, raw mode and its restoration, commands at a pause.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/cp437.hpp"
#include "platform/terminal_backend.hpp"
#include "tests/platform/vt_model.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::VtModel;

void write_text(VirtualScreen& screen, int column, int row, std::string_view utf8) {
  screen.set_cursor(column, row);
  for (char c : cp437(utf8)) screen.put(static_cast<std::uint8_t>(c));
}

void send(int fd, std::string_view bytes) {
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Everything readable on fd within `quiet_ms` of silence.
std::string drain(int fd, int quiet_ms = 50) {
  std::string out;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, quiet_ms) <= 0) return out;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

// Two pipes: the test writes keys into `keys`, reads the screen from
// `screen`.
struct Pipes {
  int keys_read = -1, keys_write = -1, screen_read = -1, screen_write = -1;
  Pipes() {
    int a[2], b[2];
    if (::pipe(a) != 0 || ::pipe(b) != 0) ADD_FAILURE() << "pipe";
    keys_read = a[0];
    keys_write = a[1];
    screen_read = b[0];
    screen_write = b[1];
  }
  ~Pipes() {
    for (int fd : {keys_read, keys_write, screen_read, screen_write}) {
      if (fd >= 0) ::close(fd);
    }
  }
  void end_input() {
    ::close(keys_write);
    keys_write = -1;
  }
};

std::string rows_of(const VtModel& vt) {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) out += vt.row(r) + "\n";
  return out;
}
std::string rows_of(const VirtualScreen& screen) {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) out += screen.row_text(r) + "\n";
  return out;
}

TEST(TerminalBackendOnPipes, DrawsTheScreenAtTheWaitAndDeliversKeys) {
  Pipes pipes;
  VirtualScreen screen;
  write_text(screen, 22, 4, "║ Caelumbrinetta for the year 1988 ║");
  screen.hide_cursor();
  TerminalBackend backend(pipes.keys_read, pipes.screen_write);
  EXPECT_EQ(drain(pipes.screen_read, 10), "");  // nothing drawn before the first wait

  send(pipes.keys_write, "\x1b[21~\x1bOPq");
  EXPECT_EQ(backend.next_key(screen), function_key(10));
  VtModel vt;
  vt.apply(drain(pipes.screen_read));
  EXPECT_EQ(rows_of(vt), rows_of(screen));
  EXPECT_FALSE(vt.cursor_visible());
  EXPECT_TRUE(vt.errors().empty());

  // A change between two waits goes out as just that change.
  write_text(screen, 0, 10, "°");
  EXPECT_EQ(backend.next_key(screen), function_key(1));
  vt.reset_counts();
  vt.apply(drain(pipes.screen_read));
  EXPECT_EQ(vt.characters_written(), 1);
  EXPECT_EQ(rows_of(vt), rows_of(screen));
  EXPECT_EQ(backend.next_key(screen), (Key{'q', 16}));
}

TEST(TerminalBackendOnPipes, EndOfInputEndsTheKeysAndALoneEscapeBeforeItIsEscape) {
  Pipes pipes;
  VirtualScreen screen;
  TerminalBackend backend(pipes.keys_read, pipes.screen_write);
  send(pipes.keys_write, "a\x1b");
  pipes.end_input();
  EXPECT_EQ(backend.next_key(screen), (Key{'a', 30}));
  EXPECT_EQ(backend.next_key(screen), escape_key());
  EXPECT_EQ(backend.next_key(screen), std::nullopt);
  EXPECT_EQ(backend.next_key(screen), std::nullopt);  // and stays ended
}

TEST(TerminalBackendOnPipes, AnUnfinishedSequenceAtTheEndIsDropped) {
  Pipes pipes;
  VirtualScreen screen;
  TerminalBackend backend(pipes.keys_read, pipes.screen_write);
  send(pipes.keys_write, "\x1b[15;");
  pipes.end_input();
  EXPECT_EQ(backend.next_key(screen), std::nullopt);
}

TEST(TerminalBackendOnPipes, FlushDrawsTheLastScreenAndLeavesTheCursorBelowIt) {
  Pipes pipes;
  VirtualScreen screen;
  write_text(screen, 25, 6, "║ End of Caelumbrinetta ║");
  {
    TerminalBackend backend(pipes.keys_read, pipes.screen_write);
    backend.bell();
    backend.flush(screen);
  }
  const std::string bytes = drain(pipes.screen_read);
  VtModel vt;
  vt.apply(bytes);
  EXPECT_EQ(vt.bells(), 1);
  EXPECT_EQ(rows_of(vt), rows_of(screen));
  EXPECT_EQ(vt.cursor_row(), 7);
  EXPECT_TRUE(vt.cursor_visible());
  // Attributes reset and cursor shown at the very end.
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "\x1b[0m\x1b[?25h");
}

TEST(TerminalBackendOnPipes, RunsTheCommandAndRedrawsTheWholeScreen) {
  cx::testing::TemporaryDirectory directory;
  Pipes pipes;
  VirtualScreen screen;
  write_text(screen, 0, 3, std::string(" ") + cx::testing::kPause);
  screen.set_cursor(0, 5);
  TerminalBackend backend(pipes.keys_read, pipes.screen_write);
  // Keys typed ahead stay for the program: the command gets no input.
  send(pipes.keys_write, "abc");
  pipes.end_input();
  EXPECT_EQ(backend.next_key(screen), (Key{'a', 30}));
  drain(pipes.screen_read);

  backend.run_command("echo from the shell; cat > input.txt; printf '%s' \"$0\" > shell.txt", screen);
  const std::string bytes = drain(pipes.screen_read);
  EXPECT_EQ(directory.read_file("input.txt"), "");
  EXPECT_EQ(directory.read_file("shell.txt"), "sh");
  // The command's output appears at the program's cursor (row 6), then
  // the screen is drawn again from the grid.
  const auto said = bytes.find("from the shell");
  const auto cleared = bytes.find("\x1b[2J");
  ASSERT_NE(said, std::string::npos);
  ASSERT_NE(cleared, std::string::npos);
  EXPECT_LT(said, cleared);
  EXPECT_NE(bytes.rfind("\x1b[6;1H", said), std::string::npos);
  VtModel vt;
  vt.apply(bytes.substr(cleared - 4));
  EXPECT_EQ(rows_of(vt), rows_of(screen));
  EXPECT_EQ(backend.next_key(screen), (Key{'b', 48}));
  EXPECT_EQ(backend.next_key(screen), (Key{'c', 46}));
}

// A pseudo-terminal pair of 80 x `rows`: the backend works on the slave,
// the test plays the terminal on the master.
struct Pty {
  int master = -1, slave = -1;
  explicit Pty(int rows = 25) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty";
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  termios modes() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
};

TEST(TerminalBackendOnTerminal, RawModeWhileRunningAndTheModesBackAfterwards) {
  Pty pty;
  const termios before = pty.modes();
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    TerminalBackend backend(pty.slave, pty.slave);
    const termios during = pty.modes();
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_lflag & ECHO);
    EXPECT_TRUE(during.c_lflag & ISIG);  // Ctrl-C still interrupts
    VirtualScreen screen;
    send(pty.master, "\r");
    EXPECT_EQ(backend.next_key(screen), enter_key());  // CR arrives as CR
  }
  const termios after = pty.modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(drain(pty.master).find("\x1b[?25h") != std::string::npos, true);
}

TEST(TerminalBackendOnTerminal, ALoneEscapeIsTheEscapeKeyWithoutWaitingForMore) {
  Pty pty;
  TerminalBackend backend(pty.slave, pty.slave);
  VirtualScreen screen;
  send(pty.master, "\x1b");
  // Should the decoder wait for a byte after all, this one comes much
  // later and would turn the ESC into Alt-X.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    send(pty.master, "x");
  });
  const auto key = backend.next_key(screen);
  late.join();
  EXPECT_EQ(key, escape_key());
  EXPECT_EQ(backend.next_key(screen), (Key{'x', 45}));
}

// Esc pressed by hand, the Escape key delivered on its own, and the next
// key well after the fifth of a second: at a menu the function key, in a
// dialog the key itself.
TEST(TerminalBackendOnTerminal, AKeyLongAfterALoneEscapeIsAFunctionKeyOnlyAtAMenu) {
  Pty pty;
  TerminalBackend backend(pty.slave, pty.slave);
  VirtualScreen screen;
  const auto escape_then = [&](const char* key, bool menu) {
    send(pty.master, "\x1b");
    EXPECT_EQ(menu ? backend.next_menu_key(screen) : backend.next_key(screen), escape_key());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    send(pty.master, key);
    return menu ? backend.next_menu_key(screen) : backend.next_key(screen);
  };
  EXPECT_EQ(escape_then("-", true), function_key(11));
  EXPECT_EQ(escape_then("=", true), function_key(12));
  EXPECT_EQ(escape_then("0", true), function_key(10));
  EXPECT_EQ(escape_then("-", false), (Key{'-', 12}));
  EXPECT_EQ(escape_then("7", false), (Key{'7', 8}));
  // An Escape read by a dialog does not make a menu's later digit F-key.
  send(pty.master, "\x1b");
  EXPECT_EQ(backend.next_key(screen), escape_key());
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  send(pty.master, "4");
  EXPECT_EQ(backend.next_menu_key(screen), (Key{'4', 5}));
  // Another key between the two: the digit is a digit.
  send(pty.master, "\x1b");
  EXPECT_EQ(backend.next_menu_key(screen), escape_key());
  send(pty.master, "x");
  EXPECT_EQ(backend.next_menu_key(screen), (Key{'x', 45}));
  send(pty.master, "4");
  EXPECT_EQ(backend.next_menu_key(screen), (Key{'4', 5}));
}

TEST(TerminalBackendOnTerminal, TooSmallAsksToResizeSaysSoAndDrawsOnceLargeEnough) {
  Pty pty(23);
  VirtualScreen screen;
  write_text(screen, 22, 4, "║ Caelumbrinetta for the year 1988 ║");
  TerminalBackend backend(pty.slave, pty.slave);
  std::optional<Key> key;
  std::thread program([&] { key = backend.next_key(screen); });
  // The request and the message, and a key typed meanwhile waits.
  std::string shown;
  for (int i = 0; i < 100 && shown.find("Please enlarge it.") == std::string::npos; ++i) shown += drain(pty.master, 20);
  EXPECT_NE(shown.find("\x1b[8;25;80t"), std::string::npos);
  EXPECT_NE(shown.find("Caelumbrinetta needs an 80x24 terminal; this one is 80x23. Please enlarge it."),
            std::string::npos);
  EXPECT_NE(shown.find("Ctrl-C quits meanwhile."), std::string::npos);
  EXPECT_EQ(shown.find("for the year 1988"), std::string::npos);
  send(pty.master, "q");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(drain(pty.master, 20).find("for the year"), std::string::npos);
  // Enlarged (here without SIGWINCH, which goes only to the terminal's
  // own processes): the next key makes it look again.
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(pty.master, TIOCSWINSZ, &size);
  send(pty.master, "r");
  program.join();
  EXPECT_EQ(key, (Key{'q', 16}));
  VtModel vt;
  vt.apply(drain(pty.master));
  EXPECT_EQ(rows_of(vt), rows_of(screen));
}

// A window of 24 rows shows rows 1..24 of the screen, and rows 0..23
// while the cursor is on row 0; moving between the two draws it again.
TEST(TerminalBackendOnTerminal, A24RowWindowShowsTheRowsAroundTheCursor) {
  Pty pty(24);
  VirtualScreen screen;
  write_text(screen, 0, 0, "top row");
  write_text(screen, 0, 12, "middle row");
  write_text(screen, 0, 24, "bottom row");
  screen.set_cursor(3, 12);
  TerminalBackend backend(pty.slave, pty.slave);
  VtModel vt(24, 80);
  send(pty.master, "a");
  EXPECT_EQ(backend.next_key(screen), (Key{'a', 30}));
  vt.apply(drain(pty.master));
  EXPECT_EQ(vt.row(0).substr(0, 10), "          ");
  EXPECT_EQ(vt.row(11).substr(0, 10), "middle row");
  EXPECT_EQ(vt.row(23).substr(0, 10), "bottom row");
  EXPECT_EQ(vt.cursor_row(), 11);
  EXPECT_EQ(vt.cursor_column(), 3);

  screen.set_cursor(5, 0);
  send(pty.master, "b");
  EXPECT_EQ(backend.next_key(screen), (Key{'b', 48}));
  vt.apply(drain(pty.master));
  EXPECT_EQ(vt.row(0).substr(0, 10), "top row   ");
  EXPECT_EQ(vt.row(12).substr(0, 10), "middle row");
  EXPECT_EQ(vt.row(23).substr(0, 10), "          ");
  EXPECT_EQ(vt.cursor_row(), 0);
  EXPECT_EQ(vt.cursor_column(), 5);
  EXPECT_EQ(backend.rows_hidden_at_top(), 1);
  EXPECT_TRUE(vt.errors().empty());
}

}  // namespace
}  // namespace cx
