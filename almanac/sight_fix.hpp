// Sights reduced at an assumed position, and the fix from two or more:
// each sight's Hs corrected to Ho, its Hc and Zn at the assumed position
// (the dead-reckoning position carried to the sight's instant), the
// intercept Ho - Hc and so the line of position; then the position where
// the lines meet best in the least-squares sense, with each sight's
// residual and the 95 % error ellipse.
//
// A running fix: the dead-reckoning position is the ship's at the instant
// of the last sight, and the ship ran the course and speed given; each
// sight is reduced where the ship was then (mid-latitude sailing), which
// is the same as advancing its line of position to the last sight.
// References: Bowditch, American Practical Navigator (2002), chapters 20
// and 21 (the fix, the running fix); the Nautical Almanac, "Position from
// intercept and azimuth using a calculator" (the least-squares step).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "almanac/sight_body.hpp"
#include "almanac/sight_corrections.hpp"

namespace cx {

struct Sight {
  SightBody body;
  Limb limb = Limb::kCentre;  // the Sun and the Moon: kLower or kUpper
  double jd_ut = 0.0;
  double hs_degrees = 0.0;
};

struct FixRequest {
  double dr_latitude_degrees = 0.0;   // at the instant of the last sight
  double dr_longitude_degrees = 0.0;  // east positive
  double course_degrees = 0.0;        // true, for the running fix
  double speed_knots = 0.0;
  SightConditions conditions;
  double sigma_arcmin = 1.0;  // standard error of one sight (fewer than four sights)
  std::vector<Sight> sights;  // in the order taken
};

struct ReducedSight {
  Sight sight;
  SightBodyPlace place;
  AltitudeCorrections corrections;
  double assumed_latitude_degrees = 0.0;  // the dead-reckoning position at the sight
  double assumed_longitude_degrees = 0.0;
  double hc_degrees = 0.0;
  double zn_degrees = 0.0;
  double intercept_nm = 0.0;  // Ho - Hc, positive toward the body
  double residual_nm = 0.0;   // Ho - Hc at the fix
};

// Why there is no fix. kNone: the fix was found.
enum class FixProblem : std::uint8_t {
  kNone,
  kOutsideSpan,      // a sight's instant lies outside the ephemeris (the engine has said so)
  kBelowHorizon,     // the body is below the horizon at the assumed position
  kNoAltitude,       // Hs gives no altitude (below the horizon after dip, or above 90 degrees)
  kTooFewSights,     // one sight: a line of position, no fix
  kNearlyParallel,   // no two lines cross at kSmallestCrossingDegrees or more
  kNoSolution,       // the lines do not meet near the assumed position
};

// Lines of position that cross at a smaller angle fix nothing along them.
inline constexpr double kSmallestCrossingDegrees = 15.0;
// The iteration stops when a step moves the position less than this.
inline constexpr double kFixConvergedArcmin = 0.01;

struct ErrorEllipse {
  double major_nm = 0.0;        // semi-axes of the 95 % ellipse
  double minor_nm = 0.0;
  double azimuth_degrees = 0.0;  // of the major axis, [0, 180)
  double factor = 0.0;           // the multiplier of the standard ellipse
  bool from_residuals = false;   // four sights or more: the residuals' scatter
};

struct FixOutcome {
  std::vector<ReducedSight> sights;  // those reduced (up to the one refused)
  FixProblem problem = FixProblem::kNone;
  int problem_sight = -1;  // index in the request's sights, or -1
  double latitude_degrees = 0.0;
  double longitude_degrees = 0.0;
  int iterations = 0;
  ErrorEllipse ellipse;
};

FixOutcome fix_from_sights(NavigationEphemeris& ephemeris, const FixRequest& request);

// The 95 % factor of the standard ellipse: sqrt(-2 ln 0.05) = 2.447 with a
// known error per sight; sqrt(2 F(2, n - 2; 0.95)) from the residuals of
// n >= 4 sights, F(2, m; p) = (m / 2)((1 - p)^(-2 / m) - 1).
double ellipse_factor(int sight_count, bool from_residuals);

// A position carried along a course for a distance (negative: backwards),
// by mid-latitude sailing. Degrees, nautical miles.
void sail(double& latitude_degrees, double& longitude_degrees, double course_degrees, double distance_nm);

}  // namespace cx
