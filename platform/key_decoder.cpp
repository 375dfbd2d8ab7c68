#include "platform/key_decoder.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/escape_then_key.hpp"

namespace cx {
namespace {

constexpr char kEsc = '\x1b';
// Longest escape sequence accepted; anything longer is noise and dropped.
// An unfinished sequence is held only while shorter than this.
constexpr std::size_t kMaxSequence = 32;

bool is_parameter_byte(char c) { return c >= 0x30 && c <= 0x3f; }
bool is_intermediate_byte(char c) { return c >= 0x20 && c <= 0x2f; }
bool is_final_byte(char c) { return c >= 0x40 && c <= 0x7e; }

// The US PC keyboard: scan code, character unshifted, character shifted.
struct KeyCap {
  std::uint8_t scan;
  char plain;
  char shifted;
};
constexpr std::array<KeyCap, 48> kKeyCaps = {{
    {2, '1', '!'},   {3, '2', '@'},   {4, '3', '#'},   {5, '4', '$'},  {6, '5', '%'},
    {7, '6', '^'},   {8, '7', '&'},   {9, '8', '*'},   {10, '9', '('}, {11, '0', ')'},
    {12, '-', '_'},  {13, '=', '+'},  {16, 'q', 'Q'},  {17, 'w', 'W'}, {18, 'e', 'E'},
    {19, 'r', 'R'},  {20, 't', 'T'},  {21, 'y', 'Y'},  {22, 'u', 'U'}, {23, 'i', 'I'},
    {24, 'o', 'O'},  {25, 'p', 'P'},  {26, '[', '{'},  {27, ']', '}'}, {30, 'a', 'A'},
    {31, 's', 'S'},  {32, 'd', 'D'},  {33, 'f', 'F'},  {34, 'g', 'G'}, {35, 'h', 'H'},
    {36, 'j', 'J'},  {37, 'k', 'K'},  {38, 'l', 'L'},  {39, ';', ':'}, {40, '\'', '"'},
    {41, '`', '~'},  {43, '\\', '|'}, {44, 'z', 'Z'},  {45, 'x', 'X'}, {46, 'c', 'C'},
    {47, 'v', 'V'},  {48, 'b', 'B'},  {49, 'n', 'N'},  {50, 'm', 'M'}, {51, ',', '<'},
    {52, '.', '>'},  {53, '/', '?'},  {57, ' ', ' '},
}};

// Scan code of the US key that types an ASCII character; 0 if none.
std::uint16_t scan_of(char c) {
  for (const KeyCap& cap : kKeyCaps) {
    if (cap.plain == c || cap.shifted == c) return cap.scan;
  }
  return 0;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Modifier bits of the xterm parameter m = 1 + bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

int modifier_bits(int parameter) { return parameter > 1 ? (parameter - 1) & 7 : 0; }

// Function key n (1..12) with modifiers; Alt wins over Ctrl over Shift.
Key function_key_with(int n, int bits) {
  if (n == 11 || n == 12) {
    const int k = n - 11;
    if (bits & kAlt) return Key{0, static_cast<std::uint16_t>(139 + k)};
    if (bits & kCtrl) return Key{0, static_cast<std::uint16_t>(137 + k)};
    if (bits & kShift) return Key{0, static_cast<std::uint16_t>(135 + k)};
    return function_key(n);
  }
  if (bits & kAlt) return alt_function_key(n);
  if (bits & kCtrl) return ctrl_function_key(n);
  if (bits & kShift) return shift_function_key(n);
  return function_key(n);
}

// The Alt form of function key F1..F12.
Key with_alt(Key function) {
  if (function.scan == scan::kF11) return function_key_with(11, kAlt);
  if (function.scan == scan::kF12) return function_key_with(12, kAlt);
  return alt_function_key(function.scan - scan::kF1 + 1);
}

constexpr Key cursor_key(std::uint16_t scan_code) { return Key{0, scan_code}; }

// Cursor and editing keys by their final byte (CSI A..D, H, F and SS3).
std::optional<Key> cursor_final(char final_byte) {
  switch (final_byte) {
    case 'A': case 'a': return cursor_key(scan::kUp);
    case 'B': case 'b': return cursor_key(scan::kDown);
    case 'C': case 'c': return cursor_key(scan::kRight);
    case 'D': case 'd': return cursor_key(scan::kLeft);
    case 'H': return cursor_key(scan::kHome);
    case 'F': return cursor_key(scan::kEnd);
    default: return std::nullopt;
  }
}

// The key of ESC [ n ~ (n as sent by xterm, rxvt and the Linux console),
// before modifiers; `shifted_base` says the code itself means Shift.
struct TildeKey {
  Key key;
  int function = 0;  // 1..12 for a function key, 0 otherwise
  bool shifted_base = false;
};
std::optional<TildeKey> tilde_key(int n) {
  switch (n) {
    case 1: case 7: return TildeKey{cursor_key(scan::kHome)};
    case 2: return TildeKey{cursor_key(scan::kInsert)};
    case 3: return TildeKey{cursor_key(scan::kDelete)};
    case 4: case 8: return TildeKey{cursor_key(scan::kEnd)};
    case 5: return TildeKey{cursor_key(scan::kPageUp)};
    case 6: return TildeKey{cursor_key(scan::kPageDown)};
    case 11: case 12: case 13: case 14: case 15: return TildeKey{{}, n - 10};
    case 17: case 18: case 19: case 20: case 21: return TildeKey{{}, n - 11};
    case 23: case 24: return TildeKey{{}, n - 12};
    // rxvt and the Linux console: Shift-F3, F4 then a gap, F5, F6, a gap,
    // F7..F10.
    case 25: case 26: return TildeKey{{}, n - 22, true};
    case 28: case 29: return TildeKey{{}, n - 23, true};
    case 31: case 32: case 33: case 34: return TildeKey{{}, n - 24, true};
    default: return std::nullopt;
  }
}

// Parses "n;m;..." of decimal parameters; false on anything else.
bool parse_parameters(std::string_view text, std::vector<int>& out) {
  out.clear();
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (is_ascii_digit(c)) {
      if (value < 10000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      out.push_back(any ? value : 1);
      value = 0;
      any = false;
    } else {
      return false;
    }
  }
  if (any || !out.empty()) out.push_back(any ? value : 1);
  return true;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.append(bytes);
}

void KeyDecoder::consume(std::size_t length) {
  start_ += length;
  if (start_ >= buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > 4096) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
}

// The bytes of an over-long sequence, as they come, by the same rules that
// end a sequence in decode_csi and decode_ss3: its final byte is dropped
// with it, a byte that belongs to no sequence ends it and is decoded.
void KeyDecoder::drop_overlong() {
  while (overlong_ != Overlong::kNone && start_ < buffer_.size()) {
    const char c = buffer_[start_];
    bool goes_on = false;
    bool final_byte = is_final_byte(c);
    switch (overlong_) {
      case Overlong::kCsiBody:
      case Overlong::kCsiNumber:
      case Overlong::kCsiParameters:
        if (c == '$' && overlong_ == Overlong::kCsiNumber) {
          final_byte = true;  // rxvt's Shift forms end in '$'
        } else if (is_parameter_byte(c)) {
          goes_on = true;
          if (!is_ascii_digit(c)) overlong_ = Overlong::kCsiParameters;
          else if (overlong_ == Overlong::kCsiBody) overlong_ = Overlong::kCsiNumber;
        } else if (is_intermediate_byte(c)) {
          goes_on = true;
          overlong_ = Overlong::kCsiIntermediates;
        }
        break;
      case Overlong::kCsiIntermediates:
        goes_on = is_intermediate_byte(c);
        break;
      case Overlong::kSs3:
        goes_on = is_ascii_digit(c) || c == ';';
        break;
      case Overlong::kNone:
        break;
    }
    if (goes_on || final_byte) consume(1);
    if (!goes_on) overlong_ = Overlong::kNone;
  }
}

std::optional<Key> KeyDecoder::next() {
  while (start_ < buffer_.size()) {
    if (overlong_ != Overlong::kNone) {
      drop_overlong();
      continue;
    }
    if (after_cr_ && buffer_[start_] == '\n') {
      after_cr_ = false;
      consume(1);
      continue;
    }
    const Step step = decode_at(start_);
    if (step.outcome == Outcome::kIncomplete) return std::nullopt;
    after_cr_ = step.outcome == Outcome::kKey && step.length == 1 && buffer_[start_] == '\r';
    consume(step.length);
    overlong_ = step.rest;
    if (step.outcome == Outcome::kKey) return step.key;
  }
  return std::nullopt;
}

std::optional<Key> KeyDecoder::expire() {
  if (!pending()) return std::nullopt;
  after_cr_ = false;
  if (overlong_ != Overlong::kNone) {
    // Dropping an over-long sequence holds no bytes; its end never came.
    overlong_ = Overlong::kNone;
    return std::nullopt;
  }
  const std::size_t held = buffer_.size() - start_;
  if (buffer_[start_] == kEsc && (held == 1 || buffer_[start_ + 1] == kEsc)) {
    consume(1);
    return escape_key();
  }
  // An unfinished sequence or character: dropped whole.
  consume(held);
  return std::nullopt;
}

KeyDecoder::Step KeyDecoder::decode_at(std::size_t at) const {
  const char c = buffer_[at];
  const auto byte = static_cast<std::uint8_t>(c);
  if (c == kEsc) return decode_escape(at);
  if (c == '\r' || c == '\n') return {Outcome::kKey, 1, enter_key()};
  if (c == '\x7f' || c == '\b') return {Outcome::kKey, 1, backspace_key()};
  if (c == '\t') return {Outcome::kKey, 1, Key{9, scan::kTab}};
  if (byte == 0) return {Outcome::kSwallowed, 1};
  if (byte <= 26) {
    // Ctrl-A..Ctrl-Z: codes 1..26 on the letter's key.
    return {Outcome::kKey, 1, Key{byte, scan_of(static_cast<char>('a' + byte - 1))}};
  }
  if (byte < 0x20) return {Outcome::kKey, 1, Key{byte, 0}};
  if (byte < 0x7f) return {Outcome::kKey, 1, Key{byte, scan_of(c)}};
  if (byte >= 0x80 && !charset_.is_utf8()) {
    const auto mapped = charset_.cp437_of_high_byte(byte);
    if (mapped && *mapped >= 0x80) return {Outcome::kKey, 1, Key{*mapped, 0}};
    return {Outcome::kSwallowed, 1};
  }
  return decode_utf8(at);
}

KeyDecoder::Step KeyDecoder::decode_escape(std::size_t at) const {
  if (at + 1 >= buffer_.size()) return {Outcome::kIncomplete, 0};
  const char c = buffer_[at + 1];
  if (c == '[') return decode_csi(at, at + 2);
  if (c == 'O') return decode_ss3(at, at + 2);
  if (c == kEsc) {
    if (at + 2 >= buffer_.size()) return {Outcome::kIncomplete, 0};
    const char d = buffer_[at + 2];
    // ESC ESC and a digit (or - =): Alt with the function key that ESC and
    // the digit stand for (Esc Esc 1 is Alt-F1, Esc Esc - Alt-F11).
    if (const auto f = function_key_after_escape(static_cast<std::uint8_t>(d))) {
      return {Outcome::kKey, 3, with_alt(*f)};
    }
    if (d != '[' && d != 'O') return {Outcome::kKey, 1, escape_key()};
    // The Alt form: ESC before a whole sequence.
    Step inner = decode_escape(at + 1);
    if (inner.outcome == Outcome::kIncomplete) return inner;
    inner.length += 1;
    if (inner.outcome == Outcome::kKey && inner.key.character == 0) {
      const std::uint16_t s = inner.key.scan;
      int n = 0;
      if (s >= scan::kF1 && s <= scan::kF10) n = s - scan::kF1 + 1;
      if (s >= scan::kShiftF1 && s <= scan::kShiftF1 + 9) n = s - scan::kShiftF1 + 1;
      if (s >= scan::kCtrlF1 && s <= scan::kCtrlF1 + 9) n = s - scan::kCtrlF1 + 1;
      if (s == scan::kF11 || s == 135 || s == 137) n = 11;
      if (s == scan::kF12 || s == 136 || s == 138) n = 12;
      if (n != 0) inner.key = function_key_with(n, kAlt);
    }
    return inner;
  }
  if (is_ascii_letter(c)) return {Outcome::kKey, 2, Key{0, scan_of(c)}};
  if (const auto f = function_key_after_escape(static_cast<std::uint8_t>(c))) {
    // ESC and a digit (what Alt and a digit sends) stands for a function
    // key on keyboards and terminals without them: 1..9 are F1..F9, 0 is
    // F10, as in the terminal file managers, and the two keys to the right
    // of the digits, - and =, are F11 and F12.
    return {Outcome::kKey, 2, *f};
  }
  // Escape followed by some other key: the Escape key on its own.
  return {Outcome::kKey, 1, escape_key()};
}

KeyDecoder::Step KeyDecoder::decode_csi(std::size_t at, std::size_t body) const {
  const std::size_t size = buffer_.size();
  if (body >= size) return {Outcome::kIncomplete, 0};
  if (buffer_[body] == 'M') {
    // A mouse report in the X10 form: ESC [ M and three bytes (button,
    // column, row), any values. Mouse reports are never keys.
    if (body + 3 >= size) return {Outcome::kIncomplete, 0};
    return {Outcome::kSwallowed, body + 4 - at};
  }
  if (buffer_[body] == '[') {
    // The Linux console: ESC [ [ A..E are F1..F5.
    if (body + 1 >= size) return {Outcome::kIncomplete, 0};
    const char f = buffer_[body + 1];
    const std::size_t length = body + 2 - at;
    if (f >= 'A' && f <= 'E') return {Outcome::kKey, length, function_key(f - 'A' + 1)};
    if (is_final_byte(f)) return {Outcome::kSwallowed, length};
    return {Outcome::kSwallowed, length - 1};
  }
  // Parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, one final
  // byte 0x40..0x7E. Past kMaxSequence bytes without its end, the sequence is noise: what
  // is there goes now, the rest as it comes (drop_overlong).
  const Step overlong{Outcome::kSwallowed, body - at, {}, Overlong::kCsiBody};
  std::size_t i = body;
  while (i < size && is_parameter_byte(buffer_[i])) ++i;
  const std::size_t parameters_end = i;
  if (i - at >= kMaxSequence) return overlong;
  // rxvt ends Shift forms with '$', an intermediate byte elsewhere.
  if (i < size && buffer_[i] == '$' && i > body) {
    std::vector<int> p;
    if (parse_parameters(std::string_view(buffer_).substr(body, i - body), p) && p.size() == 1) {
      const std::size_t length = i + 1 - at;
      if (p[0] == 23 || p[0] == 24) return {Outcome::kKey, length, function_key_with(p[0] - 12, kShift)};
      const auto t = tilde_key(p[0]);
      if (t && t->function == 0) return {Outcome::kKey, length, t->key};
      return {Outcome::kSwallowed, length};
    }
  }
  while (i < size && is_intermediate_byte(buffer_[i])) ++i;
  if (i - at >= kMaxSequence) return overlong;
  if (i >= size) return {Outcome::kIncomplete, 0};
  const char final_byte = buffer_[i];
  if (!is_final_byte(final_byte)) {
    // Broken off by a byte that belongs to no sequence: drop what came.
    return {Outcome::kSwallowed, i - at};
  }
  const std::size_t length = i + 1 - at;
  const Step swallowed{Outcome::kSwallowed, length};
  if (i != parameters_end) return swallowed;  // intermediates: nothing we know
  std::vector<int> p;
  if (!parse_parameters(std::string_view(buffer_).substr(body, parameters_end - body), p)) return swallowed;

  switch (final_byte) {
    case '~': case '^': case '@': {
      if (p.empty() || p.size() > 2) return swallowed;
      const auto t = tilde_key(p[0]);
      if (!t) return swallowed;
      int bits = p.size() == 2 ? modifier_bits(p[1]) : 0;
      if (final_byte == '^') bits |= kCtrl;
      if (final_byte == '@') bits |= kCtrl | kShift;
      if (t->shifted_base) bits |= kShift;
      if (t->function == 0) return {Outcome::kKey, length, t->key};
      return {Outcome::kKey, length, function_key_with(t->function, bits)};
    }
    case 'P': case 'Q': case 'R': case 'S': {
      if (p.size() > 2) return swallowed;
      int bits = 0;
      if (p.size() == 2) bits = modifier_bits(p[1]);
      if (p.size() == 1) bits = modifier_bits(p[0]);
      return {Outcome::kKey, length, function_key_with(final_byte - 'P' + 1, bits)};
    }
    case 'Z':
      return {Outcome::kKey, length, Key{0, scan::kTab}};
    default:
      if (const auto k = cursor_final(final_byte)) return {Outcome::kKey, length, *k};
      return swallowed;
  }
}

KeyDecoder::Step KeyDecoder::decode_ss3(std::size_t at, std::size_t body) const {
  const std::size_t size = buffer_.size();
  std::size_t i = body;
  while (i < size && (is_ascii_digit(buffer_[i]) || buffer_[i] == ';')) ++i;
  if (i - at >= kMaxSequence) return {Outcome::kSwallowed, body - at, {}, Overlong::kSs3};
  if (i >= size) return {Outcome::kIncomplete, 0};
  const char final_byte = buffer_[i];
  if (!is_final_byte(final_byte)) {
    return {Outcome::kSwallowed, i - at};
  }
  const std::size_t length = i + 1 - at;
  std::vector<int> p;
  if (!parse_parameters(std::string_view(buffer_).substr(body, i - body), p)) return {Outcome::kSwallowed, length};
  if (final_byte >= 'P' && final_byte <= 'S') {
    const int bits = p.empty() ? 0 : modifier_bits(p.back());
    return {Outcome::kKey, length, function_key_with(final_byte - 'P' + 1, bits)};
  }
  if (final_byte == 'M') return {Outcome::kKey, length, enter_key()};  // keypad Enter
  if (const auto k = cursor_final(final_byte)) return {Outcome::kKey, length, *k};
  // The numeric keypad in application mode: ESC O j..y for * + , - . / 0..9.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final_byte >= 'j' && final_byte <= 'y') {
    const char c = kKeypad[static_cast<std::size_t>(final_byte - 'j')];
    return {Outcome::kKey, length, Key{static_cast<std::uint8_t>(c), scan_of(c)}};
  }
  return {Outcome::kSwallowed, length};
}

KeyDecoder::Step KeyDecoder::decode_utf8(std::size_t at) const {
  const auto lead = static_cast<std::uint8_t>(buffer_[at]);
  std::size_t extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return {Outcome::kSwallowed, 1};  // a stray continuation or invalid byte
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (at + k >= buffer_.size()) return {Outcome::kIncomplete, 0};
    const auto c = static_cast<std::uint8_t>(buffer_[at + k]);
    if ((c & 0xC0) != 0x80) return {Outcome::kSwallowed, k};
    cp = (cp << 6) | (c & 0x3F);
  }
  const std::size_t length = extra + 1;
  // Overlong forms of ASCII are not characters.
  if (cp < 0x80) return {Outcome::kSwallowed, length};
  if (const auto byte = unicode_to_cp437(cp)) return {Outcome::kKey, length, Key{*byte, 0}};
  return {Outcome::kSwallowed, length};
}

std::vector<Key> decode_keys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  std::vector<Key> keys;
  for (;;) {
    if (const auto key = decoder.next()) {
      keys.push_back(*key);
      continue;
    }
    if (!decoder.pending()) break;
    if (const auto key = decoder.expire()) keys.push_back(*key);
  }
  return keys;
}

}  // namespace cx
