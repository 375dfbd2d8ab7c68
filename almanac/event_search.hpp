// Finding the instants at which a smooth function of time crosses zero or
// reaches an extremum: a bracketing scan at a fixed step, then a converged
// refinement inside each bracket. The almanac's phenomena (phases, seasons,
// conjunctions, apsides, stations) are all of this kind; the function is a
// place or a difference of places, evaluated by the caller.
//
// What the scan can and cannot see: it looks at the function on the grid
// start, start + step, ..., end (the last point is `end` itself). Two roots
// closer together than a step, or an extremum whose rise and fall both lie
// between two grid points, are missed; the caller chooses a step well under
// half the shortest interval between successive events of a kind.
//
// Refinement: Brent's method (inverse quadratic interpolation guarded by
// bisection) on a bracket whose ends have values of opposite sign; it
// stops when the bracket is narrower than the tolerance, so the root lies
// within `tolerance` of the returned instant whatever the function's
// curvature. An extremum is the root of the function's rate, taken from
// differences over steps of kRateHalfStepDays (rate_of, which passes over
// a step of the function), so that it is found to the same tolerance (a
// direct search on the function's values would stop at the square root of
// the rounding in the values, minutes for a distance).
// Reference: R. P. Brent, Algorithms for Minimization without Derivatives
// (1973), chapter 4; Press et al., Numerical Recipes, section 9.3.
#pragma once

#include <cmath>
#include <limits>

namespace cx {

// Default convergence of a refinement, days: 1e-7 day is 0.0086 s, far
// inside the second to which phases, seasons and conjunctions are wanted.
inline constexpr double kEventRootToleranceDays = 1e-7;
// Half the interval of the central difference that gives a function's rate,
// days (86.4 s). The difference's error is (h^2 / 6) f''' over f'', which
// moves the root of the rate by far less than a second for functions
// that change on time scales of days; a smaller h would lose digits to the
// rounding of the function's values.
inline constexpr double kRateHalfStepDays = 1e-3;
// The refinement gives up after this many evaluations (Brent's method on a
// proper bracket needs under 60 even when it falls back to bisection at
// every step, for a bracket of up to 1e10 times the tolerance).
inline constexpr int kRootEvaluationGuard = 200;

// A root of f between a and b, where fa = f(a) and fb = f(b) have opposite
// signs or one of them is zero; the returned instant is within `tolerance`
// of a sign change of f. With fa and fb of the same sign, a is returned
// (no root is bracketed; the caller's scan never asks for that).
template <class F>
double refine_root(F&& f, double a, double fa, double b, double fb,
                   double tolerance = kEventRootToleranceDays) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  if ((fa > 0.0) == (fb > 0.0)) return a;
  // b is the best estimate, [b, c] the bracket, a the previous estimate.
  double c = b, fc = fb, d = 0.0, e = 0.0;
  for (int n = 0; n < kRootEvaluationGuard; ++n) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    // Half the tolerance, and never less than the spacing of doubles at b
    // (a Julian date has 5e-10 day between neighbouring doubles).
    const double tol1 = 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * tolerance;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol1 || fb == 0.0) return b;
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      // Interpolation: secant when only two points differ, else inverse
      // quadratic through the three.
      double p = 0.0, q = 0.0;
      const double s = fb / fa;
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = d;
      }
    } else {
      d = m;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : (m > 0.0 ? tol1 : -tol1);
    fb = f(b);
  }
  return b;
}

// The rate of f at t, per day, from the four differences of f over steps
// of h around t, robust to one step of f: a stored ephemeris made of
// separately fitted blocks has a small step at each block boundary (the
// Swiss Ephemeris's own segments have them too: about 1 km in the Earth's
// position), and a central difference that straddles one is off by the
// step over 2h, which near a flat extremum (the Earth's perihelion) is a
// shift of minutes. The second difference taken is the median of the
// three; the rate is the inner difference on the side whose difference
// agrees with its outer neighbour, brought to t by half that second
// difference. Without a step this is the central difference over +-h to
// within h^2 times the third derivative.
template <class F>
double rate_of(F&& f, double t, double h = kRateHalfStepDays) {
  const double fm2 = f(t - 2.0 * h), fm1 = f(t - h), f0 = f(t), fp1 = f(t + h), fp2 = f(t + 2.0 * h);
  const double left2 = fm1 - fm2, left = f0 - fm1, right = fp1 - f0, right2 = fp2 - fp1;
  const double a = left - left2, b = right - left, c = right2 - right;
  const double second = std::fmax(std::fmin(a, b), std::fmin(std::fmax(a, b), c));  // median of three
  const double off_left = std::fabs(left - left2 - second), off_right = std::fabs(right2 - right - second);
  return (off_left <= off_right ? left + 0.5 * second : right - 0.5 * second) / h;
}

// How a zero crossing found by the scan went: upward (f from negative to
// positive) or downward.
enum class Crossing { kUpward, kDownward };

// Scans f on the grid from `start` to `end` (end > start, step > 0) and
// calls on_root(t, crossing) in time order for every sign change of f
// between neighbouring grid points, refined to `tolerance`: the roots in
// (start, end] (a value exactly zero on a grid point counts once, in the
// step that ends there). A sign change
// across which |f(t1) - f(t0)| exceeds `jump_limit` is a discontinuity of
// the function (an angle difference wrapping from +180 to -180 degrees),
// not a root, and is passed over. Returns the number of evaluations of f.
template <class F, class OnRoot>
int scan_roots(F&& f, double start, double end, double step, double jump_limit, OnRoot&& on_root,
               double tolerance = kEventRootToleranceDays) {
  int evaluations = 0;
  auto counted = [&](double t) {
    ++evaluations;
    return f(t);
  };
  double t0 = start;
  double f0 = counted(t0);
  while (t0 < end) {
    const double t1 = std::fmin(t0 + step, end);
    const double f1 = counted(t1);
    const bool changes = (f0 < 0.0 && f1 >= 0.0) || (f0 > 0.0 && f1 <= 0.0);
    if (changes && std::fabs(f1 - f0) <= jump_limit) {
      on_root(refine_root(counted, t0, f0, t1, f1, tolerance),
              f1 > f0 ? Crossing::kUpward : Crossing::kDownward);
    }
    t0 = t1;
    f0 = f1;
  }
  return evaluations;
}

// Which kind of extremum.
enum class Extremum { kMinimum, kMaximum };

// The extremum of f between ta and tc, where the middle point tb is lower
// (or higher) than both ends: the root of f's rate, in whichever half of
// [ta, tc] the rate changes sign (the rate at the middle decides which),
// within `tolerance`. Where the rate does not change sign in either half
// (the values were rounded equal), tb is returned.
template <class F>
double refine_extremum(F&& f, double ta, double tb, double tc, double tolerance = kEventRootToleranceDays,
                       double rate_half_step = kRateHalfStepDays) {
  auto rate = [&](double t) { return rate_of(f, t, rate_half_step); };
  const double ra = rate(ta), rb = rate(tb), rc = rate(tc);
  if ((ra > 0.0) != (rb > 0.0) || ra == 0.0) return refine_root(rate, ta, ra, tb, rb, tolerance);
  if ((rb > 0.0) != (rc > 0.0) || rc == 0.0) return refine_root(rate, tb, rb, tc, rc, tolerance);
  return tb;
}

// Scans f on the grid from `start` to `end` and calls
// on_extremum(t, kind) in time order for every local minimum and maximum of
// f inside (start, end), refined to `tolerance` as the root of f's rate.
// A grid point lower (higher) than both neighbours marks a minimum
// (maximum) between those neighbours. Extrema at the very ends of the grid
// are not reported: a scan that must find the extrema of [a, b] runs over a
// grid that reaches a step or more beyond both ends and keeps those
// inside. Returns the number of evaluations of f.
template <class F, class OnExtremum>
int scan_extrema(F&& f, double start, double end, double step, OnExtremum&& on_extremum,
                 double tolerance = kEventRootToleranceDays, double rate_half_step = kRateHalfStepDays) {
  int evaluations = 0;
  auto counted = [&](double t) {
    ++evaluations;
    return f(t);
  };
  double ta = start, fa = counted(ta);
  double tb = std::fmin(start + step, end), fb = counted(tb);
  while (tb < end) {
    const double tc = std::fmin(tb + step, end);
    const double fc = counted(tc);
    const bool minimum = fb < fa && fb <= fc;
    const bool maximum = fb > fa && fb >= fc;
    if (minimum || maximum) {
      on_extremum(refine_extremum(counted, ta, tb, tc, tolerance, rate_half_step),
                  minimum ? Extremum::kMinimum : Extremum::kMaximum);
    }
    ta = tb;
    fa = fb;
    tb = tc;
    fb = fc;
  }
  return evaluations;
}

}  // namespace cx
