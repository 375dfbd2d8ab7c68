// Reading catalog objects from tab-separated text, for the catalog compiler.
//
// One object per line, fields separated by single tabs, nothing quoted.
// The first line may be a header naming the columns; columns are then found
// by name (name1, name2, name3, ra_hours, dec_degrees, pm_ra_s_per_century,
// pm_dec_arcsec_per_century, parallax_arcsec, radial_velocity_km_s,
// visual_magnitude or flux_or_magnitude) and all others are ignored.
// Without a header the columns are those of the built-in star table: a
// number, name1, name2, name3, ra_hours, dec_degrees, the two proper
// motions, parallax, radial velocity and magnitude. Name fields are taken
// raw and must be exactly 8 characters; an empty numeric field is 0.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"

namespace cx::tools {

// A malformed input: the file, its 1-based line number and the reason.
class InputError : public std::runtime_error {
 public:
  InputError(const std::string& file, long line, const std::string& reason)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason) {}
};

struct SourceObject {
  CatalogObject object;
  std::string file;  // where it came from, for messages
  long line = 0;
};

// Parses the whole text of one input file; throws InputError.
std::vector<SourceObject> parse_tsv_catalog(const std::string& text, const std::string& file_name);

// Angular separation of two objects' J2000 places, in arcseconds.
double separation_arcsec(const CatalogObject& a, const CatalogObject& b);

}  // namespace cx::tools
