// Writes ephemeris/ephemeris_tables.cpp from the fitted coefficients.
#pragma once

#include <string>
#include <vector>

namespace cx::fit {

struct FittedTable {
  std::string name;         // "Sun", "Earth velocity" ...
  std::string identifier;   // "Sun", "EarthVelocity" ... (kSunTable, kSunCoefficients)
  std::string quantity;     // one-line legend for the generated file
  int block_count = 1;
  int full_count = 0;
  int reduced_count = 0;
  std::vector<double> coefficients;  // x blocks, then y, then z
};

// The command that regenerates the file, run from the top of the work tree.
extern const char* const kRegenerateCommand;

// Returns false if the file cannot be written.
bool write_tables(const std::string& path, const std::vector<FittedTable>& tables);

}  // namespace cx::fit
