#include "physical/disk_geometry.hpp"

#include <cmath>

#include "physical/physical_constants.hpp"
#include "physical/vector_ops.hpp"

namespace cx {

namespace {
// A point nearer than this to the disk centre (radians, about 2e-5 arcsec),
// or a distance along the line of sight below it (km), has no position
// angle: the point is given at the centre.
constexpr double kAtTheCentre = 1e-10;
}  // namespace

SkyFrame sky_frame(const Vec3& u) {
  SkyFrame frame{};
  frame.toward_observer = scale3(-1.0, u);
  const Vec3 w_cross_pole = cross3(frame.toward_observer, set3(0.0, 0.0, 1.0));
  frame.east = scale3(1.0 / norm3(w_cross_pole), w_cross_pole);
  frame.north = cross3(frame.east, frame.toward_observer);
  return frame;
}

DiskPoint disk_point(const SkyFrame& frame, double distance_km, const Vec3& v_km) {
  const double a = dot3(v_km, frame.north);
  const double b = dot3(v_km, frame.east);
  const double c = dot3(v_km, frame.toward_observer);
  DiskPoint point{0.0, 0.0};
  const double rho = std::sqrt(a * a + b * b);  // km, projected on the sky
  const double along = distance_km - c;         // km, observer to the point along the line of sight
  if (along < kAtTheCentre || rho / along < kAtTheCentre) return point;
  point.position_angle_degrees = reduce_degrees(std::atan2(b, a) * kPhysical.degrees_per_radian);
  point.distance_arcsec = rho / along * kPhysical.arcsec_per_radian;
  if (c < 0.0) point.distance_arcsec = -point.distance_arcsec;
  return point;
}

PlanetographicPoint planetographic_point(const Vec3& meridian, const Vec3& pole, const Vec3& direction,
                                         double flattening) {
  const Vec3 y_axis = cross3(pole, meridian);  // completes the right-handed body frame
  const Vec3 body = set3(dot3(direction, meridian), dot3(direction, y_axis), dot3(direction, pole));
  PlanetographicPoint point{};
  point.longitude_degrees = std::atan2(body[1], body[0]) * kPhysical.degrees_per_radian;
  const double planetocentric = safe_asin(body[2] / norm3(body));
  const double oblate = 1.0 - flattening;
  point.latitude_degrees = std::atan(std::tan(planetocentric) / (oblate * oblate)) * kPhysical.degrees_per_radian;
  return point;
}

}  // namespace cx
