// The numeric data and names of the 200 built-in stars, one row per slot.
// The rows live in the generated catalog/builtin_stars.cpp.
#pragma once

#include <array>

#include "catalog/object_table.hpp"

namespace cx {

// One built-in star. Names are 8 characters, blank-padded (the ninth char
// is the literal's terminating NUL). Units as in CatalogObject.
struct BuiltinStar {
  char name1[9];
  char name2[9];
  char name3[9];
  double ra_hours;                   // J2000.0, FK5
  double dec_degrees;                // J2000.0, FK5
  double pm_ra_s_per_century;        // seconds of time per Julian century
  double pm_dec_arcsec_per_century;  // arcseconds per Julian century
  float parallax_arcsec;
  float radial_velocity_km_s;
  float magnitude;
};

extern const std::array<BuiltinStar, kTableSlots> kBuiltinStars;

}  // namespace cx
