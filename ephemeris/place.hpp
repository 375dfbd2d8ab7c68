// The geocentric place of a solar-system body or a catalog star: the one
// entry through which the reports obtain places.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"

namespace cx {

struct Place {
  double ra_hours = 0;      // [0, 24)
  double dec_degrees = 0;
  double distance_au = 0;   // body: geometric distance, AU; 0 for a star
  double parallax_arcsec = 0;  // star: the catalog parallax, arcsec; 0 for a body
  double horizontal_parallax_arcsec = 0;  // equatorial; 0 for a star
  double semidiameter_arcsec = 0;         // 0 for a star
  double magnitude = 0;     // star: the slot's visual magnitude; 0 for a body
  std::int16_t status = 0;  // 0 place computed; 1 no place
};

// Geocentric place of an object at an instant.
//   engine         accuracy level (1 full, 2 or more reduced), caches, the
//                  star source and the sink for date refusals
//   jd_tdt         instant, TDT
//   place_kind     1 or less: apparent (true equator and equinox of date);
//                  2 or more: astrometric (mean equator and equinox J2000.0)
//   object_number  0..10 body number; -i slot i of engine.stars;
//                  above 10: nothing (all outputs 0, status 0)
// Status 1 with zero RA, Dec, distance and parallax: a date (or a light-time emission
// instant) outside the ephemeris span, whose message the ephemeris has
// written; the Earth asked for as the object; or a star slot that does not
// exist (no star source, or a slot the source does not have); a date that
// is not a number (no message is written for it).
// Bodies closer than 1.1 AU get exact parallax and semidiameter,
// asin(k / r), at full accuracy; otherwise the ratio k / distance.
// Reference: Explanatory Supplement (1992), sections 3.3 and 3.4.
Place compute_place(Engine& engine, double jd_tdt, std::int16_t place_kind,
                    std::int16_t object_number);

// The horizontal parallax and semidiameter of body 0..10 at p.distance_au,
// as compute_place gives them at `accuracy_level` (for a place whose
// distance comes from elsewhere, an interpolation say).
void set_parallax_and_semidiameter(Place& p, std::int16_t body, std::int16_t accuracy_level);

}  // namespace cx
