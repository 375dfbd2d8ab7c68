// An independent reduction chain built from ERFA (the IAU SOFA routines in
// C) for checking compute_place: light time iterated here (LightTimeRule),
// eraLd for the Sun's deflection, eraAb for aberration, eraPmat76 for the
// 1976 precession, eraNut80 + eraObl80 + eraNumat for the 1980 nutation,
// eraS2pv for the star's space motion and eraDtdb for TDB - TT.
//
// The positions come from a Source with
//   Vec3 barycentric(int body, double jd_tdb)  AU, J2000 mean equator;
//                                              body 3 the geocentre
//   Vec3 earth_velocity(double jd_tdb)         AU/day, barycentric
// so that the same chain runs on the source ephemeris (the cross-check) and
// on the stored tables (the benchmark).
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephemeris/vec3.hpp"
#include "astro/vocabulary.hpp"

namespace cx::reference {

// The speed of light as the program's reduction takes it, AU/day.
inline constexpr double kC = kLightSpeedAuPerDay;

struct Direction {
  double ra_rad;
  double dec_rad;
  double distance_au;  // bodies: geometric distance at the instant
};

inline void to_array(const Vec3& v, double a[3]) {
  a[0] = v[0];
  a[1] = v[1];
  a[2] = v[2];
}

inline Direction spherical(const double p[3], double distance) {
  double ra = 0, dec = 0;
  eraC2s(const_cast<double*>(p), &ra, &dec);
  return {eraAnp(ra), dec, distance};
}

// Deflection and aberration of a geometric direction u (observer to object,
// AU) and the rotation to the true equator and equinox of jd_tdb.
template <class Source>
Direction apparent_direction(Source& source, double jd_tdb, const Vec3& u_vec, bool deflect) {
  const Vec3 e_bary = source.barycentric(3, jd_tdb);
  const Vec3 sun = source.barycentric(0, jd_tdb);
  double u[3], h[3], q[3], p[3], e[3], qn[3], p1[3], v[3], ppr[3];
  to_array(u_vec, u);
  for (int i = 0; i < 3; ++i) h[i] = e_bary[i] - sun[i];
  for (int i = 0; i < 3; ++i) q[i] = h[i] + u[i];
  double r = 0, em = 0, qr = 0;
  eraPn(u, &r, p);
  eraPn(h, &em, e);
  eraPn(q, &qr, qn);
  if (deflect && qr >= 1e-6) {
    eraLd(1.0, p, qn, e, em, 1e-10, p1);
  } else {
    eraCp(p, p1);
  }
  const Vec3 vel = source.earth_velocity(jd_tdb);
  for (int i = 0; i < 3; ++i) v[i] = vel[i] / kC;
  const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
  eraPn(p1, &r, p1);
  eraAb(p1, v, em, bm1, ppr);

  double rp[3][3], rn[3][3], mean[3], truev[3], dpsi = 0, deps = 0;
  eraPmat76(jd_tdb, 0.0, rp);
  eraNut80(jd_tdb, 0.0, &dpsi, &deps);
  eraNumat(eraObl80(jd_tdb, 0.0), dpsi, deps, rn);
  eraRxp(rp, ppr, mean);
  eraRxp(rn, mean, truev);
  return spherical(truev, 0.0);
}

struct LightTime {
  Vec3 u;
  double distance_au;
};

// Light time from the geocentre at jd_tdb to the body. kConverged iterates
// to 1e-12 day. kAlmanacRule stops as the almanac's model does: when two
// successive emission instants agree to 1e-8 day, keeping the body at the
// last instant tried (for the Moon, whose barycentric speed is 30 km/s,
// that instant can be ~1e-9 day early: 2-4 m, up to 2 mas).
enum class LightTimeRule { kConverged, kAlmanacRule };

template <class Source>
LightTime light_time(Source& source, double jd_tdb, int body, LightTimeRule rule) {
  const Vec3 e = source.barycentric(3, jd_tdb);
  auto from_earth = [&](double t) {
    const Vec3 b = source.barycentric(body, t);
    return Vec3{b[0] - e[0], b[1] - e[1], b[2] - e[2]};
  };
  Vec3 u = from_earth(jd_tdb);
  const double distance = length(u);
  double emission = jd_tdb - distance / kC;
  const double tolerance = rule == LightTimeRule::kConverged ? 1e-12 : 1e-8;
  for (int pass = 0; pass < 50; ++pass) {
    u = from_earth(emission);
    const double next = jd_tdb - length(u) / kC;
    const bool done = std::fabs(next - emission) < tolerance;
    if (done) break;
    emission = next;
  }
  return {u, distance};
}

inline double tdb_from_tt(double jd_tt) {
  return jd_tt + eraDtdb(jd_tt, 0.0, 0.0, 0.0, 0.0, 0.0) / ERFA_DAYSEC;
}

// TDB from TT; the benchmark swaps in the almanac's two-term formula so
// that both chains do the same work.
using TdbFromTt = double (*)(double);

template <class Source>
Direction apparent_body(Source& source, double jd_tt, int body,
                        LightTimeRule rule = LightTimeRule::kAlmanacRule,
                        TdbFromTt tdb = tdb_from_tt) {
  const double t = tdb(jd_tt);
  const LightTime lt = light_time(source, t, body, rule);
  Direction d = apparent_direction(source, t, lt.u, true);
  d.distance_au = lt.distance_au;
  return d;
}

template <class Source>
Direction astrometric_body(Source& source, double jd_tt, int body,
                           LightTimeRule rule = LightTimeRule::kAlmanacRule) {
  const LightTime lt = light_time(source, tdb_from_tt(jd_tt), body, rule);
  double u[3];
  to_array(lt.u, u);
  return spherical(u, lt.distance_au);
}

struct Star {
  double ra_hours, dec_degrees, pm_ra_s_per_century, pm_dec_arcsec_per_century, parallax_arcsec,
      radial_velocity_km_s;
};

// The star's geocentric vector at jd (used as TDB, as the chain under test
// does): linear space motion from J2000.0 of eraS2pv's position and velocity.
template <class Source>
Vec3 star_from_earth(Source& source, double jd, const Star& s) {
  const double parallax = s.parallax_arcsec > 0 ? s.parallax_arcsec : 1e-7;
  const double arcsec = ERFA_DAS2R;
  double pv[2][3];
  eraS2pv(s.ra_hours * 15.0 * 3600.0 * arcsec, s.dec_degrees * 3600.0 * arcsec, 1.0 / (parallax * arcsec),
          s.pm_ra_s_per_century * 15.0 * arcsec / ERFA_DJC, s.pm_dec_arcsec_per_century * arcsec / ERFA_DJC,
          s.radial_velocity_km_s * ERFA_DAYSEC / kAuKm, pv);
  const Vec3 e = source.barycentric(3, jd);
  const double dt = jd - ERFA_DJ00;
  return {pv[0][0] + pv[1][0] * dt - e[0], pv[0][1] + pv[1][1] * dt - e[1], pv[0][2] + pv[1][2] * dt - e[2]};
}

template <class Source>
Direction apparent_star(Source& source, double jd, const Star& s) {
  return apparent_direction(source, jd, star_from_earth(source, jd, s), true);
}

template <class Source>
Direction astrometric_star(Source& source, double jd, const Star& s) {
  double u[3];
  to_array(star_from_earth(source, jd, s), u);
  return spherical(u, 0.0);
}

}  // namespace cx::reference
