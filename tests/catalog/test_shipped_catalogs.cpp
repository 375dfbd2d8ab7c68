// The shipped catalog files as the program reads them: STAR1.CAT begins
// with the built-in stars, and a name or record number anywhere in its
// 9 096 records is found by paging; MESSIER.CAT and RADIO1.CAT hold the
// values of their source lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "session/change_catalog.hpp"
#include "catalog/find_object.hpp"
#include "session/session.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

using testing::TemporaryDirectory;

class ShippedCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"STAR1.CAT", "MESSIER.CAT", "RADIO1.CAT"}) {
      std::filesystem::copy_file(std::filesystem::path(CX_SOURCE_DIR) / "catalogs" / name, dir.path() / name);
    }
  }
  void load(const char* answer) {
    keys.line(answer).line("N");
    change_catalog(*session);
  }
  FoundObject find(std::string_view typed) { return find_object(*session, typed); }

  TemporaryDirectory dir;
  HeadlessBackend keys;
  std::unique_ptr<Session> session = std::make_unique<Session>(keys);
};

TEST_F(ShippedCatalog, CatalogOneIsExactlyTheBuiltInStars) {
  load("1");
  const ObjectTable built_in = ObjectTable::built_in();
  const ObjectTableHeader& h = session->objects.header;
  EXPECT_EQ(h.catalog_number, 1);
  EXPECT_EQ(h.last_record, 200);
  EXPECT_EQ(h.last_in_memory, 200);
  for (std::size_t s = 0; s < built_in.slots.size(); ++s) {
    const CatalogObject& a = session->objects.slots[s];
    const CatalogObject& b = built_in.slots[s];
    ASSERT_TRUE(a.name1 == b.name1 && a.name2 == b.name2 && a.name3 == b.name3) << "slot " << s + 1;
    ASSERT_EQ(a.ra_hours, b.ra_hours) << "slot " << s + 1;
    ASSERT_EQ(a.dec_degrees, b.dec_degrees) << "slot " << s + 1;
    ASSERT_EQ(a.pm_ra_s_per_century, b.pm_ra_s_per_century) << "slot " << s + 1;
    ASSERT_EQ(a.pm_dec_arcsec_per_century, b.pm_dec_arcsec_per_century) << "slot " << s + 1;
    ASSERT_EQ(a.parallax_arcsec, b.parallax_arcsec) << "slot " << s + 1;
    ASSERT_EQ(a.radial_velocity_km_s, b.radial_velocity_km_s) << "slot " << s + 1;
    ASSERT_EQ(a.magnitude, b.magnitude) << "slot " << s + 1;
  }
}

TEST_F(ShippedCatalog, CatalogTwoFindsObjectsInTheLastBlock) {
  load("2");
  EXPECT_EQ(session->objects.header.last_record, 9096);
  // HR 9033, psi Pegasi, is catalog record 9050: in the last block (9001-9096).
  const FoundObject by_name = find("PSI PEG");
  EXPECT_EQ(by_name.number, -50);
  EXPECT_EQ(by_name.name, "PSI  PEG");
  EXPECT_EQ(session->objects.header.first_in_memory, 9001);
  EXPECT_EQ(session->objects.header.last_in_memory, 9096);
  // From the first block again (record 1 wraps round) to the last record.
  EXPECT_EQ(find("1").number, -1);
  const FoundObject by_number = find("9096");
  EXPECT_EQ(by_number.number, -96);
  EXPECT_EQ(std::string(session->objects.slots[95].name3.data(), 8), "+60 2667");
  EXPECT_EQ(find("+60 2667").number, -96);
  // A built-in star is found in the first block, not as its BSC5 repeat.
  const FoundObject sirius = find("SIRIUS");
  EXPECT_EQ(sirius.number, -18);
  EXPECT_EQ(session->objects.header.first_in_memory, 1);
}

double field(const std::string& line, int index) {
  std::istringstream in(line);
  std::string f;
  for (int i = 0; i <= index; ++i) std::getline(in, f, '\t');
  return std::stod(f);
}

std::string row_of(const std::string& file, int data_row) {
  std::ifstream in(std::string(CX_SOURCE_DIR) + "/../shared/data/catalogs/" + file);
  std::string line;
  for (int i = 0; i <= data_row && std::getline(in, line); ++i) {
  }
  return line;
}

TEST_F(ShippedCatalog, MessierAndRadioSourcesCarryTheirSourceValues) {
  load("4");
  const FoundObject m31 = find("M31");
  ASSERT_EQ(m31.number, -31);
  EXPECT_EQ(m31.name, "M 31    ");
  const CatalogObject& o = session->objects.slots[30];
  EXPECT_EQ(std::string(o.name2.data(), 8), "ANDROMED");
  const std::string m31_row = row_of("messier.tsv", 31);
  if (!m31_row.empty()) {
    EXPECT_EQ(o.ra_hours, field(m31_row, 4));
    EXPECT_EQ(o.dec_degrees, field(m31_row, 5));
    EXPECT_EQ(o.magnitude, static_cast<float>(field(m31_row, 7)));
  }
  // Within 2 arcsec of the SIMBAD place of M31, 00 42 44.33 +41 16 07.5.
  EXPECT_NEAR(o.ra_hours, 0.0 + 42.0 / 60 + 44.33 / 3600, 2.0 / 15 / 3600);
  EXPECT_NEAR(o.dec_degrees, 41.0 + 16.0 / 60 + 7.5 / 3600, 2.0 / 3600);

  load("3");
  const FoundObject c273 = find("3C 273B");
  ASSERT_LT(c273.number, 0);
  const CatalogObject& q = session->objects.slots[static_cast<std::size_t>(-c273.number - 1)];
  EXPECT_EQ(std::string(q.name1.data(), 8), "1226+023");
  // 12 29 06.69974 +02 03 08.5981 (ICRF3), to 1e-9 h and 1e-8 deg.
  EXPECT_NEAR(q.ra_hours, 12.0 + 29.0 / 60 + 6.69974 / 3600, 1e-9);
  EXPECT_NEAR(q.dec_degrees, 2.0 + 3.0 / 60 + 8.5981 / 3600, 1e-8);
  EXPECT_EQ(q.magnitude, 0.0f);
}

}  // namespace
}  // namespace cx
