// The phenomena searches without the screen: every phenomenon of one year,
// and of the whole span 1800-2199, each kind group on its own and all
// together. The counter "places" is the number of compute_place calls.
//   cmake -S . -B build-bench -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target cx_bench && build-bench/cx_bench --benchmark_filter=Phenomena
#include <benchmark/benchmark.h>

#include "almanac/phenomena.hpp"
#include "ephemeris/ephemeris.hpp"

namespace cx {
namespace {

// Argument: the groups (PhenomenonGroup bits).
void BM_PhenomenaOneYear(benchmark::State& state) {
  const auto groups = static_cast<unsigned>(state.range(0));
  const double first = 2461041.5;  // 2026 Jan 1
  PhenomenaWork work;
  std::size_t events = 0;
  for (auto _ : state) {
    Engine engine;
    work = PhenomenaWork{};
    events = find_phenomena(engine, first, first + 365.0, groups, &work).size();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
  state.counters["places"] = static_cast<double>(work.places);
}
BENCHMARK(BM_PhenomenaOneYear)
    ->ArgName("groups")
    ->Arg(kPhasesGroup)
    ->Arg(kSeasonsGroup)
    ->Arg(kApsidesGroup)
    ->Arg(kPlanetsGroup)
    ->Arg(kMoonConjunctionsGroup)
    ->Arg(kAllPhenomena)
    ->Unit(benchmark::kMillisecond);

void BM_PhenomenaWholeSpan(benchmark::State& state) {
  const auto groups = static_cast<unsigned>(state.range(0));
  PhenomenaWork work;
  std::size_t events = 0;
  for (auto _ : state) {
    Engine engine;
    work = PhenomenaWork{};
    events = find_phenomena(engine, kFirstAllowedJd, kLastAllowedJd, groups, &work).size();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
  state.counters["places"] = static_cast<double>(work.places);
}
BENCHMARK(BM_PhenomenaWholeSpan)
    ->ArgName("groups")
    ->Arg(kPhasesGroup)
    ->Arg(kSeasonsGroup)
    ->Arg(kApsidesGroup)
    ->Arg(kPlanetsGroup)
    ->Arg(kMoonConjunctionsGroup)
    ->Arg(kAllPhenomena)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace cx
