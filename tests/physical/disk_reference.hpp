// An independent physical ephemeris, built from ERFA and the published
// elements alone, for checking the physical ephemeris and its report.
//
// Positions: eraPlan94 (planets) and eraMoon98 (the Moon) with the light
// time iterated, the Earth from eraEpv00 at the instant itself; the true
// equator and equinox of date from eraPnm80. Rotation: the body frame
// Rz(W) Rx(90 - delta0) Rz(90 + alpha0) of the IAU elements (the pole, W,
// radius and flattening as this program tabulates them). Geometry done
// directly on the spheroid: the sub-solar point where the line from the
// centre toward the Sun meets the surface, planetographic latitudes from
// the planetocentric ones, the apparent polar radius of the spheroid's
// outline, and the defect of illumination measured by casting rays from
// the Earth onto the lit and dark surface along the disk's diameter
// through the sub-solar point. Magnitudes from the published laws
// V = V0 + 5 log10(r Delta) + phase law (Harris 1961, as in the
// Explanatory Supplement), with Saturn's ring terms in the planetocentric
// latitude B of the Earth.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace cx::reference {

struct DiskReference {
  double light_time_minutes;
  double visual_magnitude, surface_brightness;  // planets only
  double equatorial_diameter, polar_diameter;   // arcseconds
  double illuminated_fraction, phase_angle;     // phase in degrees
  double defect;                                // arcseconds
  double subearth_longitude, subearth_latitude; // degrees; west for direct rotators
  double subsolar_longitude, subsolar_latitude;
  double subsolar_distance, subsolar_position_angle;      // arcseconds (negative on the far side), degrees
  double north_pole_distance, north_pole_position_angle;  // the same for the north pole
  double ring_b;                                          // planetocentric latitude of the Earth, degrees
};

namespace disk_detail {

using V3 = std::array<double, 3>;

inline V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V3 add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V3 scale(double s, const V3& a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double length(const V3& a) { return std::sqrt(dot(a, a)); }
inline V3 unit(const V3& a) { return scale(1.0 / length(a), a); }
inline V3 times(double m[3][3], const V3& a) {
  double in[3] = {a[0], a[1], a[2]}, out[3];
  eraRxp(m, in, out);
  return {out[0], out[1], out[2]};
}
inline V3 direction(double ra, double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// The IAU elements as tabulated: pole and W at `d` days from J2000.0.
struct Elements {
  double ra0, dec0, w;  // radians
  double radius_km, flattening, sense;
};

inline Elements elements(int body, double d) {
  const double t = d / 36525.0;
  struct Row {
    double ra0, ra_rate, dec0, dec_rate, w0, w_rate, radius, flattening, sense;
  };
  static constexpr Row kRows[10] = {
      {},
      {281.0225, -0.0326, 61.4505, -0.0052, 329.7132, 6.1385025, 2439.0, 0.0, 1.0},
      {272.7791, 0.0, 67.2135, 0.0, 159.9058, -1.4814205, 6051.0, 0.0, -1.0},
      {},
      {317.681, -0.1075, 52.8858, -0.0615, 176.6505, 350.891983, 3393.4, 0.0051865, 1.0},
      {268.0536, -0.0078, 64.4919, 0.003, 284.9461, 870.536, 71398.0, 0.0648088, 1.0},
      {40.6609, -0.0366, 83.5225, -0.004, 38.9016, 810.7939023635, 60000.0, 0.1076209, 1.0},
      {257.4338, 0.0, -15.1023, 0.0, 261.6185, -554.913, 25400.0, 0.03, -1.0},
      {295.3348, 0.0, 40.6482, 0.0, 107.2069, 468.75, 24300.0, 0.0259, 1.0},
      {311.6257, 0.0, 4.1838, 0.0, 252.6596, -56.364, 1500.0, 0.0, -1.0},
  };
  if (body == 10) {  // the Moon, IAU 1988
    const double e1 = (125.045 - 0.052992 * d) * ERFA_DD2R, e2 = (249.39 - 0.105984 * d) * ERFA_DD2R;
    const double e3 = (196.694 + 13.012 * d) * ERFA_DD2R, e4 = (176.63 + 13.340716 * d) * ERFA_DD2R;
    const double e5 = (358.219 + 0.9856 * d) * ERFA_DD2R;
    const double ra = 270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) - 0.017 * std::sin(e4);
    const double dec = 66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) + 0.007 * std::cos(e4);
    const double w = 38.314 + 13.1763581 * d + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) - 0.064 * std::sin(e3) +
                     0.016 * std::sin(e4) + 0.025 * std::sin(e5);
    return {ra * ERFA_DD2R, dec * ERFA_DD2R, w * ERFA_DD2R, 1738.0, 0.0, 1.0};
  }
  const Row& r = kRows[body];
  return {(r.ra0 + r.ra_rate * t) * ERFA_DD2R, (r.dec0 + r.dec_rate * t) * ERFA_DD2R,
          std::fmod(r.w0 + r.w_rate * d, 360.0) * ERFA_DD2R, r.radius, r.flattening, r.sense};
}

// Heliocentric position, AU, J2000 equator (ERFA's frame), at TDB jd.
inline V3 heliocentric(int body, double jd) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0.0, pvh, pvb);
  const V3 earth{pvh[0][0], pvh[0][1], pvh[0][2]};
  if (body == 3) return earth;
  double pv[2][3];
  if (body == 10) {
    eraMoon98(jd, 0.0, pv);
    return add(earth, V3{pv[0][0], pv[0][1], pv[0][2]});
  }
  eraPlan94(jd, 0.0, body, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

// The dark length along the sky diameter through the direction of the Sun,
// on the spheroid x^2/a^2 + y^2/a^2 + z^2/c^2 = 1 (body frame; unit vectors
// from the centre toward the Earth and the Sun). Returns km.
inline double dark_length(const V3& e, const V3& s, double a, double c) {
  const V3 q{1.0 / (a * a), 1.0 / (a * a), 1.0 / (c * c)};
  const auto qdot = [&q](const V3& x, const V3& y) { return x[0] * q[0] * y[0] + x[1] * q[1] * y[1] + x[2] * q[2] * y[2]; };
  const V3 d = unit(sub(s, scale(dot(s, e), e)));  // the Sun's direction on the sky
  const double aa = qdot(e, e);
  const double half_chord = std::sqrt(aa / (aa * qdot(d, d) - std::pow(qdot(d, e), 2)));
  const auto lit = [&](double lambda) {
    const V3 x0 = scale(lambda, d);
    const double b = qdot(x0, e);
    const double t = (-b + std::sqrt(std::max(0.0, b * b - aa * (qdot(x0, x0) - 1.0)))) / aa;  // near side
    const V3 x = add(x0, scale(t, e));
    return dot(V3{x[0] * q[0], x[1] * q[1], x[2] * q[2]}, s) > 0.0;
  };
  double dark = -half_chord, bright = half_chord;
  while (bright - dark > 1e-7 * a) (lit(0.5 * (dark + bright)) ? bright : dark) = 0.5 * (dark + bright);
  return 0.5 * (dark + bright) + half_chord;
}

}  // namespace disk_detail

// The physical ephemeris of `body` (1, 2, 4..10) at the Julian date `jd`,
// taken as TDB for the positions and the rotation alike.
inline DiskReference disk_reference(int body, double jd) {
  using namespace disk_detail;
  const V3 earth = heliocentric(3, jd);
  double tau = 0.0;
  V3 p{}, g{};
  for (int pass = 0; pass < 4; ++pass) {
    p = heliocentric(body, jd - tau);
    g = sub(p, earth);
    tau = length(g) / ERFA_DC;
  }
  const Elements el = elements(body, jd - tau - ERFA_DJ00);
  const double au_km = ERFA_DAU / 1000.0;
  const double distance_km = length(g) * au_km;
  DiskReference out{};
  out.light_time_minutes = tau * 1440.0;

  // The body frame (x at the prime meridian, z at the pole) from J2000.
  double frame[3][3];
  eraIr(frame);
  eraRz(ERFA_DPI / 2.0 + el.ra0, frame);
  eraRx(ERFA_DPI / 2.0 - el.dec0, frame);
  eraRz(el.w, frame);
  const V3 to_earth = unit(scale(-1.0, g));
  const V3 to_sun = unit(scale(-1.0, p));
  const V3 e_body = times(frame, to_earth);
  const V3 s_body = times(frame, to_sun);

  out.phase_angle = std::acos(std::clamp(dot(to_earth, to_sun), -1.0, 1.0)) * ERFA_DR2D;
  out.illuminated_fraction = 0.5 * (1.0 + dot(to_earth, to_sun));

  const double a = el.radius_km, c = el.radius_km * (1.0 - el.flattening);
  const auto planetographic = [&](const V3& v, double& longitude, double& latitude) {
    const double planetocentric = std::asin(v[2]);
    latitude = std::atan(std::tan(planetocentric) / std::pow(1.0 - el.flattening, 2)) * ERFA_DR2D;
    const double east = eraAnp(std::atan2(v[1], v[0])) * ERFA_DR2D;
    longitude = el.sense > 0.0 ? 360.0 - east : east;
  };
  planetographic(e_body, out.subearth_longitude, out.subearth_latitude);
  planetographic(s_body, out.subsolar_longitude, out.subsolar_latitude);
  out.ring_b = std::asin(e_body[2]) * ERFA_DR2D;

  // Sizes: the equator, and the outline's polar radius, which the tilt of
  // the axis toward the Earth by B lengthens toward a.
  const double cos_b = std::cos(std::asin(e_body[2]));
  const double s_eq = std::asin(a / distance_km) * ERFA_DR2AS;
  const double s_pol = s_eq * std::sqrt(1.0 - (1.0 - std::pow(c / a, 2)) * cos_b * cos_b);
  out.equatorial_diameter = 2.0 * s_eq;
  out.polar_diameter = 2.0 * s_pol;
  out.defect = dark_length(e_body, s_body, a, c) / distance_km * ERFA_DR2AS;

  // Points on the sky of the true equator of date: position angle from the
  // direction of the centre, the angular distance from it, negative on the
  // far hemisphere.
  double npb[3][3];
  eraPnm80(jd, 0.0, npb);
  const V3 centre = times(npb, g);
  const auto on_sky = [&](const V3& from_centre_au, double& distance, double& position_angle) {
    const V3 v = times(npb, from_centre_au);
    double c1[3] = {centre[0], centre[1], centre[2]};
    double c2[3] = {centre[0] + v[0], centre[1] + v[1], centre[2] + v[2]};
    position_angle = eraAnp(eraPap(c1, c2)) * ERFA_DR2D;
    distance = eraSepp(c1, c2) * ERFA_DR2AS * (dot(v, centre) > 0.0 ? -1.0 : 1.0);
  };
  const V3 pole = direction(el.ra0, el.dec0);
  on_sky(scale(c / au_km, pole), out.north_pole_distance, out.north_pole_position_angle);
  // Where the line toward the Sun leaves the spheroid.
  const double rho = 1.0 / std::sqrt((s_body[0] * s_body[0] + s_body[1] * s_body[1]) / (a * a) +
                                     s_body[2] * s_body[2] / (c * c));
  on_sky(scale(rho / au_km, to_sun), out.subsolar_distance, out.subsolar_position_angle);

  if (body != 10) {
    const double r = length(p), delta = length(g), i = out.phase_angle, x = i / 100.0;
    static constexpr double kV0[10] = {0.0, -0.42, -4.4, 0.0, -1.52, -9.4, -8.88, -7.19, -6.87, -1.0};
    static constexpr double kPerDegree[10] = {0.0, 0.0, 0.0, 0.0, 0.016, 0.005, 0.043, 0.002, 0.0, 0.0};
    double law = kPerDegree[body] * i;
    if (body == 1) law = 3.8 * x - 2.73 * x * x + 2.0 * x * x * x;
    if (body == 2) law = 0.09 * x + 2.39 * x * x - 0.65 * x * x * x;
    out.visual_magnitude = kV0[body] + 5.0 * std::log10(r * delta) + law;
    // The light spread over the lit part of the elliptic disk.
    out.surface_brightness =
        out.visual_magnitude + 2.5 * std::log10(ERFA_DPI * s_eq * s_pol * out.illuminated_fraction);
    if (body == 6) {
      const double sin_b = std::fabs(e_body[2]);
      out.visual_magnitude += 1.25 * sin_b * sin_b - 2.6 * sin_b;
    }
  }
  return out;
}

}  // namespace cx::reference
