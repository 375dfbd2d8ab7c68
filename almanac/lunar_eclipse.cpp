/*
 * Works out a lunar eclipse from the angle between the Moon and the antisolar point, set against
 * the radii of the Earth's shadow. A few direct sky samples first bring the given full moon close
 * to the least distance and drop clear misses. Only then is a Chebyshev window fitted around that
 * instant, and the contacts, magnitudes and horizon tests are read from it.
 */
#include "almanac/lunar_eclipse.hpp"

#include <cmath>

#include "almanac/eclipse_roots.hpp"
#include "almanac/rise_set_horizon.hpp"

namespace cx {

namespace {

constexpr double kScanStepDays = 10.0 / kMinutesPerDay;
// The window reaches 4.8 hours to each side of the refined instant; a contact outside it stays
// empty.
constexpr double kWindowHalfDays = 0.2;

// What the window keeps: the directions of the Moon and of the antisolar
// point (unit vectors, true equator of date), the parallaxes of the Moon
// and the Sun, the Sun's semidiameter (radians) and the sidereal time.
enum Series : std::size_t {
  // Each X, Y, Z triple must stay consecutive, since the samples are indexed as kMoonX + i and
  // kAntiX + i; kSeriesCount is last so that it equals the number of series.
  kMoonX, kMoonY, kMoonZ, kAntiX, kAntiY, kAntiZ, kMoonParallax, kSunParallax, kSunRadius, kSidereal,
  kSeriesCount
};

struct Shadow {
  double m = 0.0;          // the Moon's centre from the axis, radians
  double penumbra = 0.0;   // radius, radians
  double umbra = 0.0;
  double moon_radius = 0.0;
};

Shadow shadow_at(const WindowSample& v, const EclipseFigures& figures) {
  const Vec3 moon{v[kMoonX], v[kMoonY], v[kMoonZ]};
  const Vec3 anti{v[kAntiX], v[kAntiY], v[kAntiZ]};
  const Vec3 diff{moon[0] - anti[0], moon[1] - anti[1], moon[2] - anti[2]};
  // Dividing by the lengths corrects interpolated vectors that are not quite of unit length; the
  // half-chord arcsine keeps digits at small angles, where an arccosine would lose them.
  const double chord = length(diff) / std::sqrt(length(moon) * length(anti));
  Shadow s;
  s.m = 2.0 * std::asin(0.5 * chord);
  const double pm = v[kMoonParallax], ps = v[kSunParallax], ss = v[kSunRadius];
  // One rule enlarges only the Moon's parallax, the other the whole radius: parallaxes of 3420 and
  // 9 and a semidiameter of 960 arcsec give umbras of about 2503 and 2513.
  if (figures.shadow == ShadowRule::kDanjon) {
    s.penumbra = 1.01 * pm + ps + ss;
    s.umbra = 1.01 * pm + ps - ss;
  } else {
    s.penumbra = 1.02 * (0.998340 * pm + ps + ss);
    s.umbra = 1.02 * (0.998340 * pm + ps - ss);
  }
  s.moon_radius = std::asin(figures.moon_radius_outer * std::sin(pm));
  return s;
}

bool sample(EclipseSky& sky, const EclipseFigures& figures, double t, WindowSample& v) {
  SunAndMoon places;
  if (!sky.places(t, places)) return false;
  const double earth_au = figures.earth_radius_km / kAuKm;
  const double rm = length(places.moon), rs = length(places.sun);
  for (std::size_t i = 0; i < 3; ++i) {
    v[kMoonX + i] = places.moon[i] / rm;
    v[kAntiX + i] = -places.sun[i] / rs;
  }
  v[kMoonParallax] = std::asin(earth_au / rm);
  v[kSunParallax] = std::asin(earth_au / rs);
  v[kSunRadius] = std::asin(figures.sun_radius_km / kAuKm / rs);
  v[kSidereal] = greenwich_apparent_sidereal_radians(sky, t);
  return true;
}

// Whether the Moon's centre is above the rise and set table's standard
// altitude HP - SD - 34' at the place.
bool above_horizon(const WindowSample& v, const Shadow& s, const HorizonPlace& place) {
  const double phi = place.latitude_degrees * kRadiansPerDegree;
  const double ra = std::atan2(v[kMoonY], v[kMoonX]);
  const double dec = std::asin(v[kMoonZ] / std::sqrt(v[kMoonX] * v[kMoonX] + v[kMoonY] * v[kMoonY] +
                                                     v[kMoonZ] * v[kMoonZ]));
  const double h = v[kSidereal] + place.longitude_degrees * kRadiansPerDegree - ra;
  const double sin_alt = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h);
  return sin_alt > sine_of_standard_altitude(v[kMoonParallax] * kArcsecPerRadian,
                                             s.moon_radius * kArcsecPerRadian);
}

}  // namespace

// An empty result means no eclipse when refused is false, and a failed sample or window fit when
// it is true.
std::optional<LunarEclipse> lunar_eclipse_near(EclipseSky& sky, const EclipseFigures& figures,
                                               const HorizonPlace& place, double full_moon_jd_tdt,
                                               bool& refused) {
  refused = false;
  // The least distance from exact places, by Gauss-Newton steps on the
  // squared chord between the Moon's direction and the antisolar point.
  double t = full_moon_jd_tdt;
  WindowSample a{}, b{};
  constexpr double dt = 0.01;
  for (int pass = 0; pass < 8; ++pass) {
    if (!sample(sky, figures, t, a) || !sample(sky, figures, t + dt, b)) {
      refused = true;
      return std::nullopt;
    }
    // With the difference vector taken as r + rate * s, its square is least at s = -(r . rate) /
    // (rate . rate).
    double num = 0.0, den = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
      const double r = a[kMoonX + i] - a[kAntiX + i];
      const double rate = ((b[kMoonX + i] - b[kAntiX + i]) - r) / dt;
      num += r * rate;
      den += rate * rate;
    }
    const double step = -num / den;
    t += step;
    if (std::fabs(step) < 1e-3) break;
  }
  const Shadow near = shadow_at(a, figures);
  // The sample in a dates from before the last step, so a margin of 0.01 radian, about 34
  // arcminutes, is allowed; the window search below decides the close cases.
  if (near.m > near.penumbra + near.moon_radius + 0.01) return std::nullopt;

  ChebyshevWindow w;
  if (!w.fit(t, kWindowHalfDays, kSeriesCount,
             [&](double u, WindowSample& v) { return sample(sky, figures, u, v); })) {
    refused = true;
    return std::nullopt;
  }
  const auto at = [&](double u) { return shadow_at(w.at(u), figures); };
  const Dip pen = dip_below_zero(
      [&](double u) {
        const Shadow s = at(u);
        return s.m - s.penumbra - s.moon_radius;
      },
      w.begin(), w.end(), kScanStepDays);
  if (pen.least_value >= 0.0) return std::nullopt;

  LunarEclipse ecl;
  // Searched apart from pen.least because the radii of the shadow and the Moon also change with
  // time, which can move the two minima apart.
  const double greatest = least_value_instant([&](double u) { return at(u).m; }, w.begin(), w.end(), kScanStepDays);
  const auto contact = [&](double u) {
    const WindowSample v = w.at(u);
    return LunarContact{u, above_horizon(v, shadow_at(v, figures), place)};
  };
  ecl.greatest = contact(greatest);
  ecl.delta_t_seconds = sky.delta_t_seconds(greatest);
  const WindowSample gv = w.at(greatest);
  const Shadow g = shadow_at(gv, figures);
  // With an umbra of 2500, a Moon radius of 930 and a distance of 2000 this is 1430 / 1860, about
  // 0.77; it reaches 1 when the whole disc is inside.
  ecl.umbral_magnitude = (g.umbra + g.moon_radius - g.m) / (2.0 * g.moon_radius);
  ecl.penumbral_magnitude = (g.penumbra + g.moon_radius - g.m) / (2.0 * g.moon_radius);
  // Gamma: the distance in Earth radii, north when the Moon's centre
  // passes north of the axis.
  const double north = gv[kMoonZ] - gv[kAntiZ];
  ecl.gamma = std::copysign(std::sin(g.m) / std::sin(gv[kMoonParallax]), north);
  ecl.type = ecl.umbral_magnitude >= 1.0   ? LunarEclipseType::kTotal
             : ecl.umbral_magnitude > 0.0 ? LunarEclipseType::kPartial
                                          : LunarEclipseType::kPenumbral;
  if (pen.enter) ecl.p1 = contact(*pen.enter);
  if (pen.leave) ecl.p4 = contact(*pen.leave);
  // A sign of 1 gives the outer contacts, where the discs touch from outside, and -1 the inner
  // ones, where the Moon is just wholly inside.
  const auto umbral = [&](double sign) {
    return dip_below_zero(
        [&, sign](double u) {
          const Shadow s = at(u);
          return s.m - s.umbra - sign * s.moon_radius;
        },
        w.begin(), w.end(), kScanStepDays);
  };
  if (ecl.type != LunarEclipseType::kPenumbral) {
    const Dip partial = umbral(1.0);
    if (partial.enter) ecl.u1 = contact(*partial.enter);
    if (partial.leave) ecl.u4 = contact(*partial.leave);
  }
  if (ecl.type == LunarEclipseType::kTotal) {
    const Dip total = umbral(-1.0);
    if (total.enter) ecl.u2 = contact(*total.enter);
    if (total.leave) ecl.u3 = contact(*total.leave);
  }
  return ecl;
}

}  // namespace cx
