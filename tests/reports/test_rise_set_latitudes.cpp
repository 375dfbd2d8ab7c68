// Rise and set from the equator to 75 degrees of latitude against the true
// events, over a month for each case: the Sun, the Moon and the planets,
// where the declination changes fastest and the horizon is met at the
// shallowest angle. The true event is the instant at which the geocentric
// altitude of the centre reaches the standard altitude h0 = HP - SD - 34'
// (HP and SD at that instant), computed independently of the program: the
// ERFA reduction (reference/erfa_reference_chain.hpp) on positions from the Swiss
// Ephemeris (swiss_source.hpp), Greenwich apparent sidereal time by
// eraGst94 with the table's TDT taken as UT, the horizon by eraHd2ae, and
// HP and SD from the published radii (IAU WGCCRE 2009, Earth 6378.14 km).
// A printed rise or set (rounded to the minute) must lie within a minute of
// the true event; "-- --" and "** **" must agree with the true altitude at
// the culmination in question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"
#include "platform/message_sink.hpp"
#include "almanac/rise_set_table.hpp"
#include "reports/rise_set_text.hpp"
#include "tests/reports/rise_set_rows.hpp"
#include "time/calendar.hpp"
#include "sky_reference.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

using reference::SwissSource;

constexpr double kAuKm = 149597870.7;
constexpr double kEarthRadiusKm = 6378.14;

// Equatorial radius (km) by body number.
double radius_km(int body) {
  switch (body) {
    case 0: return 696000.0;
    case 1: return 2439.7;
    case 2: return 6051.8;
    case 4: return 3396.19;
    case 5: return 71492.0;
    case 6: return 60268.0;
    case 10: return 1737.4;
    default: return 0.0;
  }
}

// The sky of one body seen from one place, from the independent chain.
struct TrueSky {
  SwissSource swiss;
  int body;
  double latitude_degrees;
  double longitude_degrees;

  // Geocentric altitude of the centre minus the standard altitude, degrees.
  double above_standard_altitude(double jd) {
    const reference::Direction d = reference::apparent_body(swiss, jd, body);
    const double distance_km = d.distance_au * kAuKm;
    const double hp = std::asin(kEarthRadiusKm / distance_km) * ERFA_DR2D;
    const double sd = std::asin(radius_km(body) / distance_km) * ERFA_DR2D;
    const double h0 = hp - sd - 34.0 / 60.0;
    const double lha = eraGst94(jd, 0.0) - d.ra_rad + longitude_degrees * ERFA_DD2R;
    double az = 0.0;
    double el = 0.0;
    eraHd2ae(lha, d.dec_rad, latitude_degrees * ERFA_DD2R, &az, &el);
    return el * ERFA_DR2D - h0;
  }
  // The highest (or lowest) value of above_standard_altitude within 80
  // minutes of jd: the object at a culmination near jd.
  double extreme_near(double jd, bool highest) {
    double best = above_standard_altitude(jd);
    for (int i = -40; i <= 40; ++i) {
      const double v = above_standard_altitude(jd + i * (2.0 / 1440.0));
      best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
  }
};

struct LatitudeCase {
  const char* what;
  std::int16_t object;
  double latitude;
  double longitude;
  int zone;
  double start;  // date entry, yymmdd.0
};

// A month each. The Moon where its declination runs fastest through the
// range that decides whether it rises; the Sun near the equinoxes and at
// the edges of the midnight sun and the polar night; Mercury (the fastest
// planet), Venus at inferior conjunction when it dips below the horizon
// for a few minutes a night at 65 N, and the slow planets near the poles.
const LatitudeCase kCases[] = {
    {"Moon 40 N", 10, 40.0, -90.0, -6, 880101.0},
    {"Moon 0", 10, 0.0, 30.0, 2, 880301.0},
    {"Moon 50 S", 10, -50.0, -70.0, -4, 880401.0},
    {"Moon 60 N", 10, 60.0, 25.0, 2, 880201.0},
    {"Moon 65 S", 10, -65.0, 0.0, 0, 880601.0},
    {"Moon 68 N", 10, 68.0, 20.0, 1, 880715.0},
    {"Moon 70 S", 10, -70.0, -60.0, -4, 880901.0},
    {"Moon 75 N", 10, 75.0, -90.0, -6, 880101.0},
    {"Moon 75 S", 10, -75.0, 150.0, 10, 881001.0},
    // Months with a rise or set a few minutes from the culmination, where
    // the Moon's declination carries the event almost as fast as the
    // estimate moves: the refinement must close in on it from both sides.
    {"Moon 75 N, grazing rise 2026 Jan 20", 10, 75.0, -90.0, -6, 20260101.0},
    {"Moon 75 N, grazing set 1988 Jun 24", 10, 75.0, 0.0, 0, 880601.0},
    {"Moon 72 N, grazing rise 1950 Sep 22", 10, 72.0, 0.0, 0, 19500901.0},
    {"Moon 70 S, grazing rise 2026 Jul 15", 10, -70.0, 0.0, 0, 20260701.0},
    {"Sun 75 N, March", 0, 75.0, 15.0, 1, 880301.0},
    {"Sun 75 S, September", 0, -75.0, -60.0, -4, 880901.0},
    {"Sun 70 N, end of the midnight sun", 0, 70.0, 20.0, 1, 880720.0},
    {"Sun 65 N, June", 0, 65.0, -150.0, -10, 880601.0},
    {"Sun 60 S, December", 0, -60.0, -65.0, -4, 881201.0},
    {"Sun 72 N, end of the polar night", 0, 72.0, 25.0, 2, 880120.0},
    {"Mercury 70 N", 1, 70.0, -90.0, -6, 880301.0},
    {"Mercury 60 S", 1, -60.0, 30.0, 2, 880801.0},
    {"Venus 65 N, inferior conjunction", 2, 65.0, 20.0, 1, 880601.0},
    {"Venus 75 S", 2, -75.0, 0.0, 0, 881001.0},
    {"Venus 55 N", 2, 55.0, -90.0, -6, 880101.0},
    {"Mars 75 N", 4, 75.0, 0.0, 0, 880801.0},
    {"Mars 68 S", 4, -68.0, 150.0, 10, 881001.0},
    {"Jupiter 75 N", 5, 75.0, -90.0, -6, 880401.0},
    {"Jupiter 72 S", 5, -72.0, 30.0, 2, 880101.0},
    {"Saturn 66 S", 6, -66.0, -90.0, -6, 880501.0},
    {"Saturn 45 N", 6, 45.0, 0.0, 0, 880901.0},
};

struct BandTally {
  std::vector<double> minutes;  // |printed - true|
};

int band_of(double latitude) {
  const double a = std::fabs(latitude);
  return a <= 50.0 ? 0 : (a <= 65.0 ? 1 : 2);
}

TEST(RiseSetLatitudes, PrintedTimesWithinAMinuteOfTheTrueEvents) {
  static char ephemeris_path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephemeris_path);
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  BandTally bands[3];
  for (const LatitudeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    engine.messages = &sink;
    RiseSetRequest request;
    DateForm date_form;
    request.first_jd_tdt = date_entry_to_jd(date_form, c.start);
    request.step_days = 1.0;
    request.latitude_degrees = c.latitude;
    request.longitude_degrees = c.longitude;
    request.time_zone_hours = c.zone;
    request.object_number = c.object;
    request.number_of_lines = 30;
    std::vector<RiseSetLine> lines;
    const RiseSetOutcome outcome =
        rise_set_table(engine, request, [&lines](const RiseSetLine& line) { lines.push_back(line); });
    ASSERT_TRUE(outcome.completed);

    TrueSky sky{SwissSource{}, c.object, c.latitude, c.longitude};
    const auto above = [&sky](double t) { return sky.above_standard_altitude(t); };
    int crossings = 0;
    for (const RiseSetLine& line : lines) {
      if (line.short_line) continue;
      const double g = line.greenwich_transit_jd_tdt;
      const double transit = testing::printed_jd(g, line.transit_marker, transit_time_text(line).str(), c.zone);
      for (const bool rising : {true, false}) {
        const TableEvent& e = rising ? line.rise : line.set;
        const char* name = rising ? "rise" : "set";
        const std::string time_text = event_time_text(e, line.midnight_jd_tdt).str();
        std::string where = std::string(name) + " on the line of JD " + std::to_string(g) + ": " + e.marker +
                            time_text + " (" + event_azimuth_text(e).str() + ")";
        if (time_text == "-- --") {
          // Below the standard altitude even at the upper culmination.
          EXPECT_LT(sky.extreme_near(transit, true), 0.0) << where;
          continue;
        }
        if (time_text == "** **") {
          // Above it even at the lower culmination on that side.
          const double lower = transit + (rising ? -0.5 : 0.5) / kSiderealRate;
          EXPECT_GT(sky.extreme_near(lower, false), 0.0) << where;
          continue;
        }
        // A rise taken over from the last set, or a set that is the rise
        // of a grazing object, repeats another event: not a crossing of
        // its own sense.
        if (e.kind == HorizonEvent::kCarriedOver || e.kind == HorizonEvent::kGrazing) continue;
        const double shown = testing::printed_jd(g, e.marker, time_text, c.zone);
        const auto truth = reference::nearest_root(above, shown, 0.03, rising, 0.0007);
        ASSERT_TRUE(truth.has_value()) << "no true " << where;
        const double minutes = (shown - *truth) * 1440.0;
        EXPECT_LE(std::fabs(minutes), 1.0) << where << ", true " << *truth;
        bands[band_of(c.latitude)].minutes.push_back(std::fabs(minutes));
        ++crossings;
      }
    }
    EXPECT_GT(crossings, 0) << "a case without a single rise or set shows nothing";
  }
  const char* names[] = {"0-50", "50-65", "65-75"};
  for (int b = 0; b < 3; ++b) {
    std::vector<double>& m = bands[b].minutes;
    std::sort(m.begin(), m.end());
    if (m.empty()) continue;
    const auto at = [&m](double q) { return m[std::min(m.size() - 1, static_cast<std::size_t>(q * static_cast<double>(m.size())))]; };
    const long over = std::count_if(m.begin(), m.end(), [](double v) { return v > 1.0; });
    std::printf("latitude %-5s: %zu rises and sets, |printed - true| median %.2f, 95%% %.2f, worst %.2f min, "
                "%ld beyond 1 min\n",
                names[b], m.size(), at(0.5), at(0.95), m.back(), over);
  }
}

}  // namespace
}  // namespace cx
