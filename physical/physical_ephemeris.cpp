#include "physical/physical_ephemeris.hpp"

#include <cmath>

#include "ephemeris/ephemeris.hpp"
#include "ephemeris/nutation_rotation.hpp"
#include "ephemeris/precession.hpp"
#include "physical/disk_ephemeris.hpp"
#include "physical/physical_constants.hpp"
#include "physical/rotation_elements.hpp"
#include "physical/vector_ops.hpp"

namespace cx {

namespace {

// A vector of the mean equator and equinox of J2000.0 referred to the true
// equator and equinox of the date: precession, then nutation.
Vec3 j2000_to_true_of_date(Engine& engine, const Vec3& v_j2000, double jd) {
  return nutation_rotation(engine, jd, precession_rotation(engine, kJ2000, v_j2000, jd));
}

Vec3 unit_vector(double ra_radians, double dec_radians) {
  return set3(std::cos(dec_radians) * std::cos(ra_radians), std::cos(dec_radians) * std::sin(ra_radians),
              std::sin(dec_radians));
}

}  // namespace

void physical_ephemeris(Engine& engine, double instant, std::int16_t body, PhysicalEphemeris& result) {
  const PhysicalConstants& k = kPhysical;
  Vec3 velocity{};  // not used

  // Heliocentric Earth and body at the instant, for a first light time.
  Vec3 earth{};
  Vec3 planet{};
  std::int16_t status = 0;
  evaluate_ephemeris(engine, instant, kEarth, kHeliocentric, earth, velocity, status);
  if (status != 0) {
    result.status = status;
    return;
  }
  evaluate_ephemeris(engine, instant, body, kHeliocentric, planet, velocity, status);
  if (status != 0) {
    result.status = status;
    return;
  }

  // Both again at the retarded instant, which may lie before the first
  // allowed date when the instant is within one light time of it: the
  // stored series reach there.
  const double first_light_minutes = norm3(sub3(planet, earth)) * kAuKm / kLightSpeedKmPerS / kSecondsPerMinute;
  const double retarded = instant - first_light_minutes / kMinutesPerDay;
  const ReachBeyondSpan reach(engine);
  std::int16_t retarded_status = 0;
  evaluate_ephemeris(engine, retarded, kEarth, kHeliocentric, earth, velocity, retarded_status);
  if (retarded_status != 0) status = retarded_status;
  evaluate_ephemeris(engine, retarded, body, kHeliocentric, planet, velocity, retarded_status);
  if (retarded_status != 0 && status == 0) status = retarded_status;

  BodyGeometry geometry{};
  geometry.body_km = scale3(kAuKm, j2000_to_true_of_date(engine, planet, instant));
  geometry.earth_km = scale3(kAuKm, j2000_to_true_of_date(engine, earth, instant));

  // The body's axes as they stood when the light left it.
  result.light_time_minutes = norm3(sub3(geometry.body_km, geometry.earth_km)) / kLightSpeedKmPerS / kSecondsPerMinute;
  const double emission = instant - result.light_time_minutes / kMinutesPerDay;
  const RotationElements elements = rotation_elements(emission, body);

  const double pole_ra = elements.pole_ra_degrees * k.radians_per_degree;
  const double pole_dec = elements.pole_dec_degrees * k.radians_per_degree;
  geometry.pole = j2000_to_true_of_date(engine, unit_vector(pole_ra, pole_dec), instant);

  // The prime meridian's crossing of the equator, W from the equator's
  // ascending node on the J2000 equator, which lies at alpha0 + 90 deg.
  const double w = std::fmod(elements.prime_meridian_degrees * k.radians_per_degree, kTwoPi);
  const double a = std::sin(w) * std::cos(pole_dec);
  const double n = std::sqrt(1.0 - a * a);
  const double meridian_ra =
      kPi / 2.0 + std::atan2(std::sin(w) * std::sin(pole_dec) / n, std::cos(w) / n) + pole_ra;
  const double meridian_dec = std::atan2(a, n);
  geometry.meridian = j2000_to_true_of_date(engine, unit_vector(meridian_ra, meridian_dec), instant);

  disk_ephemeris(body, elements, geometry, result);
  result.status = status;
}

}  // namespace cx
