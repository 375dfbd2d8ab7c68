// Constants of the fitter. The Swiss Ephemeris gives positions in the
// astronomical unit of the IAU 2012 (a defined length), so the fitter
// turns its errors into km with that unit, not with the IAU 1976 unit the
// program's place reduction uses.
#pragma once

namespace cx::fit {

// The astronomical unit, km (IAU 2012 Resolution B2).
inline constexpr double kKmPerAu = 149597870.7;

}  // namespace cx::fit
