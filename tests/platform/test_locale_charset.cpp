// The locale's character set: typed CP437 text given to the system in it,
// names from the system read back into CP437, and a locale named but not
// installed judged by its name.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cx
