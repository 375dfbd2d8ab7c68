// Small catalog files made by the tests: a header record and generated
// objects, written with the record layout of catalog/catalog_record.hpp
// (whose byte order test_catalog_record.cpp checks against fixed bytes).
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/catalog_record.hpp"

namespace cx::testing {

inline std::array<char, 8> name8(const std::string& text) {
  std::array<char, 8> n{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (std::size_t i = 0; i < 8 && i < text.size(); ++i) n[i] = text[i];
  return n;
}

inline std::string format_name(const char* pattern, long k) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, pattern, k);
  return buffer;
}

// Catalog object k of a generated catalog: names "X0000417", "OBJ00417",
// "REC  417", and a place that differs from record to record.
inline CatalogObject generated_object(long k) {
  CatalogObject o;
  o.name1 = name8(format_name("X%07ld", k));
  o.name2 = name8(format_name("OBJ%05ld", k));
  o.name3 = name8(format_name("REC%5ld", k));
  o.ra_hours = std::fmod(static_cast<double>(k) * 0.0517, 24.0);
  o.dec_degrees = std::fmod(static_cast<double>(k) * 0.37, 180.0) - 90.0;
  o.pm_ra_s_per_century = static_cast<double>(k) * 0.001;
  o.pm_dec_arcsec_per_century = -static_cast<double>(k) * 0.01;
  o.parallax_arcsec = static_cast<float>(k) * 1e-4f;
  o.radial_velocity_km_s = static_cast<float>(k % 50) - 25.0f;
  o.magnitude = 1.0f + static_cast<float>(k % 60) * 0.1f;
  return o;
}

inline std::string record_string(const CatalogRecordBytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A whole catalog file: the header record, then the objects.
inline std::string catalog_file(const std::string& count_text, const std::string& id,
                                const std::vector<CatalogObject>& objects) {
  std::string out = record_string(encode_header_record(count_text, id));
  for (const CatalogObject& o : objects) out += record_string(encode_object_record(o));
  return out;
}

inline std::vector<CatalogObject> generated_objects(long count) {
  std::vector<CatalogObject> objects;
  for (long k = 1; k <= count; ++k) objects.push_back(generated_object(k));
  return objects;
}

}  // namespace cx::testing
