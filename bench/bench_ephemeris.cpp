// Speed of evaluate_ephemeris for each stored table at both accuracy levels.
// Each iteration moves the date by a little more than 1e-8 day so that the
// Earth is evaluated from its table, not served from the cache.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"

namespace {

void BM_EvaluateEphemeris(benchmark::State& state) {
  const auto body = static_cast<std::int16_t>(state.range(0));
  const auto origin = static_cast<std::int16_t>(state.range(1));
  cx::Engine engine;
  engine.accuracy_level = static_cast<std::int16_t>(state.range(2));
  cx::Vec3 position{};
  cx::Vec3 velocity{};
  std::int16_t status = 0;
  double jd_tdb = 2447161.5;
  for (auto _ : state) {
    cx::evaluate_ephemeris(engine, jd_tdb, body, origin, position, velocity, status);
    benchmark::DoNotOptimize(position);
    benchmark::DoNotOptimize(velocity);
    jd_tdb += 3e-8;
  }
}

// Arguments: body number, origin code, accuracy level. Body 3 with origin 0
// adds the velocity table; the Moon sums its own block and the Earth's.
void EphemerisCases(benchmark::internal::Benchmark* b) {
  for (int level : {1, 2}) {
    for (int body = 0; body <= 10; ++body) b->Args({body, 0, level});
    b->Args({3, 1, level});   // Earth heliocentric: no velocity, plus the Sun
    b->Args({10, 1, level});  // Moon heliocentric
  }
  b->ArgNames({"body", "origin", "level"});
}
BENCHMARK(BM_EvaluateEphemeris)->Apply(EphemerisCases);

}  // namespace
