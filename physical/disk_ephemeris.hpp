// The geometric heart of the physical ephemeris: from the heliocentric
// places of the body and the Earth and the body's axes, all in one frame,
// the phase, size, brightness and the disk points. Split from the lookups
// and rotations so that any geometry, real or made up, can be put to it.
#pragma once

#include <cstdint>

#include "ephemeris/vec3.hpp"
#include "physical/physical_ephemeris.hpp"
#include "physical/rotation_elements.hpp"

namespace cx {

// The body's place and axes, all referred to one equatorial frame whose
// z axis is the celestial pole of the sky frame (the true equator of date).
struct BodyGeometry {
  Vec3 body_km;   // heliocentric position of the body, km
  Vec3 earth_km;  // heliocentric position of the Earth's centre, km
  Vec3 pole;      // unit vector of the body's north pole
  Vec3 meridian;  // unit vector, centre to where the prime meridian crosses the equator
};

// Fills every field of `result` but light_time_minutes and status.
//   body      1..10 (selects the magnitude law; 10 the Moon: no magnitudes)
//   elements  radii, flattening and rotation sense of the body
// Geometry: the phase angle is the angle Sun-body-Earth; the semi-diameter
// is asin(R / D); the sub-solar point lies on the spheroid toward the Sun;
// longitudes of direct rotators (sense +1) are west, in (0, 360], those of
// retrograde ones east, in [0, 360).
void disk_ephemeris(std::int16_t body, const RotationElements& elements, const BodyGeometry& geometry,
                    PhysicalEphemeris& result);

}  // namespace cx
