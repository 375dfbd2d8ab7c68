// Speed of the physical ephemeris for each body and of the whole F8
// computation (nine apparent places and eight physical ephemerides).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "session/session.hpp"
#include "physical/physical_ephemeris.hpp"
#include "platform/headless.hpp"
#include "almanac/daily_configuration.hpp"

namespace {

constexpr double kFirst = 2447145.0;
constexpr double kSpanDays = 398.0;

// One table line a day, as the F4 report with the built-in interval: every
// call is at a new date, so the precession and nutation matrices are
// rebuilt (reduced accuracy reuses them only within a day).
void BM_PhysicalEphemerisDaily(benchmark::State& state) {
  const auto body = static_cast<std::int16_t>(state.range(0));
  cx::Engine engine;
  engine.accuracy_level = cx::kReducedAccuracy;
  double day = 0.0;
  cx::PhysicalEphemeris result;
  for (auto _ : state) {
    cx::physical_ephemeris(engine, kFirst + day, body, result);
    benchmark::DoNotOptimize(result);
    day = day >= kSpanDays ? 0.0 : day + 1.0;
  }
}
BENCHMARK(BM_PhysicalEphemerisDaily)->DenseRange(1, 2)->DenseRange(4, 10);

// Hourly lines: each call at a new instant builds its own rotation matrices.
void BM_PhysicalEphemerisHourly(benchmark::State& state) {
  const auto body = static_cast<std::int16_t>(state.range(0));
  cx::Engine engine;
  engine.accuracy_level = cx::kReducedAccuracy;
  double day = 0.0;
  cx::PhysicalEphemeris result;
  for (auto _ : state) {
    cx::physical_ephemeris(engine, kFirst + day, body, result);
    benchmark::DoNotOptimize(result);
    day = day >= kSpanDays ? 0.0 : day + 1.0 / 24.0;
  }
}
BENCHMARK(BM_PhysicalEphemerisHourly)->Arg(4)->Arg(10);

// The F8 computation at a new date each time (object lookups included).
void BM_DailyConfiguration(benchmark::State& state) {
  cx::HeadlessBackend backend;
  cx::Session session(backend);
  session.engine.accuracy_level = cx::kReducedAccuracy;
  const cx::ObjectFinder find = [&session](std::string_view typed) { return cx::find_object(session, typed); };
  double day = 0.0;
  for (auto _ : state) {
    cx::DailyConfiguration configuration = cx::daily_configuration(session.engine, find, kFirst + day);
    benchmark::DoNotOptimize(configuration);
    day = day >= kSpanDays ? 0.0 : day + 1.3;
  }
}
BENCHMARK(BM_DailyConfiguration);

}  // namespace
