// The bracketing scan and its refinements on functions whose roots and
// extrema are known in closed form: every one found, in order, of the
// right kind, within the stated tolerance.
#include "almanac/event_search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/vocabulary.hpp"

namespace cx {
namespace {

struct Found {
  double t;
  bool upward_or_maximum;
};

// sin(2 pi (t - phase) / period): roots at phase + k period / 2, upward at
// the even k.
struct SineCase {
  double period, phase, start, end, step;
};

TEST(EventSearch, EverySineRootFoundInOrderAndDirection) {
  const SineCase cases[] = {
      {29.53, 3.7, 0.0, 400.0, 3.0},       // about the Moon's phases
      {365.2422, 80.0, -10.0, 4000.0, 20.0},  // about the seasons
      {1.0, 0.123456, 0.0, 10.0, 0.2},
  };
  for (const SineCase& c : cases) {
    std::vector<Found> found;
    auto f = [&](double t) { return std::sin(kTwoPi * (t - c.phase) / c.period); };
    scan_roots(f, c.start, c.end, c.step, 10.0,
               [&](double t, Crossing x) { found.push_back({t, x == Crossing::kUpward}); });
    std::vector<Found> wanted;
    for (int k = -100; k < 400; ++k) {
      const double t = c.phase + k * c.period / 2.0;
      if (t > c.start && t <= c.end) wanted.push_back({t, k % 2 == 0});
    }
    ASSERT_EQ(found.size(), wanted.size()) << "period " << c.period;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_NEAR(found[i].t, wanted[i].t, kEventRootToleranceDays) << "period " << c.period << " root " << i;
      EXPECT_EQ(found[i].upward_or_maximum, wanted[i].upward_or_maximum) << "period " << c.period << " root " << i;
    }
  }
}

// A wrapped angle (a longitude difference minus its target): the jump from
// +180 to -180 is no root; the true crossings of zero are.
TEST(EventSearch, AWrapIsNoRoot) {
  const double period = 29.530589, target = 90.0;
  auto f = [&](double t) { return signed_degrees(360.0 * t / period - target); };
  std::vector<double> found;
  scan_roots(f, 0.0, 10 * period, 1.0, 180.0, [&](double t, Crossing x) {
    EXPECT_EQ(x, Crossing::kUpward);
    found.push_back(t);
  });
  ASSERT_EQ(found.size(), 10u);
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_NEAR(found[k], (target / 360.0 + static_cast<double>(k)) * period, kEventRootToleranceDays);
  }
}

TEST(EventSearch, RootWithinToleranceOnSteepAndFlatFunctions) {
  struct Case {
    double a, b, root, tolerance;
    double (*f)(double);
  };
  const Case cases[] = {
      {0.0, 3.0, std::cbrt(2.0), 1e-9, [](double t) { return t * t * t - 2.0; }},
      {0.0, 10.0, 1.0 / 3.0, 1e-7, [](double t) { return 1e6 * (t - 1.0 / 3.0); }},
      {-1.0, 2.0, 0.7, 1e-7, [](double t) { return std::pow(t - 0.7, 3.0); }},  // flat at the root
      {0.0, 1.0, 0.0, 1e-7, [](double t) { return t; }},                      // root on the bracket's end
  };
  for (const Case& c : cases) {
    const double t = refine_root(c.f, c.a, c.f(c.a), c.b, c.f(c.b), c.tolerance);
    EXPECT_NEAR(t, c.root, c.tolerance) << "root " << c.root;
  }
}

// Extrema of a large value with a small swing (as a distance in km): the
// rate's root finds them to the tolerance, where the values alone could
// not (a change of 1e-8 relative is invisible at 1e8).
TEST(EventSearch, ExtremaOfALargeValueFoundToTheTolerance) {
  const double period = 27.55, mean = 385000.0, swing = 21000.0, phase = 5.25;
  auto f = [&](double t) { return mean - swing * std::cos(kTwoPi * (t - phase) / period); };
  std::vector<Found> found;
  scan_extrema(f, 0.0, 300.0, 1.0,
               [&](double t, Extremum e) { found.push_back({t, e == Extremum::kMaximum}); });
  std::vector<Found> wanted;
  for (int k = -2; k < 30; ++k) {
    const double t = phase + k * period / 2.0;
    if (t > 0.0 && t < 300.0) wanted.push_back({t, k % 2 != 0});
  }
  ASSERT_EQ(found.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_NEAR(found[i].t, wanted[i].t, 2 * kEventRootToleranceDays) << "extremum " << i;
    EXPECT_EQ(found[i].upward_or_maximum, wanted[i].upward_or_maximum) << "extremum " << i;
  }
}

// An extremum sitting just beside a grid point, where the rate at that
// point already has the sign of the far side.
TEST(EventSearch, ExtremumBesideAGridPoint) {
  for (const double t0 : {3.0 + 1e-4, 3.0 - 1e-4, 3.5, 2.0 + 0.999}) {
    auto f = [&](double t) { return 1e8 + 1000.0 * (t - t0) * (t - t0) + 5.0 * std::pow(t - t0, 3.0); };
    std::vector<double> found;
    scan_extrema(f, 0.0, 6.0, 1.0, [&](double t, Extremum e) {
      EXPECT_EQ(e, Extremum::kMinimum);
      found.push_back(t);
    });
    ASSERT_EQ(found.size(), 1u) << "minimum at " << t0;
    // The central difference of a cubic is exact up to h^2 f''' / 6.
    EXPECT_NEAR(found[0], t0, 1e-6) << "minimum at " << t0;
  }
}

// A flat minimum beside a small step of the function, as the Earth's
// perihelion lies beside a block boundary of the ephemeris (there 1 km in
// a distance that changes by 477 km/day^2 times the square of the days from
// it): the minimum is that of the smooth parts, not the step's.
TEST(EventSearch, AFlatMinimumBesideAStepOfTheFunction) {
  for (const double step_offset : {0.0023, -0.0023, 0.0012, -0.0008, 0.0031}) {
    const double t0 = 3.4, t_step = t0 + step_offset, step = 1.0;
    auto f = [&](double t) { return 1.47e8 + 477.0 * (t - t0) * (t - t0) + (t > t_step ? -step : 0.0); };
    std::vector<double> found;
    scan_extrema(f, 0.0, 7.0, 2.0, [&](double t, Extremum e) {
      EXPECT_EQ(e, Extremum::kMinimum);
      found.push_back(t);
    });
    ASSERT_EQ(found.size(), 1u) << step_offset;
    // The step moves the smooth part's minimum by nothing; within 1 s.
    EXPECT_NEAR(found[0], t0, 1.0 / 86400.0) << "step " << step_offset << " days from the minimum";
  }
}

}  // namespace
}  // namespace cx
