// Key decoding: the byte sequences that xterm, rxvt, the Linux console and
// friends send, and the PC (character, scan) pairs they must become. Scan
// codes are those of the IBM PC keyboard service (F1..F10 59..68, Shift
// 84..93, Ctrl 94..103, Alt 104..113, F11/F12 133/134 and their shifted
// forms 135..140). Terminal sequences from the xterm control sequence
// documentation (ctlseqs), rxvt(7) and console_codes(4).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/key_decoder.hpp"

namespace cx {
namespace {

std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) out += "(" + std::to_string(k.character) + "," + std::to_string(k.scan) + ")";
  return out;
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\x1b') out += "ESC ";
    else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) out += "\\x" + std::to_string(static_cast<unsigned char>(c)) + " ";
    else out += c;
  }
  return out;
}

using namespace std::string_view_literals;

struct Case {
  std::string_view bytes;
  std::vector<Key> keys;
};

void check_table(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::vector<Key> got = decode_keys(c.bytes);
    EXPECT_EQ(show(got), show(c.keys)) << "input: " << printable(c.bytes);
  }
}

constexpr Key F(int n) { return function_key(n); }
constexpr Key SF(int n) { return shift_function_key(n); }
constexpr Key CF(int n) { return ctrl_function_key(n); }
constexpr Key AF(int n) { return alt_function_key(n); }

TEST(KeyDecoder, FunctionKeysInEveryTerminalsForm) {
  check_table({
      // xterm and VT100 keypad: F1..F4.
      {"\x1bOP", {F(1)}}, {"\x1bOQ", {F(2)}}, {"\x1bOR", {F(3)}}, {"\x1bOS", {F(4)}},
      // The tilde forms with their gaps at 16 and 22.
      {"\x1b[11~", {F(1)}}, {"\x1b[12~", {F(2)}}, {"\x1b[13~", {F(3)}}, {"\x1b[14~", {F(4)}},
      {"\x1b[15~", {F(5)}}, {"\x1b[17~", {F(6)}}, {"\x1b[18~", {F(7)}}, {"\x1b[19~", {F(8)}},
      {"\x1b[20~", {F(9)}}, {"\x1b[21~", {F(10)}}, {"\x1b[23~", {Key{0, 133}}}, {"\x1b[24~", {Key{0, 134}}},
      // The Linux console's F1..F5.
      {"\x1b[[A", {F(1)}}, {"\x1b[[B", {F(2)}}, {"\x1b[[C", {F(3)}}, {"\x1b[[D", {F(4)}}, {"\x1b[[E", {F(5)}},
      // Function keys give character 0 and scan codes 59..68.
      {"\x1b[21~", {Key{0, 68}}},
  });
}

TEST(KeyDecoder, ModifiedFunctionKeys) {
  check_table({
      // xterm's CSI 1;m P..S and CSI n;m ~ with m = 1 + (Shift 1, Alt 2, Ctrl 4).
      {"\x1b[1;2P", {SF(1)}}, {"\x1b[1;5P", {CF(1)}}, {"\x1b[1;3P", {AF(1)}}, {"\x1b[1;2S", {SF(4)}},
      {"\x1b[15;3~", {AF(5)}}, {"\x1b[21;2~", {SF(10)}}, {"\x1b[21;5~", {CF(10)}}, {"\x1b[21;3~", {AF(10)}},
      {"\x1b[17;5~", {CF(6)}}, {"\x1b[23;2~", {Key{0, 135}}}, {"\x1b[24;5~", {Key{0, 138}}},
      {"\x1b[24;3~", {Key{0, 140}}},
      // Several modifiers: Alt wins over Ctrl, Ctrl over Shift.
      {"\x1b[1;8P", {AF(1)}}, {"\x1b[15;6~", {CF(5)}}, {"\x1b[15;4~", {AF(5)}},
      // Older xterm: ESC O m P.
      {"\x1bO2P", {SF(1)}}, {"\x1bO5Q", {CF(2)}}, {"\x1bO3S", {AF(4)}},
      // rxvt and the Linux console: 25~..34~ are Shift-F3..F10.
      {"\x1b[25~", {SF(3)}}, {"\x1b[26~", {SF(4)}}, {"\x1b[28~", {SF(5)}}, {"\x1b[29~", {SF(6)}},
      {"\x1b[31~", {SF(7)}}, {"\x1b[32~", {SF(8)}}, {"\x1b[33~", {SF(9)}}, {"\x1b[34~", {SF(10)}},
      // rxvt's Ctrl (^) and Shift ($) endings.
      {"\x1b[11^", {CF(1)}}, {"\x1b[21^", {CF(10)}}, {"\x1b[23$", {Key{0, 135}}},
      // ESC before a whole sequence: the Alt form.
      {"\x1b\x1bOP", {AF(1)}}, {"\x1b\x1b[11~", {AF(1)}}, {"\x1b\x1b[21~", {AF(10)}},
      {"\x1b\x1b[[A", {AF(1)}}, {"\x1b\x1b[24~", {Key{0, 140}}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  const Key up{0, 72}, down{0, 80}, left{0, 75}, right{0, 77};
  const Key home{0, 71}, end{0, 79}, page_up{0, 73}, page_down{0, 81}, insert{0, 82}, del{0, 83};
  check_table({
      {"\x1b[A", {up}}, {"\x1b[B", {down}}, {"\x1b[C", {right}}, {"\x1b[D", {left}},
      {"\x1bOA", {up}}, {"\x1bOD", {left}}, {"\x1b[1;5A", {up}}, {"\x1b[H", {home}}, {"\x1b[F", {end}},
      {"\x1bOH", {home}}, {"\x1b[1~", {home}}, {"\x1b[7~", {home}}, {"\x1b[4~", {end}}, {"\x1b[8~", {end}},
      {"\x1b[2~", {insert}}, {"\x1b[3~", {del}}, {"\x1b[5~", {page_up}}, {"\x1b[6~", {page_down}},
      {"\x1b[3;5~", {del}}, {"\x1b[Z", {Key{0, 15}}},
  });
}

TEST(KeyDecoder, EnterBackspaceTabEscapeAndCharacters) {
  check_table({
      {"\r", {Key{13, 28}}}, {"\n", {Key{13, 28}}},
      // CR LF is one Enter; CR CR and LF LF are two.
      {"\r\n", {Key{13, 28}}}, {"\r\r", {Key{13, 28}, Key{13, 28}}}, {"\n\n", {Key{13, 28}, Key{13, 28}}},
      {"\x7f", {Key{8, 14}}}, {"\b", {Key{8, 14}}}, {"\t", {Key{9, 15}}},
      // ESC at the end of the input is the Escape key, also twice.
      {"\x1b", {Key{27, 1}}}, {"\x1b\x1b", {Key{27, 1}, Key{27, 1}}},
      // Typed ASCII with the scan codes of the US keyboard.
      {"aZ5 .", {Key{'a', 30}, Key{'Z', 44}, Key{'5', 6}, Key{' ', 57}, Key{'.', 52}}},
      {"+", {Key{'+', 13}}},
      // Ctrl-letters: codes 1..26 on the letter's key.
      {"\x01\x1a", {Key{1, 30}, Key{26, 44}}},
      // ESC and a letter (Meta): Alt with that key.
      {"\x1bx", {Key{0, 45}}},
      // ESC and another key is the Escape key and that key.
      {"\x1b\r", {Key{27, 1}, Key{13, 28}}},
      // Text around a sequence keeps its order.
      {"a\x1bOPb", {Key{'a', 30}, F(1), Key{'b', 48}}},
  });
}

TEST(KeyDecoder, EscapeAndADigitStandForTheFunctionKeys) {
  check_table({
      {"\x1b" "1", {F(1)}}, {"\x1b" "3", {F(3)}}, {"\x1b" "9", {F(9)}}, {"\x1b" "0", {F(10)}},
      // ESC ESC and a digit: Alt with that function key.
      {"\x1b\x1b" "1", {AF(1)}}, {"\x1b\x1b" "0", {AF(10)}},
      // The keys right of the digits, - and =, for F11 and F12; with ESC ESC
      // Alt-F11 and Alt-F12. Their shifted forms are the Escape and the key.
      {"\x1b-", {Key{0, 133}}}, {"\x1b=", {Key{0, 134}}},
      {"\x1b\x1b-", {Key{0, 139}}}, {"\x1b\x1b=", {Key{0, 140}}},
      {"\x1b_", {Key{27, 1}, Key{'_', 12}}}, {"\x1b+", {Key{27, 1}, Key{'+', 13}}},
      // A lone ESC stays the Escape key, also before other text.
      {"\x1b", {Key{27, 1}}}, {"\x1b\x1b", {Key{27, 1}, Key{27, 1}}},
      {"\x1b\x1b\r", {Key{27, 1}, Key{27, 1}, Key{13, 28}}},
      {"a\x1b" "6b", {Key{'a', 30}, F(6), Key{'b', 48}}},
  });
}

TEST(KeyDecoder, MouseReportsAreDroppedWhole) {
  check_table({
      // X10: ESC [ M, then button, column and row as bytes 32 + n.
      {"\x1b[M !!x", {Key{'x', 45}}},
      {"\x1b[M#\x7f\x7fx", {Key{'x', 45}}},   // bytes that would be Backspace
      {"\x1b[M`\r\nx", {Key{'x', 45}}},       // or Enter: still part of the report
      {"\x1b[M !", {}},                         // cut off by the end of the input
      // SGR: ESC [ < button ; column ; row, M pressed, m released.
      {"\x1b[<0;12;5Mx", {Key{'x', 45}}}, {"\x1b[<0;12;5mx", {Key{'x', 45}}},
      {"\x1b[<64;1;1M\x1b[<65;1;1Mq", {Key{'q', 16}}},
  });
}

TEST(KeyDecoder, TheHouseIsACharacterAndBackspaceStaysBackspace) {
  check_table({
      {"\xe2\x8c\x82", {Key{0x7F, 0}}},  // U+2302 HOUSE, CP437 0x7F
      {"\x7f", {backspace_key()}}, {"\b", {backspace_key()}},
  });
}

TEST(KeyDecoder, ASingleByteLocaleTypesItsOwnCharacters) {
  // ISO 8859-1: 0xE9 is e acute (CP437 0x82), 0xB0 the degree sign (0xF8),
  // 0xA4 the currency sign, which code page 437 lacks.
  KeyDecoder latin1;
  latin1.set_charset(LocaleCharset::named("ISO-8859-1"));
  latin1.feed("\xe9\xb0\xa4z");
  EXPECT_EQ(latin1.next(), (Key{0x82, 0}));
  EXPECT_EQ(latin1.next(), (Key{0xF8, 0}));
  EXPECT_EQ(show({*latin1.next()}), show({Key{'z', 44}}));
  // ASCII (the C locale): no byte above 0x7F is a character.
  KeyDecoder ascii;
  ascii.set_charset(LocaleCharset::named("ANSI_X3.4-1968"));
  ascii.feed("\xe9\xc3\xa9q");
  EXPECT_EQ(show({*ascii.next()}), show({Key{'q', 16}}));
}

TEST(KeyDecoder, TypedUtf8BecomesCodePage437) {
  check_table({
      {"\xc3\xa9", {Key{0x82, 0}}},                       // e acute
      {"\xc2\xb0", {Key{0xF8, 0}}},                       // degree sign
      {"\xc3\x84", {Key{0x8E, 0}}},                       // A diaeresis
      {"\xce\xb1", {Key{0xE0, 0}}},                       // alpha
      {"\xe2\x95\x90", {Key{0xCD, 0}}},                   // box drawing double horizontal
      {"\xe2\x82\xac", {}},                               // euro sign: not in the code page
      {"\xf0\x9f\x98\x80x", {Key{'x', 45}}},              // an emoji dropped, the rest kept
      {"\x80\xffz", {Key{'z', 44}}},                      // stray bytes dropped
      {"\xc3(", {Key{'(', 10}}},                          // broken sequence: the lead dropped
      {"\xc0\xa1", {}},                                   // overlong form of '!'
      {"\xc3", {}},                                       // cut off by the end of input
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  check_table({
      {"\x1b[99~x", {Key{'x', 45}}},
      {"\x1b[?1;2cx", {Key{'x', 45}}},        // a device attributes answer
      {"\x1b[200~x", {Key{'x', 45}}},         // bracketed paste start
      {"\x1b[1;2;3;4Px", {Key{'x', 45}}},
      {"\x1b[1 qx", {Key{'x', 45}}},          // intermediate byte
      {"\x1bOzx", {Key{'x', 45}}},
      {"\x1b[[Zx", {Key{'x', 45}}},
      {"\x1b[12;34", {}},                     // cut off by the end of input
      {"\x1b[12\x1b[A", {Key{0, 72}}},        // broken off by the next sequence
      {"\x1bO", {}},
      {"\x1b[", {}},
      {"\x00q"sv, {Key{'q', 16}}},
  });
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirEnd) {
  // Every split point of a sequence: nothing comes out early, the key comes
  // out whole once the last byte is there.
  const std::string sequences[] = {"\x1b[15;3~", "\x1b\x1bOP", "\x1b[[C", "\xe2\x95\x94", "\x1bO2P"};
  for (const std::string& s : sequences) {
    const std::vector<Key> whole = decode_keys(s);
    ASSERT_EQ(whole.size(), 1u) << printable(s);
    for (std::size_t cut = 1; cut < s.size(); ++cut) {
      KeyDecoder d;
      d.feed(s.substr(0, cut));
      EXPECT_FALSE(d.next().has_value()) << printable(s) << " cut at " << cut;
      EXPECT_TRUE(d.pending());
      d.feed(s.substr(cut));
      const auto key = d.next();
      ASSERT_TRUE(key.has_value()) << printable(s) << " cut at " << cut;
      EXPECT_EQ(*key, whole[0]);
      EXPECT_FALSE(d.pending());
    }
  }
}

TEST(KeyDecoder, ALoneEscapeIsResolvedByExpiry) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.next().has_value());
  ASSERT_TRUE(d.pending());
  EXPECT_EQ(d.expire(), escape_key());
  EXPECT_FALSE(d.pending());
  // After an expired, unfinished sequence, the next bytes decode afresh.
  d.feed("\x1b[1");
  EXPECT_FALSE(d.next().has_value());
  EXPECT_FALSE(d.expire().has_value());
  d.feed("5~");
  EXPECT_EQ(show({*d.next()}), show({Key{'5', 6}}));
  EXPECT_EQ(show({*d.next()}), show({Key{'~', 41}}));
  // A CR whose LF arrives in the next read is still one Enter.
  d.feed("\r");
  EXPECT_EQ(d.next(), enter_key());
  d.feed("\nq");
  EXPECT_EQ(show({*d.next()}), show({Key{'q', 16}}));
}

// The keys of `bytes` arriving in reads of `read` bytes (0: all at once),
// the first read cut at `first` when it is not 0, the end of the input
// resolving what is held.
std::vector<Key> decode_in_reads(std::string_view bytes, std::size_t first, std::size_t read) {
  KeyDecoder d;
  std::vector<Key> keys;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t n = read == 0 ? bytes.size() : read;
    if (at == 0 && first != 0) n = first;
    d.feed(bytes.substr(at, n));
    at += n;
    while (const auto key = d.next()) keys.push_back(*key);
  }
  while (d.pending()) {
    if (const auto key = d.expire()) keys.push_back(*key);
    while (const auto key = d.next()) keys.push_back(*key);
  }
  return keys;
}

TEST(KeyDecoder, AnOverLongSequenceIsDroppedWholeHoweverItArrives) {
  const std::string csi = "\x1b[";
  const std::string parentheses(60, ')');
  const std::string digits(40, '1');
  const Key x{'x', 45};
  struct Built {
    std::string bytes;
    std::vector<Key> keys;
  };
  const std::vector<Built> cases = {
      {csi + "11" + parentheses, {}},                  // intermediates up to the end
      {csi + "11" + parentheses + "Ax", {x}},          // ...and then a final byte
      {csi + digits + "~x", {x}},
      {csi + std::string(40, '0') + "24$x", {x}},      // rxvt's Shift form ends in '$'
      {csi + digits + ";" + digits + " $qx", {x}},      // '$' among intermediates
      {csi + digits + ";" + digits + "$qx", {x}},       // '$' after two parameters: an intermediate
      {"\x1bO" + digits + "Px", {x}},
      {"\x1b\x1b[" + digits + "~x", {x}},              // the Alt form
      {csi + digits + "\r", {enter_key()}},            // broken off by a key
      {csi + digits + "\x1b[A", {Key{0, 72}}},         // ...or by the next sequence
      {csi + std::string(27, '0') + "15~", {F(5)}},    // 32 bytes: still a key
      {csi + std::string(28, '0') + "15~x", {x}},      // 33 bytes: noise
  };
  // Whole, in reads of a few sizes, and cut just before, at and after the
  // longest sequence held.
  const std::pair<std::size_t, std::size_t> splits[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 7}, {0, 16},
                                                        {31, 0}, {32, 0}, {33, 0}, {32, 1}};
  for (const Built& c : cases) {
    for (const auto& [first, read] : splits) {
      EXPECT_EQ(show(decode_in_reads(c.bytes, first, read)), show(c.keys))
          << "input: " << printable(c.bytes) << " first read " << first << ", then reads of " << read;
    }
  }
}

TEST(KeyDecoder, TheWaitEndsAnOverLongSequence) {
  // Its end never came: what follows the wait is typed afresh, as after a
  // short unfinished sequence.
  KeyDecoder d;
  d.feed("\x1b[" + std::string(40, '1'));
  EXPECT_FALSE(d.next().has_value());
  ASSERT_TRUE(d.pending());
  EXPECT_FALSE(d.expire().has_value());
  EXPECT_FALSE(d.pending());
  d.feed("5~");
  EXPECT_EQ(show({*d.next()}), show({Key{'5', 6}}));
  EXPECT_EQ(show({*d.next()}), show({Key{'~', 41}}));
}

}  // namespace
}  // namespace cx
