// The object-name lookup against the built-in table: the abbreviation and
// wildcard rules, the search order (record number, body, catalog name) and
// the integer reading used for record numbers and catalog counts. The
// wanted values are the worked cases given with the lookup's rules.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>

#include "catalog/find_object.hpp"

namespace cx {
namespace {

struct MatchCase {
  const char* typed;
  const char* stored;
  int want;
};

TEST(MatchName, CountsTypedCharactersMatchedInSequence) {
  const MatchCase cases[] = {
      {"ALP AND ", "ALP  AND", 6},  // typed blanks ignored
      {"ALPAND  ", "ALP  AND", 6},  // stored blanks may be left out
      {"alp and ", "ALP  AND", 6},  // typed lower case folds
      {"ALP     ", "ALP  AND", 3},
      {"DENEB_  ", "DENEBOLA", 5},  // "_" wants a stored blank
      {"DENEB_  ", "DENEB   ", 6},
      {"AL NA   ", "AL NA'IR", 4},
      {"ALNA'   ", "AL NA'IR", 5},
      {"?       ", "        ", 1},  // "?" takes any character, a blank too
      {"??????? ", "SUN     ", 7},
      {"_       ", "        ", 1},
      {"_       ", "SUN     ", 0},
      {"A       ", "a       ", 0},  // stored names are not folded
      {"SUNS    ", "SUN     ", 3},  // runs out of stored name after the blanks
      {"MX      ", "MARS    ", 1},  // stops at the first non-blank mismatch
      {"        ", "SUN     ", 0},
      {"RIGEL__ ", "RIGIL KE", 3},
      {"RIGEL__ ", "RIGEL   ", 7},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(match_name(c.typed, c.stored), c.want) << "typed '" << c.typed << "' stored '" << c.stored << "'";
  }
}

TEST(CountNonblank, CountsWithinTheFirstEightCharacters) {
  EXPECT_EQ(count_nonblank("ALP  AND"), 6);
  EXPECT_EQ(count_nonblank("        "), 0);
  EXPECT_EQ(count_nonblank(""), 0);
  EXPECT_EQ(count_nonblank("ABCDEFGHIJ"), 8);
  EXPECT_EQ(count_nonblank(" ? _"), 2);
}

TEST(FoldUpper, ChangesOnlyLowerCaseLetters) {
  const std::pair<char, char> cases[] = {{'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'1', '1'},
                                         {'_', '_'}, {'{', '{'}, {'`', '`'}, {'\x82', '\x82'}};
  for (auto [in, want] : cases) EXPECT_EQ(fold_upper(in), want) << int(static_cast<unsigned char>(in));
}

TEST(ParseInteger, ReadsTheFirstEightCharactersAsADecimalInteger) {
  const std::pair<const char*, int> cases[] = {
      {"42", 42},        {"  42    ", 42},   {"+42", 42},      {"4 2", 42},        {"-5", -5},
      {"- 5", -5},       {"5-", 0},          {"1.CAT", 0},     {"STAR1", 0},       {"40000", 0},
      {"-32768", 0},     {"32767", 32767},   {"-32767", -32767}, {"-16 1591", 0},  {"", 0},
      {"        ", 0},   {"123456789", 0},   {"1       x", 1}, {"+-5", 0},         {"--5", 0},
      {"99999999", 0},   {"00000150", 150},  {"     150", 150}, {"150     ", 150}, {"1 5 0", 150},
      {"0", 0},          {"-0", 0},          {"12\t", 0},
  };
  for (auto [text, want] : cases) EXPECT_EQ(parse_integer(text), want) << "text '" << text << "'";
}

struct FindCase {
  const char* typed;
  int number;
  const char* name;
};

class FindObjectBuiltIn : public ::testing::Test {
 protected:
  FoundObject find(std::string_view typed) { return find_object(table, channel, sink, typed); }
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;  // never opened: the built-in table needs no file
  SilentSink sink;
};

TEST_F(FindObjectBuiltIn, WorkedCases) {
  const FindCase cases[] = {
      {"SUN", 0, "SUN     "},       {"sun", 0, "SUN     "},       {"S", 0, "SUN     "},
      {"M", 10, "MOON    "},       {"MA", 4, "MARS    "},       {"ME", 1, "MERCURY "},
      {"E", 3, "EARTH   "},       {"?", 0, "SUN     "},       {"MAR", 4, "MARS    "},
      {"MARK", -57, "MARKAB  "},  {"1", -1, "ALP  AND"},    {"200", -200, "EPS  OPH"},
      {"201", 99, "        "},    {"0", 99, "        "},    {"SIRIUS", -18, "SIRIUS  "},
      {"ALP CMA", -18, "ALP  CMA"}, {"alpcma", -18, "ALP  CMA"}, {"-16 1591", -18, "-16 1591"},
      {"18", -18, "ALP  CMA"},    {"BETELGEUSE", -16, "BETELGEU"}, {"DENEB_", -53, "DENEB   "},
      {"DENEB", -28, "DENEBOLA"},  {"AL NA", -55, "AL NA'IR"}, {"ALDEBARAN", -10, "ALDEBARA"},
      {"-56 2270", -141, "-56 2270"}, {"RIGEL__", -11, "RIGEL   "}, {"", 99, "        "},
      {"        ", 99, "        "}, {"XYZZY", 99, "        "},  {"  1", -1, "ALP  AND"},
      {"THE1", -7, "THE1 ERI"},   {"MU1SCO", -152, "MU 1 SCO"}, {"plut", 9, "PLUTO   "},
  };
  for (const FindCase& c : cases) {
    const FoundObject got = find(c.typed);
    EXPECT_EQ(got.number, c.number) << "typed '" << c.typed << "'";
    EXPECT_EQ(got.name, c.name) << "typed '" << c.typed << "'";
  }
}

TEST_F(FindObjectBuiltIn, SixCharacterStoredNameMatchesALongerTypedName) {
  // A catalog whose names were cut to six characters.
  const std::array<char, 8> short_name{'A', 'L', 'D', 'E', 'B', 'A', ' ', ' '};
  table.slots[9].name2 = short_name;
  const FindCase cases[] = {
      {"ALDEBARAN", -10, "ALDEBA  "},  // m = 6, n = 8
      {"ALDEBAR", -10, "ALDEBA  "},    // m = 6, n = 7
      {"ALDEBA", -10, "ALDEBA  "},     // an ordinary full match
      {"ALDEBAX", -10, "ALDEBA  "},    // whatever follows the six characters
      {"ALDEBXX", 99, "        "},     // m = 5
  };
  for (const FindCase& c : cases) {
    const FoundObject got = find(c.typed);
    EXPECT_EQ(got.number, c.number) << "typed '" << c.typed << "'";
    EXPECT_EQ(got.name, c.name) << "typed '" << c.typed << "'";
  }
  // A stored name of five characters is not long enough for the rule.
  table.slots[9].name2 = {'A', 'L', 'D', 'E', 'B', ' ', ' ', ' '};
  EXPECT_EQ(find("ALDEBARAN").number, 99);
  // With n = 6 the typed name must match in full.
  table.slots[9].name2 = {'A', 'L', 'D', 'E', 'B', 'A', ' ', ' '};
  EXPECT_EQ(find("ALDEBZ").number, 99);
}

TEST_F(FindObjectBuiltIn, SearchesOnlyTheSlotsInMemory) {
  table.header.last_in_memory = 100;
  table.header.last_record = 100;
  EXPECT_EQ(find("EPS OPH").number, 99);  // slot 200 is no longer searched
  EXPECT_EQ(find("150").number, 99) << "150 is beyond the catalog and is no one's name";
  EXPECT_EQ(find("100").number, -100);
}

TEST_F(FindObjectBuiltIn, RecordNumbersCountFromTheBlockInMemory) {
  // Slot 1 holding catalog record 1 of a 200-record catalog is the usual
  // case; a table whose block starts at record 1 but whose catalog starts
  // later maps record numbers through first in memory.
  table.header = ObjectTableHeader{99, 51, 250, 51, 250};
  EXPECT_EQ(find("51").number, -1);
  EXPECT_EQ(find("250").number, -200);
  EXPECT_EQ(find("50").number, 99);
}

// Each of the navigation report's 63 names finds its body or one of the 57
// navigation stars, and no two of them find the same object.
TEST_F(FindObjectBuiltIn, NavigationListNamesFindDistinctNavigationObjects) {
  const char* const names[63] = {
      "SUN",     "MOON",    "VENUS",   "MARS",    "JUPITER", "SATURN",   "ACAMAR",  "ACHERNAR", "ACRUX",
      "ADHARA",  "ALDEBA",  "ALIOTH",  "ALKAID",  "AL NA",   "ALNILAM",  "ALPHARD", "ALPHECCA", "ALPHER",
      "ALTAIR",  "ANKAA",   "ANTARES", "ARCTURUS", "ATRIA",  "AVIOR",    "BELLATR", "BETELG",   "CANOPUS",
      "CAPELLA", "DENEB_",  "DENEBOLA", "DIPHDA", "DUBHE",   "ELNATH",   "ELTANI",  "ENIF",     "FOMALH",
      "GACRUX",  "GIENAH",  "HADAR",   "HAMAL",   "KAUS A",  "KOCHAB",   "MARKAB",  "MENKAR",   "MENKENT",
      "MIAPLAC", "MIRFAK",  "NUNKI",   "PEACOCK", "POLLUX",  "PROCYON",  "RASALHA", "REGULUS",  "RIGEL__",
      "RIGIL K", "SABIK",   "SCHEDAR", "SHAULA",  "SIRIUS",  "SPICA",    "SUHAIL",  "VEGA",     "ZUBENE",
  };
  const int bodies[6] = {0, 10, 2, 4, 5, 6};
  std::set<int> seen;
  for (int i = 0; i < 63; ++i) {
    const FoundObject got = find(names[i]);
    if (i < 6) {
      EXPECT_EQ(got.number, bodies[i]) << names[i];
    } else {
      EXPECT_LE(got.number, -1) << names[i];
      EXPECT_GE(got.number, -57) << names[i];
      // The star is found by its proper name (name 2), which begins with the
      // typed text ("_" standing for a blank).
      std::string want(names[i]);
      for (char& c : want) c = c == '_' ? ' ' : c;
      EXPECT_EQ(got.name.substr(0, want.size()), want) << names[i];
      EXPECT_EQ(got.name, std::string(table.slots[static_cast<std::size_t>(-got.number - 1)].name2.data(), 8));
    }
    EXPECT_TRUE(seen.insert(got.number).second) << names[i] << " finds an object found before";
  }
}

TEST(BuiltInTable, HeaderAndTellingRows) {
  const ObjectTable t = ObjectTable::built_in();
  EXPECT_EQ(t.header.catalog_number, 1);
  EXPECT_EQ(t.header.first_record, 1);
  EXPECT_EQ(t.header.last_record, 200);
  EXPECT_EQ(t.header.first_in_memory, 1);
  EXPECT_EQ(t.header.last_in_memory, 200);

  struct Row {
    int slot;
    double ra, dec, pm_ra, pm_dec;
    float plx, rv, mag;
    const char *n1, *n2, *n3;
  };
  // Values as published for these four stars, exactly.
  const Row rows[] = {
      {1, 0.1397958333, 29.0904388889, 1.039, -16.33, 0.024f, -12.0f, 2.06f, "ALP  AND", "ALPHERAT", "+28    4"},
      {18, 6.7524641667, -16.7161083333, -3.847, -120.53, 0.3751f, -7.6f, -1.46f, "ALP  CMA", "SIRIUS  ", "-16 1591"},
      {38, 14.6599680556, -60.8354, -49.826, 69.93, 0.7516f, -22.2f, -0.01f, "ALP  CEN", "RIGIL KE", "-60 5483"},
      {66, 2.5301955556, 89.2640888889, 19.877, -1.52, 0.007f, -17.0f, 2.02f, "ALP  UMI", "POLARIS ", "+88    8"},
  };
  for (const Row& r : rows) {
    const CatalogObject& o = t.slots[static_cast<std::size_t>(r.slot - 1)];
    EXPECT_EQ(o.ra_hours, r.ra) << r.slot;
    EXPECT_EQ(o.dec_degrees, r.dec) << r.slot;
    EXPECT_EQ(o.pm_ra_s_per_century, r.pm_ra) << r.slot;
    EXPECT_EQ(o.pm_dec_arcsec_per_century, r.pm_dec) << r.slot;
    EXPECT_EQ(o.parallax_arcsec, r.plx) << r.slot;
    EXPECT_EQ(o.radial_velocity_km_s, r.rv) << r.slot;
    EXPECT_EQ(o.magnitude, r.mag) << r.slot;
    EXPECT_EQ(std::string(o.name1.data(), 8), r.n1) << r.slot;
    EXPECT_EQ(std::string(o.name2.data(), 8), r.n2) << r.slot;
    EXPECT_EQ(std::string(o.name3.data(), 8), r.n3) << r.slot;
  }
}

TEST(BuiltInTable, NameLayoutsKeepTheirBlanks) {
  const ObjectTable t = ObjectTable::built_in();
  const std::tuple<int, int, const char*> names[] = {
      {7, 1, "THE1 ERI"},  {30, 1, "ALP1 CRU"}, {55, 2, "AL NA'IR"}, {42, 3, "-2611359"}, {11, 3, "- 8 1063"},
      {152, 1, "MU 1 SCO"}, {194, 1, "PI 3 ORI"}, {141, 1, "        "}, {141, 2, "        "}, {141, 3, "-56 2270"},
      {181, 1, "        "}, {181, 3, "-3711907"}, {59, 2, "AL SUHAI"}, {69, 2, "        "}, {200, 1, "EPS  OPH"},
  };
  for (auto [slot, field, want] : names) {
    const CatalogObject& o = t.slots[static_cast<std::size_t>(slot - 1)];
    const auto& name = field == 1 ? o.name1 : field == 2 ? o.name2 : o.name3;
    EXPECT_EQ(std::string(name.data(), 8), want) << "slot " << slot << " name " << field;
  }
}

}  // namespace
}  // namespace cx
