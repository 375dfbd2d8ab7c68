// The sight reduction and the daily page, without the screen: a fix from
// three star sights (each reduced, then the least-squares iteration from
// an assumed position 30' off) and the whole daily page of one date.
//   make bench, or: build-bench/cx_bench --benchmark_filter='Fix|DailyPage'
#include <benchmark/benchmark.h>

#include "almanac/daily_page.hpp"
#include "almanac/sight_fix.hpp"

namespace cx {
namespace {

// The worked example of the man page: three stars on 2026 Jan 16 from
// 40 00.0 N, 70 10.0 W. A fresh ephemeris each time: the first sight of
// a reduction finds no cache.
void BM_FixFromThreeStars(benchmark::State& state) {
  FixRequest request;
  request.dr_latitude_degrees = 40.0;
  request.dr_longitude_degrees = -70.1667;
  request.conditions.index_error_arcmin = 1.5;
  request.conditions.height_of_eye_m = 12.0;
  NavigationEphemeris names;
  const struct { const char* name; double jd_ut, hs; } sights[] = {
      {"ALPHECCA", 2461056.5 + (10 + 37 / 60.0) / 24.0, 62.835},
      {"POLLUX", 2461056.5 + (10 + 41 / 60.0) / 24.0, 18.081667},
      {"GIENAH", 2461056.5 + (10 + 45 / 60.0) / 24.0, 28.511667},
  };
  for (const auto& s : sights) request.sights.push_back({*find_sight_body(names, s.name), Limb::kCentre, s.jd_ut, s.hs});
  for (auto _ : state) {
    NavigationEphemeris ephemeris;
    const FixOutcome fix = fix_from_sights(ephemeris, request);
    benchmark::DoNotOptimize(fix.latitude_degrees);
  }
}
BENCHMARK(BM_FixFromThreeStars)->Unit(benchmark::kMicrosecond);

void BM_DailyPage(benchmark::State& state) {
  for (auto _ : state) {
    NavigationEphemeris ephemeris;
    const DailyPage page = daily_page(ephemeris, 2461056.5);
    benchmark::DoNotOptimize(page.computed);
  }
}
BENCHMARK(BM_DailyPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cx
