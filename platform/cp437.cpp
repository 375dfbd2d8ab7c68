#include "platform/cp437.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace cx {
namespace {

// Unicode of the glyphs of bytes 0x00..0x1F and 0x7F..0xFF.
constexpr std::array<char32_t, 32> kLow = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// The index is the byte minus 0x7F: entry 0 is the house, entry 1 is byte 0x80 and entry 128 is
// 0xFF.
constexpr std::array<char32_t, 129> kHigh = {
    U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// The VT100 line-drawing character of each box character 0xB3..0xDA.
constexpr std::string_view kLineDrawing =
    "xuuukkuxkjjjkmvwtqntt"  // B3..C7
    "mlvwtqnvvwwmmllnnjl";   // C8..DA

// Nearest ASCII of 0x00..0x1F, 0x7F..0xFF (the box characters are filled
// in from their line-drawing shape).
constexpr std::string_view kAsciiLow = " ********o******><|!PS-|^v><L-^v";
// Indexed like kHigh, so it needs 129 characters in byte order. The 40 '#' for 0xB3..0xDA are
// never read, but they keep the rows after them at the right offset.
constexpr std::string_view kAsciiHigh =
    "^"
    "CueaaaaceeeiiiAA"  // 80
    "EaAooouuyOUcLYPf"  // 90
    "aiounNao?--//!<>"  // A0
    "###"               // B0..B2, then the lines B3..DA
    "########################################"
    "#####"             // DB..DF
    "aBGpSsutFOOd8fen"  // E0
    "=+><||/~o..vn2# ";  // F0

}  // namespace

std::optional<char> cp437_line_drawing(std::uint8_t byte) {
  // This range matches the 40 characters of kLineDrawing and keeps the index within 0..39.
  if (byte < 0xB3 || byte > 0xDA) return std::nullopt;
  return kLineDrawing[byte - 0xB3];
}

char cp437_to_ascii(std::uint8_t byte) {
  if (byte < 0x20) return kAsciiLow[byte];
  if (byte < 0x7F) return static_cast<char>(byte);
  // Box characters must be caught before the table lookup below. For example, 0xC4 has index 17,
  // 'q', and becomes '-'; 0xC9 has index 22, 'l', and becomes '+'.
  if (const auto line = cp437_line_drawing(byte)) {
    if (*line == 'q') return '-';
    if (*line == 'x') return '|';
    return '+';
  }
  return kAsciiHigh[byte - 0x7F];
}

char32_t cp437_to_unicode(std::uint8_t byte) {
  // Byte 0x00 gives U+0020, which converts back to 0x20, so 0x00 does not survive a round trip.
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return static_cast<char32_t>(byte);
  return kHigh[byte - 0x7F];
}

namespace {

// Every glyph outside printable ASCII with its byte, sorted by code point,
// for a binary search: the high bytes 0x7F..0xFF and the low glyphs 0x01..0x1F
// (U+0020 is the blank, not byte 0). No code point appears twice.
struct GlyphByte {
  char32_t code_point;
  std::uint8_t byte;
};
constexpr std::size_t kGlyphCount = kHigh.size() + kLow.size() - 1;
constexpr std::array<GlyphByte, kGlyphCount> kByCodePoint = [] {
  std::array<GlyphByte, kGlyphCount> table{};
  std::size_t n = 0;
  for (int b = 0x7F; b <= 0xFF; ++b) table[n++] = {kHigh[b - 0x7F], static_cast<std::uint8_t>(b)};
  for (int b = 1; b < 0x20; ++b) table[n++] = {kLow[b], static_cast<std::uint8_t>(b)};
  std::sort(table.begin(), table.end(), [](const GlyphByte& a, const GlyphByte& b) { return a.code_point < b.code_point; });
  return table;
}();
static_assert(
    [] {
      for (std::size_t i = 1; i < kByCodePoint.size(); ++i) {
        if (kByCodePoint[i - 1].code_point == kByCodePoint[i].code_point) return false;
      }
      return true;
    }(),
    "a code point with two bytes");

}  // namespace

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
  const auto found = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), code_point,
                                      [](const GlyphByte& g, char32_t cp) { return g.code_point < cp; });
  if (found != kByCodePoint.end() && found->code_point == code_point) return found->byte;
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+2502 is split into 4, 6 and 6 bits and becomes E2 94 82.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string cp437(std::string_view utf8) {
  std::string out;
  // Enough for the whole result: each pass of the loop uses at least one input byte and appends
  // exactly one.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test without
    // this cast.
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    char32_t cp = 0;
    int extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The text ends in the middle of a character.
      if (i + k >= utf8.size()) { ok = false; break; }
      const auto c = static_cast<std::uint8_t>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9, which is byte
      // 0x82.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back('?');
      // Only the lead byte is skipped, so the bytes after it are decoded afresh: E2 followed by
      // 'A' gives "?A".
      ++i;
      continue;
    }
    i += 1 + extra;
    // Newlines and other control codes keep their value here, which HeadlessBackend::type relies
    // on to find '\n'.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (auto b = unicode_to_cp437(cp)) {
      out.push_back(static_cast<char>(*b));
    } else {
      out.push_back('?');
    }
  }
  return out;
}

namespace {

// Whether all eight bytes of a word are printable ASCII, 0x20..0x7E: no
// byte below 0x20 (subtracting 0x20 from each borrows into its top bit
// only then, for a byte without the top bit) and none above 0x7E (adding
// 1 sets the top bit only then), and no top bit set to begin with.
bool printable_word(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kTops = 0x8080808080808080ULL;
  return ((word | (word - 0x20 * kOnes) | (word + kOnes)) & kTops) == 0;
}

// Where the run of printable ASCII that starts at `from` ends.
std::size_t printable_end(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  for (; i + 16 <= bytes.size(); i += 16) {
    std::uint64_t words[2];
    std::memcpy(words, bytes.data() + i, 16);
    if (!printable_word(words[0]) || !printable_word(words[1])) break;
  }
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    if (!printable_word(word)) break;
  }
  while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) >= 0x20 && static_cast<std::uint8_t>(bytes[i]) < 0x7F) {
    ++i;
  }
  return i;
}

}  // namespace

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Runs of printable ASCII (most of a report line) are the same bytes
    // in UTF-8; the control codes and 0x7F have glyphs of their own.
    const std::size_t ascii = printable_end(bytes, done);
    out.append(bytes.data() + done, ascii - done);
    if (ascii == bytes.size()) break;
    append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(bytes[ascii])));
    done = ascii + 1;
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  append_cp437_as_utf8(out, bytes);
  return out;
}

}  // namespace cx
