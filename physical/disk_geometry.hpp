// The geometry of a planet's disk as seen by an observer: the sky frame at
// the body, the position angle and apparent distance of a point of the body
// from the disk centre, and planetographic coordinates of a direction.
#pragma once

#include "ephemeris/vec3.hpp"

namespace cx {

// Three unit vectors at the body, true equator and equinox of date.
struct SkyFrame {
  Vec3 north;  // n: toward the celestial north pole, on the sky
  Vec3 east;   // e: increasing right ascension, on the sky
  Vec3 toward_observer;  // w
};

// Sky frame for a line of sight.
//   u  unit vector from the observer to the body (true equator of date)
// e = (w x z) / |w x z|, n = e x w with w = -u and z the celestial pole.
// Undefined for a line of sight along the celestial pole.
SkyFrame sky_frame(const Vec3& u);

struct DiskPoint {
  double position_angle_degrees;  // from north through east, 0..360
  double distance_arcsec;         // negative on the hemisphere turned away
};

// Position angle and apparent distance of a point from the disk centre.
//   frame        the sky frame of the line of sight
//   distance_km  D, observer to the body's centre
//   v_km         vector from the body's centre to the point
// Both results are 0 when the point lies within 1e-10 radian of the line
// of sight (as the sub-solar point at full phase), or behind the observer.
DiskPoint disk_point(const SkyFrame& frame, double distance_km, const Vec3& v_km);

struct PlanetographicPoint {
  double longitude_degrees;  // right-handed, -180..180, from the prime meridian
  double latitude_degrees;   // planetographic (normal to the spheroid)
};

// Planetographic longitude and latitude of the point under a direction.
//   meridian    unit vector, centre to where the prime meridian crosses the equator
//   pole        unit vector of the north pole
//   direction   unit direction from the body's centre
//   flattening  f of the reference spheroid
// The latitude is atan(tan(phi_c) / (1 - f)^2) of the planetocentric
// latitude phi_c (Explanatory Supplement 1992, 7.4).
PlanetographicPoint planetographic_point(const Vec3& meridian, const Vec3& pole, const Vec3& direction,
                                         double flattening);

}  // namespace cx
