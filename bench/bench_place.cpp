// Speed of compute_place for the Sun, the Moon, Mercury, Jupiter and a star
// at both accuracy levels, next to the same reduction built from ERFA
// (reference/erfa_reference_chain.hpp: iterated light time, eraLd,
// eraAb, eraPmat76, eraNut80 + eraObl80 + eraNumat) on the same stored
// positions and with the same TDB - TT. Each iteration advances the instant by 0.001 day (86 s), as a
// table of instants does, so no cache serves a whole repeated call.
#include <benchmark/benchmark.h>

#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "ephemeris/time_scales.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"

namespace {

// 1988 Feb 26 (the 1988 tables) and 2026 Dec 24 (the extended ephemeris).
constexpr double kStart1988 = 2447200.5;
constexpr double kStart2026 = 2461398.5;
double start_of(std::int64_t year) { return year == 2026 ? kStart2026 : kStart1988; }
constexpr double kStep = 0.001;
constexpr double kWrap = 300.0;  // stay well inside the span
constexpr std::int16_t kStarSlot = 12;

struct TableSource {
  cx::Engine engine;
  cx::Vec3 barycentric(int body, double jd) {
    cx::Vec3 p{}, v{};
    std::int16_t status = 0;
    cx::evaluate_ephemeris(engine, jd, static_cast<std::int16_t>(body), 0, p, v, status);
    return p;
  }
  cx::Vec3 earth_velocity(double jd) {
    cx::Vec3 p{}, v{};
    std::int16_t status = 0;
    cx::evaluate_ephemeris(engine, jd, cx::kEarth, 0, p, v, status);
    return v;
  }
};

// The same TDB - TT as compute_place (ERFA's eraDtdb sums ~800 terms).
double almanac_tdb(double jd_tt) {
  return jd_tt + cx::tdb_minus_tdt(jd_tt).tdb_minus_tdt_seconds / cx::kSecondsPerDay;
}

const cx::ObjectTable& stars() {
  static const cx::ObjectTable table = cx::ObjectTable::built_in();
  return table;
}

// compute_place over successive instants from `start`, for the object and
// accuracy level in the benchmark's arguments.
void compute_place_from(benchmark::State& state, double start) {
  cx::Engine engine;
  engine.stars = &stars();
  engine.accuracy_level = static_cast<std::int16_t>(state.range(1));
  const auto object = static_cast<std::int16_t>(state.range(0));
  double offset = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cx::compute_place(engine, start + offset, 1, object));
    offset += kStep;
    if (offset > kWrap) offset = 0.0;
  }
}

void BM_ComputePlace(benchmark::State& state) { compute_place_from(state, kStart1988); }
// Arguments: object number (0 Sun, 10 Moon, 1 Mercury, 5 Jupiter, -12 a
// star), accuracy level.
BENCHMARK(BM_ComputePlace)
    ->ArgNames({"object", "level"})
    ->ArgsProduct({{0, 10, 1, 5, -kStarSlot}, {1, 2}});

// The same for 2026 (JD 2461398.5 = 2026 Dec 24), from the extended
// ephemeris, to compare with the 1988 tables.
void BM_ComputePlace2026(benchmark::State& state) { compute_place_from(state, kStart2026); }
BENCHMARK(BM_ComputePlace2026)
    ->ArgNames({"object", "level"})
    ->ArgsProduct({{0, 10, 1, 5, -kStarSlot}, {1, 2}});

void BM_ErfaChain(benchmark::State& state) {
  TableSource source;
  const auto object = static_cast<int>(state.range(0));
  const cx::CatalogObject& o = stars().slots[kStarSlot - 1];
  const cx::reference::Star star = cx::reference::star_of(o);
  const double start = start_of(state.range(1));
  double offset = 0.0;
  for (auto _ : state) {
    if (object < 0) {
      benchmark::DoNotOptimize(cx::reference::apparent_star(source, start + offset, star));
    } else {
      benchmark::DoNotOptimize(cx::reference::apparent_body(
          source, start + offset, object, cx::reference::LightTimeRule::kAlmanacRule, almanac_tdb));
    }
    offset += kStep;
    if (offset > kWrap) offset = 0.0;
  }
}
// Arguments: object number, year (1988: the 1988 tables as BM_ComputePlace;
// 2026: the extended ephemeris as BM_ComputePlace2026).
BENCHMARK(BM_ErfaChain)
    ->ArgNames({"object", "year"})
    ->ArgsProduct({{0, 10, 1, 5, -kStarSlot}, {1988, 2026}});

// eraNut80 alone, at the instants of BM_ErfaChain: the share of the ERFA
// chain's time that goes to the 106-term nutation series.
void BM_EraNut80(benchmark::State& state) {
  double offset = 0.0;
  for (auto _ : state) {
    double dpsi = 0.0, deps = 0.0;
    eraNut80(kStart1988 + offset, 0.0, &dpsi, &deps);
    benchmark::DoNotOptimize(dpsi);
    benchmark::DoNotOptimize(deps);
    offset += kStep;
    if (offset > kWrap) offset = 0.0;
  }
}
BENCHMARK(BM_EraNut80);

}  // namespace
