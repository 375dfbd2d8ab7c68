#include "source_ephemeris.hpp"

#include <swephexp.h>

#include <cstdio>
#include <cstdlib>

namespace cx::fit {

void open_source(const char* ephemeris_path) { swe_set_ephe_path(ephemeris_path); }

namespace {

// The file for 1200-1799 reaches some weeks (for the outer planets some
// years) past 1800 Jan 1, where the file for 1800-2399 begins, and the
// library keeps each body's last segment and reuses it while it covers the
// date asked. Its answers after 1800 Jan 1 would then depend on the order of
// the requests. Every date from then on is taken from the 1800-2399 file: on
// crossing the date from below, each body is asked once deep inside that
// file, which replaces every kept segment.
constexpr double kLaterFileStartJd = 2378496.5;
constexpr double kInsideLaterFileJd = 2415020.5;
double last_jd = -1e300;

void open_later_file_on_crossing(double jd_tdb, int32 flags) {
  const bool crossing = jd_tdb >= kLaterFileStartJd && last_jd < kLaterFileStartJd;
  last_jd = jd_tdb;
  if (!crossing) return;
  static constexpr int kBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_EARTH, SE_MARS,
                                    SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
  for (int body : kBodies) {
    double xx[6] = {};
    char error[AS_MAXCH] = "";
    swe_calc(kInsideLaterFileJd, body, flags | SEFLG_BARYCTR, xx, error);
    swe_calc(kInsideLaterFileJd, body, flags & ~SEFLG_BARYCTR, xx, error);
  }
}

}  // namespace

std::array<double, 3> sample_source(int swe_body, Quantity quantity, double jd_tdb) {
  // Geometric, J2000 mean equator and equinox, rectangular, AU; SE_EARTH
  // with SEFLG_BARYCTR is the geocentre, SE_MOON without it the geocentric Moon.
  int32 flags = SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_TRUEPOS |
                SEFLG_NOABERR | SEFLG_NOGDEFL;
  if (quantity != Quantity::kGeocentricMoon) flags |= SEFLG_BARYCTR;
  if (quantity == Quantity::kEarthVelocity) flags |= SEFLG_SPEED;
  open_later_file_on_crossing(jd_tdb, flags);
  double xx[6] = {};
  char error[AS_MAXCH] = "";
  const int32 returned = swe_calc(jd_tdb, swe_body, flags, xx, error);
  if (returned < 0 || (returned & SEFLG_SWIEPH) == 0) {
    std::fprintf(stderr, "fit_ephemeris: body %d at JD %.6f: %s\n", swe_body, jd_tdb, error);
    std::exit(1);
  }
  if (quantity == Quantity::kEarthVelocity) return {xx[3], xx[4], xx[5]};
  return {xx[0], xx[1], xx[2]};
}

}  // namespace cx::fit
