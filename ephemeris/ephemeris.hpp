// Positions of the Sun, the Moon and the planets from the stored Chebyshev
// ephemeris (ephemeris/ephemeris_tables.hpp): barycentric or heliocentric,
// mean equator and equinox of J2000.0, AU, at a TDB Julian date inside the
// 400-day span, and the Earth's barycentric velocity in AU/day.
#pragma once

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

// First and last allowed TDB Julian dates (1987 Dec 15 0h and 1989 Jan 18 0h).
constexpr double kEphemerisFirstJd = 2447144.5, kEphemerisLastJd = 2447544.5;

// The Chebyshev series c[0]/2 + c[1] T1(t) + ... + c[n-1] T(n-1)(t).
//   coefficients: c[0..n-1], c[0] being twice the constant term.
//   n: number of terms, at least 1.
//   t: normalised time in [-1, +1] (the recurrence itself accepts any t).
// Clenshaw's recurrence, double precision, no trigonometric functions.
// Reference: Press et al., Numerical Recipes, section 5.8.
double chebyshev_sum(const double* coefficients, int n, double t);

// The position of `body` at `jd_tdb` (TDB Julian date, kEphemerisFirstJd to
// kEphemerisLastJd inclusive) from the stored ephemeris.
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
// reduced counts. The Earth's barycentric position is kept in engine.earth
// and reused for the same date unless it was found at a lower accuracy.
// Accuracy against the source ephemeris: docs/accuracy.md, "Stored ephemeris".
void evaluate_ephemeris(Engine& engine, double jd_tdb, std::int16_t body, std::int16_t origin_code,
                        Vec3& position, Vec3& velocity, std::int16_t& status);

}  // namespace cx
