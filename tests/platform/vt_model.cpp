/*
 * Replays terminal output onto a character grid so that it can be inspected afterwards. apply()
 * splits the bytes into controls, escape sequences and characters; csi() carries out the bracketed
 * sequences and put() stores the characters. Cursor, wrap flag, SGR text and character set persist
 * between calls, so the result depends on the order of the bytes but not on how they are cut into
 * chunks. Unsupported input is logged in errors_ and parsing goes on.
 */
#include "tests/platform/vt_model.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace cx::testing {

VtModel::VtModel(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(rows, std::u32string(columns, U' ')),
      attributes_(rows, std::vector<std::string>(columns)) {}

std::string VtModel::row(int r) const {
  std::string out;
  for (char32_t c : cells_[r]) append_utf8(out, c);
  return out;
}

void VtModel::line_feed() {
  if (row_ == rows_ - 1) {
    // The top row must be saved before it is erased. cells_ and attributes_ then shift together,
    // so both keep rows_ entries and row_ stays on the bottom row.
    scrollback_.push_back(row(0));
    cells_.erase(cells_.begin());
    cells_.push_back(std::u32string(columns_, U' '));
    attributes_.erase(attributes_.begin());
    attributes_.push_back(std::vector<std::string>(columns_));
  } else {
    ++row_;
  }
}

void VtModel::put(char32_t c) {
  // The wrap is deferred: with 80 columns the 80th character stays at column 79, and only the 81st
  // moves to column 0 of the next row. Filling the bottom row therefore does not scroll by itself.
  if (wrap_pending_) {
    column_ = 0;
    line_feed();
    wrap_pending_ = false;
  }
  cells_[row_][column_] = c;
  attributes_[row_][column_] = sgr_;
  ++written_;
  if (column_ == columns_ - 1) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

void VtModel::csi(std::string_view p, char final_byte) {
  if (!p.empty() && p[0] == '?') {
    if (p == "?25" && final_byte == 'h') cursor_visible_ = true;
    else if (p == "?25" && final_byte == 'l') cursor_visible_ = false;
    else errors_.push_back("private mode " + std::string(p) + final_byte);
    return;
  }
  std::vector<int> n;
  int value = 0;
  for (char c : p) {
    if (c == ';') {
      n.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    } else {
      errors_.push_back("bad parameter " + std::string(p));
      return;
    }
  }
  // The last number has no semicolon after it, so it is added here: "5;7" gives 5 and 7, while an
  // empty string leaves the list empty.
  if (!p.empty()) n.push_back(value);
  switch (final_byte) {
    case 'H': {
      // Positions are 1-based, with missing or zero values read as 1. On a 25 by 80 grid "99;200"
      // is clamped to row 24, column 79.
      const int r = n.size() > 0 && n[0] > 0 ? n[0] : 1;
      const int c = n.size() > 1 && n[1] > 0 ? n[1] : 1;
      row_ = std::min(r, rows_) - 1;
      column_ = std::min(c, columns_) - 1;
      wrap_pending_ = false;
      ++moves_;
      break;
    }
    case 'J':
      if (n.size() == 1 && n[0] == 2) {
        for (auto& line : cells_) line.assign(columns_, U' ');
        for (auto& line : attributes_) line.assign(columns_, sgr_);
        ++clears_;
      } else {
        errors_.push_back("erase " + std::string(p));
      }
      break;
    case 'm':
      // The new text replaces the old one whole: "1" followed by "31" leaves "31".
      sgr_ = std::string(p);
      break;
    case 't':
      window_requests_.push_back(std::string(p));
      break;
    default:
      errors_.push_back("CSI " + std::string(p) + final_byte);
  }
}

void VtModel::apply(std::string_view bytes) {
  // An unfinished tail from the previous call goes in front and is parsed again from its first
  // byte; none of it has been acted on yet.
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  std::size_t i = 0;
  while (i < data.size()) {
    const auto b = static_cast<unsigned char>(data[i]);
    if (b == 0x1b) {
      if (i + 1 >= data.size()) { pending_ = data.substr(i); return; }
      if (data[i + 1] == '(') {
        // G0 designation: '0' the VT100 line-drawing set, 'B' ASCII.
        if (i + 2 >= data.size()) { pending_ = data.substr(i); return; }
        if (data[i + 2] == '0') line_drawing_ = true;
        else if (data[i + 2] == 'B') line_drawing_ = false;
        else errors_.push_back("ESC ( " + std::string(1, data[i + 2]));
        i += 3;
        continue;
      }
      if (data[i + 1] != '[') {
        errors_.push_back("ESC " + std::string(1, data[i + 1]));
        i += 2;
        continue;
      }
      std::size_t j = i + 2;
      while (j < data.size() && static_cast<unsigned char>(data[j]) >= 0x30 && static_cast<unsigned char>(data[j]) <= 0x3f) ++j;
      if (j >= data.size()) { pending_ = data.substr(i); return; }
      csi(std::string_view(data).substr(i + 2, j - i - 2), data[j]);
      i = j + 1;
      continue;
    }
    if (b == '\r') { column_ = 0; wrap_pending_ = false; ++i; continue; }
    // The column is kept, and dropping the pending wrap stops the next character from advancing a
    // second row.
    if (b == '\n') { line_feed(); wrap_pending_ = false; ++i; continue; }
    if (b == 7) { ++bells_; ++i; continue; }
    if (b < 0x20 || b == 0x7f) {
      errors_.push_back("control byte " + std::to_string(b));
      ++i;
      continue;
    }
    // UTF-8.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) { errors_.push_back("bad UTF-8 lead"); ++i; continue; }
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= data.size()) {
      pending_ = data.substr(i);
      return;
    }
    if (extra == 0 && line_drawing_) {
      static constexpr std::u32string_view kFrom = U"qxlkmjtuvwn";
      static constexpr std::u32string_view kTo = U"─│┌┐└┘├┤┴┬┼";
      // The two strings pair by position, so q becomes ─; ASCII characters not listed fall through
      // and print as themselves.
      const auto at = kFrom.find(static_cast<char32_t>(b));
      if (at != std::u32string_view::npos) {
        put(kTo[at]);
        ++i;
        continue;
      }
    }
    // The lead byte gives its low bits and each further byte adds six: E2 94 80 yields 2, 0x94,
    // then 0x2500.
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(data[i + k]) & 0x3F);
    put(cp);
    i += 1 + extra;
  }
}

}  // namespace cx::testing
