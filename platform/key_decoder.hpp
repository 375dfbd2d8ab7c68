// Turns the bytes a terminal sends for key presses into the PC keyboard's
// (character code, scan code) pairs.
//
// What the terminals send, and what it becomes:
// - F1..F4: ESC O P..S (xterm, VT100 keypad mode), ESC [ 11~..14~ (rxvt,
//   old xterm), ESC [ [ A..E (Linux console, F1..F5). F5..F12: ESC [ 15~,
//   17~..21~, 23~, 24~. Scan codes 59..68 and 133, 134, character 0.
// - Modifiers in the xterm form ESC [ 1;m P..S, ESC [ n;m ~ and ESC O m P..S,
//   m = 1 + (1 Shift, 2 Alt, 4 Ctrl): Shift-F1..F10 84..93, Ctrl 94..103,
//   Alt 104..113; F11/F12 with Shift 135/136, Ctrl 137/138, Alt 139/140.
//   When several modifiers are held, Alt wins over Ctrl and Ctrl over
//   Shift, as the PC keyboard service reports them.
// - ESC [ 25~..34~ (rxvt and the Linux console) are Shift-F3..F10. Their
//   Shift-F1/F2 send ESC [ 23~ and 24~, which xterm sends for F11 and F12;
//   those stay F11 and F12 (there Shift-F1 and Shift-F2 do what F11 and
//   F12 do: the two cannot be told apart). rxvt's ESC [ n^ is Ctrl with the key n.
// - An ESC before a whole sequence (ESC ESC O P, ESC ESC [ 11~) is the
//   Alt form that some terminals send for Alt-Fn.
// - ESC and a letter (a terminal's Meta key) is Alt with that key:
//   character 0 and the key's scan code, as the PC gives for Alt-A.
// - ESC and a digit is a function key, for keyboards and terminals without
//   them: ESC 1..9 are F1..F9, ESC 0 is F10, ESC - is F11 and ESC = is F12;
//   ESC ESC and one of them is Alt with that function key (ESC ESC 1 is
//   Alt-F1). The same keys typed by hand after a lone Escape follow the
//   rule of escape_then_key.hpp.
// - Cursor keys, Home, End, Page Up/Down, Insert, Delete in their VT100,
//   xterm and rxvt forms: their PC scan codes with character 0. Modifiers
//   on them are dropped. Shift-Tab (ESC [ Z) is character 0, scan 15.
// - Enter (CR, or LF; CR LF counts once) is (13, 28); Backspace (DEL 0x7F
//   or BS 0x08) is (8, 14); Tab (9, 15); Escape alone (27, 1).
// - Printable ASCII gives its code and the scan code of its key on the US
//   keyboard; Ctrl-letters give codes 1..26 and the letter's scan code.
// - Typed UTF-8 becomes its code-page-437 byte where there is one
//   (e with acute 0x82, the degree sign 0xF8, the house 0x7F), with scan
//   code 0; other characters and malformed bytes are dropped. In a locale
//   that is not UTF-8 (set_charset) each byte above 0x7F is the character
//   of that set, and becomes its CP437 byte in the same way.
// - Mouse reports (X10 ESC [ M and three bytes, SGR ESC [ < ... M or m)
//   are dropped whole.
// - Any other escape sequence is swallowed whole; nothing of it is ever
//   delivered as typed characters.
// - A sequence of more than 32 bytes is noise, and dropped whole however
//   its bytes arrive: the decoder holds at most 31 bytes of an unfinished
//   sequence, and once one grows past that it drops the rest as it comes,
//   up to the byte that ends it.
//
// A lone ESC is ambiguous until the next byte comes: the decoder keeps it
// pending, and the caller resolves it with expire() when no byte follows
// within a short wait (a terminal) or at the end of the input (a pipe).
// The same wait ends an unfinished sequence, held or being dropped: what
// comes after it is decoded afresh.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.hpp"
#include "platform/locale_charset.hpp"

namespace cx {

class KeyDecoder {
 public:
  // The character set typed text arrives in (UTF-8 unless set).
  void set_charset(const LocaleCharset& charset) { charset_ = charset; }
  // Appends bytes read from the terminal.
  void feed(std::string_view bytes);
  // The next complete key, or nullopt when the bytes left are empty or the
  // start of a sequence that more bytes may complete.
  std::optional<Key> next();
  // True while bytes are held that could be the start of a longer
  // sequence, or the rest of an over-long one is still being dropped
  // (after next() has returned nullopt).
  bool pending() const { return start_ < buffer_.size() || overlong_ != Overlong::kNone; }
  // No further byte has come: resolves what is held. A lone ESC (or the
  // first of several) is the Escape key; an unfinished sequence or UTF-8
  // character is dropped, and so is the end of an over-long sequence.
  // Call next() again afterwards for the rest.
  std::optional<Key> expire();

 private:
  enum class Outcome { kKey, kSwallowed, kIncomplete };
  // Where an over-long sequence being dropped has got to, which decides
  // the bytes that still belong to it: a CSI before its first parameter,
  // in parameters that are one decimal number so far (after which rxvt's
  // '$' ends it), in other parameters, in intermediate bytes; an SS3 in
  // its digits.
  enum class Overlong { kNone, kCsiBody, kCsiNumber, kCsiParameters, kCsiIntermediates, kSs3 };
  struct Step {
    Outcome outcome;
    std::size_t length;  // bytes used (kKey, kSwallowed)
    Key key{};
    Overlong rest = Overlong::kNone;  // kSwallowed: the sequence goes on
  };

  Step decode_at(std::size_t at) const;
  Step decode_escape(std::size_t at) const;
  Step decode_csi(std::size_t at, std::size_t body) const;
  Step decode_ss3(std::size_t at, std::size_t body) const;
  Step decode_utf8(std::size_t at) const;
  void consume(std::size_t length);
  void drop_overlong();

  LocaleCharset charset_;
  std::string buffer_;
  std::size_t start_ = 0;
  Overlong overlong_ = Overlong::kNone;
  // The byte before was CR: a LF right after it belongs to the same Enter.
  bool after_cr_ = false;
};

// All keys of a complete input, its end resolving what is still held as
// expire() does (a pipe's input, the tests' tables).
std::vector<Key> decode_keys(std::string_view bytes);

}  // namespace cx
