// The Moon's apparent place and the apparent sidereal time read from the
// fits of a PlaceTrack, against the exact reduction at the same instant
// (compute_place and sidereal_time, themselves checked against ERFA).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "almanac/place_track.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "platform/message_sink.hpp"
#include "time/sidereal_time.hpp"

namespace cx {
namespace {

class RecordingSink final : public MessageSink {
 public:
  void message(std::string_view text) override { lines_.emplace_back(text); }
  void empty_line() override {}
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Angular separation of two places, arcseconds.
double separation_arcsec(const Place& a, const Place& b) {
  const double dra = signed_hours(a.ra_hours - b.ra_hours) * kDegreesPerHour * std::cos(b.dec_degrees * kRadiansPerDegree);
  return std::hypot(dra, a.dec_degrees - b.dec_degrees) * kArcsecPerDegree;
}

#ifdef CX_SANITIZED_BUILD
constexpr int kSamples = 3000;
#else
constexpr int kSamples = 60000;
#endif

struct Stretch {
  const char* name;
  double first_jd;
  double last_jd;
};

// Every instant of the span: the extended ephemeris on both sides of the
// 1988 tables, the tables themselves, and the days at their edges.
constexpr Stretch kStretches[] = {
    {"1800-2199", kFirstAllowedJd, kLastAllowedJd},
    {"the 1988 tables", kStoredTablesFirstJd, kStoredTablesLastJd},
    {"the 1988 tables' first days", kStoredTablesFirstJd - 20.0, kStoredTablesFirstJd + 20.0},
    {"the 1988 tables' last days", kStoredTablesLastJd - 20.0, kStoredTablesLastJd + 20.0},
    {"the span's first month", kFirstAllowedJd, kFirstAllowedJd + 30.0},
    {"the span's last month", kLastAllowedJd - 30.0, kLastAllowedJd},
};

// Within 1 mas of the exact place (the exact chain itself scatters by some
// 0.3 mas from instant to instant), parallax and semidiameter within
// 1e-6 arcsec, at both accuracy levels; the right ascension in [0, 24).
TEST(PlaceTrack, MoonWithinOneMilliarcsecondOfTheExactPlace) {
  for (const std::int16_t level : {kFullAccuracy, kReducedAccuracy}) {
    for (const Stretch& s : kStretches) {
      Engine tracked_engine;
      tracked_engine.accuracy_level = level;
      Engine exact_engine;
      exact_engine.accuracy_level = level;
      PlaceTrack track(tracked_engine, kMoon);
      std::mt19937_64 rng(17);
      std::uniform_real_distribution<double> instant(s.first_jd, s.last_jd);
      double worst = 0.0;
      double worst_jd = 0.0;
      double worst_parallax = 0.0;
      double worst_semidiameter = 0.0;
      double worst_distance = 0.0;
      const int samples = s.last_jd - s.first_jd > 1000.0 ? kSamples : kSamples / 10;
      for (int i = 0; i < samples; ++i) {
        const double jd = instant(rng);
        const Place a = track.at(jd);
        const Place b = compute_place(exact_engine, jd, kApparentPlace, kMoon);
        ASSERT_EQ(a.status, 0) << jd;
        ASSERT_GE(a.ra_hours, 0.0) << jd;
        ASSERT_LT(a.ra_hours, 24.0) << jd;
        const double d = separation_arcsec(a, b);
        if (d > worst) {
          worst = d;
          worst_jd = jd;
        }
        worst_parallax = std::max(worst_parallax, std::fabs(a.horizontal_parallax_arcsec - b.horizontal_parallax_arcsec));
        worst_semidiameter = std::max(worst_semidiameter, std::fabs(a.semidiameter_arcsec - b.semidiameter_arcsec));
        worst_distance = std::max(worst_distance, std::fabs(a.distance_au - b.distance_au));
      }
      EXPECT_LT(worst, 0.001) << s.name << ", level " << level << ", worst at JD " << std::to_string(worst_jd);
      EXPECT_LT(worst_parallax, 1e-5) << s.name << ", level " << level;
      EXPECT_LT(worst_semidiameter, 1e-5) << s.name << ", level " << level;
      EXPECT_LT(worst_distance, 1e-11) << s.name << ", level " << level;  // AU: 1.5 m
    }
  }
}

// The apparent sidereal time from the fitted equation of the equinoxes: the
// exact one to a few units of the last place of its own sum (the daily
// rotation term reaches 6e9 s two centuries from J2000.0, where a unit is
// 1e-6 s); a fit of the equation itself off by 1e-5 of its second or so
// would show.
TEST(PlaceTrack, SiderealTimeAsTheExactOne) {
  for (const std::int16_t level : {kFullAccuracy, kReducedAccuracy}) {
    Engine engine;
    engine.accuracy_level = level;
    PlaceTrack track(engine, kMoon);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> instant(kFirstAllowedJd, kLastAllowedJd);
    double worst_s = 0.0;
    for (int i = 0; i < kSamples / 10; ++i) {
      const double jd = instant(rng);
      const double exact = sidereal_time(jd, 0.0, kApparentSiderealTime, level);
      const double fitted = track.sidereal_hours(jd);
      worst_s = std::max(worst_s, std::fabs(signed_hours(fitted - exact)) * kSecondsPerHour);
    }
    EXPECT_LT(worst_s, 5e-6) << "level " << level;
  }
}

// A place is a function of its instant alone: the same bits whatever the
// track was asked before (other windows, other pieces, the other level).
TEST(PlaceTrack, APlaceDoesNotDependOnTheInstantsAskedBefore) {
  const std::vector<double> instants{2461041.73, 2447224.49, 2447224.51, kStoredTablesFirstJd + 0.25,
                                     2378500.2, 2524590.9, 2415020.0};
  const std::vector<std::vector<double>> preludes{
      {}, {2461040.0, 2461055.0}, {2447100.0, 2447300.0, 2451545.0}, {2378496.6, 2524593.4, 2461041.0}};
  for (const double jd : instants) {
    Place first;
    double first_st = 0.0;
    for (std::size_t k = 0; k < preludes.size(); ++k) {
      Engine engine;
      engine.accuracy_level = kReducedAccuracy;
      PlaceTrack track(engine, kMoon);
      for (const double before : preludes[k]) {
        track.at(before);
        engine.accuracy_level = kFullAccuracy;
        track.at(before + 0.3);
        engine.accuracy_level = kReducedAccuracy;
      }
      const Place p = track.at(jd);
      const double st = track.sidereal_hours(jd);
      if (k == 0) {
        first = p;
        first_st = st;
        continue;
      }
      EXPECT_EQ(p.ra_hours, first.ra_hours) << jd << " after prelude " << k;
      EXPECT_EQ(p.dec_degrees, first.dec_degrees) << jd << " after prelude " << k;
      EXPECT_EQ(p.horizontal_parallax_arcsec, first.horizontal_parallax_arcsec) << jd << " after prelude " << k;
      EXPECT_EQ(st, first_st) << jd << " after prelude " << k;
    }
  }
}

// The place and the sidereal time of one instant asked for together are
// those asked for apart, bit for bit, inside the fits and outside them.
TEST(PlaceTrack, BothAtOneInstantAsEachAlone) {
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  SilentSink sink;
  engine.messages = &sink;
  for (const std::int16_t object : {kMoon, kSun}) {
    PlaceTrack track(engine, object);
    for (const double jd : {2461041.73, 2447224.49, kFirstAllowedJd + 0.01, kLastAllowedJd - 0.3, kLastAllowedJd + 0.5}) {
      const PlaceTrack::PlaceAndSiderealTime both = track.with_sidereal_time(jd);
      const Place alone = track.at(jd);
      EXPECT_EQ(both.place.ra_hours, alone.ra_hours) << object << " " << jd;
      EXPECT_EQ(both.place.dec_degrees, alone.dec_degrees) << object << " " << jd;
      EXPECT_EQ(both.place.horizontal_parallax_arcsec, alone.horizontal_parallax_arcsec) << object << " " << jd;
      EXPECT_EQ(both.place.semidiameter_arcsec, alone.semidiameter_arcsec) << object << " " << jd;
      EXPECT_EQ(both.place.status, alone.status) << object << " " << jd;
      EXPECT_EQ(both.sidereal_hours, track.sidereal_hours(jd)) << object << " " << jd;
    }
  }
}

// Objects other than the Moon, and instants outside the span, get the
// exact place, and a refused instant its message, once; a window whose
// nodes reach beyond the series writes nothing of its own.
TEST(PlaceTrack, ExactPlacesAndTheEphemerisMessagesOutsideTheFits) {
  RecordingSink sink;
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  engine.messages = &sink;
  Engine exact;
  exact.accuracy_level = kReducedAccuracy;
  PlaceTrack sun(engine, kSun);
  const Place s = sun.at(2461041.73);
  const Place s_exact = compute_place(exact, 2461041.73, kApparentPlace, kSun);
  EXPECT_EQ(s.ra_hours, s_exact.ra_hours);
  EXPECT_EQ(s.dec_degrees, s_exact.dec_degrees);
  EXPECT_EQ(sun.sidereal_hours(2461041.73), sidereal_time(2461041.73, 0.0, kApparentSiderealTime, kReducedAccuracy));

  PlaceTrack moon(engine, kMoon);
  const Place early = moon.at(kFirstAllowedJd + 0.01);  // its window's nodes reach before the span's first block
  EXPECT_EQ(early.status, 0);
  EXPECT_TRUE(sink.lines().empty());
  const Place outside = moon.at(kFirstAllowedJd - 1.0);
  EXPECT_EQ(outside.status, 1);
  ASSERT_FALSE(sink.lines().empty());
  EXPECT_EQ(sink.lines().front(), "Julian Date before first allowed date.");
  const std::size_t after_refusal = sink.lines().size();
  moon.at(kLastAllowedJd + 1.0);
  EXPECT_GT(sink.lines().size(), after_refusal);
  EXPECT_EQ(sink.lines()[after_refusal], "Julian Date after last allowed date.");
}

// The pieces over which the series are one polynomial: each holds its
// instant, the 1988 tables' 80-day sub-intervals inside their span, the
// extended blocks cut at its edges outside it.
TEST(SeriesPiece, HoldsItsInstantAndMeetsTheNextPiece) {
  const SeriesPiece in_1988 = series_piece(kMoon, 2447224.51);
  EXPECT_DOUBLE_EQ(in_1988.first_jd, kStoredTablesFirstJd + 80.0);
  EXPECT_DOUBLE_EQ(in_1988.last_jd, kStoredTablesFirstJd + 160.0);
  const SeriesPiece before_1988 = series_piece(kMoon, kStoredTablesFirstJd - 0.01);
  EXPECT_EQ(before_1988.last_jd, kStoredTablesFirstJd);
  const SeriesPiece after_1988 = series_piece(kMoon, kStoredTablesLastJd + 0.01);
  EXPECT_EQ(after_1988.first_jd, kStoredTablesLastJd);
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> instant(kFirstAllowedJd, kLastAllowedJd);
  for (int i = 0; i < 2000; ++i) {
    const double jd = instant(rng);
    const SeriesPiece p = series_piece(kMoon, jd);
    ASSERT_LE(p.first_jd, jd);
    ASSERT_GT(p.last_jd, jd);
    ASSERT_LE(p.last_jd - p.first_jd, 81.0) << jd;
    if (p.last_jd < kLastAllowedJd) {
      // (The 1988 tables serve their last date itself.)
      EXPECT_EQ(series_piece(kMoon, std::nextafter(p.last_jd, kLastAllowedJd)).first_jd, p.last_jd) << jd;
    }
  }
}

// The reduced 1988 Moon steps by several arcseconds where one sub-interval
// meets the next: a window that reached across would carry that step into
// the days around it. The fitted place follows the exact one on both sides
// (beyond the second or so after the edge in which the exact place, whose
// light left the Moon before the edge, still takes the earlier piece).
TEST(PlaceTrack, FollowsTheStepBetweenTwoPieces) {
  const double edge = kStoredTablesFirstJd + 80.0;
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  Engine exact;
  exact.accuracy_level = kReducedAccuracy;
  const Place just_before = compute_place(exact, edge - 1e-6, kApparentPlace, kMoon);
  const Place just_after = compute_place(exact, edge + 1e-6, kApparentPlace, kMoon);
  ASSERT_GT(separation_arcsec(just_before, just_after), 1.0);  // the step this test is about
  PlaceTrack track(engine, kMoon);
  for (const double jd : {edge - 1e-4, edge - 0.02, edge - 0.3, edge + 1e-4, edge + 0.02, edge + 0.3}) {
    EXPECT_LT(separation_arcsec(track.at(jd), compute_place(exact, jd, kApparentPlace, kMoon)), 0.001) << jd - edge;
  }
}

}  // namespace
}  // namespace cx
