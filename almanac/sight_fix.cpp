/*
 * Reduces each sight at the dead-reckoning position carried to its instant, then solves for the
 * position that best fits all of them. Body place, computed altitude and azimuth, corrections and
 * intercept are filled in that order, because each step reads the ones before. Sets with too few
 * or nearly parallel lines are turned away before the iteration, which repeatedly solves two
 * normal equations for a north and east step. The first failure ends the work with a problem code,
 * and the sights reduced so far stay in the outcome.
 */
#include "almanac/sight_fix.hpp"

#include <cmath>

#include "almanac/horizon.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

namespace {

constexpr int kMostIterations = 50;
constexpr double kTwoDimensional95 = 2.447;  // sqrt(chi-square(2 dof, 0.95)) = sqrt(5.991)
constexpr double kFarthestFixNm = 600.0;     // a "fix" farther from the assumed position solved nothing
constexpr double kTwoSightMismatchNm = 0.1;  // two circles that meet leave no residual

// Where the ship was at `jd_ut` when it is at latitude/longitude at
// `jd_last`, on the course and speed of the request.
void carried_back(const FixRequest& request, double jd_ut, double jd_last, double& latitude, double& longitude) {
  // Negative for a sight before the last one: half an hour earlier at 12 knots gives a run of -6
  // miles along the course.
  const double hours = (jd_ut - jd_last) * kHoursPerDay;
  if (request.speed_knots != 0.0 && hours != 0.0) {
    sail(latitude, longitude, request.course_degrees, request.speed_knots * hours);
  }
}

// Reads the place, assumed position and azimuth of the sight, so these must be set before the
// call.
CorrectionBody correction_body(const ReducedSight& r) {
  CorrectionBody b;
  b.moon = r.sight.body.number == kMoon;
  b.venus_or_mars = r.sight.body.number == kVenus || r.sight.body.number == kMars;
  b.semidiameter_arcmin = r.place.semidiameter_arcmin;
  b.horizontal_parallax_arcmin = r.place.horizontal_parallax_arcmin;
  b.phase_angle_degrees = r.place.phase_angle_degrees;
  b.latitude_degrees = r.assumed_latitude_degrees;
  b.azimuth_degrees = r.zn_degrees;
  if (b.venus_or_mars) {
    b.sun_from_vertical_degrees =
        sun_from_vertical_degrees(r.place, r.assumed_latitude_degrees, r.assumed_longitude_degrees);
  }
  return b;
}

// One least-squares pass at a trial position: the normal equations of the
// intercepts in the north and east displacements (nautical miles),
// dHc = cos Zn dN + sin Zn dE.
struct NormalEquations {
  double nn = 0.0, ne = 0.0, ee = 0.0;  // sum of A^T A
  double bn = 0.0, be = 0.0;            // sum of A^T r
  double rr = 0.0;                      // sum of r^2
};

// Only the computed altitude and azimuth change with the trial position; the observed altitude
// stays as first corrected. Each call overwrites residual_nm in the sights.
NormalEquations normal_equations(const FixRequest& request, double jd_last, double latitude, double longitude,
                                 std::vector<ReducedSight>& sights) {
  NormalEquations n;
  for (ReducedSight& r : sights) {
    double lat = latitude;
    double lon = longitude;
    carried_back(request, r.sight.jd_ut, jd_last, lat, lon);
    const Horizon h = horizon_of(r.place.gha_degrees, r.place.dec_degrees, lat, lon);
    // One arcminute of altitude is one nautical mile, and a positive value puts the ship nearer
    // the body than the trial position.
    const double residual = (r.corrections.ho_degrees - h.altitude_degrees) * 60.0;
    r.residual_nm = residual;
    const double an = std::cos(h.azimuth_degrees * kRadiansPerDegree);
    const double ae = std::sin(h.azimuth_degrees * kRadiansPerDegree);
    n.nn += an * an;
    n.ne += an * ae;
    n.ee += ae * ae;
    n.bn += an * residual;
    n.be += ae * residual;
    n.rr += residual * residual;
  }
  return n;
}

// The widest angle at which two of the lines cross, degrees [0, 90].
double widest_crossing_degrees(const std::vector<ReducedSight>& sights) {
  double widest = 0.0;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    for (std::size_t j = i + 1; j < sights.size(); ++j) {
      // A line of position runs at right angles to its azimuth, so lines cross at the difference
      // of azimuths. Opposite azimuths give the same line, hence the fold: 10 and 200 degrees
      // differ by 170, a crossing of only 10.
      const double d = std::fabs(signed_degrees(sights[i].zn_degrees - sights[j].zn_degrees));
      widest = std::max(widest, std::min(d, 180.0 - d));
    }
  }
  return widest;
}

ErrorEllipse error_ellipse(const NormalEquations& n, int count, double sigma_arcmin) {
  ErrorEllipse e;
  e.from_residuals = count >= 4;
  // Two unknowns are solved for, leaving count - 2 degrees of freedom: five sights with rr = 3
  // give a variance of 1.
  const double variance = e.from_residuals ? n.rr / (count - 2) : sigma_arcmin * sigma_arcmin;
  e.factor = ellipse_factor(count, e.from_residuals);
  // The covariance of (dN, dE): variance times the inverse of A^T A.
  const double det = n.nn * n.ee - n.ne * n.ne;
  const double cnn = variance * n.ee / det;
  const double cee = variance * n.nn / det;
  const double cne = -variance * n.ne / det;
  const double mean = 0.5 * (cnn + cee);
  // The squared semi-axes are the eigenvalues of the covariance matrix, mean plus and minus this
  // value. Rounding can take the smaller just below zero, hence the floor under the square root.
  const double half_spread = std::hypot(0.5 * (cnn - cee), cne);
  e.major_nm = e.factor * std::sqrt(mean + half_spread);
  e.minor_nm = e.factor * std::sqrt(std::max(0.0, mean - half_spread));
  e.azimuth_degrees = reduce_to_turn(0.5 * std::atan2(2.0 * cne, cnn - cee) * kDegreesPerRadian, 180.0);
  return e;
}

}  // namespace

// From residuals the count must exceed 2, or m is no valid divisor. Four sights give sqrt(2 * (20
// - 1)) = 6.16; the factor falls toward 2.447 as sights are added.
double ellipse_factor(int sight_count, bool from_residuals) {
  if (!from_residuals) return kTwoDimensional95;
  const double m = sight_count - 2;
  return std::sqrt(m * (std::pow(0.05, -2.0 / m) - 1.0));
}

void sail(double& latitude_degrees, double& longitude_degrees, double course_degrees, double distance_nm) {
  const double c = course_degrees * kRadiansPerDegree;
  const double dlat_arcmin = distance_nm * std::cos(c);
  // Half the latitude change, so this must be taken before the latitude is updated. Sailing 60
  // miles due east at latitude 60 changes the longitude by 60 / 0.5 / 60 = 2 degrees.
  const double mid = (latitude_degrees + dlat_arcmin / 120.0) * kRadiansPerDegree;
  latitude_degrees += dlat_arcmin / 60.0;
  longitude_degrees = signed_degrees(longitude_degrees + distance_nm * std::sin(c) / std::cos(mid) / 60.0);
}

FixOutcome fix_from_sights(NavigationEphemeris& ephemeris, const FixRequest& request) {
  FixOutcome out;
  if (request.sights.empty()) {
    out.problem = FixProblem::kTooFewSights;
    return out;
  }
  const double jd_last = request.sights.back().jd_ut;
  for (std::size_t i = 0; i < request.sights.size(); ++i) {
    ReducedSight r;
    r.sight = request.sights[i];
    const std::int16_t n = r.sight.body.number;
    // Keeps a limb set by mistake from adding a semidiameter to a star or planet.
    if (n != kSun && n != kMoon) r.sight.limb = Limb::kCentre;
    r.place = sight_body_place(ephemeris, n, r.sight.jd_ut);
    if (!r.place.computed) {
      out.problem = FixProblem::kOutsideSpan;
      out.problem_sight = static_cast<int>(i);
      return out;
    }
    r.assumed_latitude_degrees = request.dr_latitude_degrees;
    r.assumed_longitude_degrees = request.dr_longitude_degrees;
    carried_back(request, r.sight.jd_ut, jd_last, r.assumed_latitude_degrees, r.assumed_longitude_degrees);
    const Horizon h = horizon_of(r.place.gha_degrees, r.place.dec_degrees, r.assumed_latitude_degrees,
                                 r.assumed_longitude_degrees);
    r.hc_degrees = h.altitude_degrees;
    r.zn_degrees = h.azimuth_degrees;
    if (r.hc_degrees < 0.0) {
      out.problem = FixProblem::kBelowHorizon;
      out.problem_sight = static_cast<int>(i);
      return out;
    }
    r.corrections = correct_sextant_altitude(r.sight.hs_degrees, r.sight.limb, correction_body(r), request.conditions);
    // Written as negated comparisons so that NaN is refused too.
    if (!(r.corrections.apparent_altitude_degrees >= kLowestApparentAltitudeDegrees) ||
        !(r.corrections.ho_degrees <= 90.0)) {
      out.problem = FixProblem::kNoAltitude;
      out.problem_sight = static_cast<int>(i);
      return out;
    }
    r.intercept_nm = (r.corrections.ho_degrees - r.hc_degrees) * 60.0;
    out.sights.push_back(r);
  }
  const int count = static_cast<int>(out.sights.size());
  // Tested after the reduction, so a single sight still returns its intercept and azimuth.
  if (count < 2) {
    out.problem = FixProblem::kTooFewSights;
    return out;
  }
  if (widest_crossing_degrees(out.sights) < kSmallestCrossingDegrees) {
    out.problem = FixProblem::kNearlyParallel;
    return out;
  }

  double latitude = request.dr_latitude_degrees;
  double longitude = request.dr_longitude_degrees;
  NormalEquations n;
  bool converged = false;
  for (int pass = 1; pass <= kMostIterations && !converged; ++pass) {
    n = normal_equations(request, jd_last, latitude, longitude, out.sights);
    const double det = n.nn * n.ee - n.ne * n.ne;
    // The 2 by 2 system solved by Cramer's rule; the step is in nautical miles.
    const double dn = (n.ee * n.bn - n.ne * n.be) / det;
    const double de = (n.nn * n.be - n.ne * n.bn) / det;
    latitude += dn / 60.0;
    longitude = signed_degrees(longitude + de / (60.0 * std::cos(latitude * kRadiansPerDegree)));
    out.iterations = pass;
    converged = std::hypot(dn, de) < kFixConvergedArcmin;
    // Near a pole the cosine dividing the east step goes to zero and longitude runs away. A NaN
    // latitude also ends the loop here.
    if (!(std::fabs(latitude) < 89.0)) break;
  }
  // The residuals and the ellipse belong to the position found.
  n = normal_equations(request, jd_last, latitude, longitude, out.sights);
  // Reducing the longitude difference keeps a move across the 180th meridian short: 179.9 to
  // -179.9 counts as 0.2 degrees.
  const double moved_nm = std::hypot((latitude - request.dr_latitude_degrees) * 60.0,
                                     signed_degrees(longitude - request.dr_longitude_degrees) * 60.0 *
                                         std::cos(latitude * kRadiansPerDegree));
  bool mismatch = false;
  // Two sights determine two unknowns exactly, so a remaining residual means the circles do not
  // meet.
  if (count == 2) {
    for (const ReducedSight& r : out.sights) mismatch = mismatch || std::fabs(r.residual_nm) > kTwoSightMismatchNm;
  }
  if (!converged || moved_nm > kFarthestFixNm || mismatch) {
    // Latitude and longitude stay 0 on this path, so a caller must look at the problem first.
    out.problem = FixProblem::kNoSolution;
    return out;
  }
  out.latitude_degrees = latitude;
  out.longitude_degrees = longitude;
  out.ellipse = error_ellipse(n, count, request.sigma_arcmin);
  return out;
}

}  // namespace cx
