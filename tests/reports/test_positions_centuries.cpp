// F3 apparent places far from 1988, start dates entered with their whole
// year: the Sun, the Moon, Mars and Sirius on 2026 Dec 24 0h TDT against
// the reference chain (Swiss Ephemeris positions reduced with ERFA), to the
// printed digits; the first and last years of the span; and the instants
// just outside it refused with the ephemeris's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "platform/headless.hpp"
#include "reports/positions_report.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::initial_values;
using testing::ReportRun;
using testing::cut;
using testing::find_row;
using testing::sexagesimal_value;

ReportRun apparent_table(const std::string& name, double start, std::int16_t lines) {
  HeadlessBackend keys;
  keys.function(1).line(name).line("");
  return testing::run_report(positions_report, keys, initial_values(start, 1.0, lines), "",
                             testing::as_left_by_the_main_menu);
}

reference::Star sirius() {
  const ObjectTable table = ObjectTable::built_in();
  for (const CatalogObject& o : table.slots) {
    if (std::string(o.name2.data(), 8) == "SIRIUS  ") {
      return reference::star_of(o);
    }
  }
  ADD_FAILURE() << "no SIRIUS among the built-in stars";
  return {};
}

TEST(PositionsCenturies, ApparentPlacesOn2026December24AgreeWithTheReferenceChain) {
  reference::SwissSource::use_the_file_from_1800();
  reference::SwissSource swiss;
  const double jd = 2461398.5;  // 2026 Dec 24 0h TDT
  const struct {
    const char* name;
    int body;  // -1: Sirius
  } objects[] = {{"SUN", kSun}, {"MOON", kMoon}, {"MARS", kMars}, {"SIRIUS", -1}};
  for (const auto& o : objects) {
    SCOPED_TRACE(o.name);
    const ReportRun r = apparent_table(o.name, 20261224.0, 1);
    const int title = find_row(r.screen_rows, std::string("Apparent Places of ") + o.name);
    ASSERT_GE(title, 0) << r.wait_from_end(0);
    const std::string& row = r.screen_rows[static_cast<std::size_t>(title + 3)];
    EXPECT_EQ(cut(row, 0, 35), "2461398.50000  2026 Dec 24  0 00 00");
    const reference::Direction d =
        o.body < 0 ? reference::apparent_star(swiss, jd, sirius()) : reference::apparent_body(swiss, jd, o.body);
    // Printed to 0.001 s of RA and 0.01" of Dec, distances to 1e-7 AU:
    // half a unit of the last digit, and a little for the 1 mas of the
    // ephemeris.
    const double ra_s = sexagesimal_value(cut(row, 36, 14)) * 3600.0 - d.ra_rad * 12.0 / M_PI * 3600.0;
    const double dec_arcsec = sexagesimal_value(cut(row, 51, 14)) * 3600.0 - d.dec_rad * 180.0 / M_PI * 3600.0;
    EXPECT_LE(std::fabs(ra_s), 0.0005 + 0.0001) << row;
    EXPECT_LE(std::fabs(dec_arcsec), 0.005 + 0.001) << row;
    std::printf("%-6s 2026 Dec 24 0h: printed - reference RA %+.5f s, Dec %+.4f\"\n", o.name, ra_s, dec_arcsec);
    if (o.body >= 0) {
      EXPECT_NEAR(std::stod(cut(row, 65, 12)), d.distance_au, 0.5e-7 + 1e-9) << row;
    }
  }
}

// The first and the last day of the span give full tables; half a day
// beyond either end the first line is refused.
TEST(PositionsCenturies, TheSpansEndsAndJustBeyond) {
  const struct {
    double entry;
    const char* first_line;  // the first 26 characters, or the message
  } cases[] = {
      {18000101.12, "2378497.00000  1800 Jan  1"},
      {21991231.0, "2524592.50000  2199 Dec 31"},
      {17991231.12, "Julian Date before first allowed date."},
      {22000101.12, "Julian Date after last allowed date."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line);
    const ReportRun r = apparent_table("SUN", c.entry, 1);
    const int title = find_row(r.screen_rows, "Apparent Places of SUN");
    ASSERT_GE(title, 0) << r.wait_from_end(0);
    const std::string& row = r.screen_rows[static_cast<std::size_t>(title + 3)];
    EXPECT_EQ(row.substr(0, std::string(c.first_line).size()), c.first_line) << r.wait_from_end(0);
    if (c.first_line[0] == '2') {
      // The Sun's declination near the winter solstice.
      EXPECT_NEAR(sexagesimal_value(cut(row, 51, 14)), -23.0, 0.2) << row;
    }
  }
}

}  // namespace
}  // namespace cx
