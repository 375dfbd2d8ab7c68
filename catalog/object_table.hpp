// The object table: 200 slots of catalog data, filled at start with the
// built-in stars and replaced from catalog files by the F9 dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ephemeris/star_source.hpp"

namespace cx {

constexpr int kTableSlots = 200;

// One catalog object. Names are 8 raw code-page-437 bytes, blank-padded.
struct CatalogObject {
  double ra_hours = 0.0;                   // J2000.0 mean equator and equinox
  double dec_degrees = 0.0;                // J2000.0
  double pm_ra_s_per_century = 0.0;        // seconds of time per Julian century
  double pm_dec_arcsec_per_century = 0.0;  // arcseconds per Julian century
  float parallax_arcsec = 0.0f;            // 0 where none is given
  float radial_velocity_km_s = 0.0f;       // positive receding
  float magnitude = 0.0f;                  // visual
  std::array<char, 8> name1{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::array<char, 8> name2{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::array<char, 8> name3{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

struct ObjectTableHeader {
  std::int16_t catalog_number = 1;   // 1..10, or 99 for a catalog opened by file name
  std::int16_t first_record = 1;     // catalog record number of the first object
  std::int16_t last_record = 200;    // catalog record number of the last object
  std::int16_t first_in_memory = 1;  // catalog record held in slot 1
  std::int16_t last_in_memory = 200; // catalog record held in the last used slot
};

// The table is the engine's source of stars: slot i of a star place is
// slots[i - 1].
struct ObjectTable final : StarSource {
  ObjectTableHeader header;
  std::array<CatalogObject, kTableSlots> slots{};  // slots[0] is slot 1

  // The table as it stands at program start: the 200 built-in stars.
  static ObjectTable built_in();

  // The slot's data for the place reduction; nothing outside 1..200.
  std::optional<StarData> star(int slot) const override;
};

}  // namespace cx
