// The physical ephemeris of a planet or the Moon: brightness, size, phase
// and the orientation of its disk as seen from the centre of the Earth.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"

namespace cx {

struct PhysicalEphemeris {
  double light_time_minutes = 0.0;         // body to the Earth's centre
  double visual_magnitude = 0.0;           // V; kNoMagnitude for the Moon
  double surface_brightness = 0.0;         // mag per square arcsecond; kNoMagnitude for the Moon
  double equatorial_diameter = 0.0;        // arcseconds
  double polar_diameter = 0.0;             // arcseconds
  double illuminated_fraction = 0.0;       // k, 0..1
  double phase_angle = 0.0;                // degrees, Sun-body-Earth, 0..180
  double defect = 0.0;                     // arcseconds, defect of illumination
  double subearth_longitude = 0.0;         // degrees, planetographic
  double subearth_latitude = 0.0;          // degrees, planetographic
  double subsolar_longitude = 0.0;         // degrees, planetographic
  double subsolar_latitude = 0.0;          // degrees, planetographic
  double subsolar_distance = 0.0;          // arcseconds from the disk centre; < 0 on the far side
  double subsolar_position_angle = 0.0;    // degrees, 0..360, from north through east
  double north_pole_distance = 0.0;        // arcseconds from the disk centre; < 0 when tilted away
  double north_pole_position_angle = 0.0;  // degrees, 0..360
  std::int16_t status = 0;                 // 0 done; 1 before, 2 after the ephemeris span
};

// Physical ephemeris of a body at one instant.
//   engine   accuracy level and caches of the ephemeris and the rotations
//   instant  Julian date, passed unchanged to the ephemeris (TDB) and to the
//            rotations; the results are referred to the true equator and
//            equinox of the instant
//   body     1, 2, 4..9 a planet, 10 the Moon (not the Sun or the Earth)
//   result   written in full unless the date is refused at the instant
//            itself: then only result.status is set (1 or 2) and the other
//            fields keep what they held. An instant less than one light time
//            after the first allowed date is computed from the positions at
//            the instant itself and returns status 1.
// The Earth and the body are taken at the instant less a first light-time
// estimate (no aberration or light deflection); the orientation at the
// instant less the final light time. Longitudes are west (0, 360] for direct
// rotators and east [0, 360) for retrograde ones. Method: Explanatory
// Supplement (1992), 7.4 (physical ephemerides of the planets).
void physical_ephemeris(Engine& engine, double instant, std::int16_t body, PhysicalEphemeris& result);

}  // namespace cx
