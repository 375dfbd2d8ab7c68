// A lunar eclipse: its type, umbral and penumbral magnitudes, the contacts
// of the Moon's limb with the Earth's penumbra (P1, P4) and umbra (U1 to
// U4), and greatest eclipse, the instant of least distance of the Moon's
// centre from the shadow's axis.
//
// Seen from the Earth's centre the axis points to the antisolar point of
// the Sun's apparent place; the Moon's centre lies at the angle m from it,
// the shadows' radii are rho_p (penumbra) and rho_u (umbra) by the
// shadow rule of EclipseFigures (Danjon's by default), the Moon's
// semidiameter is s_M = asin(k a / r_M) with k the Moon's outer radius.
//   P1, P4  m = rho_p + s_M;   U1, U4  m = rho_u + s_M;   U2, U3  m = rho_u - s_M
//   magnitudes at greatest  (rho_u + s_M - m) / 2 s_M and (rho_p + s_M - m) / 2 s_M
//   type  total with an umbral magnitude of 1 or more, partial above 0,
//         penumbral with only the penumbral magnitude above 0.
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// section 8.4; Espenak and Meeus, Five Millennium Canon of Lunar Eclipses
// (NASA TP-2009-214172), section 1.
#pragma once

#include <optional>

#include "almanac/chebyshev_window.hpp"
#include "almanac/eclipse_figures.hpp"
#include "almanac/eclipse_sky.hpp"

namespace cx {

enum class LunarEclipseType { kPenumbral, kPartial, kTotal };

// A contact and whether the Moon's centre is then above the standard
// altitude of the rise and set table at the place asked for.
struct LunarContact {
  double jd_tdt = 0.0;
  bool moon_above_horizon = false;
};

struct LunarEclipse {
  LunarEclipseType type = LunarEclipseType::kPenumbral;
  double delta_t_seconds = 0.0;
  double umbral_magnitude = 0.0;
  double penumbral_magnitude = 0.0;
  double gamma = 0.0;  // least distance of the Moon's centre from the axis, Earth radii, + north
  LunarContact greatest;
  std::optional<LunarContact> p1, u1, u2, u3, u4, p4;
};

// Where the horizon is judged: latitude (geodetic) and east longitude.
struct HorizonPlace {
  double latitude_degrees = 0.0;
  double longitude_degrees = 0.0;
};

// The lunar eclipse of the full moon nearest `full_moon_jd_tdt` (within
// about a day), or nothing. `refused` as for solar_eclipse_near.
std::optional<LunarEclipse> lunar_eclipse_near(EclipseSky& sky, const EclipseFigures& figures,
                                               const HorizonPlace& place, double full_moon_jd_tdt,
                                               bool& refused);

}  // namespace cx
