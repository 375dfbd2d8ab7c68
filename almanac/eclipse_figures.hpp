// The sizes the eclipse geometry is built on, in one record so that a test
// can set them to another program's values and compare like with like.
#pragma once

#include "astro/vocabulary.hpp"

namespace cx {

// The Earth's shadow on the Moon is larger than the geometric cones of the
// solid Earth: the lower atmosphere absorbs the grazing light. Two rules
// are in use:
//   Danjon's     the Earth's radius enlarged by about 1/85 (the parallax of
//                the Moon taken 1.01 times): rho = 1.01 pi_M + pi_S +- s_S;
//                the rule of the Five Millennium Canon of Lunar Eclipses
//                (Espenak and Meeus, NASA TP-2009-214172, section 1.4) and
//                of the French almanacs;
//   traditional  both shadow radii enlarged by 1/50 (Chauvenet), with the
//                Earth's radius at latitude 45 degrees:
//                rho = 1.02 (0.998340 pi_M + pi_S +- s_S) (Explanatory
//                Supplement to the Astronomical Almanac, 1961 and 1992).
// The traditional shadow is some 20 km larger on the Moon: its umbral
// magnitudes are about 0.006 larger and its contacts up to a minute earlier
// and later.
enum class ShadowRule { kDanjon, kTraditional };

struct EclipseFigures {
  double earth_radius_km = kEarthEquatorialRadiusKm;
  double earth_flattening = kEarthFlattening;
  double sun_radius_km = kSunRadiusKm;
  // The Moon's radius in Earth equatorial radii: solar eclipses' outer
  // contacts (penumbra, C1, C4) and inner ones (umbra, C2, C3, the path);
  // lunar eclipses take the outer one for all contacts (the Moon's limb
  // meets the edge of a shadow, not the Sun's light through its valleys).
  double moon_radius_outer = kMoonRadiusOuterContacts;
  double moon_radius_inner = kMoonRadiusInnerContacts;
  ShadowRule shadow = ShadowRule::kDanjon;
};

}  // namespace cx
