// Positions of the Sun, the Moon and the planets from the Chebyshev
// ephemerides: the 1988 tables (ephemeris/ephemeris_tables.hpp) inside their
// 400-day span, the extended ephemeris (ephemeris/extended_ephemeris.hpp)
// elsewhere from 1800 to 2200. Barycentric or heliocentric, mean equator and
// equinox of J2000.0, AU, and the Earth's barycentric velocity in AU/day.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

// First and last allowed TDB Julian dates (1800 Jan 1 0h and 2200 Jan 1 0h).
constexpr double kFirstAllowedJd = 2378496.5, kLastAllowedJd = 2524593.5;
// How far beyond the span the stored series still hold: the first block of
// every body begins at least 8.7 days before kFirstAllowedJd (the Moon's
// and Mercury's; the Sun's a year, the outer planets' years), the last
// ends at least 5.9 days after kLastAllowedJd (the Sun's and the Earth-Moon
// barycentre's). What an instant or a date of the span needs from beyond
// it (light time, a rise and set table's first and last transits) is taken
// from there (Engine::reach_beyond_span).
constexpr double kSeriesReachDays = 5.0;
// The span of the 1988 tables (1987 Dec 15 0h to 1989 Jan 18 0h), which
// serve every date inside it; the extended ephemeris serves the others.
constexpr double kStoredTablesFirstJd = 2447144.5, kStoredTablesLastJd = 2447544.5;

// The Chebyshev series c[0]/2 + c[1] T1(t) + ... + c[n-1] T(n-1)(t).
//   coefficients: c[0..n-1], c[0] being twice the constant term.
//   n: number of terms, at least 1.
//   t: normalised time in [-1, +1] (the sum itself accepts any t).
// The polynomials T1(t) .. T(n-1)(t) by their recurrence, eight chains side
// by side, then the sum with four partial sums; double precision, no
// trigonometric functions. Above 256 terms, Clenshaw's recurrence.
// Reference: Press et al., Numerical Recipes, section 5.8; the stride
// identity T(m+k) = 2 Tm Tk - T(|m-k|) follows from cos a cos b.
double chebyshev_sum(const double* coefficients, int n, double t);

// The stretch of dates around `jd_tdb` (TDB) over which the stored series
// of `body` (0..10; the Earth's and the Moon's are the same pieces) are one
// polynomial each: inside the span of the 1988 tables its 80-day
// sub-interval, elsewhere the body's block of the extended ephemeris, cut
// where the 1988 span begins or ends. Bodies whose 1988 table is one
// polynomial over the whole span get that span. Between two pieces a place
// may step by the truncation of the series (a few tenths of an arcsecond at
// the reduced level); within one it is smooth.
struct SeriesPiece {
  double first_jd = 0.0;
  double last_jd = 0.0;
};
SeriesPiece series_piece(std::int16_t body, double jd_tdb);

// The position of `body` at `jd_tdb` (TDB Julian date, kFirstAllowedJd to
// kLastAllowedJd inclusive).
//   body: 0..10 (Body); any other number is taken as the Sun.
//   origin_code: 0 barycentric, 1 heliocentric (the Sun's position is
//     subtracted; other non-zero codes do the same for every body but the
//     Sun, which only code 1 puts at the origin).
//   position: out, AU, mean equator and equinox of J2000.0.
//   velocity: out, AU/day; the Earth's barycentric velocity for body 3 with
//     origin code 0, zero otherwise.
//   status: out, 0 done, 1 before the first allowed date, 2 after the last.
// A refused date writes its one-line message and an empty line to
// engine.messages (when not null) and leaves position and velocity as they
// were. engine.accuracy_level 1 sums the full term counts, 2 or more the
// reduced counts: inside the 1988 span those of its tables, outside it the
// first terms of each extended series that keep about 0.2" (1 mas at full
// accuracy). The velocity there is the rate of the stored positions. The Earth's barycentric position is kept in engine.earth
// (outside the 1988 tables with its velocity and the geocentric Moon summed
// with it) and serves the very same date and accuracy level only.
// Accuracy against the source ephemeris: docs/accuracy.md, "Stored ephemeris".
// With engine.reach_beyond_span set, dates up to kSeriesReachDays beyond
// either end are served as well.
void evaluate_ephemeris(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                        Vec3& position, Vec3& velocity, std::int16_t& status);

// Whether a date lies outside the span (a date that is not a number lies in
// none); if so, writes the message evaluate_ephemeris would write for it,
// whether or not the engine may reach beyond the span. For a table whose
// dates must lie in the span while its searches reach beyond it.
bool refused_outside_span(Engine& engine, double jd_tdb);

}  // namespace cx
