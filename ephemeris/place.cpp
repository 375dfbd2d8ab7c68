#include "ephemeris/place.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "ephemeris/place_chains.hpp"

namespace cx {

namespace {

constexpr std::int16_t kObserverEarth = kEarth;

// Equatorial horizontal parallax of a body at 1 AU, arcsec.
constexpr double kParallaxAt1Au = 8.794148;
// Below this distance (AU) the small-angle forms are replaced at full
// accuracy; beyond it they differ from asin by less than 1e-9 relative.
constexpr double kNearBodyAu = 1.1;

// Semidiameter at 1 AU, arcsec, by body number (equatorial radii; the
// Earth's entry is its equatorial radius as seen from 1 AU).
constexpr std::array<double, kBodyCount> kUnitSemidiameterArcsec{
    959.6414,  // Sun
    3.3629,    // Mercury
    8.3445,    // Venus
    8.7941,    // Earth
    4.6788,    // Mars
    98.4432,   // Jupiter
    82.7277,   // Saturn
    35.0214,   // Uranus
    33.5047,   // Neptune
    2.0682,    // Pluto
    2.39634584,  // Moon
};

}  // namespace

void set_parallax_and_semidiameter(Place& p, std::int16_t body, std::int16_t accuracy_level) {
  const double unit_sd = kUnitSemidiameterArcsec[static_cast<std::size_t>(body)];
  p.horizontal_parallax_arcsec = kParallaxAt1Au / p.distance_au;
  p.semidiameter_arcsec = unit_sd / p.distance_au;
  if (accuracy_level == kFullAccuracy && p.distance_au < kNearBodyAu) {
    const double r = p.distance_au * kArcsecPerRadian;
    p.horizontal_parallax_arcsec = std::asin(kParallaxAt1Au / r) * kArcsecPerRadian;
    p.semidiameter_arcsec = std::asin(unit_sd / r) * kArcsecPerRadian;
  }
}

namespace {

Place place_of_body(Engine& engine, double jd_tdt, std::int16_t place_kind, std::int16_t body) {
  const ChainResult c = place_kind <= kApparentPlace
                            ? apparent_place_of_body(engine, jd_tdt, body, kObserverEarth)
                            : astrometric_place_of_body(engine, jd_tdt, body, kObserverEarth);
  Place p;
  if (!c.placed) {
    p.status = 1;
    return p;
  }
  p.ra_hours = c.ra_hours;
  p.dec_degrees = c.dec_degrees;
  p.distance_au = c.distance_au;
  set_parallax_and_semidiameter(p, body, engine.accuracy_level);
  return p;
}

Place place_of_star(Engine& engine, double jd, std::int16_t place_kind, int slot) {
  Place p;
  const std::optional<StarData> found =
      engine.stars == nullptr ? std::nullopt : engine.stars->star(slot);
  if (!found) {
    p.status = 1;
    return p;
  }
  const StarData& star = *found;
  p.magnitude = star.magnitude;
  const ChainResult c = place_kind <= kApparentPlace
                            ? apparent_place_of_star(engine, jd, kObserverEarth, star)
                            : astrometric_place_of_star(engine, jd, kObserverEarth, star);
  if (!c.placed) {
    p.status = 1;  // no place: RA, Dec and parallax stay 0
    return p;
  }
  p.ra_hours = c.ra_hours;
  p.dec_degrees = c.dec_degrees;
  p.parallax_arcsec = star.parallax_arcsec;
  return p;
}

}  // namespace

Place compute_place(Engine& engine, double jd_tdt, std::int16_t place_kind,
                    std::int16_t object_number) {
  // A date that is not a number lies in no span; it would otherwise pass
  // both range tests of the ephemeris and never end the light-time loop.
  if (std::isnan(jd_tdt) && object_number <= kLastBody) return Place{.status = 1};
  if (object_number >= 0 && object_number <= kLastBody) {
    return place_of_body(engine, jd_tdt, place_kind, object_number);
  }
  if (object_number < 0) return place_of_star(engine, jd_tdt, place_kind, -object_number);
  return Place{};
}

}  // namespace cx
