#include "almanac/eclipse_list.hpp"

#include <cmath>

#include "ephemeris/ephemeris.hpp"

namespace cx {

namespace {

// Mean new moon 2000 Jan 6 (k = 0), the mean synodic month (Meeus, eq. 49.1).
constexpr double kFirstMeanNewMoon = 2451550.09766;
constexpr double kSynodicMonth = 29.530588861;
// How far the eclipse search reaches from a mean phase (the true phase's
// offset, the Gauss-Newton steps and the window of elements), days; a
// phase that close to the first allowed date is not tried.
constexpr double kPhaseReachDays = 1.0;
constexpr double kNodeLimitSinF = 0.40;

double mean_phase_jd(double k) {
  const double t = k / 1236.85;
  return kFirstMeanNewMoon + kSynodicMonth * k + 0.00015437 * t * t;
}

// sin F, the Moon's mean argument of latitude at the phase (Meeus, 49.6).
double sine_of_f(double k) {
  const double t = k / 1236.85;
  const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t * t;
  return std::sin(f * kRadiansPerDegree);
}

}  // namespace

EclipseFinder::EclipseFinder(EclipseSky& sky, const EclipseFigures& figures, const HorizonPlace& place,
                             double start_jd_tdt, EclipseKinds kinds)
    : sky_(sky), figures_(figures), place_(place), start_(start_jd_tdt), kinds_(kinds) {
  k_ = std::floor((start_jd_tdt - kFirstMeanNewMoon) / kSynodicMonth) - 1.0;
}

std::optional<Eclipse> EclipseFinder::try_phase(double k) {
  const bool new_moon = k == std::floor(k);
  if (new_moon ? !kinds_.solar : !kinds_.lunar) return std::nullopt;
  if (std::fabs(sine_of_f(k)) > kNodeLimitSinF) return std::nullopt;
  const double jd = mean_phase_jd(k);
  if (jd < start_ - kPhaseReachDays || jd < kFirstAllowedJd + kPhaseReachDays) return std::nullopt;
  Eclipse e;
  bool refused = false;
  if (new_moon) {
    e.kind = EclipseKind::kSolar;
    e.solar = solar_eclipse_near(sky_, figures_, jd, refused);
    if (e.solar) {
      e.greatest_jd_tdt = e.solar->greatest_jd_tdt;
      e.local = local_solar_eclipse(e.solar->elements, {place_.latitude_degrees, place_.longitude_degrees},
                                    figures_);
    }
  } else {
    e.kind = EclipseKind::kLunar;
    e.lunar = lunar_eclipse_near(sky_, figures_, place_, jd, refused);
    if (e.lunar) e.greatest_jd_tdt = e.lunar->greatest.jd_tdt;
  }
  refused_ = refused;
  if (refused || (!e.solar && !e.lunar) || e.greatest_jd_tdt < start_) return std::nullopt;
  return e;
}

std::optional<Eclipse> EclipseFinder::next() {
  while (!refused_) {
    const double k = k_;
    k_ += 0.5;
    if (std::optional<Eclipse> e = try_phase(k)) return e;
  }
  return std::nullopt;
}

}  // namespace cx
