// Independent references for the rise/set and navigation tests, built from
// ERFA alone: apparent geocentric places of the Sun (eraEpv00) and the Moon
// (eraMoon98) with light time, annual aberration (eraAb) and the IAU 1976
// precession with the IAU 1980 nutation (eraPnm80); Greenwich apparent
// sidereal time by eraGst94; and root finding for the instant at which an
// altitude or an hour angle reaches a given value.
//
// As the program's tables do, the instants are Julian dates used both as
// TT for the places and as UT for the sidereal time (the rise/set table);
// callers that want UT places add their own TT - UT.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <functional>
#include <optional>

namespace cx::reference {

struct RaDec {
  double ra_hours;
  double dec_degrees;
  double distance_au;
};

inline RaDec apparent_from_geocentric(double jd_tt, double p[3], const double earth_velocity_au_day[3]) {
  double distance = 0.0;
  double unit[3];
  eraPn(p, &distance, unit);
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = earth_velocity_au_day[i] / ERFA_DC;  // units of c
  const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
  double aberrated[3];
  eraAb(unit, v, 1.0e10, bm1, aberrated);  // no light deflection, as at reduced accuracy
  double rbpn[3][3];
  eraPnm80(jd_tt, 0.0, rbpn);
  double of_date[3];
  eraRxp(rbpn, aberrated, of_date);
  double ra = 0.0;
  double dec = 0.0;
  eraC2s(of_date, &ra, &dec);
  return {eraAnp(ra) * 12.0 / ERFA_DPI, dec * ERFA_DR2D, distance};
}

// Apparent geocentric place of the Sun, true equator and equinox of date.
inline RaDec sun_apparent(double jd_tt) {
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(jd_tt, 0.0, pvh, pvb);
  double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  // Light time needs nothing here: the Sun does not move about itself, and
  // its barycentric motion over 500 s is some kilometres (0.01").
  return apparent_from_geocentric(jd_tt, p, pvb[1]);
}

// Apparent geocentric place of the Moon (ELP-type series, some arcseconds).
inline RaDec moon_apparent(double jd_tt) {
  double pv[2][3];
  eraMoon98(jd_tt, 0.0, pv);
  const double tau = eraPm(pv[0]) / ERFA_DC;
  double p[3];
  for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - pv[1][i] * tau;
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(jd_tt, 0.0, pvh, pvb);
  return apparent_from_geocentric(jd_tt, p, pvb[1]);
}

// Greenwich apparent sidereal time, hours.
inline double gast_hours(double jd_ut) { return eraGst94(jd_ut, 0.0) * 12.0 / ERFA_DPI; }

// Altitude (degrees) of a place seen from latitude/longitude at jd.
inline double altitude_degrees(const RaDec& place, double jd, double latitude_degrees, double longitude_degrees) {
  const double lha = (gast_hours(jd) - place.ra_hours) * 15.0 * ERFA_DD2R + longitude_degrees * ERFA_DD2R;
  double az = 0.0;
  double el = 0.0;
  eraHd2ae(lha, place.dec_degrees * ERFA_DD2R, latitude_degrees * ERFA_DD2R, &az, &el);
  return el * ERFA_DR2D;
}

// Local hour angle (hours, in [-12, 12)).
inline double local_hour_angle_hours(const RaDec& place, double jd, double longitude_degrees) {
  double h = std::fmod(gast_hours(jd) + longitude_degrees / 15.0 - place.ra_hours, 24.0);
  if (h < -12.0) h += 24.0;
  if (h >= 12.0) h -= 24.0;
  return h;
}

// The root of g nearest to `guess` within +-window days at which g
// changes sign in the wanted direction (rising: from - to +), by scanning
// in steps of `scan` days and bisecting to 1e-7 day.
inline std::optional<double> nearest_root(const std::function<double(double)>& g, double guess, double window,
                                          bool rising, double scan = 0.005) {
  std::optional<double> best;
  double a = guess - window;
  double ga = g(a);
  for (double b = a + scan; b <= guess + window + 1e-12; b += scan) {
    const double gb = g(b);
    const bool crosses = rising ? (ga < 0.0 && gb >= 0.0) : (ga > 0.0 && gb <= 0.0);
    if (crosses && std::fabs(gb - ga) < 10.0) {  // not the jump of a wrapped angle
      double lo = a;
      double hi = b;
      double glo = ga;
      while (hi - lo > 1e-7) {
        const double mid = 0.5 * (lo + hi);
        const double gm = g(mid);
        if ((gm < 0.0) == (glo < 0.0)) {
          lo = mid;
          glo = gm;
        } else {
          hi = mid;
        }
      }
      const double root = 0.5 * (lo + hi);
      if (!best || std::fabs(root - guess) < std::fabs(*best - guess)) best = root;
    }
    a = b;
    ga = gb;
  }
  return best;
}

}  // namespace cx::reference
