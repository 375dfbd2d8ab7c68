// The locale's character set: typed CP437 text given to the system in it,
// names from the system read back into CP437, and a locale named but not
// installed judged by its name.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/cp437.hpp"
#include "platform/locale_charset.hpp"

namespace cx {
namespace {

TEST(LocaleCharset, TypedCp437TextReachesTheSystemInTheLocalesSet) {
  const std::string typed = cp437("Überblick° ⌂é€");  // the euro sign is not in CP437: '?'
  EXPECT_EQ(LocaleCharset().from_cp437(typed), "Überblick° ⌂é?");
  // ISO 8859-1 has Ü, ° and é (0xDC, 0xB0, 0xE9) but no house.
  EXPECT_EQ(LocaleCharset::named("ISO-8859-1").from_cp437(typed), "\xdc" "berblick\xb0 ?\xe9?");
  // ASCII keeps only ASCII.
  EXPECT_EQ(LocaleCharset::named("ANSI_X3.4-1968").from_cp437(typed), "?berblick? ??" "?");
  // And back: a name from the system in CP437.
  EXPECT_EQ(LocaleCharset().to_cp437("Überblick"), cp437("Überblick"));
  EXPECT_EQ(LocaleCharset::named("ISO-8859-1").to_cp437("\xdc" "ber\xa4"), cp437("Über") + "?");
  EXPECT_TRUE(LocaleCharset::named("utf8").is_utf8());
  EXPECT_FALSE(LocaleCharset::named("ISO-8859-15").is_utf8());
}

// A locale that is named but not installed on this system is judged by
// the codeset part of its name, language_TERRITORY.codeset@modifier; LC_ALL
// comes before LC_CTYPE and LANG.
TEST(LocaleCharset, AnUninstalledLocaleIsJudgedByItsName) {
  struct Case {
    const char* lc_all;
    const char* codeset;
    bool utf8;
  };
  const Case cases[] = {{"xx_XX.ISO-8859-1@euro", "ISO-8859-1", false},
                        {"xx_XX.UTF-8", "UTF-8", true},
                        {"xx_XX", "ANSI_X3.4-1968", false}};
  const char* saved_all = std::getenv("LC_ALL");
  const std::string kept_all = saved_all != nullptr ? saved_all : "";
  const char* saved_lang = std::getenv("LANG");
  const std::string kept_lang = saved_lang != nullptr ? saved_lang : "";
  ::setenv("LANG", "xx_XX.KOI8-R", 1);
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lc_all, 1);
    const LocaleCharset set = LocaleCharset::from_environment();
    EXPECT_EQ(set.codeset(), c.codeset) << c.lc_all;
    EXPECT_EQ(set.is_utf8(), c.utf8) << c.lc_all;
  }
  if (saved_all != nullptr) ::setenv("LC_ALL", kept_all.c_str(), 1);
  else ::unsetenv("LC_ALL");
  if (saved_lang != nullptr) ::setenv("LANG", kept_lang.c_str(), 1);
  else ::unsetenv("LANG");
}

// The C locale and every locale named for UTF-8 are known from their names
// (they are not loaded), with the sets setlocale would report; the
// character type's locale decides, by the same precedence; the program's
// own locale is "C" afterwards either way.
TEST(LocaleCharset, TheCLocaleAndUtf8NamesGiveTheirSets) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
    const char* text;  // "°│" for its reader
  };
  const Case cases[] = {
      {"C", "", "C.UTF-8", false, "o|"},
      {"POSIX", "", "", false, "o|"},
      {"", "", "C", false, "o|"},
      {"", "", "C.UTF-8", true, "\xC2\xB0\xE2\x94\x82"},
      {"", "C.utf8", "C", true, "\xC2\xB0\xE2\x94\x82"},
      {"", "C", "C.UTF-8", false, "o|"},
      {"xx_XX.utf8@euro", "", "C", true, "\xC2\xB0\xE2\x94\x82"},
      {"", "xx_XX.ISO-8859-1", "C.UTF-8", false, "\xB0|"},
  };
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::string kept[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    kept[i] = had[i] ? value : "";
  }
  for (const Case& c : cases) {
    const char* values[] = {c.lc_all, c.lc_ctype, c.lang};
    for (int i = 0; i < 3; ++i) ::setenv(names[i], values[i], 1);
    const LocaleCharset set = LocaleCharset::from_environment();
    const std::string where = std::string(c.lc_all) + "/" + c.lc_ctype + "/" + c.lang;
    EXPECT_EQ(set.is_utf8(), c.utf8) << where;
    EXPECT_EQ(set.text_from_cp437("\xF8\xB3"), c.text) << where;
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << where;
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) ::setenv(names[i], kept[i].c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

}  // namespace
}  // namespace cx
