// Conversion between Terrestrial Dynamical Time (TDT) and Barycentric
// Dynamical Time (TDB).
#pragma once

#include "astro/vocabulary.hpp"

namespace cx {

struct TdbMinusTdt {
  double converse_jd;          // jd - delta/86400: TDT when jd is TDB
  double tdb_minus_tdt_seconds;  // delta = TDB - TDT, seconds
};

// TDB - TDT from the two largest periodic terms (the annual term, with the
// Earth's orbital eccentricity folded into its argument, and the
// Jupiter-driven term).
//   jd  Julian date (TDT or TDB; the difference does not matter at this
//       precision)
// Returns delta in seconds and jd - delta/86400. |delta| < 0.0017 s; the
// omitted terms are below 30 microseconds.
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// eq. 2.222-1; Moyer (1981).
TdbMinusTdt tdb_minus_tdt(double jd);

}  // namespace cx
