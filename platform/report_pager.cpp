#include "platform/report_pager.hpp"

#include <algorithm>
#include <string>

namespace cx {
namespace {

constexpr int kViewRows = kScreenRows - 1;

ScreenRow text_row(const std::string& text) {
  ScreenRow row;
  row.fill(Cell{});
  for (std::size_t i = 0; i < text.size() && i < row.size(); ++i) row[i].character = static_cast<std::uint8_t>(text[i]);
  return row;
}

// The bottom row: the lines shown, `first` to `last` of the `kept` ones,
// and when more came than were kept (`dropped` before them), the lines
// numbered in the whole report and how many of them are kept.
std::string indicator(int first, int last, int kept, std::uint64_t dropped) {
  if (dropped == 0) {
    return " Lines " + std::to_string(first) + "-" + std::to_string(last) + " of " + std::to_string(kept) +
           ": PgUp/PgDn/Up/Down to page, any other key to return";
  }
  return " Lines " + std::to_string(dropped + static_cast<std::uint64_t>(first)) + "-" +
         std::to_string(dropped + static_cast<std::uint64_t>(last)) + ", last " + std::to_string(kept) + " of " +
         std::to_string(dropped + static_cast<std::uint64_t>(kept)) + " lines: PgUp/PgDn/Up/Down, other key back";
}

}  // namespace

// A key that carries a character never pages, whatever its scan code.
bool is_paging_key(const Key& key) {
  return key.character == 0 && (key.scan == scan::kPageUp || key.scan == scan::kPageDown ||
                                key.scan == scan::kUp || key.scan == scan::kDown);
}

void page_through_report(VirtualScreen& screen, const Key& first, const std::function<Key()>& read_key,
                         int hidden_rows) {
  const int first_row = std::clamp(hidden_rows, 0, kViewRows - 1);
  const int page = kViewRows - first_row;
  // What the screen shows now comes back unchanged afterwards.
  std::array<ScreenRow, kScreenRows> live;
  for (int r = 0; r < kScreenRows; ++r) live[r] = screen.row(r);
  const int cursor_column = screen.cursor_column();
  const int cursor_row = screen.cursor_row();
  const bool cursor_visible = screen.cursor_visible();

  // The report's lines: the history, then the screen down to the cursor's row.
  const int history = static_cast<int>(screen.history_size());
  const int total = history + cursor_row + 1;
  const auto line = [&](int i) -> const ScreenRow& {
    return i < history ? screen.history_row(static_cast<std::size_t>(i)) : live[i - history];
  };
  const int last_top = std::max(0, total - page);
  int top = last_top;

  screen.hide_cursor();
  for (Key key = first; is_paging_key(key); key = read_key()) {
    if (key.scan == scan::kPageUp) top -= page;
    if (key.scan == scan::kPageDown) top += page;
    if (key.scan == scan::kUp) top -= 1;
    if (key.scan == scan::kDown) top += 1;
    top = std::clamp(top, 0, last_top);
    for (int r = 0; r < first_row; ++r) screen.set_row(r, text_row(""));
    for (int r = 0; r < page; ++r) {
      screen.set_row(first_row + r, top + r < total ? line(top + r) : text_row(""));
    }
    const int shown_to = std::min(top + page, total);
    screen.set_row(kViewRows, text_row(indicator(top + 1, shown_to, total, screen.history_dropped())));
  }

  for (int r = 0; r < kScreenRows; ++r) screen.set_row(r, live[r]);
  screen.set_cursor(cursor_column, cursor_row);
  if (cursor_visible) screen.show_cursor();
}

}  // namespace cx
