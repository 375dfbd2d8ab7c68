/*
 * Turns the Julian date into a decimal year, which selects a polynomial before the table, linear
 * interpolation inside it, or a parabola from its last year on. The table's first year and length
 * fix both limits, so appending a value also moves the start of the extrapolation.
 */
#include "time/delta_t.hpp"

#include <array>
#include <cmath>

namespace cx {
namespace {

// 2000 January 1, 0h, and the mean Gregorian year in days: the decimal year
// of a Julian date.
constexpr double kJd2000January1 = 2451544.5;
constexpr double kDaysPerGregorianYear = 365.2425;

// Observed Delta T on January 1 of 2005, 2006, ... 2023, seconds.
constexpr int kFirstObservedYear = 2005;
constexpr std::array<double, 19> kObserved = {
    64.688, 64.846, 65.147, 65.457, 65.777, 66.070, 66.325, 66.603, 66.908, 67.281,
    67.644, 68.102, 68.594, 68.968, 69.220, 69.361, 69.359, 69.294, 69.183,
};
constexpr int kLastObservedYear = kFirstObservedYear + static_cast<int>(kObserved.size()) - 1;

// Long-term parabola of the tidal slowing of the Earth's rotation.
constexpr double kTidalSecondsPerCenturySquared = 32.0;

// The Espenak-Meeus polynomial for decimal year y (before 2005).
double espenak_meeus(double y) {
  // The tests run in ascending order, so each needs only its upper limit. t counts years from the
  // piece's own origin, which need not be its first year (1950 for 1941 to 1961).
  if (y < 1860.0) {
    const double t = y - 1800.0;
    return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
           t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900.0) {
    const double t = y - 1860.0;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 1920.0) {
    const double t = y - 1900.0;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
  }
  const double t = y - 2000.0;
  return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
}

}  // namespace

double delta_t_seconds(double jd) {
  const double y = 2000.0 + (jd - kJd2000January1) / kDaysPerGregorianYear;
  if (y < kFirstObservedYear) return espenak_meeus(y);
  // At y = 2023 u is 0, so the parabola starts at the last table value without a step. Taking that
  // year here also keeps i + 1 inside the table below.
  if (y >= kLastObservedYear) {
    const double u = (y - kLastObservedYear) / 100.0;
    return kObserved.back() + kTidalSecondsPerCenturySquared * u * u;
  }
  const double since = y - kFirstObservedYear;
  // Truncation picks the January at or before y: 2010.5 gives i = 5, f = 0.5 and 66.070 + 0.5 *
  // 0.255 = 66.1975 s.
  const auto i = static_cast<std::size_t>(since);
  const double f = since - static_cast<double>(i);
  return kObserved[i] + f * (kObserved[i + 1] - kObserved[i]);
}

}  // namespace cx
