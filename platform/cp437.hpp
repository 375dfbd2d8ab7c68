// Code page 437, the character set of the PC text screen and of every text
// the program writes (screen cells, output file, catalog names).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cx {

// The Unicode code point of a CP437 byte as the screen shows it. Bytes
// 0x01..0x1F and 0x7F have their glyphs (smileys, arrows, house); 0x00
// shows as a blank.
char32_t cp437_to_unicode(std::uint8_t byte);

// The CP437 byte for a Unicode code point, if the code page has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// For a terminal that is not UTF-8: the box-drawing characters of the code
// page (single, double and mixed lines, 0xB3..0xDA) as the VT100
// line-drawing character of the same shape, the alternate character set's
// 'q' (horizontal), 'x' (vertical), 'l' 'k' 'm' 'j' (corners), 't' 'u' 'v'
// 'w' (tees) and 'n' (cross); double lines lose their doubling. nullopt
// for every other byte.
std::optional<char> cp437_line_drawing(std::uint8_t byte);

// The nearest printable ASCII character of a CP437 byte, for a terminal
// that is not UTF-8: letters lose their accents, Greek letters become the
// Latin letter they are read as, the degree sign 'o', lines '-' '|' '+',
// shades and blocks '#'. The table is in docs/terminal.md.
char cp437_to_ascii(std::uint8_t byte);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

// A UTF-8 text (as written in this program's sources: box lines, the degree
// sign) turned into CP437 bytes. Characters the code page lacks become '?'.
std::string cp437(std::string_view utf8);

// CP437 bytes shown as UTF-8 (for tests and the terminal).
std::string cp437_to_utf8(std::string_view bytes);
// The same appended to `out` (a line going out among others).
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

}  // namespace cx
