// Whole computations of the rise, transit and set table (one object, 365
// lines) and of the navigation table (ALL), without the screen.
//   cmake -S . -B build-bench -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target cx_bench && build-bench/cx_bench --benchmark_filter='RiseSet|Navigation'
#include <benchmark/benchmark.h>

#include "almanac/navigation_table.hpp"
#include "almanac/rise_set_table.hpp"
#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

// Argument 1 (when given): the first date, 1988 Jan 1 by default or
// 2026 Jan 1 (JD 2461041.5), which the extended ephemeris serves.
void BM_RiseSetTable365(benchmark::State& state) {
  const auto object = static_cast<std::int16_t>(state.range(0));
  const double first_jd = state.range(1) == 2026 ? 2461041.5 : 2447161.5;
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  RiseSetRequest request;
  request.first_jd_tdt = first_jd;
  request.latitude_degrees = 40.0;
  request.longitude_degrees = -90.0;
  request.time_zone_hours = -6;
  request.object_number = object;
  request.number_of_lines = 365;
  for (auto _ : state) {
    Engine engine;  // every F6 starts with the caches of the run before; a fresh one is the worst case
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    engine.messages = &sink;
    int lines = 0;
    rise_set_table(engine, request, [&lines](const RiseSetLine&) { ++lines; });
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_RiseSetTable365)
    ->ArgNames({"object", "year"})
    ->ArgsProduct({{0, 10, 1, 5, -18}, {1988, 2026}})
    ->Unit(benchmark::kMillisecond);

void BM_NavigationAll(benchmark::State& state) {
  ObjectTable table = ObjectTable::built_in();
  CatalogChannel channel;
  SilentSink sink;
  const ObjectFinder find = [&](std::string_view typed) { return find_object(table, channel, sink, typed); };
  NavigationRequest request;
  request.jd_ut = 2447161.5;
  request.latitude_degrees = 40.0;
  request.longitude_degrees = -90.0;
  request.all_objects = true;
  for (auto _ : state) {
    Engine engine;
    engine.accuracy_level = kReducedAccuracy;
    engine.stars = &table;
    engine.messages = &sink;
    int lines = 0;
    navigation_table(engine, request, find, [&lines](const NavigationLine&) { ++lines; });
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_NavigationAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cx
