// A report line in CP437 as it goes out to a UTF-8 reader and to a reader
// in a single-byte locale: printable ASCII as it is, every other byte as
// its glyph, wherever in the line it stands (the ASCII runs are found
// eight and sixteen bytes at a time, so the special byte is tried at every
// offset of a line longer than those blocks).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/cp437.hpp"
#include "platform/locale_charset.hpp"

namespace cx {
namespace {

struct Glyph {
  char byte;
  const char* utf8;    // the glyph in UTF-8 (Unicode's CP437 table)
  const char* latin1;  // the same for an ISO 8859-1 reader: its byte, or the nearest ASCII
};

TEST(Cp437Lines, EveryByteOfALineIsWrittenWhereverItStands) {
  const Glyph glyphs[] = {
      {'\xF8', "\xC2\xB0", "\xB0"},      // degree sign
      {'\x7F', "\xE2\x8C\x82", "^"},     // house, just above '~'
      // White smiling face and black down-pointing triangle, control bytes
      // (just above 0 and just below the blank), which a single-byte
      // reader gets as they are.
      {'\x01', "\xE2\x98\xBA", "\x01"},
      {'\x1F', "\xE2\x96\xBC", "\x1F"},
      {'\xB3', "\xE2\x94\x82", "|"},     // box vertical
      {'\x20', " ", " "},                // the printable range's ends are themselves
      {'\x7E', "~", "~"},
      {'\x80', "\xC3\x87", "\xC7"},      // C cedilla, the first high byte
      {'\xFF', "\xC2\xA0", "\xA0"},      // no-break space, the last
  };
  const LocaleCharset utf8;
  const LocaleCharset latin1 = LocaleCharset::named("ISO-8859-1");
  for (const Glyph& g : glyphs) {
    for (std::size_t at = 0; at < 41; ++at) {
      std::string line(41, 'a');
      line[at] = g.byte;
      const std::string before(at, 'a');
      const std::string after(40 - at, 'a');
      EXPECT_EQ(cp437_to_utf8(line), before + g.utf8 + after) << "byte " << int(static_cast<unsigned char>(g.byte)) << " at " << at;
      std::string out = "head ";
      utf8.append_text_from_cp437(out, line);
      EXPECT_EQ(out, "head " + before + g.utf8 + after) << "byte " << int(static_cast<unsigned char>(g.byte)) << " at " << at;
      EXPECT_EQ(latin1.text_from_cp437(line), before + g.latin1 + after)
          << "byte " << int(static_cast<unsigned char>(g.byte)) << " at " << at;
    }
  }
}

// The way back, as cp437() takes the program's literals: every byte's glyph
// gives that byte again, a few from Unicode's table by name, and a
// character the code page lacks gives none.
TEST(Cp437Lines, EveryGlyphGivesItsByteBack) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), byte) << b;
  }
  EXPECT_EQ(unicode_to_cp437(U'\u2502'), 0xB3);  // box drawings light vertical
  EXPECT_EQ(unicode_to_cp437(U'\u00B0'), 0xF8);  // degree sign
  EXPECT_EQ(unicode_to_cp437(U'\u00A0'), 0xFF);  // no-break space, the last byte
  EXPECT_EQ(unicode_to_cp437(U'\u263A'), 0x01);  // white smiling face, the first
  EXPECT_EQ(unicode_to_cp437(U'\u2302'), 0x7F);  // house
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // the euro sign is not in the code page
  EXPECT_EQ(unicode_to_cp437(U'\u0000'), std::nullopt);
  EXPECT_EQ(cp437("│ 12°"), "\xB3 12\xF8");
}

}  // namespace
}  // namespace cx
