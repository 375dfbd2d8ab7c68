#include "table_writer.hpp"

#include <cstdio>

namespace cx::fit {

const char* const kRegenerateCommand =
    "cmake -S tools/fit_ephemeris -B build-fit-ephemeris && "
    "cmake --build build-fit-ephemeris && "
    "build-fit-ephemeris/fit_ephemeris /usr/share/libswe/ephe ephemeris/ephemeris_tables.cpp";

bool write_tables(const std::string& path, const std::vector<FittedTable>& tables) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "// Generated file: do not edit. Regenerate from the top of the work tree with\n"
               "//   %s\n"
               "//\n"
               "// Chebyshev coefficients of the stored ephemeris, fitted by interpolation at\n"
               "// the Chebyshev nodes to the Swiss Ephemeris (JPL DE431): geometric positions\n"
               "// in the mean equator and equinox of J2000.0, AU and AU/day, TDB. The first\n"
               "// coefficient of each series is twice its constant term.\n"
               "#include \"ephemeris/ephemeris_tables.hpp\"\n\n"
               "namespace cx {\n",
               kRegenerateCommand);
  for (const FittedTable& table : tables) {
    const int per_coordinate = table.block_count * table.full_count;
    std::fprintf(out,
                 "\n// %s: %s.\n// %s, %d terms per series (%d at reduced accuracy);\n"
                 "// x, y, z arrays of %d coefficients each, AU%s.\n",
                 table.name.c_str(), table.quantity.c_str(),
                 table.block_count == 1 ? "Whole span" : "Five 80-day sub-intervals",
                 table.full_count, table.reduced_count, per_coordinate,
                 table.identifier == "EarthVelocity" ? "/day" : "");
    std::fprintf(out, "static constexpr double k%sCoefficients[%d] = {\n", table.identifier.c_str(),
                 3 * per_coordinate);
    for (int axis = 0; axis < 3; ++axis) {
      for (int block = 0; block < table.block_count; ++block) {
        std::fprintf(out, "    // %c", "xyz"[axis]);
        if (table.block_count > 1) std::fprintf(out, ", block %d", block);
        std::fprintf(out, "\n");
        for (int j = 0; j < table.full_count; ++j) {
          const double c = table.coefficients[axis * per_coordinate + block * table.full_count + j];
          std::fprintf(out, "%s%24.17e,", j % 3 == 0 ? "    " : " ", c);
          if (j % 3 == 2 || j + 1 == table.full_count) std::fprintf(out, "\n");
        }
      }
    }
    std::fprintf(out, "};\nconst EphemerisTable k%sTable{k%sCoefficients, %d, %d, %d};\n",
                 table.identifier.c_str(), table.identifier.c_str(), table.block_count,
                 table.full_count, table.reduced_count);
  }
  std::fprintf(out, "\n}  // namespace cx\n");
  return std::fclose(out) == 0;
}

}  // namespace cx::fit
