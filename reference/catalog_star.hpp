// A star of the program's object table as the reference chain takes it:
// the same catalog figures, the single-precision ones widened exactly.
#pragma once

#include "catalog/object_table.hpp"
#include "reference/erfa_reference_chain.hpp"

namespace cx::reference {

inline Star star_of(const CatalogObject& o) {
  return {o.ra_hours,
          o.dec_degrees,
          o.pm_ra_s_per_century,
          o.pm_dec_arcsec_per_century,
          static_cast<double>(o.parallax_arcsec),
          static_cast<double>(o.radial_velocity_km_s)};
}

}  // namespace cx::reference
