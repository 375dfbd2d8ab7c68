// The character set of the user's locale: what the terminal shows and
// sends, and what file names and command lines are written in for the
// system. The program itself works in code page 437 throughout; text is
// converted only where it crosses to the terminal or the system.
//
// A UTF-8 locale gets UTF-8. Any other locale is treated as a single-byte
// set (ASCII, ISO 8859-x, KOI8, Windows code pages): each byte above 0x7F
// is looked up once, through iconv, as the Unicode character it stands for;
// a byte the set does not define stands for nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cx {

class LocaleCharset {
 public:
  // UTF-8: what a headless run and a UTF-8 locale use.
  LocaleCharset() = default;
  // The character set of the environment's locale (LC_ALL, LC_CTYPE,
  // LANG) as setlocale and nl_langinfo(CODESET) report it. The program's
  // own locale stays "C" afterwards, so numbers keep their decimal point.
  // A locale that is named but not installed is judged by its name
  // ("en_US.UTF-8" is UTF-8 even where that locale was never generated),
  // and so is one whose name says UTF-8, which is not loaded at all.
  static LocaleCharset from_environment();
  // A set by its iconv name: "UTF-8", "ANSI_X3.4-1968", "ISO-8859-1" ...
  static LocaleCharset named(std::string_view codeset);

  bool is_utf8() const { return utf8_; }
  const std::string& codeset() const { return codeset_; }
  // The character a byte 0x80..0xFF stands for in a single-byte set.
  std::optional<char32_t> high_byte(std::uint8_t byte) const;
  // The CP437 byte of what a byte 0x80..0xFF stands for in a single-byte
  // set, if the code page has that character.
  std::optional<std::uint8_t> cp437_of_high_byte(std::uint8_t byte) const;

  // CP437 text (a typed file name or command) in the locale's bytes;
  // characters the set lacks become '?'.
  std::string from_cp437(std::string_view cp437_text) const;
  // The locale's bytes (a name that comes from the system) as CP437; what
  // the code page lacks becomes '?'.
  std::string to_cp437(std::string_view bytes) const;
  // CP437 text for a reader in this set (a report written to standard
  // output, a message): UTF-8 in a UTF-8 locale; otherwise each character
  // the set has as its byte, and the rest as the nearest printable ASCII
  // that the full-screen program shows ('°' as 'o', box lines as - | +).
  std::string text_from_cp437(std::string_view cp437_text) const;
  // The same appended to `out`.
  void append_text_from_cp437(std::string& out, std::string_view cp437_text) const;

 private:
  // The set's byte for a code point above 0x7E, '?' when it has none
  // (a single-byte set).
  char byte_of(char32_t code_point) const;

  bool utf8_ = true;
  std::string codeset_ = "UTF-8";
  std::array<char32_t, 128> high_{};  // 0: the byte stands for nothing
};

// The set in which names and commands are handed to the system; UTF-8
// until the terminal's start sets the locale's.
const LocaleCharset& system_charset();
void set_system_charset(const LocaleCharset& charset);

}  // namespace cx
