// The navigation table from 1800 to 2200 against a computation that shares
// nothing with the program but the star data: apparent places from the
// source ephemeris (the Swiss Ephemeris positions reduced by the ERFA chain
// of reference/erfa_reference_chain.hpp), Greenwich apparent sidereal time
// by eraGst94, the horizon coordinates by eraHd2ae, and TT - UT from the
// Swiss Ephemeris's own Delta T (swe_deltat, its observed and extrapolated
// values), not from time/delta_t.hpp.
//
// Every object of the ALL list at two instants in each of 1800, 1850, 1950,
// 2026, 2150 and 2199, and one in 1988 (where the report keeps its 56.2 s): GHA, Dec and Hc to 0.1', Zn to 0.1 degree, as in 1988. The two
// Delta T disagree by up to 5 s at the ends of the span (their observed
// histories differ before 1900 and their extrapolations after 2030); the
// Moon moves 0.01' in a second, so the difference is inside the printed
// digit. The same comparison on the report's own TT (UT plus its TDT - UT)
// isolates the geometry and is held to the same figure.
//
// The printed report of 1800, 1850 and 2150, read back from its output
// file, two of them started by a four-digit-year date: the title's date and
// time against ERFA's calendar, and every row
// against the same reference, to 0.1' and half a printed digit.
//
// The corrections of every object above the horizon: the parallax in
// altitude against the altitude seen from the Earth's surface (equatorial
// radius 6378.14 km, a sphere, as the sextant tables assume) at the
// reference distance, to 0.1'; the semidiameters of the Sun and the Moon
// unrounded against the reference distance and the published radii (the
// Sun's 959.63" at 1 AU plus its 1.55" limb allowance; the Moon's 1738 km
// augmented by sin Hc / 60.27) to 0.003'.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "reports/navigation_report.hpp"
#include "reports/navigation_table.hpp"
#include "tests/reports/navigation_check.hpp"
#include "tests/reports/navigation_rows.hpp"
#include "tests/support/report_run.hpp"

namespace cx {
namespace {

constexpr double kEarthEquatorialRadiusKm = 6378.14;
constexpr double kKmPerAu = 149597870.7;
constexpr double kSunAtOneAuArcsec = 959.63;
constexpr double kSunLimbAllowanceArcsec = 1.55;
constexpr double kMoonRadiusKm = 1738.0;
constexpr double kMoonDistanceInEarthRadii = 60.27;

struct Instant {
  int year;
  double jd_ut;
  double latitude;
  double longitude;
};

struct Reference {
  double gha_degrees, dec_degrees, hc_degrees, zn_degrees;
  double distance_au;  // 0 for a star
  testing::HorizonPlace horizon() const { return {gha_degrees, dec_degrees, hc_degrees, zn_degrees}; }
};

using testing::Differences;
using testing::wrapped;

class NavigationCenturies : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    reference::SwissSource::use_the_file_from_1800();
  }
  static void TearDownTestSuite() { swe_close(); }

  // The object seen from latitude/longitude at UT jd_ut, its place taken at
  // TT jd_tt.
  Reference reference_of(const ObjectTable& table, std::int16_t object, double jd_ut, double jd_tt,
                         const Instant& at) {
    reference::Direction d{};
    if (object >= 0) {
      d = reference::apparent_body(swiss_, jd_tt, object);
    } else {
      const CatalogObject& o = table.slots[static_cast<std::size_t>(-object - 1)];
      const reference::Star star = reference::star_of(o);
      d = reference::apparent_star(swiss_, reference::tdb_from_tt(jd_tt), star);
      d.distance_au = 0.0;
    }
    const double gha = eraAnp(eraGst94(jd_ut, 0.0) - d.ra_rad);
    double az = 0.0;
    double el = 0.0;
    eraHd2ae(gha + at.longitude * ERFA_DD2R, d.dec_rad, at.latitude * ERFA_DD2R, &az, &el);
    return {gha * ERFA_DR2D, d.dec_rad * ERFA_DR2D, el * ERFA_DR2D, az * ERFA_DR2D, d.distance_au};
  }

  reference::SwissSource swiss_;
};

TEST_F(NavigationCenturies, EveryObjectOfTheListAgreesWithTheSourceEphemerisAndErfa) {
  // Each instant has the Sun and the Moon above the horizon but one (the
  // Moon only, 1950 Feb 10 and 2199 Dec 30 at 9h): the Moon, the fastest
  // object, is the one that shows a wrong TT - UT.
  const Instant instants[] = {
      {1800, 2378498.5 + 0.587, 50.0, -5.0},    // 1800 Jan 3 (the first file's margin is behind)
      {1800, 2378647.5 + 0.213, -35.0, 150.0},  // 1800 Jun 1
      {1850, 2396831.5 + 0.671, 41.0, -70.0},   // 1850 Mar 15
      {1850, 2397002.5 + 0.128, -8.0, 115.0},   // 1850 Sep 2
      {1950, 2433322.5 + 0.174, 60.0, 25.0},    // 1950 Feb 10
      {1950, 2433482.5 + 0.091, 15.0, -160.0},  // 1950 Jul 20
      {1988, 2447286.5 + 0.462, 36.9, -76.3},   // 1988 May 5, the 1988 tables and 56.2 s
      {2026, 2461055.5 + 0.585, -40.0, -60.0},  // 2026 Jan 15
      {2026, 2461264.5 + 0.336, 25.0, 55.0},    // 2026 Aug 12
      {2150, 2506421.5 + 0.252, 70.0, 100.0},   // 2150 Apr 1
      {2150, 2506664.5 + 0.087, -55.0, -120.0}, // 2150 Nov 30
      {2199, 2524591.5 + 0.217, 5.0, 179.5},    // 2199 Dec 30
      {2199, 2524591.5 + 0.379, 5.0, 179.5},
  };
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  const ObjectFinder find = [&](std::string_view typed) { return find_object(table, channel, sink, typed); };
  std::map<int, Differences> worst_by_year;       // reference on the Swiss Ephemeris's Delta T
  std::map<int, Differences> geometry_by_year;    // reference on the report's own TT
  std::map<int, double> delta_t_difference;       // report - Swiss Ephemeris, seconds
  std::map<int, double> worst_pa;
  std::map<int, double> worst_sd;
  std::map<int, int> suns_checked;  // with their corrections, per year
  std::map<int, int> moons_checked;
  int lines = 0;
  for (const Instant& at : instants) {
    SCOPED_TRACE("JD " + std::to_string(at.jd_ut));
    const double report_delta_t = navigation_tdt_minus_ut_seconds(at.jd_ut);
    const double swiss_delta_t = swe_deltat(at.jd_ut) * 86400.0;
    const double jd_tt_independent = at.jd_ut + swiss_delta_t / 86400.0;
    const double jd_tt_report = at.jd_ut + report_delta_t / 86400.0;
    double& dt = delta_t_difference[at.year];
    if (std::fabs(report_delta_t - swiss_delta_t) > std::fabs(dt)) dt = report_delta_t - swiss_delta_t;

    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    const NavigationRequest request = testing::all_objects_request(at.jd_ut, at.latitude, at.longitude);
    int with_corrections = 0;
    const NavigationOutcome outcome = navigation_table(engine, request, find, [&](const NavigationLine& line) {
      SCOPED_TRACE(line.object_name);
      ++lines;
      const Reference want = reference_of(table, line.object_number, at.jd_ut, jd_tt_independent, at);
      worst_by_year[at.year].take(testing::expect_within_printed_digit(line, want.horizon()));

      const Reference same_tt = reference_of(table, line.object_number, at.jd_ut, jd_tt_report, at);
      geometry_by_year[at.year].take(testing::expect_within_printed_digit(line, same_tt.horizon(), " on the report's TT"));

      if (!line.corrections) return;
      ++with_corrections;
      // Parallax in altitude: the centre seen from the surface below the
      // observer's zenith, on a spherical Earth.
      double pa_arcmin = 0.0;
      if (want.distance_au > 0.0) {
        const double h = want.hc_degrees * ERFA_DD2R;
        const double r = want.distance_au * kKmPerAu;
        const double topocentric = std::atan2(r * std::sin(h) - kEarthEquatorialRadiusKm, r * std::cos(h));
        pa_arcmin = (h - topocentric) * ERFA_DR2D * 60.0;
      }
      EXPECT_LE(std::fabs(line.parallax_arcmin - pa_arcmin), 0.1) << "PA, arcminutes";
      worst_pa[at.year] = std::fmax(worst_pa[at.year], std::fabs(line.parallax_arcmin - pa_arcmin));
      double sd_arcmin = -1.0;
      if (line.object_number == kSun) {
        sd_arcmin = (kSunAtOneAuArcsec / want.distance_au + kSunLimbAllowanceArcsec) / 60.0;
      } else if (line.object_number == kMoon) {
        const double geocentric = std::asin(kMoonRadiusKm / (want.distance_au * kKmPerAu)) * ERFA_DR2AS / 60.0;
        sd_arcmin = geocentric * (1.0 + std::sin(want.hc_degrees * ERFA_DD2R) / kMoonDistanceInEarthRadii);
      }
      if (sd_arcmin >= 0.0) {
        ++(line.object_number == kSun ? suns_checked : moons_checked)[at.year];
        EXPECT_NEAR(line.semidiameter_arcmin, sd_arcmin, 0.003) << "SD, arcminutes";
        worst_sd[at.year] = std::fmax(worst_sd[at.year], std::fabs(line.semidiameter_arcmin - sd_arcmin));
      }
    });
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.names_not_found, 0);
    // Half the sky is up: a missing half would mean lines lost.
    EXPECT_GE(with_corrections, 20);
    const double aries = eraAnp(eraGst94(at.jd_ut, 0.0)) * ERFA_DR2D;
    const double d_aries = wrapped(outcome.aries_gha_degrees - aries) * 60.0;
    EXPECT_LE(std::fabs(d_aries), 0.1) << "GHA of Aries";
    worst_by_year[at.year].take(d_aries, 0.0, 0.0, 0.0);
  }
  for (const auto& entry : worst_by_year) {
    EXPECT_GE(suns_checked[entry.first], 1) << entry.first << ": the Sun with its corrections";
    EXPECT_GE(moons_checked[entry.first], 1) << entry.first << ": the Moon with its corrections";
  }
  std::printf("navigation 1800-2200, %d lines; worst |report - reference|, GHA Dec Hc (') Zn (deg) PA SD ('):\n",
              lines);
  for (const auto& [year, w] : worst_by_year) {
    const Differences& g = geometry_by_year[year];
    std::printf(
        "  %d  Delta T %+6.2f s  independent TT: %.4f %.4f %.4f %.5f  report's TT: %.4f %.4f %.4f %.5f  PA %.4f"
        "  SD %.5f\n",
        year, delta_t_difference[year], w.gha, w.dec, w.hc, w.zn, g.gha, g.dec, g.hc, g.zn, worst_pa[year],
        worst_sd[year]);
  }
}

TEST_F(NavigationCenturies, PrintedReportsOfOtherCenturiesAgreeWithTheReference) {
  // Times on a sixteenth of a day, so that the title's seconds are exact;
  // one start typed as a Julian date, two in the four-digit-year form.
  const struct {
    Instant at;
    double typed;
  } cases[] = {
      {{1800, 2378647.5 + 0.1875, -35.0, 150.0}, 2378647.6875},   // 1800 Jun 1, 4h 30m
      {{1850, 2396831.5 + 0.6875, 41.0, -70.0}, 18500315.163},    // 1850 Mar 15, 16h 30m
      {{2150, 2506664.5 + 0.0625, -55.0, -120.0}, 21501130.013},  // 2150 Nov 30, 1h 30m
  };
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  std::vector<std::string> list_names;
  std::vector<std::int16_t> list_numbers;
  for (int k = 1; k <= kNavigationListSize; ++k) {
    const FoundObject found = find_object(table, channel, sink, navigation_list_entry(k));
    list_names.push_back(found.name);
    list_numbers.push_back(found.number);
  }
  for (const auto& c : cases) {
    const Instant& at = c.at;
    SCOPED_TRACE("JD " + std::to_string(at.jd_ut));
    InitialValues iv;
    iv.start_date = c.typed;
    iv.latitude = at.latitude;
    iv.longitude = at.longitude;
    const std::string path = testing::temp_path("navigation_" + std::to_string(at.year) + ".txt");
    const testing::ReportRun run = testing::run_report(navigation_report, iv, {"ALL", ""}, path);
    ASSERT_GT(run.file_lines.size(), 30u);

    int year = 0, month = 0, day = 0;
    double fraction = 0.0;
    ASSERT_EQ(eraJd2cal(at.jd_ut, 0.0, &year, &month, &day, &fraction), 0);
    const int seconds = static_cast<int>(std::lround(fraction * 86400.0));
    char title[80];
    std::snprintf(title, sizeof title, "Celestial Navigation Data for %d %s %2d at %2d %02d %02d UT (GMT)", year,
                  kMonths[month - 1], day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    bool title_found = false;
    for (const std::string& line : run.file_lines) title_found = title_found || line.find(title) != std::string::npos;
    EXPECT_TRUE(title_found) << title;

    const double jd_tt = at.jd_ut + swe_deltat(at.jd_ut);
    // Title 6, heads 3, then the objects in list order and Aries.
    std::size_t next = 0;
    int rows = 0;
    for (std::size_t i = 9; i + 1 < run.file_lines.size(); ++i) {
      const testing::ObjectRow row = testing::parse_object(cp437_to_utf8(run.file_lines[i].substr(1)));
      SCOPED_TRACE(row.record);
      while (next < list_names.size() && list_names[next] != row.name) ++next;
      ASSERT_LT(next, list_names.size()) << "out of order or unknown";
      const Reference want = reference_of(table, list_numbers[next], at.jd_ut, jd_tt, at);
      EXPECT_LE(std::fabs(wrapped(row.gha - want.gha_degrees)) * 60.0, 0.1 + 0.05) << "GHA, arcminutes";
      EXPECT_LE(std::fabs(row.dec - want.dec_degrees) * 60.0, 0.1 + 0.05) << "Dec, arcminutes";
      EXPECT_LE(std::fabs(row.hc - want.hc_degrees) * 60.0, 0.1 + 0.05) << "Hc, arcminutes";
      EXPECT_LE(std::fabs(wrapped(row.zn - want.zn_degrees)), 0.1 + 0.05) << "Zn, degrees";
      ++rows;
      ++next;
    }
    EXPECT_GE(rows, 20);
    const testing::ObjectRow aries = testing::parse_object(cp437_to_utf8(run.file_lines.back().substr(1)));
    EXPECT_EQ(aries.name, "ARIES   ");
    EXPECT_LE(std::fabs(wrapped(aries.gha - eraAnp(eraGst94(at.jd_ut, 0.0)) * ERFA_DR2D)) * 60.0, 0.1 + 0.05)
        << "GHA of Aries";
  }
}

}  // namespace
}  // namespace cx
