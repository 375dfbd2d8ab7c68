/*
 * Turns the positions of the Sun and the Moon into the place and size of the Moon's shadow, and
 * then into how one observer stands in it. besselian_elements does the geometry for one instant,
 * and besselian_elements_at feeds it from an EclipseSky. BesselianWindow::fit samples that path at
 * the window's nodes, after which at interpolates without asking the sky again.
 */
#include "almanac/besselian_elements.hpp"

#include <cmath>

namespace cx {

namespace {

// Slots of a WindowSample, shared by fit and at, which must agree on the order. The count, 8, has
// to stay within kWindowMaxSeries, 10.
enum Series : std::size_t { kX, kY, kD, kMu, kL1, kL2, kTanF1, kTanF2, kSeriesCount };

}  // namespace

BesselianElements besselian_elements(const SunAndMoon& places, double gast_radians,
                                     const EclipseFigures& figures) {
  const double au = kAuKm / figures.earth_radius_km;
  const Vec3 s{places.sun[0] * au, places.sun[1] * au, places.sun[2] * au};
  const Vec3 m{places.moon[0] * au, places.moon[1] * au, places.moon[2] * au};
  const Vec3 axis{s[0] - m[0], s[1] - m[1], s[2] - m[2]};
  const double moon_to_sun = length(axis);
  const Vec3 g{axis[0] / moon_to_sun, axis[1] / moon_to_sun, axis[2] / moon_to_sun};
  BesselianElements e;
  e.d = std::asin(g[2]);
  const double a = std::atan2(g[1], g[0]);
  const double sin_d = g[2];
  const double cos_d = std::cos(e.d);
  const Vec3 ex{-std::sin(a), std::cos(a), 0.0};
  const Vec3 ey{-sin_d * std::cos(a), -sin_d * std::sin(a), cos_d};
  // The axis runs along g, so the Moon and the point where the axis meets the plane have the same
  // x and y; only z differs.
  e.x = dot(m, ex);
  e.y = dot(m, ey);
  const double z = dot(m, g);
  e.mu = reduce_radians(gast_radians - a);
  const double sun_radius = figures.sun_radius_km / figures.earth_radius_km;
  // The penumbra's edges cross between the two bodies, so the radii add; the umbra's do not, so
  // they subtract.
  const double sin_f1 = (sun_radius + figures.moon_radius_outer) / moon_to_sun;
  const double sin_f2 = (sun_radius - figures.moon_radius_inner) / moon_to_sun;
  e.tan_f1 = sin_f1 / std::sqrt(1.0 - sin_f1 * sin_f1);
  e.tan_f2 = sin_f2 / std::sqrt(1.0 - sin_f2 * sin_f2);
  // The penumbra's vertex lies on the axis between the Moon and the Sun,
  // at z + k / sin f1; the umbra's beyond the Moon, at z - k / sin f2.
  e.l1 = (z + figures.moon_radius_outer / sin_f1) * e.tan_f1;
  // With z = 60 and k / sin f2 = 59 the result is positive, the vertex being above the plane; with
  // z = 57 it is negative.
  e.l2 = (z - figures.moon_radius_inner / sin_f2) * e.tan_f2;
  return e;
}

bool besselian_elements_at(EclipseSky& sky, const EclipseFigures& figures, double jd_tdt,
                           BesselianElements& out) {
  SunAndMoon places;
  if (!sky.places(jd_tdt, places)) return false;
  out = besselian_elements(places, greenwich_apparent_sidereal_radians(sky, jd_tdt), figures);
  return true;
}

bool BesselianWindow::fit(EclipseSky& sky, const EclipseFigures& figures, double centre_jd_tdt,
                          double half_width_days) {
  // mu turns once a day; the samples are unwrapped against a full turn a
  // day from the first one (the axis's own motion adds a degree a day).
  bool first = true;
  double first_t = 0.0, first_mu = 0.0;
  return window_.fit(centre_jd_tdt, half_width_days, kSeriesCount, [&](double t, WindowSample& v) {
    BesselianElements e;
    if (!besselian_elements_at(sky, figures, t, e)) return false;
    if (first) {
      first = false;
      first_t = t;
      first_mu = e.mu;
    }
    // The nodes come latest first, so t - first_t is negative after the first. If first_mu is 0.5
    // and t is 0.1 day earlier, predicted is -0.128; an e.mu of 6.16 is then stored as -0.123,
    // which spares the polynomial a jump of a full turn.
    const double predicted = first_mu + kTwoPi * (t - first_t);
    v[kX] = e.x;
    v[kY] = e.y;
    v[kD] = e.d;
    v[kMu] = predicted + signed_radians(e.mu - predicted);
    v[kL1] = e.l1;
    v[kL2] = e.l2;
    v[kTanF1] = e.tan_f1;
    v[kTanF2] = e.tan_f2;
    return true;
  });
}

BesselianElements BesselianWindow::at(double jd_tdt) const {
  const WindowSample v = window_.at(jd_tdt);
  BesselianElements e;
  e.x = v[kX];
  e.y = v[kY];
  e.d = v[kD];
  e.mu = v[kMu];
  e.l1 = v[kL1];
  e.l2 = v[kL2];
  e.tan_f1 = v[kTanF1];
  e.tan_f2 = v[kTanF2];
  return e;
}

double outline_minor_axis(double d, const EclipseFigures& figures) {
  const double f = figures.earth_flattening;
  // The squared eccentricity. At d = 0 the root below is exactly 1 - f, the polar radius; at 90
  // degrees it is 1.
  const double e2 = f * (2.0 - f);
  const double c = std::cos(d);
  return std::sqrt(1.0 - e2 * c * c);
}

ObserverInShadow observer_in_shadow(const BesselianElements& e, const Observer& observer,
                                    const EclipseFigures& figures) {
  const double phi = observer.latitude_degrees * kRadiansPerDegree;
  const double b = 1.0 - figures.earth_flattening;
  const double cos_phi = std::cos(phi);
  const double sin_phi = std::sin(phi);
  // Geocentric rho cos(phi') and rho sin(phi') of a point at sea level.
  const double c = 1.0 / std::sqrt(cos_phi * cos_phi + b * b * sin_phi * sin_phi);
  const double rho_cos = c * cos_phi;
  const double rho_sin = b * b * c * sin_phi;
  // An e.mu from a window may lie outside one turn; only the sine and cosine of h are used, so
  // whole turns drop out.
  const double h = e.mu + observer.longitude_degrees * kRadiansPerDegree;
  const double sin_d = std::sin(e.d), cos_d = std::cos(e.d);
  const double sin_h = std::sin(h), cos_h = std::cos(h);
  ObserverInShadow o;
  o.xi = rho_cos * sin_h;
  o.eta = rho_sin * cos_d - rho_cos * cos_h * sin_d;
  o.zeta = rho_sin * sin_d + rho_cos * cos_h * cos_d;
  o.distance = std::hypot(e.x - o.xi, e.y - o.eta);
  o.l1 = e.l1 - o.zeta * e.tan_f1;
  o.l2 = e.l2 - o.zeta * e.tan_f2;
  // Takes the geodetic phi rather than rho_cos and rho_sin, so the altitude is measured from the
  // ellipsoid's horizon.
  o.sun_altitude_degrees = safe_asin(cos_phi * cos_d * cos_h + sin_phi * sin_d) * kDegreesPerRadian;
  o.sun_azimuth_degrees =
      reduce_degrees(std::atan2(-cos_d * sin_h, sin_d * cos_phi - cos_d * cos_h * sin_phi) * kDegreesPerRadian);
  return o;
}

}  // namespace cx
