// Speed of the nutation series at both accuracy levels and of sidereal time.
#include <benchmark/benchmark.h>

#include "time/nutation.hpp"
#include "time/sidereal_time.hpp"

namespace {

// Centuries from J2000.0 of 1988 January 1, stepped a little per iteration so
// that no call repeats the previous one.
constexpr double kT1988 = -0.12;

void BM_NutationFull(benchmark::State& state) {
  double t = kT1988;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cx::nutation(t, 1));
    t += 1e-7;
  }
}
BENCHMARK(BM_NutationFull);

void BM_NutationReduced(benchmark::State& state) {
  double t = kT1988;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cx::nutation(t, 2));
    t += 1e-7;
  }
}
BENCHMARK(BM_NutationReduced);

void BM_SiderealTimeMean(benchmark::State& state) {
  double fraction = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cx::sidereal_time(2447161.0, fraction, 0, 1));
    fraction += 1e-6;
  }
}
BENCHMARK(BM_SiderealTimeMean);

void BM_SiderealTimeApparent(benchmark::State& state) {
  const auto level = static_cast<std::int16_t>(state.range(0));
  double fraction = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cx::sidereal_time(2447161.0, fraction, 1, level));
    fraction += 1e-6;
  }
}
BENCHMARK(BM_SiderealTimeApparent)->Arg(1)->Arg(2);

}  // namespace
