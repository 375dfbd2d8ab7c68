// The catalog compiler run as a program: a good list becomes a catalog that
// F9 loads with the same values; each kind of malformed row is refused with
// its file, line number and reason and exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/wait.h>

#include "session/change_catalog.hpp"
#include "catalog/find_object.hpp"
#include "session/session.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::TemporaryDirectory;

// exit_code is -1 when the program did not end by a normal exit, which keeps a crash apart from
// the refusal codes 1 and 2. errors holds what it wrote to stderr.
struct CompilerRun {
  int exit_code;
  std::string errors;
};

// The command goes through the shell, so an argument with blanks needs its own quotes, as in --id
// 'Two objects'. The error file is written by relative name and read back through `dir`, so `dir`
// has to be the current directory during the call.
CompilerRun compile(const TemporaryDirectory& dir, const std::string& arguments) {
  const std::string command =
      std::string(CX_BINARY_DIR) + "/catalog_compiler " + arguments + " 2> compiler-errors.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read_file("compiler-errors.txt")};
}

TEST(CatalogCompiler, HeaderedListRoundTripsThroughF9) {
  TemporaryDirectory dir;
  // The header names the columns, so the list may leave some out: there is no proper motion here,
  // and it is expected to load as 0. A blank name still takes its full eight characters.
  dir.write_file("in.tsv",
                 "m_number\tname1\tname2\tname3\tra_hours\tdec_degrees\tobject_type\tvisual_magnitude\n"
                 "1\tM 1     \tCRAB NEB\tNGC 1952\t5.57554722\t22.0144722\tSNR\t8.40\n"
                 "2\tM 2     \t        \tNGC 7089\t21.55750278\t-0.8233056\tGLOBULAR\t6.25\n");
  const CompilerRun run = compile(dir, "--id 'Two objects' TWO.CAT in.tsv");
  ASSERT_EQ(run.exit_code, 0) << run.errors;

  HeadlessBackend keys;
  Session session(keys);
  // Answers are queued before the dialog runs: the first picks the catalog by file name, the
  // second declines the listing of its objects.
  keys.line("TWO.CAT").line("N");
  change_catalog(session);
  EXPECT_EQ(session.objects.header.last_record, 2);
  const FoundObject crab = find_object(session, "CRAB");
  // A hit comes back as the negative of the object number, counted from 1, so -1 is slots[0].
  // "CRAB" is found through the start of name 2.
  ASSERT_EQ(crab.number, -1);
  const CatalogObject& m1 = session.objects.slots[0];
  EXPECT_EQ(m1.ra_hours, 5.57554722);
  EXPECT_EQ(m1.dec_degrees, 22.0144722);
  // The magnitude is compared with a float literal because 8.40 has no exact binary form; the
  // double 8.40 would not equal the stored float.
  EXPECT_EQ(m1.magnitude, 8.40f);
  EXPECT_EQ(m1.pm_ra_s_per_century, 0.0);
  // The length is given because the name is a field of eight characters, taken whole and not up to
  // a terminator.
  EXPECT_EQ(std::string(session.objects.slots[1].name3.data(), 8), "NGC 7089");
  EXPECT_EQ(session.objects.slots[1].dec_degrees, -0.8233056);
  // The header: the count right-aligned in 8, then the ID padded to 60.
  EXPECT_EQ(dir.read_file("TWO.CAT").substr(0, 68), "       2Two objects" + std::string(49, ' '));
}

TEST(CatalogCompiler, ListWithoutHeaderUsesTheBuiltInColumns) {
  TemporaryDirectory dir;
  // Without a header the eleven fields go by position: number, three names, RA, Dec, proper motion
  // in RA and in Dec, parallax, radial velocity, magnitude. The last five all differ, so a shifted
  // column shows up in the checks below.
  dir.write_file("in.tsv", "1\tALP  AND\tALPHERAT\t+28    4\t0.1397958333\t29.0904388889\t1.039\t-16.33\t0.024\t-12\t2.06\n");
  ASSERT_EQ(compile(dir, "--id X ONE.CAT in.tsv").exit_code, 0);
  HeadlessBackend keys;
  Session session(keys);
  keys.line("ONE.CAT").line("N");
  change_catalog(session);
  const CatalogObject& o = session.objects.slots[0];
  EXPECT_EQ(o.pm_ra_s_per_century, 1.039);
  EXPECT_EQ(o.pm_dec_arcsec_per_century, -16.33);
  EXPECT_EQ(o.parallax_arcsec, 0.024f);
  EXPECT_EQ(o.radial_velocity_km_s, -12.0f);
  EXPECT_EQ(o.magnitude, 2.06f);
}

TEST(CatalogCompiler, MalformedRowsAreRefusedWithLineAndReason) {
  const std::string head = "name1\tname2\tname3\tra_hours\tdec_degrees\tvisual_magnitude\n";
  const std::string good = "ALP  AND\tALPHERAT\t+28    4\t0.14\t29.09\t2.06\n";
  const struct {
    const char* what;
    std::string text;
    // Only a fragment of the message, searched for anywhere in stderr, so the wording after it may
    // change freely.
    const char* wanted;
  } cases[] = {
      {"short name", head + good + "ALP AND\tALPHERAT\t+28    4\t0.14\t29.09\t2.06\n", "in.tsv:3: name1 'ALP AND' is 7"},
      {"bad number", head + good + "ALP  AND\tALPHERAT\t+28    4\t0.1x\t29.09\t2.06\n", "in.tsv:3: ra_hours '0.1x' is not a number"},
      {"RA out of range", head + "ALP  AND\tALPHERAT\t+28    4\t24.5\t29.09\t2.06\n", "in.tsv:2: ra_hours 24.5 is outside"},
      {"Dec out of range", head + "ALP  AND\tALPHERAT\t+28    4\t1.0\t-91\t2.06\n", "in.tsv:2: dec_degrees -91 is outside"},
      {"field count", head + good + good + "ALP  AND\tALPHERAT\t0.14\t29.09\t2.06\n", "in.tsv:4: 5 fields, wanted 6"},
      {"empty RA", head + "ALP  AND\tALPHERAT\t+28    4\t\t29.09\t2.06\n", "in.tsv:2: ra_hours is empty"},
      {"empty line", head + good + "\n" + good, "in.tsv:3: empty line"},
      {"no name1 column", "name2\tname3\tra_hours\tdec_degrees\n", "in.tsv:1: header has no column 'name1'"},
      {"no objects", head, "in.tsv:1: no objects"},
      {"infinite", head + "ALP  AND\tALPHERAT\t+28    4\t1.0\t2.0\t1e999\n", "in.tsv:2: magnitude '1e999' is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so an OUT.CAT or error file from an earlier one cannot affect
    // the checks. A refused list must leave no catalog behind, not even a partial one.
    TemporaryDirectory dir;
    dir.write_file("in.tsv", c.text);
    const CompilerRun run = compile(dir, "--id Test OUT.CAT in.tsv");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(c.wanted), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "OUT.CAT"));
  }
}

TEST(CatalogCompiler, UsageErrors) {
  TemporaryDirectory dir;
  // The row itself is well formed, so the failures below come from the arguments. Exit code 2
  // means a wrong command line, 1 an input that cannot be used.
  dir.write_file("in.tsv", "1\tALP  AND\tALPHERAT\t+28    4\t0.1\t29.0\t1\t-16\t0.02\t-12\t2.06\n");
  EXPECT_EQ(compile(dir, "OUT.CAT in.tsv").exit_code, 2) << "no ID";
  // One character more than the 60 the header reserves for the ID.
  EXPECT_EQ(compile(dir, "--id '" + std::string(61, 'x') + "' OUT.CAT in.tsv").exit_code, 2);
  EXPECT_EQ(compile(dir, "--id X OUT.CAT").exit_code, 2);
  // The command line is complete here and only the list is absent, hence 1 and not 2.
  EXPECT_EQ(compile(dir, "--id X OUT.CAT missing.tsv").exit_code, 1);
}

}  // namespace
}  // namespace cx
