// Edge cases of the object-name lookup and the F9 dialog not covered
// elsewhere: a typed character that stays folded once folded, the file and
// number every F9 answer selects, catalog 1 on a file shorter than 200
// records, a numbered catalog whose header is refused, and a paging read
// that fails at the first record of a block.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "catalog/find_object.hpp"
#include "platform/headless.hpp"
#include "session/change_catalog.hpp"
#include "session/session.hpp"
#include "tests/support/catalog_dialog.hpp"
#include "tests/support/catalog_fixture.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::catalog_file;
using testing::generated_object;
using testing::generated_objects;
using testing::name8;
using testing::screen_rows;
using testing::TemporaryDirectory;

using testing::same_object;

struct MatchCase {
  const char* typed;
  const char* stored;
  int want;
};

// A typed letter that failed its first comparison is folded and stays
// folded while it skips stored blanks, so it cannot match a lower-case
// stored letter after them; met directly, lower case matches lower case.
TEST(MatchNameFolding, ATypedLetterStaysFoldedAcrossStoredBlanks) {
  const MatchCase cases[] = {
      {"alpand  ", "Alp  and", 3},  // 'a' folds at the blank, then meets 'a'
      {"b       ", " b      ", 0},
      {"B       ", " b      ", 0},
      {"B       ", " B      ", 1},
      {"b       ", " B      ", 1},
      {"ab      ", "ab      ", 2},  // lower case met directly
      {"aB      ", "AB      ", 2},
      {"m31     ", "m 31    ", 3},  // digits fold to themselves
      {"x?      ", "x  y    ", 2},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(match_name(c.typed, c.stored), c.want) << "typed '" << c.typed << "' stored '" << c.stored << "'";
  }
}

TEST(MatchNameFolding, TheLookupPassesOverALowerCaseNameForALaterUpperCaseOne) {
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  table.slots[68].name2 = name8("nu  hya");  // slot 69, whose name 2 is blank
  const FoundObject got = find_object(table, channel, sink, "nuhya");
  EXPECT_EQ(got.number, -195);
  EXPECT_EQ(got.name, "NU   HYA");
  EXPECT_EQ(find_object(table, channel, sink, "nu hya").number, -195);
  EXPECT_EQ(find_object(table, channel, sink, "nu  hya").number, -195) << "typed blanks do not count";
}

// A file counts its whole 68-byte records only: a last record cut short by
// one byte is no record.
TEST(CatalogChannel, CountsOnlyTheWholeRecordsOfTheFile) {
  TemporaryDirectory dir;
  dir.write_file("SHORT.CAT", std::string(3 * 68 - 1, ' '));
  dir.write_file("WHOLE.CAT", std::string(3 * 68, ' '));
  CatalogChannel channel;
  ASSERT_TRUE(channel.open((dir.path() / "SHORT.CAT").string()));
  EXPECT_EQ(channel.records_in_file(), 2);
  ASSERT_TRUE(channel.open((dir.path() / "WHOLE.CAT").string()));
  EXPECT_EQ(channel.records_in_file(), 3);
}

struct Choice {
  const char* answer;
  int number;
  const char* file;
};

TEST(ChooseCatalog, EveryAnswerSelectsItsNumberAndFile) {
  const Choice cases[] = {
      {"1", 1, "STAR1.CAT       "},        {"2", 2, "STAR1.CAT       "},
      {"3", 3, "RADIO1.CAT      "},        {"4", 4, "MESSIER.CAT     "},
      {"5", 5, "$USER.CAT       "},        {"9", 9, "$USER.CAT       "},
      {"10", 10, "$USER.CAT       "},      {"  +7    ", 7, "$USER.CAT       "},
      {"32767", 10, "$USER.CAT       "},   {"40000", 99, "40000           "},
      {"0", 99, "0               "},       {"-3", 99, "-3              "},
      {"MYSTARS.CAT", 99, "MYSTARS.CAT     "}, {"1.CAT", 99, "1.CAT           "},
      {"A-VERY-LONG-FILE-NAME", 99, "A-VERY-LONG-FILE"},
  };
  for (const Choice& c : cases) {
    const CatalogChoice got = choose_catalog(c.answer);
    EXPECT_EQ(got.catalog_number, c.number) << c.answer;
    EXPECT_EQ(got.file_name, c.file) << c.answer;
  }
}

using CatalogEdges = testing::CatalogDialog;

// Catalog 1 takes 200 records whatever the header says, so a file of 150
// stops loading at file record 152 with 150 objects in memory, and the
// catalog is the 150 records the file holds.
TEST_F(CatalogEdges, CatalogOneOnAShortFileReadsUpTo200AndStopsAtTheEnd) {
  dir.write_file("STAR1.CAT", catalog_file("150", "Short bright stars", generated_objects(150)));
  run({"1", "n"});
  EXPECT_EQ(screen(), testing::stopped_load_screen("1", "STAR1.CAT", "Short bright stars", 200, 152, 150, "n").text());
  EXPECT_EQ(header().catalog_number, 1);
  EXPECT_EQ(header().first_record, 1);
  EXPECT_EQ(header().last_record, 150);
  EXPECT_EQ(header().first_in_memory, 1);
  EXPECT_EQ(header().last_in_memory, 150);
  EXPECT_TRUE(same_object(session->objects.slots[149], generated_object(150)));
  const ObjectTable built_in = ObjectTable::built_in();
  EXPECT_TRUE(same_object(session->objects.slots[150], built_in.slots[150])) << "slot 151 keeps its star";
  // Slot 151 is beyond the records in memory and is never searched.
  EXPECT_EQ(find_object(*session, "151").number, 99);
  EXPECT_EQ(find_object(*session, "150").number, -150);
}

// The number is stored before the file is tried: a refused header leaves
// catalog number 3 with the built-in stars, and RADIO1.CAT is not kept open.
TEST_F(CatalogEdges, NumberedCatalogWithARefusedHeaderKeepsItsNumber) {
  dir.write_file("RADIO1.CAT", catalog_file("12", "", generated_objects(12)));
  run({"3", ""});
  EXPECT_EQ(screen(), testing::refused_header_screen("3", "RADIO1.CAT").text());
  EXPECT_EQ(header().catalog_number, 3);
  EXPECT_EQ(header().last_record, 200);
  EXPECT_EQ(header().last_in_memory, 200);
  EXPECT_FALSE(session->catalog_file.is_open());
  EXPECT_EQ(find_object(*session, "SIRIUS").number, -18);
}

// A catalog of 450 records whose file is cut to 200 after it was loaded:
// paging fails at the first record of the second block (file record 202).
// Nothing new was read, so the first block stays in memory with its record
// numbers, and the catalog can no longer page, which the message says.
TEST_F(CatalogEdges, PagingFailureAtTheFirstRecordOfABlock) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Truncated", generated_objects(450)));
  run({"2", "N"});
  std::filesystem::resize_file(dir.path() / "STAR1.CAT", 201 * kCatalogRecordBytes);
  EXPECT_EQ(find_object(*session, "201").number, 99);
  expect_paging_failure(202, 200);
  EXPECT_EQ(header().first_in_memory, 1);
  EXPECT_EQ(header().last_in_memory, 200);
  EXPECT_EQ(header().last_record, 200);
  EXPECT_EQ(find_object(*session, "200").number, -200);
  EXPECT_TRUE(same_object(session->objects.slots[199], generated_object(200)));
  EXPECT_EQ(find_object(*session, "X0000017").number, -17) << "no more paging, no more messages";
  EXPECT_EQ(screen_rows(screen())[18], "");
}

}  // namespace
}  // namespace cx
