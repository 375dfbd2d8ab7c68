// The four reduction chains from ephemeris or catalog data to a geocentric
// place, and the spherical form of a place vector.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/star_source.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

struct Spherical {
  double ra_hours;     // [0, 24)
  double dec_degrees;  // [-90, +90]
};

// Right ascension and declination of a rectangular equatorial vector (any
// unit, not zero; the frame of the vector).
Spherical to_spherical(const Vec3& v);

struct ChainResult {
  double ra_hours = 0.0;
  double dec_degrees = 0.0;
  double distance_au = 0.0;  // bodies: geometric distance at the instant
  bool placed = false;       // false: refused date or observer as object
};

// Apparent geocentric place of a solar-system body: light time, light
// deflection by the Sun, annual aberration, precession and nutation; true
// equator and equinox of date.
//   engine         accuracy level, caches, ephemeris messages
//   jd_tdt         instant, TDT (converted to TDB inside)
//   body, observer body numbers 0..10 (the observer is the Earth, 3)
// Reduced accuracy skips the deflection and limits the light time to one
// correction pass.
// Reference: Explanatory Supplement (1992), section 3.31 (apparent places
// of planets), Kaplan et al. (1989), AJ 97, 1197.
ChainResult apparent_place_of_body(Engine& engine, double jd_tdt, std::int16_t body,
                                   std::int16_t observer);

// Astrometric geocentric place of a body: light time only; mean equator and
// equinox of J2000.0. Arguments as above.
ChainResult astrometric_place_of_body(Engine& engine, double jd_tdt, std::int16_t body,
                                      std::int16_t observer);

// Apparent geocentric place of a star: space motion from J2000.0, light
// deflection, aberration, precession and nutation; true equator and equinox
// of date. The date is used both as TDT and as TDB (they differ by less than
// 2 ms). The distance of the result is not set.
// Reference: Explanatory Supplement (1992), section 3.32; Kaplan et al.
// (1989).
ChainResult apparent_place_of_star(Engine& engine, double jd, std::int16_t observer,
                                   const StarData& star);

// Astrometric geocentric place of a star: space motion from J2000.0 and the
// geocentric (parallax) shift only; mean equator and equinox of J2000.0.
ChainResult astrometric_place_of_star(Engine& engine, double jd, std::int16_t observer,
                                      const StarData& star);

}  // namespace cx
