#include "platform/locale_charset.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdlib>

#include "platform/cp437.hpp"

namespace cx {
namespace {

// Makes spellings such as "utf-8", "UTF_8" and "Utf8" all compare equal to "UTF8".
std::string normalized(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return out;
}

// The character set part of a locale name: "de_DE.ISO-8859-1@euro" gives
// "ISO-8859-1"; a name without one is ASCII.
std::string codeset_of_name(std::string_view locale_name) {
  const auto dot = locale_name.find('.');
  if (dot == std::string_view::npos) return "ANSI_X3.4-1968";
  std::string_view set = locale_name.substr(dot + 1);
  set = set.substr(0, set.find('@'));
  return std::string(set);
}

// The locale name the environment asks for, by POSIX precedence.
std::string requested_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, so LC_ALL="" still lets LANG decide.
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

LocaleCharset* g_system = nullptr;

}  // namespace

LocaleCharset LocaleCharset::from_environment() {
  // A locale whose name says UTF-8 is taken as UTF-8 without loading it,
  // and the C locale as ASCII: setlocale reads the locale's files and the
  // alias file, 0.13 to 0.17 M instructions, more than a short report
  // costs. The set would be the same (an installed locale is named for its
  // character map; one that is not installed is judged by its name below;
  // only the character type's locale decides the set).
  const std::string requested = requested_locale_name();
  if (normalized(codeset_of_name(requested)) == "UTF8") return named(codeset_of_name(requested));
  if (requested == "C" || requested == "POSIX") return named(codeset_of_name(requested));
  std::string codeset;
  if (std::setlocale(LC_ALL, "") != nullptr) {
    codeset = nl_langinfo(CODESET);
  } else {
    codeset = codeset_of_name(requested);
  }
  std::setlocale(LC_ALL, "C");
  return named(codeset);
}

LocaleCharset LocaleCharset::named(std::string_view codeset) {
  LocaleCharset set;
  set.codeset_ = std::string(codeset);
  const std::string name = normalized(codeset);
  set.utf8_ = name == "UTF8";
  if (set.utf8_) return set;
  // ASCII (the C locale's set) defines no byte above 0x7F: nothing to ask iconv.
  if (name == "ANSIX3.41968" || name == "ASCII" || name == "USASCII") return set;
  const iconv_t cd = ::iconv_open("UTF-32LE", set.codeset_.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return set;  // unknown: ASCII only
  for (int b = 0x80; b <= 0xFF; ++b) {
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(b)};
    unsigned char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = sizeof out;
    if (::iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) continue;
    if (in_left != 0 || sizeof out - out_left != 4) continue;
    set.high_[b - 0x80] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
  }
  ::iconv_close(cd);
  return set;
}

std::optional<char32_t> LocaleCharset::high_byte(std::uint8_t byte) const {
  if (byte < 0x80 || high_[byte - 0x80] == 0) return std::nullopt;
  return high_[byte - 0x80];
}

std::optional<std::uint8_t> LocaleCharset::cp437_of_high_byte(std::uint8_t byte) const {
  const auto cp = high_byte(byte);
  return cp ? unicode_to_cp437(*cp) : std::nullopt;
}

char LocaleCharset::byte_of(char32_t code_point) const {
  for (int b = 0; b < 128; ++b) {
    if (high_[b] == code_point) return static_cast<char>(b + 0x80);
  }
  return '?';
}

std::string LocaleCharset::from_cp437(std::string_view cp437_text) const {
  std::string out;
  for (char c : cp437_text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x7F) {
      out.push_back(c);
      continue;
    }
    const char32_t cp = cp437_to_unicode(byte);
    if (utf8_) {
      append_utf8(out, cp);
      continue;
    }
    out.push_back(byte_of(cp));
  }
  return out;
}

std::string LocaleCharset::to_cp437(std::string_view bytes) const {
  if (utf8_) return cp437(bytes);
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out.push_back(c);
      continue;
    }
    const auto mapped = cp437_of_high_byte(byte);
    out.push_back(mapped ? static_cast<char>(*mapped) : '?');
  }
  return out;
}

std::string LocaleCharset::text_from_cp437(std::string_view cp437_text) const {
  std::string out;
  append_text_from_cp437(out, cp437_text);
  return out;
}

void LocaleCharset::append_text_from_cp437(std::string& out, std::string_view cp437_text) const {
  if (utf8_) {
    append_cp437_as_utf8(out, cp437_text);
    return;
  }
  for (char c : cp437_text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x7F) {
      out.push_back(c);
      continue;
    }
    const char in_set = byte_of(cp437_to_unicode(byte));
    out.push_back(in_set != '?' ? in_set : cp437_to_ascii(byte));
  }
}

const LocaleCharset& system_charset() {
  static const LocaleCharset utf8;
  return g_system != nullptr ? *g_system : utf8;
}

void set_system_charset(const LocaleCharset& charset) {
  // The copy lives until the program ends, so the caller's object need not; a later call changes
  // it in place.
  static LocaleCharset stored;
  stored = charset;
  g_system = &stored;
}

}  // namespace cx
