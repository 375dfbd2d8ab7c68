// fit_ephemeris: fits the stored ephemeris to the Swiss Ephemeris, writes
// ephemeris/ephemeris_tables.cpp, and prints the fit errors and a comparison
// of the leading coefficients with the reference tables.
//
// Usage: fit_ephemeris EPHEMERIS_DATA_DIRECTORY OUTPUT_FILE
//        fit_ephemeris --extended EPHEMERIS_DATA_DIRECTORY OUTPUT_FILE
//   (the second writes the extended ephemeris of 1800-2200, a binary file)
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chebyshev_fit.hpp"
#include "extended_run.hpp"
#include "ephemeris/clenshaw.hpp"
#include "ephemeris/ephemeris_tables.hpp"
#include "source_ephemeris.hpp"
#include "table_writer.hpp"
#include "fit_constants.hpp"

namespace {

using cx::fit::Quantity;
using cx::fit::kKmPerAu;

// Spacing of the grid on which the fits are measured, days.
constexpr double kCheckStepDays = 0.01;

// One table to fit: what to sample, into how many equal blocks the span is cut, and how many
// coefficients each coordinate gets per block. reduced_count is a leading part of full_count, not
// a separate fit, so it must not exceed it.
struct SeriesDefinition {
  const char* name;
  const char* identifier;
  const char* quantity;
  int swe_body;
  Quantity kind;
  int block_count;
  int full_count;
  int reduced_count;
};

// In the order the generated file lists them.
constexpr SeriesDefinition kSeries[] = {
    {"Sun", "Sun", "barycentric position", SE_SUN, Quantity::kBarycentricPosition, 1, 40, 16},
    {"Mercury", "Mercury", "barycentric position", SE_MERCURY, Quantity::kBarycentricPosition, 1, 200, 120},
    {"Venus", "Venus", "barycentric position", SE_VENUS, Quantity::kBarycentricPosition, 1, 40, 20},
    {"Earth", "Earth", "barycentric position of the geocentre", SE_EARTH, Quantity::kBarycentricPosition, 5, 50, 20},
    {"Earth velocity", "EarthVelocity", "barycentric velocity of the geocentre", SE_EARTH, Quantity::kEarthVelocity, 1, 120, 10},
    {"Mars", "Mars", "barycentric position", SE_MARS, Quantity::kBarycentricPosition, 1, 24, 14},
    {"Jupiter", "Jupiter", "barycentric position", SE_JUPITER, Quantity::kBarycentricPosition, 1, 10, 6},
    {"Saturn", "Saturn", "barycentric position", SE_SATURN, Quantity::kBarycentricPosition, 1, 6, 4},
    {"Uranus", "Uranus", "barycentric position", SE_URANUS, Quantity::kBarycentricPosition, 1, 6, 4},
    {"Neptune", "Neptune", "barycentric position", SE_NEPTUNE, Quantity::kBarycentricPosition, 1, 6, 4},
    {"Pluto", "Pluto", "barycentric position", SE_PLUTO, Quantity::kBarycentricPosition, 1, 6, 4},
    {"Moon", "Moon", "geocentric position (Moon minus geocentre)", SE_MOON, Quantity::kGeocentricMoon, 5, 80, 50},
};

// Leading three coefficients (x, y, z; first block) of the reference tables.
struct ReferenceCoefficients {
  // Must equal the name of an entry in kSeries, by which the fitted table is looked up.
  const char* name;
  double values[3][3];
};
constexpr ReferenceCoefficients kReference[] = {
    {"Sun", {{-0.006625377586, 0.0007128130164, 7.551148716e-05},
             {0.003247907695, -0.0009294990467, 6.718931238e-05},
             {0.001429917668, -0.0004104261867, 2.709294514e-05}}},
    {"Earth", {{-0.960753423, -0.5506528361, 0.06423666932},
               {1.331690527, -0.328232614, -0.08971104259},
               {0.5774276425, -0.1423195467, -0.03889698933}}},
    {"Earth velocity", {{-0.01272389345, -0.001010069752, -0.0159300374},
                        {-0.002148485526, 0.005060413509, -0.002678298172},
                        {-0.0009316884665, 0.002193966246, -0.001161329698}}},
    {"Jupiter", {{6.475844653, -1.131491944, -0.07854664254},
                 {6.741393568, 0.9670490438, -0.08144430363},
                 {2.731754958, 0.4420970749, -0.0329968368}}},
    {"Pluto", {{-42.52257888, 0.4577273767, 0.002413231715},
               {-41.36710927, -0.4586410691, 0.002347304118},
               {-0.09778405663, -0.2810352808, 5.348532622e-06}}},
    {"Moon", {{-0.001017538522, -7.960714258e-05, -0.0009263303055},
              {0.0002733222439, 0.0009396529339, -4.292502616e-05},
              {0.0001428482316, 0.0005065562562, -2.756242311e-05}}},
};

// Start and half-length (days) of the interval of block `block`.
struct Interval {
  // An instant jd of the block has the Chebyshev argument t = (jd - centre_jd) / half_days, from
  // -1 at the block's start to 1 at its end.
  double centre_jd;
  double half_days;
};
// The blocks are equal and adjoin. With five blocks, half is a fifth of the span's half-length,
// block 0 is centred at first_jd + half and block 4 at first_jd + 9 half.
Interval block_interval(const SeriesDefinition& series, int block) {
  const cx::EphemerisSpan& span = cx::kEphemerisSpan;
  if (series.block_count == 1) return {span.centre_jd, span.half_span_days};
  const double half = span.half_span_days / series.block_count;
  return {span.first_jd + 2.0 * half * block + half, half};
}

// Fits each block and coordinate separately. The coefficients are stored by coordinate, then
// block, then order; largest_error and print_reference_comparison index them the same way. For the
// Earth, with 5 blocks of 50, a coordinate takes 250 places and y of block 2 starts at 250 + 2 *
// 50 = 350.
cx::fit::FittedTable fit_series(const SeriesDefinition& series) {
  cx::fit::FittedTable table{series.name, series.identifier, series.quantity, series.block_count,
                             series.full_count, series.reduced_count, {}};
  const int per_coordinate = series.block_count * series.full_count;
  table.coefficients.assign(static_cast<std::size_t>(3 * per_coordinate), 0.0);
  for (int block = 0; block < series.block_count; ++block) {
    const Interval interval = block_interval(series, block);
    // Sample all three coordinates once per node.
    std::vector<std::array<double, 3>> cache;
    for (int axis = 0; axis < 3; ++axis) {
      // Restarts at the first node for each coordinate. The cache relies on chebyshev_interpolate
      // asking for the same nodes in the same order on each call with the same count: y and z take
      // their samples by position and ignore t.
      int node = 0;
      const auto coordinate = [&](double t) {
        // The x pass fills the cache, so it has to run before y and z. The cache belongs to one
        // block, because the next block's nodes fall on other dates.
        if (axis == 0) {
          cache.push_back(cx::fit::sample_source(series.swe_body, series.kind,
                                                 interval.centre_jd + interval.half_days * t));
        }
        return cache[static_cast<std::size_t>(node++)][axis];
      };
      const std::vector<double> c = cx::fit::chebyshev_interpolate(coordinate, series.full_count);
      std::copy(c.begin(), c.end(),
                table.coefficients.begin() + axis * per_coordinate + block * series.full_count);
    }
  }
  return table;
}

// Largest distance between the series (first `terms` coefficients) and the
// source on the dense grid, in km (km/day for the velocity), and its date.
struct FitError {
  double km;
  double jd_tdb;
};
// Evaluates the stored coefficients as a user of the table would, cut to `terms`, so the full and
// the reduced accuracy are both measured on one fit.
FitError largest_error(const SeriesDefinition& series, const cx::fit::FittedTable& table, int terms) {
  const int per_coordinate = series.block_count * series.full_count;
  FitError worst{0.0, 0.0};
  for (int block = 0; block < series.block_count; ++block) {
    const Interval interval = block_interval(series, block);
    // Both ends are included, so the edge between two blocks is measured from either side.
    // Rounding leaves the last point within half a step of the block's end.
    const int steps = static_cast<int>(std::lround(2.0 * interval.half_days / kCheckStepDays));
    for (int i = 0; i <= steps; ++i) {
      // Multiplying the step by i keeps rounding errors from adding up over the many points of the
      // grid.
      const double jd = interval.centre_jd - interval.half_days + i * kCheckStepDays;
      const double t = (jd - interval.centre_jd) / interval.half_days;
      const std::array<double, 3> source = cx::fit::sample_source(series.swe_body, series.kind, jd);
      double sum = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        const double* c =
            table.coefficients.data() + axis * per_coordinate + block * series.full_count;
        const double d = cx::clenshaw_sum(c, terms, t) - source[axis];
        sum += d * d;
      }
      // The source's unit is AU, or AU/day for the velocity, so the same factor gives km or
      // km/day.
      if (std::sqrt(sum) * kKmPerAu > worst.km) worst = {std::sqrt(sum) * kKmPerAu, jd};
    }
  }
  return worst;
}

// Shows whether the fit reproduces known tables, by their first three coefficients only.
void print_reference_comparison(const std::vector<cx::fit::FittedTable>& tables) {
  std::printf("\n| table | coordinate | reference c1, c2, c3 | fitted c1, c2, c3 | "
              "largest difference, parts per million of |c1| |\n|---|---|---|---|---|\n");
  for (const ReferenceCoefficients& reference : kReference) {
    // Each name in kReference has to occur in kSeries as well, because the table found is used
    // directly.
    const auto table = std::find_if(tables.begin(), tables.end(),
                                    [&](const auto& t) { return t.name == reference.name; });
    for (int axis = 0; axis < 3; ++axis) {
      // Skips all blocks of the preceding coordinates, which leaves c at the first block, the one
      // the reference values describe.
      const double* c = table->coefficients.data() + axis * table->block_count * table->full_count;
      double worst = 0.0;
      for (int j = 0; j < 3; ++j) {
        // All three differences are measured against the first coefficient, not each against its
        // own, so a small c2 or c3 does not inflate the figure. For the Sun's z, a difference of
        // 1e-9 against 0.00143 prints as 0.70.
        worst = std::max(worst, std::fabs(c[j] - reference.values[axis][j]));
      }
      std::printf("| %s | %c | %.10g, %.10g, %.10g | %.10g, %.10g, %.10g | %.2f |\n",
                  reference.name, "xyz"[axis], reference.values[axis][0], reference.values[axis][1],
                  reference.values[axis][2], c[0], c[1], c[2],
                  1e6 * worst / std::fabs(reference.values[axis][0]));
    }
  }
}

}  // namespace

// Returns 0 on success, 1 if the output cannot be written and 2 for wrong arguments. A source date
// that cannot be computed ends the program inside sample_source with status 1.
int main(int argc, char** argv) {
  // The extended run opens and closes the source itself, so it branches off before open_source
  // below.
  if (argc == 4 && std::string(argv[1]) == "--extended") return cx::fit::run_extended(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: fit_ephemeris [--extended] EPHEMERIS_DATA_DIRECTORY OUTPUT_FILE\n");
    return 2;
  }
  // Must precede fit_series, whose samples come from the files in this directory.
  cx::fit::open_source(argv[1]);
  std::vector<cx::fit::FittedTable> tables;
  std::size_t doubles = 0;
  for (const SeriesDefinition& series : kSeries) {
    // Keeps the order of kSeries, on which the pairing of tables[i] with kSeries[i] below depends.
    tables.push_back(fit_series(series));
    // Counts all three coordinates: the present series give 3 * 1108 = 3324 doubles, or 26592
    // bytes.
    doubles += tables.back().coefficients.size();
  }
  // The file is written before the errors are measured, so a large error shows in the printed
  // table but does not stop the output.
  if (!cx::fit::write_tables(argv[2], tables)) {
    std::fprintf(stderr, "fit_ephemeris: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("wrote %s: %zu doubles, %zu bytes\n\n", argv[2], doubles, doubles * sizeof(double));
  std::printf("| table | full terms | largest error, full (at JD) | reduced terms | "
              "largest error, reduced (at JD) |\n|---|---|---|---|---|\n");
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SeriesDefinition& series = kSeries[i];
    const char* unit = series.kind == Quantity::kEarthVelocity ? "km/day" : "km";
    const FitError full = largest_error(series, tables[i], series.full_count);
    const FitError reduced = largest_error(series, tables[i], series.reduced_count);
    std::printf("| %s | %d | %.3g %s (%.2f) | %d | %.3g %s (%.2f) |\n", series.name,
                series.full_count, full.km, unit, full.jd_tdb, series.reduced_count, reduced.km, unit,
                reduced.jd_tdb);
  }
  print_reference_comparison(tables);
  // Closed only here because largest_error still samples the source after the fits are done.
  swe_close();
  return 0;
}
