// Gravitational deflection of light by the Sun.
#pragma once

#include <cstdint>

#include "ephemeris/vec3.hpp"

namespace cx {

// Bends the observer-to-object direction for the Sun's gravitational field
// (the first-order relativistic term, 1.75 arcsec at the limb, 4 mas at 90
// degrees from the Sun).
//   u               observer-to-object vector, AU, J2000 mean equator
//   observer_helio  observer's heliocentric position, AU, same frame
//   accuracy_level  2 or more: u is returned unchanged
// Also returned unchanged: an object within 1e-6 AU of the Sun's centre (the
// Sun itself) and one lying straight beyond the Sun (1 + cos < 1e-10), where
// the formula divides by zero. The length of u is kept.
// Reference: Explanatory Supplement (1992), section 3.324, eq. 3.324-1..3.
Vec3 light_deflection(const Vec3& u, const Vec3& observer_helio, std::int16_t accuracy_level);

}  // namespace cx
