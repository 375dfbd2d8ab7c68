/*
 * Fills the object table from the built-in stars and hands out single slots as star data. Slot
 * numbers count from 1, while the array behind them counts from 0.
 */
#include "catalog/object_table.hpp"

#include <algorithm>

#include "catalog/builtin_stars.hpp"

namespace cx {

ObjectTable ObjectTable::built_in() {
  ObjectTable table;
  // All 200 records are marked as in memory, so load_next_block finds nothing to page.
  table.header = ObjectTableHeader{1, 1, kTableSlots, 1, kTableSlots};
  for (std::size_t i = 0; i < kBuiltinStars.size(); ++i) {
    const BuiltinStar& star = kBuiltinStars[i];
    CatalogObject& slot = table.slots[i];
    slot.ra_hours = star.ra_hours;
    slot.dec_degrees = star.dec_degrees;
    slot.pm_ra_s_per_century = star.pm_ra_s_per_century;
    slot.pm_dec_arcsec_per_century = star.pm_dec_arcsec_per_century;
    slot.parallax_arcsec = star.parallax_arcsec;
    slot.radial_velocity_km_s = star.radial_velocity_km_s;
    slot.magnitude = star.magnitude;
    // Copies eight characters and leaves out the literal's terminating NUL.
    std::copy_n(star.name1, 8, slot.name1.begin());
    std::copy_n(star.name2, 8, slot.name2.begin());
    std::copy_n(star.name3, 8, slot.name3.begin());
  }
  return table;
}

std::optional<StarData> ObjectTable::star(int slot) const {
  // Checked before the subtraction, since slot 0 would otherwise wrap to a huge index.
  if (slot < 1 || slot > kTableSlots) return std::nullopt;
  const CatalogObject& o = slots[static_cast<std::size_t>(slot - 1)];
  return StarData{o.ra_hours,
                  o.dec_degrees,
                  o.pm_ra_s_per_century,
                  o.pm_dec_arcsec_per_century,
                  static_cast<double>(o.parallax_arcsec),
                  static_cast<double>(o.radial_velocity_km_s),
                  static_cast<double>(o.magnitude)};
}

}  // namespace cx
