// What the place reduction needs to know of a star, and where it finds the
// stars: the engine asks a StarSource for the star behind a slot number and
// never sees how the stars are stored or loaded.
#pragma once

#include <optional>

namespace cx {

// Catalog data of one star: J2000.0 mean place and space motion, units as
// in star_vectors, and the visual magnitude, which the reduction carries
// through to the place unchanged.
struct StarData {
  double ra_hours = 0.0;
  double dec_degrees = 0.0;
  double pm_ra_s_per_century = 0.0;        // seconds of time per Julian century
  double pm_dec_arcsec_per_century = 0.0;  // arcseconds per Julian century
  double parallax_arcsec = 0.0;            // 0 where none is known
  double radial_velocity_km_s = 0.0;       // positive receding
  double magnitude = 0.0;
};

class StarSource {
 public:
  virtual ~StarSource() = default;
  // The star in slot `slot` (1 is the first), or nothing where no such slot
  // exists.
  virtual std::optional<StarData> star(int slot) const = 0;

 protected:
  StarSource() = default;
  StarSource(const StarSource&) = default;
  StarSource& operator=(const StarSource&) = default;
};

}  // namespace cx
