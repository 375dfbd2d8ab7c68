// The eclipse geometry's inputs from the source ephemeris: the Swiss
// Ephemeris positions reduced to apparent places by the ERFA chain of
// reference/erfa_reference_chain.hpp, with the program's Delta T (or a
// fixed one), so that the geometry of almanac/ can be run on positions the
// program did not make.
#pragma once

#include <swephexp.h>

#include "almanac/eclipse_figures.hpp"
#include "almanac/eclipse_sky.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "time/delta_t.hpp"

namespace cx::test {

// The library's Moon: one radius, 1738.15 km (its diameter 3476.3 km), for
// every contact; on the IAU 1976 Earth k = 0.2725152. With it on both sides
// the library's magnitudes and contacts compare like with like.
inline constexpr double kLibraryMoonRadius = 1738.15 / kEarthEquatorialRadiusKm;
inline const EclipseFigures kLibraryFigures{kEarthEquatorialRadiusKm, kEarthFlattening, kSunRadiusKm,
                                            kLibraryMoonRadius, kLibraryMoonRadius, ShadowRule::kDanjon};

class ReferenceSky final : public EclipseSky {
 public:
  ReferenceSky() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    reference::SwissSource::use_the_file_from_1800();
  }
  bool places(double jd_tdt, SunAndMoon& out) override {
    out.sun = vector(reference::apparent_body(source_, jd_tdt, kSun));
    out.moon = vector(reference::apparent_body(source_, jd_tdt, kMoon));
    return true;
  }
  double delta_t_seconds(double jd_tdt) override { return cx::delta_t_seconds(jd_tdt); }

 private:
  static Vec3 vector(const reference::Direction& d) {
    const Vec3 u = unit_vector(d.ra_rad, d.dec_rad);
    return {u[0] * d.distance_au, u[1] * d.distance_au, u[2] * d.distance_au};
  }
  reference::SwissSource source_;
};

}  // namespace cx::test
