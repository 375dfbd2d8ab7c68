// A solar eclipse as seen from one place at sea level on the Earth's
// ellipsoid: what is seen there, the contacts, the maximum, the magnitude
// and obscuration at the maximum, and the Sun's altitude and azimuth at
// each.
//
// The observer is put into the fundamental plane of the Besselian elements
// (coordinates xi, eta, zeta); the shadow's cones at the observer have the
// radii L1 = l1 - zeta tan f1 and L2 = l2 - zeta tan f2, and the observer's
// distance from the axis is Delta. This is the topocentric view exactly:
// the Moon's disc as seen from the observer touches the Sun's where Delta
// equals a cone's radius. Contacts:
//   C1, C4  Delta = L1, with the Moon's outer radius (k = 0.2725076);
//   C2, C3  Delta = |L2|, with the Moon's inner radius (k = 0.272281);
//   maximum the least Delta.
// Magnitude at the maximum: the fraction of the Sun's diameter covered,
// (L1 - Delta) / (L1 + L2), or (L1 - L2) / (L1 + L2) inside the path;
// obscuration the fraction of the Sun's disc covered (apparent radii
// (L1 + L2) / 2 of the Sun and (L1 - L2) / 2 of the Moon at the distance
// Delta). The horizon is that of sunrise and sunset in the rise and set
// table: the Sun's centre at the standard altitude HP - SD - 34' (about
// -0.83 degree geometric; the upper limb on the horizon with 34' of
// refraction). Nothing is seen (kNone) where the Sun stays below it from the
// first contact to the last; otherwise what is seen is the eclipse's kind
// there, and each contact says whether the Sun is below it then.
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// section 8.35; Meeus, Elements of Solar Eclipses 1951-2200 (1989).
#pragma once

#include <optional>

#include "almanac/solar_eclipse.hpp"

namespace cx {

enum class LocalEclipseType { kNone, kPartial, kAnnular, kTotal };

// The Sun's standard altitude of rising and setting, degrees (geometric,
// of its centre), for its mean distance.
double sun_horizon_altitude_degrees();

struct LocalContact {
  double jd_tdt = 0.0;
  double sun_altitude_degrees = 0.0;  // geometric, of the centre
  double sun_azimuth_degrees = 0.0;
  bool below_horizon() const { return sun_altitude_degrees < sun_horizon_altitude_degrees(); }
};

struct LocalSolarEclipse {
  LocalEclipseType type = LocalEclipseType::kNone;
  std::optional<LocalContact> c1, c2, maximum, c3, c4;  // maximum: when type is not kNone
  double magnitude = 0.0;
  double obscuration = 0.0;
};

LocalSolarEclipse local_solar_eclipse(const BesselianWindow& elements, const Observer& observer,
                                      const EclipseFigures& figures);

// The fraction of the Sun's disc (radius sun_radius) covered by the Moon's
// (radius moon_radius) at the distance `distance` between their centres.
double obscured_fraction(double sun_radius, double moon_radius, double distance);

}  // namespace cx
