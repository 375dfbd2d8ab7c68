// A year of twilight (four altitudes, morning and evening) beside a year of
// the Sun's rise and set table, at the same places, in one run.
//   cmake -S . -B build-bench -DCX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target cx_bench && build-bench/cx_bench --benchmark_filter='SunYear'
#include <benchmark/benchmark.h>

#include "almanac/rise_set_table.hpp"
#include "almanac/twilight_table.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"

namespace cx {
namespace {

// Argument: the latitude, north; 1988 Jan 1 to Dec 31 at 90 W (zone -6)
// for 40 and 50 (interpolated places), 20 E (zone +1) for 60 and 70
// (fresh places for every event, as the rise and set table takes them
// beyond 50 degrees).
struct Place {
  double latitude;
  double longitude;
  double zone;
};

Place place_of(long latitude) {
  if (latitude <= 50) return {static_cast<double>(latitude), -90.0, -6.0};
  return {static_cast<double>(latitude), 20.0, 1.0};
}

Engine fresh_engine(ObjectTable& table, SilentSink& sink) {
  Engine engine;
  engine.accuracy_level = kReducedAccuracy;
  engine.stars = &table;
  engine.messages = &sink;
  return engine;
}

void BM_SunYearRiseSet(benchmark::State& state) {
  const Place p = place_of(state.range(0));
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  RiseSetRequest request;
  request.first_jd_tdt = 2447161.5;
  request.latitude_degrees = p.latitude;
  request.longitude_degrees = p.longitude;
  request.time_zone_hours = p.zone;
  request.object_number = kSun;
  request.number_of_lines = 366;
  for (auto _ : state) {
    Engine engine = fresh_engine(table, sink);
    int lines = 0;
    rise_set_table(engine, request, [&lines](const RiseSetLine&) { ++lines; });
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_SunYearRiseSet)->ArgName("lat")->Arg(40)->Arg(50)->Arg(60)->Arg(70)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_SunYearTwilight(benchmark::State& state) {
  const Place p = place_of(state.range(0));
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  TwilightRequest request;
  request.first_jd_tdt = 2447161.5;
  request.latitude_degrees = p.latitude;
  request.longitude_degrees = p.longitude;
  request.time_zone_hours = p.zone;
  request.number_of_lines = 366;
  TwilightOutcome outcome;
  for (auto _ : state) {
    Engine engine = fresh_engine(table, sink);
    int lines = 0;
    outcome = twilight_table(engine, request, [&lines](const TwilightLine&) { ++lines; });
    benchmark::DoNotOptimize(lines);
  }
  // Passes of the converged search per event (a place each beyond 50
  // degrees, where the places are fresh).
  state.counters["passes_per_event"] =
      static_cast<double>(outcome.event_passes) / static_cast<double>(outcome.events);
}
BENCHMARK(BM_SunYearTwilight)->ArgName("lat")->Arg(40)->Arg(50)->Arg(60)->Arg(70)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cx
