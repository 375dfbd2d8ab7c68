#include "almanac/solar_eclipse.hpp"

#include <cmath>

#include "almanac/eclipse_roots.hpp"
#include "almanac/local_solar_eclipse.hpp"

namespace cx {

namespace {

constexpr double kScanStepDays = 10.0 / kMinutesPerDay;
// Half the window of the elements: the penumbra stays on the Earth for at
// most six and a half hours, centred on greatest eclipse.
constexpr double kWindowHalfDays = 0.2;
// The instants of the central point a minute apart give its motion on the
// ground.
constexpr double kGroundStepDays = 1.0 / kMinutesPerDay;

struct OutlinePoint {
  double xi = 0.0, eta = 0.0;
  double distance = 0.0;  // signed, negative inside
};

// The point of the ellipse (cos t, minor sin t) nearest (x, y): Newton's
// method on the parameter t from the point's own direction, which for an
// ellipse this near a circle converges in two or three steps.
OutlinePoint nearest_outline_point(double x, double y, double minor) {
  double t = std::atan2(y / minor, x);
  for (int pass = 0; pass < 6; ++pass) {
    const double c = std::cos(t), s = std::sin(t);
    // Half the derivative of the squared distance, and its derivative.
    const double g = (x - c) * s - (y - minor * s) * minor * c;
    const double gp = (x - c) * c + s * s + (y - minor * s) * minor * s + minor * minor * c * c;
    const double step = g / gp;
    t -= step;
    if (std::fabs(step) < 1e-14) break;
  }
  OutlinePoint p{std::cos(t), minor * std::sin(t), 0.0};
  const double d = std::hypot(x - p.xi, y - p.eta);
  p.distance = (x * x + (y / minor) * (y / minor) < 1.0) ? -d : d;
  return p;
}

// The height zeta above the fundamental plane of the point of the
// ellipsoid on the Sun's side whose projection is (xi, eta), and whether
// there is one. With k = 1/(1-f)^2 - 1 the ellipsoid is
// xi^2 + eta^2 + zeta^2 + k (eta cos d + zeta sin d)^2 = 1.
struct SurfaceHeight {
  bool on_earth = false;
  double zeta = 0.0;
};

SurfaceHeight surface_height(double xi, double eta, double d, const EclipseFigures& figures) {
  const double b = 1.0 - figures.earth_flattening;
  const double k = 1.0 / (b * b) - 1.0;
  const double s = std::sin(d), c = std::cos(d);
  const double qa = 1.0 + k * s * s;
  const double qb = k * eta * c * s;
  const double qc = xi * xi + eta * eta * (1.0 + k * c * c) - 1.0;
  const double disc = qb * qb - qa * qc;
  if (disc < 0.0) return {false, -qb / qa};
  return {true, (-qb + std::sqrt(disc)) / qa};
}

// Geodetic latitude and east longitude of the surface point (xi, eta, zeta).
void geographic_place(const BesselianElements& e, double xi, double eta, double zeta,
                      const EclipseFigures& figures, double& lat_degrees, double& lon_degrees) {
  const double s = std::sin(e.d), c = std::cos(e.d);
  const double across = zeta * c - eta * s;  // towards the axis's meridian
  const double z = eta * c + zeta * s;
  const double b = 1.0 - figures.earth_flattening;
  lat_degrees = std::atan2(z, b * b * std::hypot(xi, across)) * kDegreesPerRadian;
  lon_degrees = signed_degrees((std::atan2(xi, across) - e.mu) * kDegreesPerRadian);
}

Vec3 earth_fixed(double lat_degrees, double lon_degrees, const EclipseFigures& figures) {
  const double phi = lat_degrees * kRadiansPerDegree, lam = lon_degrees * kRadiansPerDegree;
  const double b = 1.0 - figures.earth_flattening;
  const double c = 1.0 / std::sqrt(std::cos(phi) * std::cos(phi) + b * b * std::sin(phi) * std::sin(phi));
  return {c * std::cos(phi) * std::cos(lam), c * std::cos(phi) * std::sin(lam), b * b * c * std::sin(phi)};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3 unit_in_plane(const Vec3& v, const Vec3& n) {
  const double along = dot(v, n);
  Vec3 p{v[0] - along * n[0], v[1] - along * n[1], v[2] - along * n[2]};
  const double len = length(p);
  return {p[0] / len, p[1] / len, p[2] / len};
}

// The central point's place on the ground at an instant of the path.
bool central_point(const BesselianWindow& w, double t, const EclipseFigures& figures, double& lat,
                   double& lon) {
  const BesselianElements e = w.at(t);
  const SurfaceHeight h = surface_height(e.x, e.y, e.d, figures);
  if (!h.on_earth) return false;
  geographic_place(e, e.x, e.y, h.zeta, figures, lat, lon);
  return true;
}

// The path's width at greatest eclipse: the umbra, a cylinder of radius
// |L2| along the axis, cuts the ground (the tangent plane at the central
// point) in an ellipse of semi-axes |L2| / sin h along the Sun's azimuth
// and |L2| across it; the path is as wide as that ellipse's extent across
// the central point's motion over the ground.
std::optional<double> path_width_km(const BesselianWindow& w, double t, double lat, double lon,
                                    double umbra_radius, const EclipseFigures& figures) {
  double lat0 = 0, lon0 = 0, lat1 = 0, lon1 = 0;
  if (!central_point(w, t - kGroundStepDays, figures, lat0, lon0) ||
      !central_point(w, t + kGroundStepDays, figures, lat1, lon1)) {
    return std::nullopt;
  }
  const double phi = lat * kRadiansPerDegree, lam = lon * kRadiansPerDegree;
  const Vec3 n{std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)};
  const Vec3 p0 = earth_fixed(lat0, lon0, figures), p1 = earth_fixed(lat1, lon1, figures);
  const Vec3 motion = unit_in_plane({p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]}, n);
  const Vec3 across = cross(n, motion);
  const BesselianElements e = w.at(t);
  const Vec3 g{std::cos(e.d) * std::cos(e.mu), -std::cos(e.d) * std::sin(e.mu), std::sin(e.d)};
  const double sin_h = dot(g, n);
  const Vec3 towards_sun = unit_in_plane(g, n);
  const Vec3 sideways = cross(n, towards_sun);
  const double a = umbra_radius / sin_h, b = umbra_radius;
  const double u = dot(across, towards_sun), v = dot(across, sideways);
  return 2.0 * std::sqrt(a * a * u * u + b * b * v * v) * figures.earth_radius_km;
}

}  // namespace

GroundPoint ground_point_nearest_axis(const BesselianElements& g, const EclipseFigures& figures) {
  const SurfaceHeight on_axis = surface_height(g.x, g.y, g.d, figures);
  GroundPoint p;
  double xi = g.x, eta = g.y;
  p.zeta = on_axis.zeta;
  if (!on_axis.on_earth) {
    const OutlinePoint limb = nearest_outline_point(g.x, g.y, outline_minor_axis(g.d, figures));
    xi = limb.xi;
    eta = limb.eta;
    p.zeta = surface_height(xi, eta, g.d, figures).zeta;
    p.off_axis = std::hypot(g.x - xi, g.y - eta);
  }
  geographic_place(g, xi, eta, p.zeta, figures, p.latitude_degrees, p.longitude_degrees);
  return p;
}

double distance_from_outline(double x, double y, double minor) {
  return nearest_outline_point(x, y, minor).distance;
}

std::optional<SolarEclipse> solar_eclipse_near(EclipseSky& sky, const EclipseFigures& figures,
                                               double new_moon_jd_tdt, bool& refused) {
  refused = false;
  // The least distance of the axis from the centre, from exact elements:
  // x and y change almost linearly, so Gauss-Newton steps on x^2 + y^2
  // converge from a mean new moon in three or four steps.
  double t = new_moon_jd_tdt;
  BesselianElements e0, e1;
  constexpr double dt = 0.01;
  for (int pass = 0; pass < 8; ++pass) {
    if (!besselian_elements_at(sky, figures, t, e0) || !besselian_elements_at(sky, figures, t + dt, e1)) {
      refused = true;
      return std::nullopt;
    }
    const double vx = (e1.x - e0.x) / dt, vy = (e1.y - e0.y) / dt;
    const double step = -(e0.x * vx + e0.y * vy) / (vx * vx + vy * vy);
    t += step;
    if (std::fabs(step) < 1e-3) break;
  }
  // The penumbra reaches l1 (about 0.55) beyond the outline; anything
  // farther at the least distance is no eclipse.
  if (std::hypot(e0.x, e0.y) > 1.0 + e0.l1 + 0.05) return std::nullopt;

  SolarEclipse ecl;
  if (!ecl.elements.fit(sky, figures, t, kWindowHalfDays)) {
    refused = true;
    return std::nullopt;
  }
  const BesselianWindow& w = ecl.elements;
  const auto penumbra = [&](double u) {
    const BesselianElements e = w.at(u);
    return distance_from_outline(e.x, e.y, outline_minor_axis(e.d, figures)) - e.l1;
  };
  const Dip pen = dip_below_zero(penumbra, w.begin(), w.end(), kScanStepDays);
  if (pen.least_value >= 0.0 || !pen.enter || !pen.leave) return std::nullopt;
  ecl.penumbra_begin_jd_tdt = *pen.enter;
  ecl.penumbra_end_jd_tdt = *pen.leave;

  ecl.greatest_jd_tdt = least_value_instant(
      [&](double u) {
        const BesselianElements e = w.at(u);
        return e.x * e.x + e.y * e.y;
      },
      w.begin(), w.end(), kScanStepDays);
  ecl.delta_t_seconds = sky.delta_t_seconds(ecl.greatest_jd_tdt);
  const BesselianElements g = w.at(ecl.greatest_jd_tdt);
  ecl.gamma = std::copysign(std::hypot(g.x, g.y), g.y);

  // The central line: while the axis's point lies inside the outline.
  const Dip axis = dip_below_zero(
      [&](double u) {
        const BesselianElements e = w.at(u);
        const double m = outline_minor_axis(e.d, figures);
        return e.x * e.x + (e.y / m) * (e.y / m) - 1.0;
      },
      w.begin(), w.end(), kScanStepDays);
  ecl.central = axis.least_value < 0.0 && axis.enter && axis.leave;

  // The place of greatest eclipse and the radii there.
  const GroundPoint place = ground_point_nearest_axis(g, figures);
  ecl.latitude_degrees = place.latitude_degrees;
  ecl.longitude_degrees = place.longitude_degrees;
  const double zeta = place.zeta, off_axis = place.off_axis;
  const Observer there{ecl.latitude_degrees, ecl.longitude_degrees};
  const ObserverInShadow at_place = observer_in_shadow(g, there, figures);
  ecl.sun_altitude_degrees = at_place.sun_altitude_degrees;
  const double l1 = g.l1 - zeta * g.tan_f1, l2 = g.l2 - zeta * g.tan_f2;
  ecl.magnitude = off_axis < std::fabs(l2) ? (l1 - l2) / (l1 + l2) : (l1 - off_axis) / (l1 + l2);

  if (ecl.central) {
    ecl.central_begin_jd_tdt = *axis.enter;
    ecl.central_end_jd_tdt = *axis.leave;
    // Total, annular or both along the path: the umbra's radius at the
    // central point, sampled along the path.
    bool total = false, annular = false;
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
      const double u = *axis.enter + (*axis.leave - *axis.enter) * i / kSamples;
      const BesselianElements e = w.at(u);
      const SurfaceHeight h = surface_height(e.x, e.y, e.d, figures);
      const double l2_ground = e.l2 - h.zeta * e.tan_f2;
      (l2_ground < 0.0 ? total : annular) = true;
    }
    ecl.type = total && annular ? SolarEclipseType::kHybrid
               : total          ? SolarEclipseType::kTotal
                                : SolarEclipseType::kAnnular;
    const LocalSolarEclipse local = local_solar_eclipse(w, there, figures);
    if (local.c2 && local.c3) ecl.duration_seconds = (local.c3->jd_tdt - local.c2->jd_tdt) * kSecondsPerDay;
    ecl.path_width_km = path_width_km(w, ecl.greatest_jd_tdt, ecl.latitude_degrees, ecl.longitude_degrees,
                                      std::fabs(l2), figures);
  } else {
    // The umbra or antumbra may still graze the Earth beyond its limb.
    const Dip umbra = dip_below_zero(
        [&](double u) {
          const BesselianElements e = w.at(u);
          return distance_from_outline(e.x, e.y, outline_minor_axis(e.d, figures)) - std::fabs(e.l2);
        },
        w.begin(), w.end(), kScanStepDays);
    if (umbra.least_value < 0.0) {
      ecl.type = w.at(umbra.least).l2 < 0.0 ? SolarEclipseType::kTotal : SolarEclipseType::kAnnular;
    }
  }
  return ecl;
}

}  // namespace cx
