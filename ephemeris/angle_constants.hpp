// Angle-unit constants of the ephemeris engine.
#pragma once

namespace cx {

// Arcseconds per radian, 180 * 3600 / pi, as used by the rotations and the
// star vectors.
inline constexpr double kArcsecPerRadian = 206264.806247096;

// Julian date of the standard epoch J2000.0 (2000 January 1.5 TDB) and the
// Julian century, days.
inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kDaysPerJulianCentury = 36525.0;

}  // namespace cx
