// Reading a long report again at its pause: PgUp and PgDn move a page (24
// rows) back and forth, Up and Down one row, through the rows that
// scrolled off the top of the screen (VirtualScreen's history: the last
// 5 000, the whole report when it is shorter) followed by the screen's own
// rows down to the pause line. The bottom row says which lines are shown.
// Any other key puts the live screen back exactly as it was; that key is
// used up by the return.
#pragma once

#include <functional>

#include "platform/key_codes.hpp"
#include "platform/screen.hpp"

namespace cx {

bool is_paging_key(const Key& key);

// Shows the view that `first` moves to, then reads keys with `read_key`
// until one that is not a paging key. `hidden_rows`: the top rows that the
// window does not show (a 24-row window hides one); the lines then start
// below them, a page that many rows shorter.
void page_through_report(VirtualScreen& screen, const Key& first, const std::function<Key()>& read_key,
                         int hidden_rows = 0);

}  // namespace cx
