// Positions from the Swiss Ephemeris (Debian's libswe, files in
// /usr/share/libswe/ephe), the source the ephemerides were fitted to:
// geometric, J2000 mean equator, AU; SEFLG_BARYCTR for the barycentric
// bodies (SE_EARTH is then the geocentre), the Moon geocentric without it.
// A position the library cannot take from its files stops the program.
#pragma once

#include <swephexp.h>

#include <cstdio>
#include <cstdlib>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/vec3.hpp"

namespace cx::reference {

struct SwissSource {
  static int swe_body(int body) {
    static constexpr int map[] = {SE_SUN,    SE_MERCURY, SE_VENUS,   SE_EARTH, SE_MARS, SE_JUPITER,
                                  SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO, SE_MOON};
    return map[body];
  }
  static Vec3 calc(int swe, double jd, int32 extra, bool velocity) {
    const int32 flags = SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_TRUEPOS |
                        SEFLG_NOABERR | SEFLG_NOGDEFL | extra;
    double xx[6] = {};
    char error[AS_MAXCH] = "";
    const int32 got = swe_calc(jd, swe, flags, xx, error);
    if (got < 0 || (got & SEFLG_SWIEPH) == 0) {
      // Not from the library's own files: no reference at all.
      std::fprintf(stderr, "Swiss Ephemeris, body %d at JD %.6f: %s\n", swe, jd, error);
      std::abort();
    }
    return velocity ? Vec3{xx[3], xx[4], xx[5]} : Vec3{xx[0], xx[1], xx[2]};
  }
  // The library keeps each body's last segment while it covers the date
  // asked, and its file for 1200-1799 reaches past 1800 Jan 1 where the one
  // for 1800-2399 begins. Asking every body once in 1900 makes the later
  // file's the kept ones, as the fit took them.
  static void use_the_file_from_1800() {
    for (int body = 0; body <= 10; ++body) {
      calc(swe_body(body), 2415020.5, SEFLG_BARYCTR, false);
      calc(swe_body(body), 2415020.5, 0, false);
    }
  }
  Vec3 barycentric(int body, double jd) {
    if (body == kMoon) {
      const Vec3 geo = calc(SE_MOON, jd, 0, false);
      const Vec3 e = calc(SE_EARTH, jd, SEFLG_BARYCTR, false);
      return {geo[0] + e[0], geo[1] + e[1], geo[2] + e[2]};
    }
    return calc(swe_body(body), jd, SEFLG_BARYCTR, false);
  }
  Vec3 earth_velocity(double jd) { return calc(SE_EARTH, jd, SEFLG_BARYCTR | SEFLG_SPEED, true); }
};

}  // namespace cx::reference
