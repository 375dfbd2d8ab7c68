// fmod_exact against the C library's fmod, bit for bit (the sign of a zero
// included), over the values where a remainder by multiply-and-subtract
// goes wrong: within a few units of the last place of a multiple of the
// period (where the rounded quotient lands on the next integer), negative
// arguments and negative zeros, values below the period, tiny and
// subnormal ones, arguments of 2^52 periods and more, infinities and NaN;
// and a broad random sample of magnitudes for the periods the program
// reduces by and for random periods.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "astro/vocabulary.hpp"

namespace cx {
namespace {

std::uint64_t bits_of(double x) {
  std::uint64_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Both NaN, or the same bits.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || bits_of(a) == bits_of(b); }

// Counts the arguments tried and reports the first few that differ.
struct Checker {
  long tried = 0;
  int failures = 0;
  void check(double x, double c) {
    ++tried;
    const double ours = fmod_exact(x, c);
    const double library = std::fmod(x, c);
    if (same(ours, library)) return;
    if (++failures <= 10) {
      ADD_FAILURE() << std::hexfloat << "fmod_exact(" << x << ", " << c << ") = " << ours << ", fmod gives "
                    << library;
    }
  }
};

// The periods of the program's reductions, and a few awkward ones: a power
// of two, one just below and above it, a tiny and a huge one.
const double kPeriods[] = {kTwoPi,        360.0,          24.0,       1296000.0,  1.0,
                           86400.0,       10000.0,        100.0,      kPi,        0.5 * kPi,
                           1024.0,        std::nextafter(1024.0, 0.0), std::nextafter(1024.0, 2048.0),
                           1e-300,        3.0e-320,       1e300,      7.0};

TEST(FmodExact, NearMultiplesOfThePeriod) {
  Checker c;
  for (double period : kPeriods) {
    for (double n : {1.0, 2.0, 3.0, 5.0, 17.0, 1000.0, 123456789.0, 0x1p40, 0x1p51, 0x1p52 - 1.0, 0x1p52, 0x1p53}) {
      const double m = n * period;  // rounded: the neighbours reach both sides
      if (!std::isfinite(m)) continue;
      for (double sign : {1.0, -1.0}) {
        double x = sign * m;
        for (int k = 0; k < 8; ++k) x = std::nextafter(x, 0.0);
        for (int k = 0; k < 17; ++k) {
          c.check(x, period);
          x = std::nextafter(x, sign * std::numeric_limits<double>::infinity());
        }
      }
    }
    // The period itself and its neighbours, both signs.
    for (double x : {period, std::nextafter(period, 0.0), std::nextafter(period, 2.0 * period)}) {
      c.check(x, period);
      c.check(-x, period);
    }
  }
  EXPECT_EQ(c.failures, 0) << "of " << c.tried;
}

TEST(FmodExact, ZerosTinyHugeAndNotFinite) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double specials[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             -std::numeric_limits<double>::min(),
                             1e-300,
                             -1e-17,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             1e300,
                             -1e22,
                             0x1p60,
                             -0x1p60 - 0x1p8,
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN()};
  Checker c;
  for (double period : kPeriods) {
    for (double x : specials) c.check(x, period);
  }
  EXPECT_EQ(c.failures, 0) << "of " << c.tried;
  // The sign of a zero remainder is the argument's.
  EXPECT_TRUE(std::signbit(fmod_exact(-720.0, 360.0)));
  EXPECT_FALSE(std::signbit(fmod_exact(720.0, 360.0)));
}

TEST(FmodExact, RandomArgumentsOfEveryMagnitude) {
#ifdef CX_SANITIZED_BUILD
  constexpr int kSamples = 40000;
#else
  constexpr int kSamples = 400000;
#endif
  std::mt19937_64 rng(20270102);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> small_exponent(-60, 80);
  std::uniform_int_distribution<int> any_exponent(-1074, 1023);
  std::uniform_real_distribution<double> turns(-5.0, 5.0);
  Checker c;
  for (int i = 0; i < kSamples; ++i) {
    const double sign = (rng() & 1U) != 0 ? -1.0 : 1.0;
    const double x = sign * std::ldexp(mantissa(rng), (i % 8 == 0) ? any_exponent(rng) : small_exponent(rng));
    // A program period, or a random one of any size.
    const double period = (i % 3 == 0) ? std::ldexp(mantissa(rng), small_exponent(rng))
                                       : kPeriods[static_cast<std::size_t>(i) % 10];
    c.check(x, period);
    // Angles of a few turns, as the reductions see them most.
    c.check(turns(rng) * period + sign * mantissa(rng), period);
  }
  EXPECT_EQ(c.failures, 0) << "of " << c.tried;
}

}  // namespace
}  // namespace cx
