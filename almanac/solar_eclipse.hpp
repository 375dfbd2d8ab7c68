// A solar eclipse as a whole: its type, greatest eclipse and where on the
// Earth it falls, the path of a central eclipse, and the instants the
// penumbra first and last touches the Earth.
//
// Definitions (those of the national almanacs and the eclipse canons):
//   greatest eclipse  the instant of least distance of the shadow's axis
//                     from the Earth's centre, gamma that distance in Earth
//                     equatorial radii, positive when the axis passes north
//                     of the centre;
//   its place         where the axis meets the Earth's surface (a central
//                     eclipse), otherwise the point of the Earth's limb
//                     nearest the axis;
//   magnitude there   the fraction of the Sun's diameter covered: the ratio
//                     of the Moon's apparent diameter to the Sun's inside
//                     the path, (L1 - Delta) / (L1 + L2) outside it;
//   type              partial when no point of the Earth is in the umbra or
//                     its continuation (the antumbra); total when every such
//                     point sees a total eclipse, annular when every one
//                     sees an annular one, hybrid (annular-total) when the
//                     path has both; non-central total and annular eclipses
//                     (the umbra grazes the Earth, the axis misses it) are
//                     total and annular without a central line;
//   duration          of totality or annularity at the place of greatest
//                     eclipse; the path's width there, perpendicular to the
//                     path on the ground.
// The Earth is the IAU 1976 ellipsoid; the Moon's radius for the penumbra
// is the outer, for the umbra the inner one (eclipse_figures.hpp).
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// section 8.3; Espenak and Meeus, Five Millennium Canon of Solar Eclipses
// (NASA TP-2006-214141).
#pragma once

#include <optional>

#include "almanac/besselian_elements.hpp"

namespace cx {

enum class SolarEclipseType { kPartial, kAnnular, kTotal, kHybrid };

struct SolarEclipse {
  SolarEclipseType type = SolarEclipseType::kPartial;
  bool central = false;          // the axis meets the Earth
  double greatest_jd_tdt = 0.0;
  double delta_t_seconds = 0.0;  // TDT - UT used for the instants' UT and the longitudes
  double gamma = 0.0;
  double magnitude = 0.0;        // at the place of greatest eclipse
  double latitude_degrees = 0.0;   // place of greatest eclipse, geodetic
  double longitude_degrees = 0.0;  // east positive
  double sun_altitude_degrees = 0.0;  // there, at greatest eclipse
  std::optional<double> duration_seconds;  // central eclipses
  std::optional<double> path_width_km;     // central eclipses
  std::optional<double> central_begin_jd_tdt;
  std::optional<double> central_end_jd_tdt;
  double penumbra_begin_jd_tdt = 0.0;  // the penumbra first touches the Earth
  double penumbra_end_jd_tdt = 0.0;    // ... and last
  BesselianWindow elements;  // for the local circumstances
};

// The solar eclipse of the new moon nearest `new_moon_jd_tdt` (within about
// a day), or nothing when the shadow misses the Earth. `refused` is set
// when the sky refused a date (its message is written).
std::optional<SolarEclipse> solar_eclipse_near(EclipseSky& sky, const EclipseFigures& figures,
                                               double new_moon_jd_tdt, bool& refused);

// The place on the Earth (geodetic latitude, east longitude, degrees)
// nearest the shadow's axis: where the axis meets the surface, or the point
// of the limb nearest it; the first and last places the penumbra touches
// at its first and last contacts.
struct GroundPoint {
  double latitude_degrees = 0.0;
  double longitude_degrees = 0.0;
  double zeta = 0.0;      // its height above the fundamental plane, Earth radii
  double off_axis = 0.0;  // its distance from the axis in the plane, 0 on the axis
};
GroundPoint ground_point_nearest_axis(const BesselianElements& e, const EclipseFigures& figures);

// Signed distance, Earth radii, of a point (x, y) of the fundamental plane
// from the Earth's outline there (the ellipse of semi-axes 1 and `minor`):
// negative inside.
double distance_from_outline(double x, double y, double minor);

}  // namespace cx
