#include "source_ephemeris.hpp"

#include <swephexp.h>

#include <cstdio>
#include <cstdlib>

namespace cx::fit {

void open_source(const char* ephemeris_path) { swe_set_ephe_path(ephemeris_path); }

std::array<double, 3> sample_source(int swe_body, Quantity quantity, double jd_tdb) {
  // Geometric, J2000 mean equator and equinox, rectangular, AU; SE_EARTH
  // with SEFLG_BARYCTR is the geocentre, SE_MOON without it the geocentric Moon.
  int32 flags = SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_TRUEPOS |
                SEFLG_NOABERR | SEFLG_NOGDEFL;
  if (quantity != Quantity::kGeocentricMoon) flags |= SEFLG_BARYCTR;
  if (quantity == Quantity::kEarthVelocity) flags |= SEFLG_SPEED;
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
