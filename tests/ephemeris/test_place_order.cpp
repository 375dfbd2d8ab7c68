// A place is a function of the object, the instant, the kind and the
// accuracy level only: the engine's caches (the Earth, the precession and
// nutation matrices, the decoded blocks of the extended ephemeris) must not
// let the calls made before it change a single bit. Each case computes a
// place on a fresh engine, then again after other objects at nearby and
// not-so-nearby instants and at the other accuracy level, and the full
// accuracy places are also held to the ERFA chain on the source ephemeris.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cstdint>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

constexpr double kMasPerRad = 206264806.247096;

// What the engine computes before the place under test: other objects at
// instants around it, at one accuracy level.
struct Prelude {
  const char* what;
  std::int16_t level;
  std::int16_t body;  // an object number (negative: a star slot)
  double offset_days;
};

const Prelude kPreludes[] = {
    {"Venus 0.3 day later, full", kFullAccuracy, kVenus, 0.3},
    {"Venus 0.3 day later, reduced", kReducedAccuracy, kVenus, 0.3},
    {"Moon 0.4 day earlier, reduced", kReducedAccuracy, kMoon, -0.4},
    {"Mars at the same instant, full", kFullAccuracy, kMars, 0.0},
    {"Mars at the same instant, reduced", kReducedAccuracy, kMars, 0.0},
    {"Sun 1e-9 day later, full", kFullAccuracy, kSun, 1e-9},
    {"Sun 1e-9 day later, reduced", kReducedAccuracy, kSun, 1e-9},
    {"Jupiter 3e-7 day earlier, full", kFullAccuracy, kJupiter, -3e-7},
    {"a star 0.9 day later, reduced", kReducedAccuracy, -37, 0.9},
    {"a star 1e-9 day earlier, full", kFullAccuracy, -37, -1e-9},
};

// Two instants inside the 1988 tables and one in each century around them
// (the extended ephemeris), at odd times of day.
const double kDates[] = {2447174.75, 2447345.2, 2395000.3, 2470000.6};

const std::int16_t kLevels[] = {kFullAccuracy, kReducedAccuracy};
const std::int16_t kKinds[] = {kApparentPlace, kAstrometricPlace};

std::vector<std::int16_t> objects() {
  std::vector<std::int16_t> out;
  for (int slot = 1; slot <= 200; slot += 18) out.push_back(static_cast<std::int16_t>(-slot));
  for (std::int16_t body : {kSun, kMercury, kVenus, kMars, kSaturn, kMoon}) out.push_back(body);
  return out;
}

class PlaceOrder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
  static void TearDownTestSuite() { swe_close(); }
  const ObjectTable table_ = ObjectTable::built_in();

  Place fresh_place(double jd, std::int16_t kind, std::int16_t level, std::int16_t object) const {
    Engine engine;
    engine.stars = &table_;
    engine.accuracy_level = level;
    return compute_place(engine, jd, kind, object);
  }
};

TEST_F(PlaceOrder, APlaceDoesNotDependOnTheCallsBeforeIt) {
  for (double jd : kDates) {
    for (std::int16_t object : objects()) {
      for (std::int16_t level : kLevels) {
        for (std::int16_t kind : kKinds) {
          const Place fresh = fresh_place(jd, kind, level, object);
          ASSERT_EQ(fresh.status, 0) << object << " at " << jd;
          for (const Prelude& p : kPreludes) {
            Engine engine;
            engine.stars = &table_;
            engine.accuracy_level = p.level;
            // Both kinds of the prelude object, so that each cache holds a
            // value of the prelude's instant and level.
            compute_place(engine, jd + p.offset_days, kApparentPlace, p.body);
            compute_place(engine, jd + p.offset_days, kAstrometricPlace, p.body);
            compute_place(engine, jd + p.offset_days, kApparentPlace, p.body);
            engine.accuracy_level = level;
            const Place after = compute_place(engine, jd, kind, object);
            EXPECT_EQ(after.ra_hours, fresh.ra_hours)
                << "object " << object << " at JD " << jd << " level " << level << " kind " << kind << " after "
                << p.what << ": " << (after.ra_hours - fresh.ra_hours) * 54000e3 << " mas of RA";
            EXPECT_EQ(after.dec_degrees, fresh.dec_degrees)
                << "object " << object << " at JD " << jd << " level " << level << " kind " << kind << " after "
                << p.what << ": " << (after.dec_degrees - fresh.dec_degrees) * 3600e3 << " mas of Dec";
            EXPECT_EQ(after.distance_au, fresh.distance_au) << object << " at " << jd << " after " << p.what;
          }
        }
      }
    }
  }
}

// One level lower: the series values themselves. The Earth's cache entry
// carries, besides the position, the velocity and (outside the 1988 tables)
// the geocentric Moon summed with it; a Moon or an Earth asked for after any
// of these requests must be the value a fresh engine gives, bit for bit.
struct SeriesRequest {
  const char* what;
  std::int16_t level;
  std::int16_t body;
  std::int16_t origin;  // kBarycentric or kHeliocentric
  double offset_days;
};

const SeriesRequest kSeriesPreludes[] = {
    {"Earth barycentric, full", kFullAccuracy, kEarth, kBarycentric, 0.0},
    {"Earth barycentric, reduced", kReducedAccuracy, kEarth, kBarycentric, 0.0},
    {"Earth heliocentric, full", kFullAccuracy, kEarth, kHeliocentric, 0.0},
    {"Earth heliocentric, reduced", kReducedAccuracy, kEarth, kHeliocentric, 0.0},
    {"Earth 1e-9 day later, full", kFullAccuracy, kEarth, kBarycentric, 1e-9},
    {"Earth 1e-9 day earlier, reduced", kReducedAccuracy, kEarth, kBarycentric, -1e-9},
    {"Moon 0.01 day earlier, reduced", kReducedAccuracy, kMoon, kBarycentric, -0.01},
    {"Moon barycentric, full", kFullAccuracy, kMoon, kBarycentric, 0.0},
};

struct SeriesValue {
  Vec3 position{};
  Vec3 velocity{};
};

SeriesValue series_value(Engine& engine, double jd, std::int16_t level, std::int16_t body, std::int16_t origin) {
  engine.accuracy_level = level;
  // The preludes around the span's ends reach a little beyond them.
  const ReachBeyondSpan reach(engine);
  SeriesValue v;
  std::int16_t status = 0;
  evaluate_ephemeris(engine, jd, body, origin, v.position, v.velocity, status);
  EXPECT_EQ(status, 0) << body << " at " << jd;
  return v;
}

TEST(SeriesOrder, TheEarthAndMoonDoNotDependOnTheCallsBeforeThem) {
  // Both 1988 instants and extended ones, among them a century before and
  // after, on either side of a block edge of the stored Moon.
  const double dates[] = {2447174.75, 2395000.3, 2470000.6, 2461041.5, 2378496.5, 2524593.5};
  for (double jd : dates) {
    for (std::int16_t level : kLevels) {
      for (std::int16_t body : {kEarth, kMoon}) {
        for (std::int16_t origin : {kBarycentric, kHeliocentric}) {
          Engine fresh_engine;
          const SeriesValue fresh = series_value(fresh_engine, jd, level, body, origin);
          for (const SeriesRequest& p : kSeriesPreludes) {
            // The prelude alone, and the prelude after the request itself
            // at the other level, so that the cache holds that level's
            // values of the same instant.
            for (bool other_level_first : {false, true}) {
              Engine engine;
              if (other_level_first) {
                const std::int16_t other = level == kFullAccuracy ? kReducedAccuracy : kFullAccuracy;
                series_value(engine, jd, other, kEarth, kBarycentric);
              }
              series_value(engine, jd + p.offset_days, p.level, p.body, p.origin);
              const SeriesValue after = series_value(engine, jd, level, body, origin);
              EXPECT_EQ(after.position, fresh.position)
                  << "body " << body << " origin " << origin << " at JD " << jd << " level " << level << " after "
                  << p.what << (other_level_first ? " and the other level" : "");
              EXPECT_EQ(after.velocity, fresh.velocity)
                  << "body " << body << " origin " << origin << " at JD " << jd << " level " << level << " after "
                  << p.what << (other_level_first ? " and the other level" : "");
            }
          }
        }
      }
    }
  }
}

// The same stars after a prelude, at full accuracy, against ERFA on the
// source ephemeris: within the 1 mas the place reference allows them.
TEST_F(PlaceOrder, StarPlacesAfterOtherCallsAgreeWithErfa) {
  reference::SwissSource swiss;
  for (double jd : kDates) {
    for (std::int16_t object : objects()) {
      if (object >= 0) continue;
      const reference::Star star = reference::star_of(table_.slots[static_cast<std::size_t>(-object - 1)]);
      for (const Prelude& p : kPreludes) {
        Engine engine;
        engine.stars = &table_;
        engine.accuracy_level = p.level;
        compute_place(engine, jd + p.offset_days, kApparentPlace, p.body);
        engine.accuracy_level = kFullAccuracy;
        const Place a = compute_place(engine, jd, kApparentPlace, object);
        const Place m = compute_place(engine, jd, kAstrometricPlace, object);
        const reference::Direction ra = reference::apparent_star(swiss, jd, star);
        const reference::Direction rm = reference::astrometric_star(swiss, jd, star);
        const auto sep = [](const Place& x, const reference::Direction& d) {
          return eraSeps(x.ra_hours * M_PI / 12.0, x.dec_degrees * M_PI / 180.0, d.ra_rad, d.dec_rad) * kMasPerRad;
        };
        EXPECT_LT(sep(a, ra), 1.0) << "slot " << -object << " apparent at JD " << jd << " after " << p.what;
        EXPECT_LT(sep(m, rm), 1.0) << "slot " << -object << " astrometric at JD " << jd << " after " << p.what;
      }
    }
  }
}

}  // namespace
}  // namespace cx
