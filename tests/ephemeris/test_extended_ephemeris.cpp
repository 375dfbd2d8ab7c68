// The extended ephemeris (1800-2200 outside the 1988 span) against its
// source, the Swiss Ephemeris: positions of every body, the Earth's
// velocity, and apparent and astrometric places of the bodies and of stars
// reduced by the independent ERFA chain on the source's positions.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/extended_ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "platform/message_sink.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

constexpr double kKmPerAu = 149597870.7;
constexpr double kMasPerRad = 206264806.247096;

using reference::SwissSource;

class ExtendedEphemeris : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    SwissSource::use_the_file_from_1800();
  }
  static void TearDownTestSuite() { swe_close(); }
};

// `count` instants spread over the span at varying times of day, outside
// the 1988 tables' span; the first a third of a day after 1800 Jan 1 0h
// (Pluto's light time is under 6 h), the last 2199 Dec 31 12h.
std::vector<double> instants(int count) {
  std::vector<double> jds;
  const double first = kFirstAllowedJd + 0.35, last = kLastAllowedJd - 0.5;
  for (int i = 0; i < count; ++i) {
    const double jd = first + (last - first) * i / (count - 1) + (i == count - 1 ? 0.0 : 0.137 * (i % 7));
    if (jd >= kStoredTablesFirstJd - 1.0 && jd <= kStoredTablesLastJd + 1.0) continue;
    jds.push_back(std::min(jd, last));
  }
  return jds;
}

struct Evaluated {
  Vec3 position{};
  Vec3 velocity{};
  std::int16_t status = -1;
};
Evaluated evaluate(Engine& engine, double jd, int body, int origin = 0) {
  Evaluated r;
  evaluate_ephemeris(engine, jd, static_cast<std::int16_t>(body), static_cast<std::int16_t>(origin),
                     r.position, r.velocity, r.status);
  return r;
}

double km(const Vec3& a, const Vec3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2])) *
         kKmPerAu;
}
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

const char* kNames[] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                        "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};

TEST_F(ExtendedEphemeris, CoversExactlyTheAllowedSpan) {
  EXPECT_EQ(extended_first_jd(), kFirstAllowedJd);
  EXPECT_EQ(extended_last_jd(), kLastAllowedJd);
  // 1800 Jan 1 0h and 2200 Jan 1 0h are Julian dates 2378496.5 and 2524593.5.
  EXPECT_EQ(kFirstAllowedJd, 2378496.5);
  EXPECT_EQ(kLastAllowedJd, 2524593.5);
}

// Barycentric positions (the Moon geocentric), against the source. The
// allowances are well under 1 mas at each body's least distance from the
// Earth (0.19 km at Venus' 0.26 AU, 1.7 m at the Moon's perigee).
constexpr double kAllowedKm[] = {0.02, 0.03, 0.02, 0.02, 0.03, 0.3, 0.5, 1.0, 2.0, 2.0, 5e-4};

TEST_F(ExtendedEphemeris, PositionsAgreeWithTheSource) {
  SwissSource swiss;
  Engine engine;
  double worst[11] = {};
  for (double jd : instants(1200)) {
    const Vec3 earth = evaluate(engine, jd, kEarth).position;
    for (int body = 0; body <= 10; ++body) {
      const Evaluated e = evaluate(engine, jd, body);
      ASSERT_EQ(e.status, 0) << jd;
      const double d = body == kMoon ? km(minus(e.position, earth),
                                          minus(swiss.barycentric(kMoon, jd), swiss.barycentric(kEarth, jd)))
                                     : km(e.position, swiss.barycentric(body, jd));
      worst[body] = std::max(worst[body], d);
      EXPECT_LT(d, kAllowedKm[body]) << kNames[body] << " at JD " << jd;
    }
  }
  for (int body = 0; body <= 10; ++body) std::printf("  %-8s %.2e km\n", kNames[body], worst[body]);
}

// The reduced level sums the first terms of the same series: within about
// 0.2" of the source at each body's least distance (38 km at Venus' 0.26 AU,
// 0.35 km at the Moon's perigee), and not the full sums.
TEST_F(ExtendedEphemeris, ReducedAccuracyStaysWithinItsBudget) {
  const double allowed_km[] = {20, 20, 20, 20, 20, 200, 400, 800, 1500, 1500, 0.2};
  SwissSource swiss;
  Engine reduced, full;
  reduced.accuracy_level = kReducedAccuracy;
  int differing = 0;
  for (double jd : instants(400)) {
    const Vec3 earth = evaluate(reduced, jd, kEarth).position;
    for (int body = 0; body <= 10; ++body) {
      const Evaluated e = evaluate(reduced, jd, body);
      const double d = body == kMoon ? km(minus(e.position, earth),
                                          minus(swiss.barycentric(kMoon, jd), swiss.barycentric(kEarth, jd)))
                                     : km(e.position, swiss.barycentric(body, jd));
      EXPECT_LT(d, allowed_km[body]) << kNames[body] << " at JD " << jd;
      if (e.position != evaluate(full, jd, body).position) ++differing;
    }
  }
  EXPECT_GT(differing, 0) << "the reduced level sums fewer terms";
}

// Heliocentric requests subtract the Sun from every body but the Sun, which
// is the origin; Mercury and Venus are stored that way.
TEST_F(ExtendedEphemeris, HeliocentricPositionsAgreeWithTheSource) {
  SwissSource swiss;
  Engine engine;
  for (double jd : {2400000.5, 2461398.5, 2500123.25}) {
    const Vec3 sun = swiss.barycentric(kSun, jd);
    for (int body : {kMercury, kVenus, kEarth, kMars, kPluto, kMoon}) {
      const Evaluated e = evaluate(engine, jd, body, 1);
      EXPECT_LT(km(e.position, minus(swiss.barycentric(body, jd), sun)), kAllowedKm[body] + kAllowedKm[kSun])
          << kNames[body];
      EXPECT_EQ(e.velocity, (Vec3{0.0, 0.0, 0.0}));
    }
    EXPECT_EQ(evaluate(engine, jd, kSun, 1).position, (Vec3{0.0, 0.0, 0.0}));
  }
}

// The Earth's barycentric velocity (the rate of the stored positions)
// against the source's own: 0.01 km/day is 0.08 mas of aberration.
TEST_F(ExtendedEphemeris, EarthVelocityAgreesWithTheSource) {
  SwissSource swiss;
  Engine engine;
  double worst = 0.0;
  for (double jd : instants(400)) {
    const double d = km(evaluate(engine, jd, kEarth).velocity, swiss.earth_velocity(jd));
    worst = std::max(worst, d);
    EXPECT_LT(d, 0.01) << "JD " << jd;
  }
  std::printf("  Earth velocity %.2e km/day\n", worst);
}

// A date's position does not depend on which dates were asked before it
// (each body keeps its last decoded block).
TEST_F(ExtendedEphemeris, ResultsDoNotDependOnEarlierRequests) {
  for (double jd : {2390000.123, 2461398.5, 2524593.5, 2378496.5}) {
    for (int body = 0; body <= 10; ++body) {
      Engine fresh, used;
      evaluate(used, jd - 40.0, body);
      evaluate(used, jd + 13.7, body);
      EXPECT_EQ(evaluate(fresh, jd, body).position, evaluate(used, jd, body).position) << kNames[body];
    }
  }
}

// A date on the edge between two blocks is served by the later block,
// whether the block before it, the block after it or none was decoded last.
TEST_F(ExtendedEphemeris, ABlockEdgeIsServedByOneBlockWhateverWasAskedBefore) {
  for (int body = 0; body < kExtendedBodyCount; ++body) {
    ExtendedBlockCache probe;
    extended_position(probe, body, 2400000.3, false);
    const ExtendedBlock& block = probe.bodies[static_cast<std::size_t>(body)];
    const double edge = block.last_jd;
    ExtendedBlockCache fresh, from_below, from_above;
    extended_position(from_below, body, 0.5 * (block.first_jd + edge), false);
    extended_position(from_above, body, edge + 0.001, false);
    const Vec3 want = extended_position(fresh, body, edge, false);
    EXPECT_EQ(extended_position(from_below, body, edge, false), want) << body;
    EXPECT_EQ(extended_position(from_above, body, edge, false), want) << body;
  }
}

// Two bodies summed in one loop give the bits of each summed alone, with
// and without the rates, at both levels, whichever of the two has more
// terms, at dates across the span and on a block's first instant.
TEST_F(ExtendedEphemeris, TwoBodiesSummedTogetherAreEachAlone) {
  struct Pair {
    int first, second;
  };
  const Pair pairs[] = {{kExtendedBarycentre, kMoon}, {kMoon, kExtendedBarycentre}, {kSun, kMercury},
                        {kPluto, kMoon},               {kMercury, kNeptune},           {kVenus, kMars}};
  ExtendedBlockCache probe;
  extended_position(probe, kMoon, 2461398.5, false);
  const double moon_block_start = probe.bodies[kMoon].first_jd;
  for (const double jd : {2378496.9, 2415020.31, 2461398.5, moon_block_start, 2524593.2}) {
    for (const bool reduced : {false, true}) {
      for (const Pair& p : pairs) {
        ExtendedBlockCache alone, together;
        Vec3 first_rate{}, second_rate{}, pair_first_rate{}, pair_second_rate{};
        const Vec3 first = extended_position(alone, p.first, jd, reduced, &first_rate);
        const Vec3 second = extended_position(alone, p.second, jd, reduced, &second_rate);
        Vec3 pair_first{}, pair_second{};
        extended_position_pair(together, jd, reduced, p.first, p.second, pair_first, pair_second,
                               &pair_first_rate, &pair_second_rate);
        EXPECT_EQ(pair_first, first) << p.first << " with " << p.second << " at " << jd << " reduced " << reduced;
        EXPECT_EQ(pair_second, second) << p.second << " with " << p.first << " at " << jd;
        EXPECT_EQ(pair_first_rate, first_rate) << p.first << " with " << p.second << " at " << jd;
        EXPECT_EQ(pair_second_rate, second_rate) << p.second << " with " << p.first << " at " << jd;
        ExtendedBlockCache without_rates;
        extended_position_pair(without_rates, jd, reduced, p.first, p.second, pair_first, pair_second);
        EXPECT_EQ(pair_first, first) << p.first << " with " << p.second << " at " << jd << ", no rates";
        EXPECT_EQ(pair_second, second) << p.second << " with " << p.first << " at " << jd << ", no rates";
      }
    }
  }
}

class RecordingSink final : public MessageSink {
 public:
  void message(std::string_view text) override { lines.emplace_back(text); }
  void empty_line() override { lines.emplace_back(); }
  std::vector<std::string> lines;
};

// Both ends of the whole span are allowed; a step beyond either is refused
// with its message, whichever body is asked.
TEST_F(ExtendedEphemeris, TheWholeSpansEndsAreAllowedAndNoFurther) {
  struct Case {
    double jd;
    std::int16_t status;
    const char* message;
  };
  const Case cases[] = {{kFirstAllowedJd, 0, nullptr},
                        {kLastAllowedJd, 0, nullptr},
                        {std::nextafter(kFirstAllowedJd, 0.0), 1, "Julian Date before first allowed date."},
                        {kFirstAllowedJd - 0.5, 1, "Julian Date before first allowed date."},
                        {std::nextafter(kLastAllowedJd, 1e7), 2, "Julian Date after last allowed date."},
                        {kLastAllowedJd + 0.5, 2, "Julian Date after last allowed date."}};
  for (const Case& c : cases) {
    for (int body : {kSun, kMercury, kEarth, kPluto, kMoon}) {
      RecordingSink sink;
      Engine engine;
      engine.messages = &sink;
      const Evaluated e = evaluate(engine, c.jd, body);
      EXPECT_EQ(e.status, c.status) << c.jd;
      if (c.message == nullptr) {
        EXPECT_TRUE(sink.lines.empty());
      } else {
        EXPECT_EQ(sink.lines, (std::vector<std::string>{c.message, ""})) << c.jd;
      }
    }
  }
}

// Where the 1988 tables end the extended ephemeris takes over: the two
// agree across the seam to the tables' own fit (under 1 km).
TEST_F(ExtendedEphemeris, MeetsThe1988TablesAtBothEnds) {
  Engine engine;
  for (double seam : {kStoredTablesFirstJd, kStoredTablesLastJd}) {
    const double outside = seam == kStoredTablesFirstJd ? std::nextafter(seam, 0.0) : std::nextafter(seam, 1e7);
    for (int body = 0; body <= 10; ++body) {
      EXPECT_LT(km(evaluate(engine, seam, body).position, evaluate(engine, outside, body).position), 1.0)
          << kNames[body] << " at JD " << seam;
    }
  }
}

double separation_mas(const Place& p, const reference::Direction& d) {
  return eraSeps(p.ra_hours * M_PI / 12.0, p.dec_degrees * M_PI / 180.0, d.ra_rad, d.dec_rad) *
         kMasPerRad;
}

// Apparent and astrometric places of every body over the span against the
// ERFA chain on the source's positions: within 1 mas, the Moon included.
TEST_F(ExtendedEphemeris, PlacesWithinOneMasOfTheReferenceChain) {
  SwissSource swiss;
  Engine engine;
  for (int body = 0; body <= 10; ++body) {
    if (body == kEarth) continue;
    double worst = 0.0, worst_jd = 0.0;
    for (double jd : instants(240)) {
      const auto b = static_cast<std::int16_t>(body);
      const Place apparent = compute_place(engine, jd, 1, b);
      const Place astrometric = compute_place(engine, jd, 2, b);
      ASSERT_EQ(apparent.status, 0) << jd;
      const double a = separation_mas(apparent, reference::apparent_body(swiss, jd, body));
      const double m = separation_mas(astrometric, reference::astrometric_body(swiss, jd, body));
      if (std::max(a, m) > worst) {
        worst = std::max(a, m);
        worst_jd = jd;
      }
      EXPECT_LT(a, 1.0) << kNames[body] << " apparent at JD " << jd;
      EXPECT_LT(m, 1.0) << kNames[body] << " astrometric at JD " << jd;
    }
    std::printf("  %-8s worst %.3f mas (JD %.3f)\n", kNames[body], worst, worst_jd);
  }
}

// Stars: two centuries of proper motion from J2000 either way, the Earth's
// position and velocity from the extended ephemeris.
TEST_F(ExtendedEphemeris, StarPlacesWithinOneMasOfTheReferenceChain) {
  SwissSource swiss;
  const ObjectTable table = ObjectTable::built_in();
  Engine engine;
  engine.stars = &table;
  double worst = 0.0;
  for (int slot = 1; slot <= 200; slot += 18) {
    const CatalogObject& o = table.slots[static_cast<std::size_t>(slot - 1)];
    const reference::Star star = reference::star_of(o);
    for (double jd : instants(60)) {
      const auto object = static_cast<std::int16_t>(-slot);
      const Place apparent = compute_place(engine, jd, 1, object);
      const Place astrometric = compute_place(engine, jd, 2, object);
      ASSERT_EQ(apparent.status, 0);
      const double a = separation_mas(apparent, reference::apparent_star(swiss, jd, star));
      const double m = separation_mas(astrometric, reference::astrometric_star(swiss, jd, star));
      worst = std::max({worst, a, m});
      EXPECT_LT(a, 1.0) << "slot " << slot << " apparent at JD " << jd;
      EXPECT_LT(m, 1.0) << "slot " << slot << " astrometric at JD " << jd;
    }
  }
  std::printf("  stars worst %.3f mas\n", worst);
}

}  // namespace
}  // namespace cx
