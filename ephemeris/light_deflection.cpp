/*
 * Shifts the unit direction to an object by a small term built from the unit vectors of the
 * Sun-observer-object triangle, then restores the length.
 */
#include "ephemeris/light_deflection.hpp"

#include "astro/vocabulary.hpp"

namespace cx {

namespace {
constexpr double kNearestToSunAu = 1e-06;
constexpr double kCosineLimit = -0.9999999999;
}  // namespace

Vec3 light_deflection(const Vec3& u, const Vec3& observer_helio, std::int16_t accuracy_level) {
  if (is_reduced_accuracy(accuracy_level)) return u;
  // Sun to observer plus observer to object gives Sun to object.
  const Vec3 q{observer_helio[0] + u[0], observer_helio[1] + u[1], observer_helio[2] + u[2]};
  const double u_len = length(u);
  const double e_len = length(observer_helio);
  const double q_len = length(q);
  if (q_len < kNearestToSunAu) return u;

  Vec3 p_hat{}, e_hat{}, q_hat{};
  for (int i = 0; i < 3; ++i) {
    p_hat[i] = u[i] / u_len;
    e_hat[i] = observer_helio[i] / e_len;
    q_hat[i] = q[i] / q_len;
  }
  const double pq = dot(p_hat, q_hat);
  const double ep = dot(e_hat, p_hat);
  const double qe = dot(q_hat, e_hat);
  if (qe < kCosineLimit) return u;

  // 2 GM / (c^2 E), dimensionless, with E the observer's distance from the
  // Sun in metres.
  const double f1 = 2.0 * kSunGm / (kLightSpeedMPerS * kLightSpeedMPerS * e_len * kAuMetres);
  const double f2 = 1.0 + qe;
  Vec3 out{};
  for (int i = 0; i < 3; ++i) {
    // The added term is perpendicular to p_hat, since its dot product with p_hat is pq * ep - ep *
    // pq = 0, so the length changes only in second order.
    out[i] = (p_hat[i] + f1 * (pq * e_hat[i] - ep * q_hat[i]) / f2) * u_len;
  }
  return out;
}

}  // namespace cx
