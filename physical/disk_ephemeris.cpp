#include "physical/disk_ephemeris.hpp"

#include <cmath>

#include "physical/disk_geometry.hpp"
#include "physical/physical_constants.hpp"
#include "physical/planet_magnitude.hpp"
#include "physical/vector_ops.hpp"

namespace cx {

void disk_ephemeris(std::int16_t body, const RotationElements& elements, const BodyGeometry& geometry,
                    PhysicalEphemeris& result) {
  const PhysicalConstants& k = kPhysical;
  const Vec3& pole = geometry.pole;
  const Vec3 g = sub3(geometry.body_km, geometry.earth_km);  // geocentric, km
  const double distance_km = norm3(g);
  const double sun_distance_km = norm3(geometry.body_km);

  // Phase: the angle at the body between the Sun and the Earth.
  const Vec3 sun_to_body = scale3(1.0 / sun_distance_km, geometry.body_km);
  const Vec3 earth_to_body = scale3(1.0 / distance_km, g);
  const double cos_phase = dot3(sun_to_body, earth_to_body);
  result.phase_angle = safe_acos(cos_phase) * k.degrees_per_radian;
  result.illuminated_fraction = (cos_phase + 1.0) * 0.5;

  // Planetocentric sines of the sub-solar and sub-Earth latitudes.
  const double sin_subsolar = -dot3(sun_to_body, pole);
  const double sin_subearth = -dot3(earth_to_body, pole);

  // Apparent semi-diameters, arcseconds; the polar one of the spheroid's
  // outline as foreshortened by the tilt of the axis.
  const double semi_equatorial = std::asin(elements.radius_km / distance_km) * k.arcsec_per_radian;
  const double semi_polar = (1.0 - (1.0 - sin_subearth * sin_subearth) * elements.flattening) * semi_equatorial;

  // The north pole on the disk.
  const SkyFrame frame = sky_frame(earth_to_body);
  const DiskPoint north_pole = disk_point(frame, distance_km, scale3(elements.polar_radius_km, pole));
  result.north_pole_position_angle = north_pole.position_angle_degrees;
  result.north_pole_distance = north_pole.distance_arcsec;

  // The sub-solar point, on the spheroid's surface toward the Sun.
  const double subsolar_radius = (1.0 - sin_subsolar * sin_subsolar * elements.flattening) * elements.radius_km;
  const DiskPoint subsolar = disk_point(frame, distance_km, scale3(-subsolar_radius, sun_to_body));
  result.subsolar_position_angle = subsolar.position_angle_degrees;
  result.subsolar_distance = subsolar.distance_arcsec;

  // Defect of illumination: the dark part of the diameter through the
  // sub-solar point, on the elliptic disk of apparent flattening e_app.
  const double apparent_flattening = 1.0 - semi_polar / semi_equatorial;
  const double theta =
      (result.subsolar_position_angle - result.north_pole_position_angle + 90.0) * k.radians_per_degree;
  result.defect = 2.0 * semi_equatorial * (1.0 - result.illuminated_fraction) *
                  (1.0 - apparent_flattening * std::sin(theta) * std::sin(theta));

  // Sub-solar and sub-Earth points: the directions from the body to the
  // Sun and to the Earth in the body's frame.
  const Vec3 body_to_sun = scale3(-1.0, sun_to_body);
  const Vec3 body_to_earth = scale3(-1.0, earth_to_body);
  const PlanetographicPoint subsolar_point =
      planetographic_point(geometry.meridian, pole, body_to_sun, elements.flattening);
  const PlanetographicPoint subearth_point =
      planetographic_point(geometry.meridian, pole, body_to_earth, elements.flattening);
  result.subsolar_longitude = subsolar_point.longitude_degrees;
  result.subsolar_latitude = subsolar_point.latitude_degrees;
  result.subearth_longitude = subearth_point.longitude_degrees;
  result.subearth_latitude = subearth_point.latitude_degrees;

  // Longitudes into one circle; for direct rotators west longitudes, which
  // increase with time at a fixed place under the observer.
  result.subsolar_longitude = reduce_degrees(result.subsolar_longitude);
  result.subearth_longitude = reduce_degrees(result.subearth_longitude);
  if (elements.sense > 0.0) {
    result.subsolar_longitude = 360.0 - result.subsolar_longitude;
    result.subearth_longitude = 360.0 - result.subearth_longitude;
  }

  const Brightness brightness =
      planet_magnitude(body, sun_distance_km / kAuKm, distance_km / kAuKm, result.phase_angle,
                       semi_equatorial, semi_polar, result.illuminated_fraction, result.subearth_latitude);
  result.visual_magnitude = brightness.visual_magnitude;
  result.surface_brightness = brightness.surface_brightness;
  result.equatorial_diameter = 2.0 * semi_equatorial;
  result.polar_diameter = 2.0 * semi_polar;
}

}  // namespace cx
