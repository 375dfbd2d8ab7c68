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

// Every phenomenon of the groups (the argument, PhenomenonGroup bits) from
// first to last, with a fresh engine each time; the last run's counts are
// kept as counters.
void search(benchmark::State& state, double first, double last) {
  const auto groups = static_cast<unsigned>(state.range(0));
  PhenomenaWork work;
  std::size_t events = 0;
  for (auto _ : state) {
    Engine engine;
    work = PhenomenaWork{};
    events = find_phenomena(engine, first, last, groups, &work).size();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
  state.counters["places"] = static_cast<double>(work.places);
}

// Each group on its own, and all of them.
void each_group(benchmark::internal::Benchmark* b) {
  b->ArgName("groups");
  for (const PhenomenonGroup g : {kPhasesGroup, kSeasonsGroup, kApsidesGroup, kPlanetsGroup, kMoonConjunctionsGroup,
                                  kAllPhenomena}) {
    b->Arg(g);
  }
}

// 2026 (from Jan 1, 365 days).
void BM_PhenomenaOneYear(benchmark::State& state) { search(state, 2461041.5, 2461041.5 + 365.0); }
BENCHMARK(BM_PhenomenaOneYear)
    ->Apply(each_group)
    ->Unit(benchmark::kMillisecond);

void BM_PhenomenaWholeSpan(benchmark::State& state) { search(state, kFirstAllowedJd, kLastAllowedJd); }
BENCHMARK(BM_PhenomenaWholeSpan)
    ->Apply(each_group)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace cx
