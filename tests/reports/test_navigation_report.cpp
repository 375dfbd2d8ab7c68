// Whole screens of the F7 navigation report through the headless backend.
// Values are checked against an independent computation: Greenwich
// apparent sidereal time from ERFA's eraGst94, altitude and azimuth from
// eraHd2ae, on the engine's own apparent places (for the Sun also on
// ERFA's, sky_reference.hpp).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalog/find_object.hpp"
#include "ephemeris/place.hpp"
#include "platform/cp437.hpp"
#include "reports/navigation_report.hpp"
#include "navigation_rows.hpp"
#include "almanac/navigation_table.hpp"
#include "sky_reference.hpp"
#include "tests/support/report_run.hpp"
#include "tests/support/text_fields.hpp"

namespace cx {
namespace {

using testing::rtrim;
using testing::degrees_of;
using testing::field;
using testing::ObjectRow;
using testing::parse_object;
using testing::ReportRun;
using testing::run_report;

const std::string kDashes = "    ───    ───    ───    ───";

std::string screen_title_date_row(const char* date_and_time) {
  return std::string(8, ' ') + "Celestial Navigation Data for " + date_and_time + " UT (GMT)";
}

void expect_heads(const std::vector<std::string>& s, std::size_t first, const char* longitude, const char* latitude) {
  EXPECT_EQ(s[first], "");
  EXPECT_EQ(s[first + 2], "");
  EXPECT_EQ(s[first + 3], std::string(16, ' ') + "For Assumed Location:  Longitude   " + longitude);
  EXPECT_EQ(s[first + 4], std::string(39, ' ') + "Latitude    " + latitude);
  EXPECT_EQ(s[first + 5], "");
  EXPECT_EQ(s[first + 6], std::string(20, ' ') + "Almanac Data" + std::string(19, ' ') + "│" + std::string(4, ' ') +
                              "Altitude Corrections");
  EXPECT_EQ(s[first + 7],
            "Object       GHA        Dec         Hc       Zn    │ Refr    SD     PA     Sum");
  EXPECT_EQ(s[first + 8], std::string(13, ' ') + "°   '      °   '      °   '       °   │   '      '      '      '");
}

// GHA, Dec, Hc and Zn of an object row from the engine's place, with ERFA's
// sidereal time and horizon transformation.
void expect_independent(const ObjectRow& row, std::int16_t object, double jd_ut, double latitude,
                        double longitude) {
  SCOPED_TRACE(row.record);
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  ObjectTable table = ObjectTable::built_in();
  engine.stars = &table;
  const Place p = compute_place(engine, jd_ut + 56.2 / 86400.0, 1, object);
  ASSERT_EQ(p.status, 0);
  double gha = std::fmod(reference::gast_hours(jd_ut) * 15.0 - p.ra_hours * 15.0 + 720.0, 360.0);
  double diff = row.gha - gha;
  if (diff > 180.0) diff -= 360.0;
  if (diff < -180.0) diff += 360.0;
  EXPECT_NEAR(diff * 60.0, 0.0, 0.1 + 0.05) << "GHA, arcminutes";
  EXPECT_NEAR((row.dec - p.dec_degrees) * 60.0, 0.0, 0.05 + 1e-9) << "Dec, arcminutes";
  double az = 0.0;
  double el = 0.0;
  eraHd2ae((gha + longitude) * ERFA_DD2R, p.dec_degrees * ERFA_DD2R, latitude * ERFA_DD2R, &az, &el);
  EXPECT_NEAR((row.hc - el * ERFA_DR2D) * 60.0, 0.0, 0.1 + 0.05) << "Hc, arcminutes";
  double dz = row.zn - az * ERFA_DR2D;
  if (dz > 180.0) dz -= 360.0;
  if (dz < -180.0) dz += 360.0;
  EXPECT_NEAR(dz, 0.0, 0.1 + 0.05) << "Zn, degrees";
}

FoundObject find_built_in(std::string_view typed) {
  static ObjectTable table = ObjectTable::built_in();
  static CatalogChannel channel;
  static SilentSink sink;
  return find_object(table, channel, sink, typed);
}

TEST(NavigationReport, SiriusAtTheBuiltInValues) {
  const InitialValues iv;
  const ReportRun run = run_report(navigation_report, iv, {"SIRIUS", ""});
  const std::vector<std::string>& s = run.screen_rows;
  EXPECT_EQ(s[8], screen_title_date_row("1988 Jan  1 at  0 00 00"));
  expect_heads(s, 7, "W  90 00.0", "N  40 00.0");
  const ObjectRow sirius = parse_object(s[16]);
  EXPECT_EQ(sirius.name, "SIRIUS  ");
  EXPECT_FALSE(sirius.corrections);
  EXPECT_EQ(sirius.record.substr(50), cp437(kDashes)) << "a short line keeps its dashes and has no bar";
  EXPECT_NEAR(sirius.hc, -12.0, 1.0);
  expect_independent(sirius, -18, 2447161.5, 40.0, -90.0);
  // The Sun is below -12 degrees: no Sun line; then Aries.
  EXPECT_EQ(rtrim(s[17]).substr(0, 11), "ARIES      ");
  EXPECT_NEAR(degrees_of(field(s[17], 11, 8)), std::fmod(reference::gast_hours(2447161.5) * 15.0, 360.0),
              (0.1 + 0.05) / 60.0);
  EXPECT_EQ(s[18], testing::kPause);
}

TEST(NavigationReport, SunAloneHasOneSunLine) {
  const ReportRun run = run_report(navigation_report, InitialValues{}, {"SUN", ""});
  const std::vector<std::string>& s = run.screen_rows;
  const ObjectRow sun = parse_object(s[16]);
  EXPECT_EQ(sun.name, "SUN     ");
  EXPECT_FALSE(sun.corrections);
  EXPECT_NEAR(sun.hc, -14.0, 1.5);
  expect_independent(sun, 0, 2447161.5, 40.0, -90.0);
  EXPECT_EQ(s[17].substr(0, 5), "ARIES");
  EXPECT_EQ(s[18].substr(0, 5), "Pause");
}

// A daytime instant: the Sun above the horizon with its corrections, the
// Sun's position checked against ERFA's own apparent place.
TEST(NavigationReport, SunCorrectionsInDaylight) {
  InitialValues iv;
  iv.start_date = 880101.18;  // 18h UT, near local noon at 90 W
  const ReportRun run = run_report(navigation_report, iv, {"SUN", ""});
  const ObjectRow sun = parse_object(run.screen_rows[16]);
  ASSERT_TRUE(sun.corrections) << sun.record;
  const double jd_ut = 2447162.25;
  const reference::RaDec erfa_sun = reference::sun_apparent(jd_ut + 56.2 / 86400.0);
  const double lha = (reference::gast_hours(jd_ut) - erfa_sun.ra_hours) * 15.0 - 90.0;
  double az = 0.0;
  double el = 0.0;
  eraHd2ae(lha * ERFA_DD2R, erfa_sun.dec_degrees * ERFA_DD2R, 40.0 * ERFA_DD2R, &az, &el);
  EXPECT_NEAR((sun.hc - el * ERFA_DR2D) * 60.0, 0.0, 0.2) << "Hc against ERFA's Sun, arcminutes";
  EXPECT_NEAR((sun.dec - erfa_sun.dec_degrees) * 60.0, 0.0, 0.2) << "Dec against ERFA's Sun";
  const double sd = (959.6414 / erfa_sun.distance_au + 1.55) / 60.0;
  const double pa = 8.794148 / erfa_sun.distance_au / 60.0 * std::cos(el);
  // Refraction at the lower limb's airless topocentric altitude by
  // Saemundsson's formula, an independent form of the same table.
  const double h = el * ERFA_DR2D - pa / 60.0 - sd / 60.0;
  const double refr = -1.02 / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R);
  EXPECT_NEAR(sun.sd, sd, 0.06);
  EXPECT_NEAR(sun.pa, pa, 0.06);
  EXPECT_NEAR(sun.refr, refr, 0.15);
  EXPECT_NEAR(sun.sum, sun.refr + sun.sd +
                                               sun.pa, 0.1501);
}

TEST(NavigationReport, AllListsTheNavigationObjectsInOrder) {
  const InitialValues iv;
  const std::string path = testing::temp_path("h7_navigation_all.txt");
  const ReportRun run = run_report(navigation_report, iv, {"ALL", ""}, path);
  ASSERT_GT(run.file_lines.size(), 10u);
  // Title 6, group and column heads and units 3, then objects and Aries.
  std::vector<ObjectRow> rows;
  for (std::size_t i = 9; i < run.file_lines.size(); ++i) rows.push_back(parse_object(cp437_to_utf8(run.file_lines[i].substr(1))));
  ASSERT_EQ(rows.back().name, "ARIES   ");
  rows.pop_back();
  std::vector<std::string> list_names;
  std::vector<std::int16_t> list_numbers;
  for (int k = 1; k <= kNavigationListSize; ++k) {
    const FoundObject found = find_built_in(navigation_list_entry(k));
    list_names.push_back(found.name);
    list_numbers.push_back(found.number);
  }
  // Printed in list order, each once; below -0.5 degrees only the Sun.
  std::size_t next = 0;
  std::set<std::size_t> printed;
  for (const ObjectRow& row : rows) {
    while (next < list_names.size() && list_names[next] != row.name) ++next;
    ASSERT_LT(next, list_names.size()) << "out of order or unknown: " << row.record;
    printed.insert(next);
    expect_independent(row, list_numbers[next], 2447161.5, 40.0, -90.0);
    if (row.hc <= -0.5) {
      EXPECT_EQ(row.name, "SUN     ");
      EXPECT_FALSE(row.corrections);
    } else {
      EXPECT_TRUE(row.corrections) << row.record;
    }
    ++next;
  }
  // Every object of the list above -0.5 degrees (by the engine's place
  // and ERFA's sidereal time) is there.
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  ObjectTable table = ObjectTable::built_in();
  engine.stars = &table;
  for (std::size_t k = 0; k < list_numbers.size(); ++k) {
    const Place p = compute_place(engine, 2447161.5 + 56.2 / 86400.0, 1, list_numbers[k]);
    const double lha = (reference::gast_hours(2447161.5) - p.ra_hours) * 15.0 - 90.0;
    double az = 0.0;
    double el = 0.0;
    eraHd2ae(lha * ERFA_DD2R, p.dec_degrees * ERFA_DD2R, 40.0 * ERFA_DD2R, &az, &el);
    const double hc = el * ERFA_DR2D;
    if (hc > -0.45) {
      EXPECT_TRUE(printed.count(k)) << list_names[k] << " at " << hc;
    }
    if (hc < -0.55 && list_numbers[k] != 0) {
      EXPECT_FALSE(printed.count(k)) << list_names[k] << " at " << hc;
    }
  }
  // Stars have no parallax and no semidiameter: the sum is the refraction.
  for (const ObjectRow& row : rows) {
    if (row.corrections && row.name != "MOON    " && row.name != "SUN     " && row.name != "VENUS   " &&
        row.name != "MARS    " && row.name != "JUPITER " && row.name != "SATURN  ") {
      EXPECT_EQ(row.sd_text, "    0.0") << row.record;
      EXPECT_EQ(row.pa_text, "    0.0") << row.record;
      EXPECT_EQ(row.sum, row.refr) << row.record;
      EXPECT_LT(row.sum, 0.0) << row.record;
    }
  }
}

// Only "ALL" and "all" choose the whole list. "All" goes to the object
// lookup, where no stored name begins with ALL: "Name not found", the
// prompt again, and the blank answer leaves. With another catalog loaded
// it is still a name, not the refused ALL.
TEST(NavigationReport, MixedCaseAllIsAName) {
  for (const std::int16_t catalog : {std::int16_t{1}, std::int16_t{3}}) {
    SCOPED_TRACE(catalog);
    const ReportRun run = run_report(navigation_report, InitialValues{}, {"All", "", "", "SIRIUS"}, "",
                                     [catalog](Session& session) { session.objects.header.catalog_number = catalog; });
    // A wait for each key: four for "All" and Enter, the pause, the prompt again.
    ASSERT_EQ(run.waits.size(), 6u);
    const std::vector<std::string> refused = testing::screen_rows(run.waits[4]);
    EXPECT_EQ(refused[9], " Enter object name: All");
    EXPECT_EQ(refused[10], "Name not found. Try again.");
    EXPECT_EQ(refused[11], testing::kPause);
    EXPECT_EQ(run.waits[5].find("Name not found"), std::string::npos) << "the window is cleared for the prompt";
    EXPECT_NE(run.waits[5].find("Enter object name:"), std::string::npos);
    for (const std::string& wait : run.waits) {
      EXPECT_EQ(wait.find("Celestial Navigation Data"), std::string::npos);
      EXPECT_EQ(wait.find("'ALL' option"), std::string::npos);
    }
    EXPECT_EQ(run.keys_left, 7u) << "the blank answer leaves: SIRIUS is not read";
  }
}

TEST(NavigationReport, AllNeedsCatalogOne) {
  const ReportRun run = run_report(navigation_report, InitialValues{}, {"ALL", ""}, "",
                                   [](Session& session) { session.objects.header.catalog_number = 3; });
  const std::string screen = run.waits.back();
  EXPECT_NE(screen.find("'ALL' option requires Catalog 1."), std::string::npos) << screen;
  EXPECT_NE(screen.find(testing::kPause), std::string::npos);
  EXPECT_EQ(screen.find("Celestial Navigation Data"), std::string::npos);
}

TEST(NavigationReport, LongitudeBeyond180IsReducedOnce) {
  InitialValues iv;
  iv.longitude = 200.0;
  const ReportRun run = run_report(navigation_report, iv, {"SIRIUS", ""});
  expect_heads(run.screen_rows, 7, "W 160 00.0", "N  40 00.0");
  expect_independent(parse_object(run.screen_rows[16]), -18, 2447161.5, 40.0, -160.0);
}

TEST(NavigationReport, OutputFileHoldsTheReportLines) {
  const std::string path = testing::temp_path("h7_navigation_copy.txt");
  const ReportRun run = run_report(navigation_report, InitialValues{}, {"SIRIUS", ""}, path);
  ASSERT_TRUE(run.file_lines_end_in_crlf);
  ASSERT_EQ(run.file_lines.size(), 11u);  // title 6, heads 3, Sirius, Aries
  for (std::size_t i = 0; i < run.file_lines.size(); ++i) {
    const std::string& line = run.file_lines[i];
    if (line.empty()) {  // an empty record of the title
      EXPECT_EQ(run.screen_rows[7 + i], "") << i;
      continue;
    }
    EXPECT_EQ(line.substr(0, 1), " ") << "control blank";
    EXPECT_EQ(rtrim(cp437_to_utf8(line.substr(1))), run.screen_rows[7 + i]) << i;
  }
}

// The observer stands on the Earth: it has no altitude or azimuth, and the
// name is refused like one not found (the message, the pause, the question
// again) instead of an empty table.
TEST(NavigationReport, TheEarthIsRefusedAndTheQuestionComesAgain) {
  const ReportRun run = run_report(navigation_report, InitialValues{}, {"EARTH", "", ""});
  bool saw_message = false;
  for (const std::string& wait : run.waits) {
    saw_message = saw_message || wait.find("Cannot compute Navigation Data of Earth.") != std::string::npos;
    EXPECT_EQ(wait.find("Almanac Data"), std::string::npos) << wait;
  }
  EXPECT_TRUE(saw_message);
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_NE(run.waits.back().find("Enter object name:"), std::string::npos);
}

// Each name of the navigation list finds its body, or one of the 57
// navigation stars (slots 1..57) by its proper name, each star once.
TEST(NavigationList, NamesFindTheNavigationObjects) {
  const std::int16_t bodies[] = {0, 10, 2, 4, 5, 6};
  std::set<std::int16_t> stars;
  const ObjectTable table = ObjectTable::built_in();
  for (int k = 1; k <= kNavigationListSize; ++k) {
    const std::string entry = navigation_list_entry(k);
    ASSERT_EQ(entry.size(), 8u);
    const FoundObject found = find_built_in(entry);
    if (k <= 6) {
      EXPECT_EQ(found.number, bodies[k - 1]) << entry;
      continue;
    }
    ASSERT_LE(found.number, -1) << entry;
    ASSERT_GE(found.number, -57) << entry;
    EXPECT_TRUE(stars.insert(found.number).second) << entry << " finds a star found before";
    // The entry is the leading part of the star's proper name.
    const auto& name2 = table.slots[static_cast<std::size_t>(-found.number - 1)].name2;
    std::string lead = rtrim(entry);
    for (char& c : lead) c = c == '_' ? ' ' : c;
    EXPECT_EQ(std::string(name2.data(), lead.size()), lead) << entry;
  }
  EXPECT_EQ(navigation_list_entry(0), std::string(8, ' '));
  EXPECT_EQ(navigation_list_entry(64), std::string(8, ' '));
}

// Latitudes at and beyond the poles, a longitude far out, names of any
// bytes: no crash, no hang, no NaN on the screen.
TEST(NavigationBadInput, LimitsAndAnyBytes) {
  for (const double latitude : {90.0, -90.0, 95.0, -1000.0}) {
    InitialValues iv;
    iv.latitude = latitude;
    iv.longitude = 1000.0;
    const ReportRun run = run_report(navigation_report, iv, {"ALL", ""});
    for (const std::string& wait : run.waits) {
      EXPECT_EQ(wait.find("nan"), std::string::npos) << wait;
      EXPECT_EQ(wait.find("inf"), std::string::npos) << wait;
    }
    EXPECT_NE(run.waits.back().find(testing::kPause), std::string::npos);
  }
  std::mt19937 random(77u);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int trial = 0; trial < 40; ++trial) {
    HeadlessBackend backend;
    for (int i = 0; i < 1 + trial % 11; ++i) backend.key(character_key(static_cast<std::uint8_t>(byte(random))));
    backend.key(enter_key()).line("").line("").line("");
    Session session(backend);
    try {
      navigation_report(session);
    } catch (const EndOfInput&) {
      ADD_FAILURE() << "asked for more than a name, a pause and a blank answer";
    }
    for (const std::string& wait : backend.waits) EXPECT_EQ(wait.find("nan"), std::string::npos) << wait;
  }
}

}  // namespace
}  // namespace cx
