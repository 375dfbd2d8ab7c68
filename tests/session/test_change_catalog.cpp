// The F9 dialog, screen by screen through the headless backend, on small
// catalog files written by the tests into a temporary directory; and the
// paging of a catalog of more than 200 objects by find_object.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "catalog/find_object.hpp"
#include "platform/headless.hpp"
#include "session/change_catalog.hpp"
#include "session/session.hpp"
#include "tests/support/catalog_dialog.hpp"
#include "tests/support/catalog_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::catalog_file;
using testing::generated_object;
using testing::generated_objects;
using testing::name8;
using testing::ScreenGrid;
using testing::TemporaryDirectory;

using testing::same_object;
const std::string& kStars = testing::kAsteriskLine;

std::string bytes_of(const CatalogObject& o) { return testing::record_string(encode_object_record(o)); }


using ChangeCatalog = testing::CatalogDialog;

// The screen up to the listing question after a load without errors.
ScreenGrid loaded_screen(const std::string& answer, const std::string& file, const std::string& id, int n_records,
                         int in_memory) {
  ScreenGrid g;
  g.at(7, 0, "Enter catalog number or file name of catalog: " + answer)
      .at(8, 0, "Successfully opened catalog file: " + file)
      .at(9, 0, "Catalog ID is: " + id)
      .at(10, 0, "Number of data records to be processed is: " + format_integer(n_records, 5, -1, false))
      .at(11, 0, "Data for " + format_integer(in_memory, 3, -1, false) + " objects now in memory.")
      .at(13, 0, "Display list of all objects in catalog? [Yes / No]: ");
  return g;
}

TEST_F(ChangeCatalog, OneTakesTheFirst200RecordsAndTwoTheWholeFile) {
  dir.write_file("STAR1.CAT", catalog_file("     450", "Paging test catalogue", generated_objects(450)));
  run({"1", "n"});
  EXPECT_EQ(wait(2), loaded_screen("1", "STAR1.CAT", "Paging test catalogue", 200, 200).text());
  expect_header(1, 1, 200, 1, 200);
  EXPECT_TRUE(same_object(session->objects.slots[199], generated_object(200)));
  EXPECT_EQ(find("201").number, 99) << "catalog 1 ends at record 200";
  EXPECT_TRUE(session->catalog_file.is_open());

  restart();
  run({"2", "N"});
  EXPECT_EQ(wait(2), loaded_screen("2", "STAR1.CAT", "Paging test catalogue", 450, 200).text());
  expect_header(2, 1, 450, 1, 200);
  EXPECT_EQ(find("450").number, -50);
}

TEST_F(ChangeCatalog, NumbersAboveTenCountAsTenAndZeroOrLessAreFileNames) {
  dir.write_file("$USER.CAT", catalog_file("3", "User catalogue", generated_objects(3)));
  dir.write_file("-3", catalog_file("2", "Minus three", generated_objects(2)));
  run({"12", "N"});
  EXPECT_EQ(wait(3), loaded_screen("12", "$USER.CAT", "User catalogue", 3, 3).text());
  expect_header(10, 1, 3, 1, 3);

  restart();
  run({"-3", "N"});
  EXPECT_EQ(wait(3), loaded_screen("-3", "-3", "Minus three", 2, 2).text());
  expect_header(99, 1, 2, 1, 2);
}

TEST_F(ChangeCatalog, MissingFileKeepsTheTableAndSetsCatalog99) {
  const struct {
    const char* answer;
  } cases[] = {{"MYSTARS.CAT"}, {"0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ScreenGrid expected;
    expected.at(7, 0, std::string("Enter catalog number or file name of catalog: ") + c.answer)
        .at(8, 0, kStars)
        .at(9, 5, std::string("Error opening catalog file: ") + c.answer)
        .at(10, 0, kStars)
        .at(11, 0, testing::kPause);  // waits so that the error can be read
    restart();
    run({c.answer, ""});
    EXPECT_EQ(screen(), expected.text());
    expect_header(99, 1, 200, 1, 200);
    expect_table_is_built_in();
    EXPECT_FALSE(session->catalog_file.is_open());
  }
}

// A failed F9 after a catalog of more than 200 records leaves that
// catalog working, paging included: the new file is checked on its own
// first, and only a catalog that passed replaces channel and table.
TEST_F(ChangeCatalog, AFailedChangeLeavesTheLoadedCatalogWorking) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Paging", generated_objects(450)));
  dir.write_file("BAD.CAT", catalog_file("0", "Bad header", generated_objects(3)));
  for (const char* answer : {"4", "BAD.CAT"}) {  // MESSIER.CAT is missing; BAD.CAT has a count of 0
    SCOPED_TRACE(answer);
    restart();
    run({"2", "N"});
    EXPECT_EQ(find("OBJ00417").number, -17);  // the last block is in memory
    run({answer, ""});
    ASSERT_TRUE(session->catalog_file.is_open());
    EXPECT_EQ(header().last_record, 450);
    EXPECT_EQ(find("X0000005").number, -5) << "paging still reads the old catalog";
    EXPECT_EQ(find("OBJ00250").number, -50);
    EXPECT_TRUE(same_object(session->objects.slots[49], generated_object(250)));
  }
}

// Only a regular file is a catalog: a FIFO or a device is refused at once
// as a file that cannot be opened (never a wait in open()), and the
// catalog in use stays.
TEST_F(ChangeCatalog, AFifoOrADeviceIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo("PIPE.CAT", 0644), 0);
  for (const char* answer : {"PIPE.CAT", "/dev/zero"}) {
    SCOPED_TRACE(answer);
    // In a child process, so that a blocked open() cannot hang the test.
    const auto attempt = [this, answer] {
      run({answer, ""});
      return testing::screen_rows(screen())[9] == std::string("     Error opening catalog file: ") + answer &&
             !session->catalog_file.is_open();
    };
    EXPECT_TRUE(testing::finishes_within_seconds(10, attempt));
  }
}

// Each character beyond the 16 of the answer rings the bell and is not
// taken; blanks before a file name are dropped.
TEST_F(ChangeCatalog, AnAnswerBeyondSixteenRingsAndLeadingBlanksAreDropped) {
  dir.write_file("ABCDEFGHIJKLMNOP", catalog_file("2", "Sixteen", generated_objects(2)));
  run({"ABCDEFGHIJKLMNOPQRS", "N"});
  EXPECT_EQ(keys.bells, 3);
  EXPECT_EQ(testing::screen_rows(screen())[7], "Enter catalog number or file name of catalog: ABCDEFGHIJKLMNOP");
  EXPECT_EQ(header().last_record, 2);

  dir.write_file("MINE.CAT", catalog_file("3", "Mine", generated_objects(3)));
  restart();
  run({"   MINE.CAT", "N"});
  EXPECT_EQ(testing::screen_rows(screen())[8], "Successfully opened catalog file: MINE.CAT");
  expect_header(99, 1, 3, 1, 3);
}

// Control bytes in the ID and the names never reach the screen raw: NUL
// shows as a blank, the others (ESC, BEL, TAB) as '?'; no bell rings. An ID
// of NUL bytes alone is a title shown blank.
TEST_F(ChangeCatalog, ControlBytesOfTheFileAreShownAsSubstitutes) {
  std::vector<CatalogObject> objects = generated_objects(1);
  objects[0].name1 = {'\x1b', '[', '2', 'J', 'A', '\a', 'B', '\0'};
  objects[0].name2 = {'T', '\t', 'B', '\x7f', '\0', '\0', '\0', '\0'};
  dir.write_file("CTRL.CAT", catalog_file("1", std::string("\x1b[2JTitle\a\x01", 11), objects));
  run({"CTRL.CAT", "Y", ""});
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(testing::screen_rows(wait(10))[9], "Catalog ID is: ?[2JTitle??");
  EXPECT_EQ(testing::screen_rows(keys.last_wait())[4].substr(0, 29), "    1   ?[2JA?B    T?B?      ");
  EXPECT_EQ(find("X0000001").number, 99);
  const FoundObject got = find("1");
  EXPECT_EQ(got.number, -1);
  EXPECT_EQ(got.name, "?[2JA?B ");

  dir.write_file("NUL.CAT", catalog_file("1", std::string(60, '\0'), generated_objects(1)));
  restart();
  run({"NUL.CAT", "N"});
  EXPECT_EQ(testing::screen_rows(screen())[9], "Catalog ID is:");
  expect_header(99, 1, 1, 1, 1);
}

TEST_F(ChangeCatalog, BlankAnswerChangesNothing) {
  run({""});
  expect_header(1, 1, 200, 1, 200);
  ScreenGrid expected;
  expected.at(7, 0, "Enter catalog number or file name of catalog: ");
  EXPECT_EQ(screen(), expected.text());
}

TEST_F(ChangeCatalog, HeaderCountRightOrLeftAligned) {
  for (const char* count : {"     150", "150     ", " 1 5 0  "}) {
    SCOPED_TRACE(count);
    dir.write_file("HDR.CAT", catalog_file(count, "Header test", generated_objects(150)));
    restart();
    run({"HDR.CAT", "N"});
    EXPECT_EQ(wait(8), loaded_screen("HDR.CAT", "HDR.CAT", "Header test", 150, 150).text());
    expect_header(99, 1, 150, 1, 150);
  }
}

TEST_F(ChangeCatalog, BadHeadersAreRefusedAndKeepTheTable) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"count 0", catalog_file("       0", "Header test", generated_objects(3))},
      {"letters", catalog_file("ABC", "Header test", generated_objects(3))},
      {"blank count", catalog_file("        ", "Header test", generated_objects(3))},
      {"negative", catalog_file("-5", "Header test", generated_objects(3))},
      {"beyond 32767", catalog_file("   40000", "Header test", generated_objects(3))},
      {"blank ID", catalog_file("3", "", generated_objects(3))},
      {"empty file", ""},
      {"short header", std::string("3       Header")},
      {"not a catalog", std::string("This is a text file, not a catalog of stars.\nIt has lines.\nAnd more lines.\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write_file("BAD.CAT", c.bytes);
    restart();
    run({"BAD.CAT", ""});
    EXPECT_EQ(screen(), testing::refused_header_screen("BAD.CAT", "BAD.CAT").text());
    expect_header(99, 1, 200, 1, 200);
    expect_table_is_built_in();
    EXPECT_FALSE(session->catalog_file.is_open()) << "the refused file is not kept open";
  }
}

// N = 5 but only three whole records and 50 bytes of the fourth: loading
// stops at file record 5 (catalog record 4), and the catalog is the three
// records the file really holds; the listing shows those three.
TEST_F(ChangeCatalog, ShortFileStopsLoadingAndListsWhatIsThere) {
  std::vector<CatalogObject> objects = generated_objects(4);
  const double places[4][2] = {{6.7524641667, -16.7161083333}, {0.1397958333, 29.0904388889}, {12.5, 0.0}, {23.75, -0.5}};
  for (std::size_t i = 0; i < 4; ++i) {
    objects[i].ra_hours = places[i][0];
    objects[i].dec_degrees = places[i][1];
  }
  std::string bytes = catalog_file("5", "Five", {objects[0], objects[1], objects[2]});
  bytes += bytes_of(objects[3]).substr(0, 50);
  dir.write_file("FIVE.CAT", bytes);
  run({"FIVE.CAT", "Yes", ""});

  EXPECT_EQ(wait(9), testing::stopped_load_screen("FIVE.CAT", "FIVE.CAT", "Five", 5, 5, 3, "").text());
  expect_header(99, 1, 3, 1, 3);
  EXPECT_TRUE(same_object(session->objects.slots[2], objects[2]));
  EXPECT_TRUE(same_object(session->objects.slots[3], ObjectTable::built_in().slots[3])) << "slot 4 not loaded";

  // Hours, minutes, seconds checked by hand: 6.7524641667 h = 6 h 45 m 8.8710 s,
  // -16.7161083333 deg = -16 42' 57.990", 0.1397958333 h = 0 h 08 m 23.2650 s,
  // 29.0904388889 deg = +29 05' 25.580".
  ScreenGrid listing;
  listing.at(0, 22, "Catalog File FIVE.CAT")
      .at(2, 0, "Number   Name 1     Name 2     Name 3      RA (J2000.0)   DEC (J2000.0)")
      .at(4, 0, "    1   X0000001   OBJ00001   REC    1    6 45 08.8710   -16 42 57.990")
      .at(5, 0, "    2   X0000002   OBJ00002   REC    2    0 08 23.2650   +29 05 25.580")
      .at(6, 0, "    3   X0000003   OBJ00003   REC    3   12 30 00.0000     0 00 00.000")
      .at(7, 0, testing::kPause);
  EXPECT_EQ(wait(13), listing.text());
}

// A file of the header record alone: nothing is in memory afterwards, and
// no star of the table before passes for the new catalog's record 1.
TEST_F(ChangeCatalog, AHeaderOnlyFileLeavesNoObjectInMemory) {
  dir.write_file("ONE.CAT", catalog_file("5", "Header only", {}));
  run({"ONE.CAT", "N"});
  EXPECT_EQ(screen(), testing::stopped_load_screen("ONE.CAT", "ONE.CAT", "Header only", 5, 2, 0, "N").text());
  expect_header(99, 1, 0, 1, 0);
  for (const char* typed : {"1", "ALP AND", "ALPHERAT"}) EXPECT_EQ(find(typed).number, 99) << typed;
}

TEST_F(ChangeCatalog, FindObjectPagesThroughA450RecordCatalog) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Paging", generated_objects(450)));
  run({"2", "N"});
  const struct {
    const char* typed;
    int number;
    const char* name;
    int first_mem, last_mem;
  } steps[] = {
      {"201", -1, "X0000201", 201, 400},       // the next block
      {"450", -50, "X0000450", 401, 450},      // the short last block
      {"1", -1, "X0000001", 1, 200},           // wraps to the first block
      {"OBJ00417", -17, "OBJ00417", 401, 450}, // a name in the last block
      {"X0000005", -5, "X0000005", 1, 200},    // a name found after wrapping
      {"REC 300", -100, "REC  300", 201, 400}, // name 3
      {"3", -3, "X0000003", 1, 200},           // a record number in another block
      {"NOTHING", 99, "        ", 401, 450},   // each block once; the last visited stays
      {"sun", 0, "SUN     ", 401, 450},        // a body: no paging
      {"MAR", 4, "MARS    ", 401, 450},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    const FoundObject got = find(s.typed);
    EXPECT_EQ(got.number, s.number);
    EXPECT_EQ(got.name, s.name);
    EXPECT_EQ(header().first_in_memory, s.first_mem);
    EXPECT_EQ(header().last_in_memory, s.last_mem);
    if (got.number < 0) {
      const CatalogObject& o = session->objects.slots[static_cast<std::size_t>(-got.number - 1)];
      const long record = header().first_in_memory - got.number - 1;
      EXPECT_TRUE(same_object(o, generated_object(record))) << "slot holds record " << record;
    }
  }
}

// The file is cut to 300 records after it was loaded: paging stops at the
// first missing record, the block ends at the last record read, and the
// catalog now ends there, which the last line says.
TEST_F(ChangeCatalog, PagingReportsAReadFailureAndEndsTheBlock) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Paging", generated_objects(450)));
  run({"2", "N"});
  std::filesystem::resize_file(dir.path() / "STAR1.CAT", 301 * kCatalogRecordBytes);
  const FoundObject got = find("250");
  EXPECT_EQ(got.number, -50);
  EXPECT_EQ(header().first_in_memory, 201);
  EXPECT_EQ(header().last_in_memory, 300);
  EXPECT_EQ(header().last_record, 300);
  ASSERT_GE(testing::screen_rows(screen()).size(), 25u);
  expect_paging_failure(302, 300);
  // Paging wraps at the new end: the first block comes back.
  EXPECT_EQ(find("X0000005").number, -5);
}

// A header that claims 450 records for a file of 300: the catalog is the
// 300 records there are, said at load as a record that failed, and a
// search that misses does not stop the next ones from finding their object.
TEST_F(ChangeCatalog, AHeaderClaimingMoreRecordsThanTheFileHoldsUsesThoseThereAre) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Claims too much", generated_objects(300)));
  run({"2", "N"});
  EXPECT_EQ(screen(), testing::stopped_load_screen("2", "STAR1.CAT", "Claims too much", 450, 302, 200, "N").text());
  expect_header(2, 1, 300, 1, 200);
  EXPECT_EQ(find("NOTHING").number, 99);
  for (long k : {5L, 250L, 17L, 300L, 199L, 201L}) {
    const std::string name = testing::format_name("OBJ%05ld", k);
    SCOPED_TRACE(name);
    const FoundObject got = find(name);
    ASSERT_LT(got.number, 0);
    EXPECT_TRUE(same_object(session->objects.slots[static_cast<std::size_t>(-got.number - 1)], generated_object(k)));
  }
  EXPECT_EQ(find("301").number, 99) << "record 301 is not in the file";
}

// Record numbers of four and five digits are written whole, where three
// columns showed "***"; those up to 999 keep their three columns.
TEST_F(ChangeCatalog, ARecordNumberAbove999IsWrittenWhole) {
  const struct {
    const char* count;
    long in_file;
    const char* line;
  } cases[] = {
      {"1500", 1200, "     Error at record 1202 in catalog file STAR1.CAT"},
      {"32000", 9998, "     Error at record 10000 in catalog file STAR1.CAT"},
      {"1200", 997, "     Error at record 999 in catalog file STAR1.CAT"},
      {"900", 300, "     Error at record 302 in catalog file STAR1.CAT"},
      {"900", 5, "     Error at record   7 in catalog file STAR1.CAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    restart();
    dir.write_file("STAR1.CAT", catalog_file(c.count, "Long", generated_objects(c.in_file)));
    run({"2", "N"});
    const auto rows = testing::screen_rows(screen());
    ASSERT_GE(rows.size(), 13u);
    EXPECT_EQ(rows[12], c.line);
  }
}

TEST_F(ChangeCatalog, ListingOfCatalogOneShowsItsFirst200Records) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Paging", generated_objects(450)));
  run({"1", "y", ""});
  const auto rows = testing::screen_rows(wait(4));
  ASSERT_EQ(rows.size(), 25u);
  // 200 * 0.0517 h = 10.34 h = 10 h 20 m 24 s; 200 * 0.37 - 90 = -16 deg.
  EXPECT_EQ(rows[22], "  200   X0000200   OBJ00200   REC  200   10 20 24.0000   -16 00 00.000");
  EXPECT_EQ(rows[23], testing::kPause);
  EXPECT_EQ(rows[21].substr(0, 18), "  199   X0000199  ");
}

TEST_F(ChangeCatalog, ListingOfCatalogTwoShowsAllRecords) {
  dir.write_file("STAR1.CAT", catalog_file("450", "Paging", generated_objects(450)));
  run({"2", "y", ""});
  const auto rows = testing::screen_rows(wait(4));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[22].substr(0, 38), "  450   X0000450   OBJ00450   REC  450");
  EXPECT_EQ(rows[23], testing::kPause);
  EXPECT_EQ(header().last_in_memory, 200) << "the listing reads the file, not the table";
}

}  // namespace
}  // namespace cx
