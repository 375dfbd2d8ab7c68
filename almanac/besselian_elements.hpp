// Besselian elements of a solar eclipse: the Moon's shadow described in the
// fundamental plane, the plane through the Earth's centre perpendicular to
// the shadow's axis (the line through the centres of the Sun and the Moon).
//   x, y    the axis's intersection with the plane, Earth equatorial radii,
//           x towards the east along the Earth's equator, y north
//   d       declination of the axis (towards the Sun), radians
//   mu      Greenwich hour angle of the axis, radians (apparent sidereal
//           time at UT minus the axis's right ascension)
//   l1, l2  radii of the penumbral and umbral cones in the plane, Earth
//           radii; l2 < 0 where the umbra's vertex lies beyond the plane
//           (a total eclipse there)
//   tan_f1, tan_f2  the cones' half-angles: at a distance zeta above the
//           plane the radii are l1 - zeta tan f1 and l2 - zeta tan f2
// The places are the geocentric apparent places of the Sun and the Moon,
// the radii those of an EclipseFigures.
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// section 8.3; Chauvenet, Manual of Spherical and Practical Astronomy (1891),
// vol. I, chapter VIII.
#pragma once

#include "almanac/chebyshev_window.hpp"
#include "almanac/eclipse_figures.hpp"
#include "almanac/eclipse_sky.hpp"

namespace cx {

struct BesselianElements {
  double x = 0.0;
  double y = 0.0;
  double d = 0.0;
  double mu = 0.0;
  double l1 = 0.0;
  double l2 = 0.0;
  double tan_f1 = 0.0;
  double tan_f2 = 0.0;
};

// The elements from the two places (AU) and the Greenwich apparent
// sidereal time (radians) of one instant.
BesselianElements besselian_elements(const SunAndMoon& places, double gast_radians,
                                     const EclipseFigures& figures);

// The elements at any instant of a window of some hours, interpolated from
// exact values at its nodes (see chebyshev_window.hpp).
class BesselianWindow {
 public:
  // False when the sky refuses a date of the window.
  bool fit(EclipseSky& sky, const EclipseFigures& figures, double centre_jd_tdt, double half_width_days);
  BesselianElements at(double jd_tdt) const;
  double begin() const { return window_.begin(); }
  double end() const { return window_.end(); }

 private:
  ChebyshevWindow window_;
};

// The exact elements at one instant; false when the sky refuses the date.
bool besselian_elements_at(EclipseSky& sky, const EclipseFigures& figures, double jd_tdt,
                           BesselianElements& out);

// An observer on the Earth's ellipsoid (height 0) in the fundamental plane.
struct Observer {
  double latitude_degrees = 0.0;   // geodetic, north positive
  double longitude_degrees = 0.0;  // east positive
};

struct ObserverInShadow {
  double xi = 0.0, eta = 0.0, zeta = 0.0;  // observer in the fundamental frame, Earth radii
  double distance = 0.0;   // from the shadow's axis, in the plane parallel to the fundamental one
  double l1 = 0.0, l2 = 0.0;  // the cones' radii at the observer
  double sun_altitude_degrees = 0.0;  // geometric, of the axis's direction (the Sun's within 20")
  double sun_azimuth_degrees = 0.0;   // from north through east
};

ObserverInShadow observer_in_shadow(const BesselianElements& e, const Observer& observer,
                                    const EclipseFigures& figures);

// The fraction of the Earth's radius 1 - e^2 cos^2 d: the semi-minor axis of
// the Earth's outline on the fundamental plane (the semi-major axis is 1).
double outline_minor_axis(double d, const EclipseFigures& figures);

}  // namespace cx
