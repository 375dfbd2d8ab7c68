// Eclipse searches without the screen: every eclipse of 1800-2199 (global
// circumstances of the solar ones, contacts of the lunar ones), and one
// year's eclipses with the local circumstances at a place.
//   cmake -S . -B build-bench -DCX_BENCH=ON
//   cmake --build build-bench --target cx_bench && build-bench/cx_bench --benchmark_filter='Eclipses'
#include <benchmark/benchmark.h>

#include "almanac/eclipse_list.hpp"
#include "ephemeris/engine.hpp"

namespace cx {
namespace {

int all_eclipses(double first_jd_tdt, double last_jd_tdt, const HorizonPlace& place) {
  Engine engine;  // a fresh engine: empty caches
  EngineSky sky(engine);
  EclipseFinder finder(sky, EclipseFigures{}, place, first_jd_tdt, EclipseKinds{});
  int count = 0;
  while (const std::optional<Eclipse> e = finder.next()) {
    if (e->greatest_jd_tdt > last_jd_tdt) break;
    ++count;
  }
  return count;
}

// 1800 Jan 2 to 2199 Dec 31, solar and lunar (the place's local
// circumstances of every solar eclipse included).
void BM_EclipsesWholeSpan(benchmark::State& state) {
  int count = 0;
  for (auto _ : state) {
    count = all_eclipses(2378497.5, 2524592.5, {40.0, -90.0});
    benchmark::DoNotOptimize(count);
  }
  state.counters["eclipses"] = count;
}
BENCHMARK(BM_EclipsesWholeSpan)->Unit(benchmark::kMillisecond);

// The eclipses of 2024 seen from Dallas.
void BM_EclipsesOneYearWithLocalCircumstances(benchmark::State& state) {
  int count = 0;
  for (auto _ : state) {
    count = all_eclipses(2460310.5, 2460676.5, {32.78, -96.80});
    benchmark::DoNotOptimize(count);
  }
  state.counters["eclipses"] = count;
}
BENCHMARK(BM_EclipsesOneYearWithLocalCircumstances)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cx
