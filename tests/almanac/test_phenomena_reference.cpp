// find_phenomena against an independent sky: ERFA's reduction chain
// (reference/erfa_reference_chain.hpp: light time, deflection, aberration,
// eraPmat76, eraNut80, eraObl80) on the Swiss Ephemeris positions the
// stored series were fitted to (Debian's libswe, /usr/share/libswe/ephe).
// Apparent ecliptic longitudes are made from that chain's apparent right
// ascension and declination with the true obliquity eraObl80 + deps of
// eraNut80.
//
// For a year in each century and the span's first and last months:
//   - every event's rule holds in the reference sky: a crossing changes
//     sign within +-1 s of TDT of the instant found (phases, seasons,
//     conjunctions, oppositions, the Moon's conjunctions); an extremum's
//     rate changes sign within +-60 s, in the direction of its kind
//     (apsides, greatest elongations, stations);
//   - its quantity agrees with the reference's at that instant;
//   - no event is missing or extra: the reference functions scanned at a
//     quarter of a day give the same number of events of each kind and
//     object.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "almanac/phenomena.hpp"
#include "astro/vocabulary.hpp"
#include "catalog/builtin_stars.hpp"
#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "tests/almanac/phenomena_reference.hpp"

namespace cx {
namespace {

using namespace phenomena_reference;

constexpr double kSecond = 1.0 / kSecondsPerDay;
constexpr double kMinute = 60.0 * kSecond;

class PhenomenaReference : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    SwissSource::use_the_file_from_1800();
  }
  static void TearDownTestSuite() { swe_close(); }
};

std::string describe(const Phenomenon& p) {
  return std::string(kind_name(p.kind)) + " body " + std::to_string(p.body) + " star " +
         std::to_string(static_cast<int>(p.star)) + " at JD " + std::to_string(p.jd_tdt);
}

// Checks one event's rule, kind and quantity in the reference sky.
void check_event(ReferenceSky& sky, const Phenomenon& p) {
  const KindRule r = rule_of(p.kind);
  if (r.rule == Rule::kCrossing) {
    const double before = reference_function(sky, p, p.jd_tdt - kSecond);
    const double after = reference_function(sky, p, p.jd_tdt + kSecond);
    EXPECT_TRUE((before <= 0.0) != (after <= 0.0) && std::fabs(after - before) < 1.0)
        << describe(p) << ": the reference function is " << before << " and " << after << " 1 s either side";
  } else {
    const double before = reference_rate(sky, p, p.jd_tdt - kMinute);
    const double after = reference_rate(sky, p, p.jd_tdt + kMinute);
    const bool minimum = r.rule == Rule::kMinimum;
    EXPECT_TRUE(minimum ? (before < 0.0 && after > 0.0) : (before > 0.0 && after < 0.0))
        << describe(p) << ": the reference rate is " << before << " and " << after << " 1 min either side";
  }
  const double t = p.jd_tdt;
  switch (p.kind) {
    case PhenomenonKind::kPerihelion:
    case PhenomenonKind::kAphelion:
      EXPECT_EQ(p.unit, PhenomenonUnit::kAu);
      EXPECT_NEAR(p.value, sky.body(t, kSun).distance_au, 1e-8) << describe(p);
      EXPECT_EQ(p.body, kEarth);
      break;
    case PhenomenonKind::kPerigee:
    case PhenomenonKind::kApogee:
      EXPECT_EQ(p.unit, PhenomenonUnit::kKm);
      EXPECT_NEAR(p.value, sky.body(t, kMoon).distance_au * kAuKm, 0.5) << describe(p);
      EXPECT_EQ(p.body, kMoon);
      break;
    case PhenomenonKind::kGreatestElongationEast:
    case PhenomenonKind::kGreatestElongationWest: {
      const RefPlace planet = sky.body(t, p.body), sun = sky.body(t, kSun);
      EXPECT_EQ(p.unit, PhenomenonUnit::kDegrees);
      EXPECT_NEAR(p.value, separation_degrees(planet, sun), 1e-5) << describe(p);
      // East: the planet's longitude exceeds the Sun's (an evening star).
      const bool east = signed_degrees(planet.longitude_degrees - sun.longitude_degrees) > 0.0;
      EXPECT_EQ(p.kind == PhenomenonKind::kGreatestElongationEast, east) << describe(p);
      break;
    }
    case PhenomenonKind::kInferiorConjunction:
    case PhenomenonKind::kSuperiorConjunction:
      EXPECT_EQ(p.kind == PhenomenonKind::kInferiorConjunction,
                sky.body(t, p.body).distance_au < sky.body(t, kSun).distance_au)
          << describe(p);
      EXPECT_EQ(p.unit, PhenomenonUnit::kNone);
      break;
    case PhenomenonKind::kMoonConjunction:
      EXPECT_EQ(p.unit, PhenomenonUnit::kDegrees);
      EXPECT_NEAR(p.value, sky.body(t, kMoon).dec_degrees - sky.object(t, p).dec_degrees, 1e-5) << describe(p);
      break;
    default: EXPECT_EQ(p.unit, PhenomenonUnit::kNone) << describe(p);
  }
}

// An independent count of the events of a run: the reference functions
// sampled every quarter day, crossings and extrema counted per kind and
// object. The key is (kind, body, star).
using Counts = std::map<std::tuple<int, int, int>, int>;

Counts reference_counts(ReferenceSky& sky, double first, double last) {
  struct Track {
    Phenomenon p;   // kind, body and star of what is tracked
    double value;   // last value
    double rate;    // last difference
    bool have = false, have_rate = false;
  };
  std::vector<Phenomenon> tracked;
  auto track = [&](PhenomenonKind k, std::int16_t body, EclipticStar star = EclipticStar::kAldebaran) {
    Phenomenon p;
    p.kind = k;
    p.body = body;
    p.star = star;
    tracked.push_back(p);
  };
  for (int k = 0; k < 8; ++k) track(static_cast<PhenomenonKind>(k), k < 4 ? kMoon : kSun);
  track(PhenomenonKind::kPerihelion, kEarth);
  track(PhenomenonKind::kPerigee, kMoon);
  const std::int16_t planets[] = {kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune};
  for (const std::int16_t b : planets) {
    track(PhenomenonKind::kConjunction, b);
    if (b != kMercury && b != kVenus) track(PhenomenonKind::kOpposition, b);
    if (b == kMercury || b == kVenus) track(PhenomenonKind::kGreatestElongationEast, b);
    track(PhenomenonKind::kStationaryRetrograde, b);
    track(PhenomenonKind::kMoonConjunction, b);
  }
  for (int s = 0; s < kEclipticStarCount; ++s) track(PhenomenonKind::kMoonConjunction, -1, static_cast<EclipticStar>(s));

  Counts counts;
  const double step = 0.25;
  std::vector<double> prev(tracked.size()), prev_diff(tracked.size());
  for (double t = first - 1.0; t <= last + 1.0; t += step) {
    for (std::size_t i = 0; i < tracked.size(); ++i) {
      Phenomenon& p = tracked[i];
      const double v = reference_function(sky, p, t);
      if (t > first - 1.0 + step / 2) {
        const KindRule r = rule_of(p.kind);
        const bool hours = p.kind == PhenomenonKind::kStationaryRetrograde;
        const double diff = hours ? signed_hours(v - prev[i]) : v - prev[i];
        const double middle = t - step;  // where a sampled extremum sits
        if (r.rule == Rule::kCrossing) {
          const double jump = p.kind == PhenomenonKind::kMoonConjunction ? 12.0 : 180.0;
          const bool crosses = (prev[i] < 0.0) != (v < 0.0) && std::fabs(v - prev[i]) < jump;
          if (crosses && t - step / 2 >= first && t - step / 2 < last) {
            Phenomenon shown = p;
            if (p.kind == PhenomenonKind::kConjunction && (p.body == kMercury || p.body == kVenus)) {
              shown.kind = sky.body(t, p.body).distance_au < sky.body(t, kSun).distance_au
                               ? PhenomenonKind::kInferiorConjunction
                               : PhenomenonKind::kSuperiorConjunction;
            }
            ++counts[{static_cast<int>(shown.kind), shown.body, static_cast<int>(shown.star)}];
          }
        } else if (t > first - 1.0 + 1.5 * step && (prev_diff[i] > 0.0) != (diff > 0.0) && middle >= first &&
                   middle < last) {
          // A change of the sampled difference's sign: an extremum near `middle`.
          const bool maximum = prev_diff[i] > 0.0;
          PhenomenonKind k = p.kind;
          if (p.kind == PhenomenonKind::kPerihelion) k = maximum ? PhenomenonKind::kAphelion : PhenomenonKind::kPerihelion;
          if (p.kind == PhenomenonKind::kPerigee) k = maximum ? PhenomenonKind::kApogee : PhenomenonKind::kPerigee;
          if (p.kind == PhenomenonKind::kStationaryRetrograde) {
            k = maximum ? PhenomenonKind::kStationaryRetrograde : PhenomenonKind::kStationaryDirect;
          }
          if (p.kind == PhenomenonKind::kGreatestElongationEast) {
            if (!maximum) {
              k = PhenomenonKind::kNewMoon;  // a least elongation: not listed
            } else {
              const RefPlace planet = sky.body(middle, p.body), sun = sky.body(middle, kSun);
              k = signed_degrees(planet.longitude_degrees - sun.longitude_degrees) > 0.0
                      ? PhenomenonKind::kGreatestElongationEast
                      : PhenomenonKind::kGreatestElongationWest;
            }
          }
          if (k != PhenomenonKind::kNewMoon) ++counts[{static_cast<int>(k), p.body, static_cast<int>(p.star)}];
        }
        prev_diff[i] = diff;
      }
      prev[i] = v;
    }
  }
  return counts;
}

struct SampleRun {
  const char* what;
  double first_jd, last_jd;
};

// A year in each century, and the span's first and last weeks (where the
// scan has no grid points beyond the stored series).
const SampleRun kRuns[] = {
#ifndef CX_SANITIZED_BUILD
    {"1850", 2396758.5, 2397123.5},
    {"1937", 2428534.5, 2428899.5},
    {"2150", 2506331.5, 2506696.5},
#endif
    {"2024", 2460310.5, 2460676.5},
    {"1800 January", 2378496.5, 2378527.5},
    {"2199 December", 2524562.5, 2524593.5},
};

TEST_F(PhenomenaReference, EveryEventHoldsInTheReferenceSkyAndNoneIsMissing) {
  ReferenceSky sky;
  for (const SampleRun& run : kRuns) {
    Engine engine;
    const std::vector<Phenomenon> found = find_phenomena(engine, run.first_jd, run.last_jd, kAllPhenomena);
    ASSERT_FALSE(found.empty()) << run.what;
    Counts counts;
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(run.what);
      check_event(sky, found[i]);
      if (i > 0) {
        EXPECT_LE(found[i - 1].jd_tdt, found[i].jd_tdt) << "time order, " << describe(found[i]);
      }
      ++counts[{static_cast<int>(found[i].kind), found[i].body, static_cast<int>(found[i].star)}];
    }
    // The counts leave out half a day at a run's ends (where a sampled
    // extremum may fall on the other side), except at the span's own ends.
    const double count_first = run.first_jd == kFirstAllowedJd ? run.first_jd : run.first_jd + 0.5;
    const double count_last = run.last_jd == kLastAllowedJd ? run.last_jd : run.last_jd - 0.5;
    for (const Phenomenon& p : found) {
      if (p.jd_tdt < count_first || p.jd_tdt >= count_last) {
        --counts[{static_cast<int>(p.kind), p.body, static_cast<int>(p.star)}];
      }
    }
    const Counts wanted = reference_counts(sky, count_first, count_last);
    for (const auto& [key, n] : wanted) {
      EXPECT_EQ(counts[key], n) << run.what << ": " << kind_name(static_cast<PhenomenonKind>(std::get<0>(key)))
                                << " body " << std::get<1>(key) << " star " << std::get<2>(key);
    }
    for (const auto& [key, n] : counts) {
      EXPECT_TRUE(wanted.count(key) == 1 || n == 0)
          << run.what << ": " << n << " x " << kind_name(static_cast<PhenomenonKind>(std::get<0>(key)))
          << " body " << std::get<1>(key) << " not in the reference";
    }
  }
}

}  // namespace
}  // namespace cx
