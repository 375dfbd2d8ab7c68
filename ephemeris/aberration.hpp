// Annual aberration, relativistic form.
#pragma once

#include "ephemeris/vec3.hpp"

namespace cx {

// Displaces the observer-to-object vector for the observer's barycentric
// velocity (up to about 20.5 arcsec for the Earth).
//   u                observer-to-object vector, AU, J2000 mean equator
//   observer_velocity barycentric, AU/day, same frame; must not be zero
//   light_time_days  light time along u; 0 = derive it from |u|
// The output is in AU; it keeps the direction of the apparent place, its
// length is close to |u|. Exact to all orders in v/c for the Lorentz
// transformation of the direction.
// Reference: Explanatory Supplement (1992), section 3.252, eq. 3.252-3.
Vec3 aberration(const Vec3& u, const Vec3& observer_velocity, double light_time_days);

}  // namespace cx
