/*
 * Reduces a body or star to right ascension and declination as seen from an observer body. The
 * four chains share one course: the observer's state comes first, because the vector to the object
 * is formed from it, by the light-time solution for a body or by space motion for a star. The
 * astrometric chains convert that J2000 vector directly, while the apparent ones first pass it
 * through a common tail of corrections. A refused date ends a chain with an empty result whose
 * placed is false.
 */
#include "ephemeris/place_chains.hpp"

#include <cmath>

#include "ephemeris/aberration.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/light_deflection.hpp"
#include "ephemeris/light_time.hpp"
#include "ephemeris/nutation_rotation.hpp"
#include "ephemeris/precession.hpp"
#include "ephemeris/star_vectors.hpp"
#include "ephemeris/time_scales.hpp"

namespace cx {

namespace {

// The observer's state at one instant. At reduced accuracy the heliocentric
// position is not needed (no deflection) and not evaluated.
struct ObserverState {
  Vec3 barycentric_position{};
  Vec3 barycentric_velocity{};
  // Stays zero unless asked for. light_deflection divides by its length, but returns before that
  // at reduced accuracy, so the apparent chains ask for it by the same is_reduced_accuracy test.
  Vec3 heliocentric_position{};
  bool ok = false;
};

ObserverState observer_state(Engine& engine, double jd_tdb, std::int16_t observer,
                             bool with_heliocentric) {
  ObserverState s;
  std::int16_t status = 0;
  evaluate_ephemeris(engine, jd_tdb, observer, kBarycentric, s.barycentric_position,
                     s.barycentric_velocity, status);
  if (status != 0) return s;
  if (with_heliocentric) {
    Vec3 unused_velocity{};
    evaluate_ephemeris(engine, jd_tdb, observer, kHeliocentric, s.heliocentric_position,
                       unused_velocity, status);
    if (status != 0) return s;
  }
  s.ok = true;
  return s;
}

// An exact test suffices: when body and observer are the same, both positions come from the same
// evaluation at the same date, so the light time and the difference are exactly zero. Such a
// vector has no direction.
bool is_zero(const Vec3& v) { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0; }

// Deflection, aberration, precession from J2000.0 and nutation at the
// instant: the common tail of the two apparent chains.
Spherical apparent_direction(Engine& engine, double jd_tdb, const Vec3& u, double light_time_days,
                             const ObserverState& observer) {
  // Deflection and aberration come first because the observer's vectors are on the J2000 axes;
  // precession then leads to the mean equator of date, which the nutation matrix takes as its
  // input.
  const Vec3 deflected = light_deflection(u, observer.heliocentric_position, engine.accuracy_level);
  const Vec3 aberrated = aberration(deflected, observer.barycentric_velocity, light_time_days);
  const Vec3 mean_of_date = precession_rotation(engine, kJ2000, aberrated, jd_tdb);
  const Vec3 true_of_date = nutation_rotation(engine, jd_tdb, mean_of_date);
  return to_spherical(true_of_date);
}

ChainResult placed(const Spherical& s, double distance_au) {
  return {s.ra_hours, s.dec_degrees, distance_au, true};
}

// The star's barycentric position at the date and the geometric vector to it.
GeometricVector star_from_observer(double jd, const StarData& star, const Vec3& observer_bary) {
  const StarVectors sv = star_vectors(star.ra_hours, star.dec_degrees, star.pm_ra_s_per_century,
                                      star.pm_dec_arcsec_per_century, star.parallax_arcsec,
                                      star.radial_velocity_km_s);
  const Vec3 p = space_motion(kJ2000, sv.position, sv.velocity, jd);
  // Subtracting the observer's barycentric position is what puts the annual parallax into the
  // direction.
  return geometric_vector(p, observer_bary);
}

}  // namespace

Spherical to_spherical(const Vec3& v) {
  const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  // atan2 gives -12 to 12 hours, which reduce_hours brings into [0, 24): the vector (0, -1, 0)
  // gives -6 h, hence 18 h.
  const double ra_hours = reduce_hours(std::atan2(v[1], v[0]) * 12.0 / kPi);
  return {ra_hours, std::atan2(v[2], rho) * 180.0 / kPi};
}

ChainResult apparent_place_of_body(Engine& engine, double jd_tdt, std::int16_t body,
                                   std::int16_t observer) {
  const double t = jd_tdt + tdb_minus_tdt(jd_tdt).tdb_minus_tdt_seconds / kSecondsPerDay;
  const ObserverState obs =
      observer_state(engine, t, observer, !is_reduced_accuracy(engine.accuracy_level));
  if (!obs.ok) return {};
  const LightTimeSolution lt = solve_light_time(engine, t, body, obs.barycentric_position);
  if (lt.status != 0 || is_zero(lt.observer_to_body)) return {};
  return placed(apparent_direction(engine, t, lt.observer_to_body, lt.light_time_days, obs),
                lt.distance_au);
}

ChainResult astrometric_place_of_body(Engine& engine, double jd_tdt, std::int16_t body,
                                      std::int16_t observer) {
  const double t = jd_tdt + tdb_minus_tdt(jd_tdt).tdb_minus_tdt_seconds / kSecondsPerDay;
  const ObserverState obs = observer_state(engine, t, observer, false);
  if (!obs.ok) return {};
  const LightTimeSolution lt = solve_light_time(engine, t, body, obs.barycentric_position);
  if (lt.status != 0 || is_zero(lt.observer_to_body)) return {};
  // The vector is already on the J2000 axes, so no rotation is needed. The distance is the one at
  // the instant, not at the emission of the light.
  return placed(to_spherical(lt.observer_to_body), lt.distance_au);
}

ChainResult apparent_place_of_star(Engine& engine, double jd, std::int16_t observer,
                                   const StarData& star) {
  const ObserverState obs =
      observer_state(engine, jd, observer, !is_reduced_accuracy(engine.accuracy_level));
  if (!obs.ok) return {};
  const GeometricVector g = star_from_observer(jd, star, obs.barycentric_position);
  return placed(apparent_direction(engine, jd, g.observer_to_object, g.light_time_days, obs), 0.0);
}

ChainResult astrometric_place_of_star(Engine& engine, double jd, std::int16_t observer,
                                      const StarData& star) {
  const ObserverState obs = observer_state(engine, jd, observer, false);
  if (!obs.ok) return {};
  const GeometricVector g = star_from_observer(jd, star, obs.barycentric_position);
  return placed(to_spherical(g.observer_to_object), 0.0);
}

}  // namespace cx
