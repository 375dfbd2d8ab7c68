/*
 * Scales u and adds a multiple of the observer's velocity, which tilts the direction towards the
 * motion; light time and distance are derived from one another through the speed of light.
 */
#include "ephemeris/aberration.hpp"

#include <cmath>

#include "ephemeris/light_time.hpp"

namespace cx {

Vec3 aberration(const Vec3& u, const Vec3& observer_velocity, double light_time_days) {
  double tau = light_time_days;
  double p_len = 0.0;
  if (tau == 0.0) {
    p_len = length(u);
    tau = p_len / kLightSpeedAuPerDay;
  } else {
    p_len = tau * kLightSpeedAuPerDay;
  }
  const double v_len = length(observer_velocity);
  const double beta = v_len / kLightSpeedAuPerDay;
  // A zero velocity would make this 0/0, and the NaN would spread to all three coordinates.
  const double cos_d = dot(u, observer_velocity) / (p_len * v_len);

  const double g = std::sqrt(1.0 - beta * beta);  // inverse Lorentz factor
  const double p = beta * cos_d;
  const double q = (1.0 + p / (1.0 + g)) * tau;
  const double r = 1.0 + p;
  return {(g * u[0] + q * observer_velocity[0]) / r, (g * u[1] + q * observer_velocity[1]) / r,
          (g * u[2] + q * observer_velocity[2]) / r};
}

}  // namespace cx
