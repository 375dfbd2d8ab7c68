// The words every layer shares: unit factors and astronomical constants,
// the numbering of bodies, origins, kinds of place and accuracy levels, and
// the small angle helpers (reduction into one turn, arc cosine and arc sine
// that tolerate rounding overshoot, a checked rounding to an integer).
// Each value is written here once; a routine whose published results were
// made with a differently rounded factor keeps that factor beside itself,
// named as such.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace cx {

// ---------------------------------------------------------------- units

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kHoursPerRadian = 12.0 / std::numbers::pi;
inline constexpr double kRadiansPerHour = std::numbers::pi / 12.0;
inline constexpr double kDegreesPerHour = 15.0;
inline constexpr double kArcsecPerTimeSecond = 15.0;
// 180 * 3600 / pi = 206264.80624709636 to double precision.
inline constexpr double kArcsecPerRadian = 648000.0 / std::numbers::pi;
// Seconds of time per radian, 12 * 3600 / pi.
inline constexpr double kTimeSecondsPerRadian = 43200.0 / std::numbers::pi;
inline constexpr double kArcsecPerDegree = 3600.0;
inline constexpr double kArcsecPerCircle = 1296000.0;
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kHoursPerDay = 24.0;
// The widest values an observer's place and clock take: latitudes to the
// poles, and the zones the world's clocks keep (UT - 12 h to UT + 14 h,
// the Line Islands; -14 h is let through for symmetry).
inline constexpr double kMaxLatitudeDegrees = 90.0;
inline constexpr double kMaxZoneHours = 14.0;

// ------------------------------------------------------------ time scales

// Julian date of the standard epoch J2000.0, 2000 January 1.5 TDB.
inline constexpr double kJ2000 = 2451545.0;
// The Julian century, days: the time unit of the IAU 1976 precession, the
// IAU 1980 nutation and the 1982 sidereal-time expression.
inline constexpr double kDaysPerJulianCentury = 36525.0;

// Mean obliquity of the ecliptic, arcsec, at t_centuries Julian centuries
// of TDB from J2000.0 (IAU 1976; Lieske et al. 1977; Explanatory Supplement
// 1992, eq. 3.222-1).
inline double mean_obliquity_1976_arcsec(double t_centuries) {
  const double t = t_centuries;
  return 84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t;
}

// ------------------------------------------------------ physical constants

// The astronomical unit of the IAU 1976 system of constants, km and m.
inline constexpr double kAuKm = 149597870.0;
inline constexpr double kAuMetres = kAuKm * 1000.0;
// Speed of light (exact by the definition of the metre), m/s and km/s.
inline constexpr double kLightSpeedMPerS = 299792458.0;
inline constexpr double kLightSpeedKmPerS = kLightSpeedMPerS / 1000.0;
// Speed of light in AU per day, 86400 s / 499.004782 s (the IAU 1976 light
// time for unit distance), to ten significant digits as the place
// reduction uses it.
inline constexpr double kLightSpeedAuPerDay = 173.1446333;
// Heliocentric gravitational constant GM of the Sun, m^3/s^2 (IAU 1976).
inline constexpr double kSunGm = 1.32712438e+20;

// ----------------------------------------------- figures of Earth, Sun, Moon

// The Earth's figure of the IAU 1976 system of constants: equatorial radius
// (km) and flattening. The eclipse geometry puts observers on this
// ellipsoid; elsewhere the program uses a spherical Earth of this radius.
inline constexpr double kEarthEquatorialRadiusKm = 6378.140;
inline constexpr double kEarthFlattening = 1.0 / 298.257;
// The Sun's radius of the IAU 1976 system, km.
inline constexpr double kSunRadiusKm = 696000.0;
// The Moon's radius in units of the Earth's equatorial radius, as the
// eclipse canons take it: the mean radius of the limb for the outer
// contacts (first and last, of the penumbra and of the partial phases), and
// a smaller one for the inner contacts of a total or annular eclipse, which
// the light of the Sun makes through the deepest valleys of the limb
// (Espenak and Meeus, Five Millennium Canon of Solar Eclipses, NASA
// TP-2006-214141, section 1.3).
inline constexpr double kMoonRadiusOuterContacts = 0.2725076;
inline constexpr double kMoonRadiusInnerContacts = 0.272281;

// ------------------------------------------------------------ enumerations

// Body numbers of the solar-system bodies; a catalog star is -s for slot s.
enum Body : std::int16_t {
  kSun = 0,
  kMercury = 1,
  kVenus = 2,
  kEarth = 3,
  kMars = 4,
  kJupiter = 5,
  kSaturn = 6,
  kUranus = 7,
  kNeptune = 8,
  kPluto = 9,
  kMoon = 10
};
inline constexpr std::int16_t kLastBody = kMoon;
inline constexpr int kBodyCount = kLastBody + 1;

// The origin of an ephemeris position: the solar-system barycentre or the
// centre of the Sun.
enum Origin : std::int16_t { kBarycentric = 0, kHeliocentric = 1 };

// Kind of geocentric place: apparent (true equator and equinox of date,
// light time, deflection and aberration applied) or astrometric (mean
// equator and equinox of J2000.0, light time only). A number of 1 or less
// asks for the apparent place, 2 or more for the astrometric one.
enum PlaceKind : std::int16_t { kApparentPlace = 1, kAstrometricPlace = 2 };

// Accuracy level in force: full (every term of every series) or reduced
// (shorter series and reused matrices, for the reports that print to a
// tenth of an arcminute). Any level of 2 or more is reduced.
enum AccuracyLevel : std::int16_t { kFullAccuracy = 1, kReducedAccuracy = 2 };
inline bool is_reduced_accuracy(std::int16_t level) { return level >= kReducedAccuracy; }

// ---------------------------------------------------------- angle helpers

// x - n c with n = trunc(x / c), for c > 0 and finite: the very value
// std::fmod(x, c) returns (its sign that of x, zero included), without the
// library call's cost. The remainder is a double whatever x is: |x| >= c
// puts both x and n c on the grid of c's last place, and a value below c on
// that grid fits in 53 bits. The quotient x / c is rounded, which can make
// n one turn too many (never too few: the integer below the true quotient
// is a double, and rounding does not pass it); fma gives x - n c with one
// rounding, of a value that is a double, so exactly, and one turn added
// back, again exactly, leaves the true remainder. Beyond 2^52 turns the
// rounded quotient may miss by more, and the library is asked, as it is for
// infinities and NaN.
inline double fmod_exact(double x, double c) {
  if (std::fabs(x) < c) return x;
  const double q = x / c;
  if (!(std::fabs(q) < 0x1p52)) return std::fmod(x, c);
  double r = std::fma(-std::trunc(q), c, x);
  if (x > 0.0) {
    if (r < 0.0) r += c;
  } else if (r > 0.0) {
    r -= c;
  }
  return std::copysign(r, x);
}

// `angle` brought into [0, period) by the exact remainder of fmod: a value
// already inside is returned unchanged, a value in (-period, 0) gets one
// period added, and a negative value so small that adding the period rounds
// to the period itself gives 0. NaN and infinities give NaN.
inline double reduce_to_turn(double angle, double period) {
  double r = fmod_exact(angle, period);
  if (r < 0.0) r += period;
  if (r >= period) r = 0.0;
  return r;
}

// `angle` brought into (-period/2, period/2]: a value already inside is
// returned unchanged, one outside gets the whole turns removed exactly and
// then at most one turn added or taken away. NaN and infinities give NaN.
inline double reduce_to_half_turn(double angle, double period) {
  double r = fmod_exact(angle, period);
  const double half = 0.5 * period;
  if (r > half) {
    r -= period;
  } else if (r <= -half) {
    r += period;
  }
  return r;
}

inline double reduce_radians(double angle) { return reduce_to_turn(angle, kTwoPi); }          // [0, 2 pi)
inline double reduce_degrees(double angle) { return reduce_to_turn(angle, 360.0); }           // [0, 360)
inline double reduce_hours(double angle) { return reduce_to_turn(angle, kHoursPerDay); }      // [0, 24)
inline double signed_radians(double angle) { return reduce_to_half_turn(angle, kTwoPi); }     // (-pi, pi]
inline double signed_degrees(double angle) { return reduce_to_half_turn(angle, 360.0); }      // (-180, 180]
inline double signed_hours(double angle) { return reduce_to_half_turn(angle, kHoursPerDay); }   // (-12, 12]

// A longitude as typed, brought towards [-180, 180] by at most one turn:
// above 180 degrees one turn is taken off, below -180 one is added, and
// nothing more. Both 180 and -180 stay as they are (a user who types -180
// sees a west longitude), and an entry beyond +-540 degrees stays outside
// the range (it names the same meridian all the same).
inline double longitude_reduced_once(double longitude_degrees) {
  if (longitude_degrees > 180.0) return longitude_degrees - 360.0;
  if (longitude_degrees < -180.0) return longitude_degrees + 360.0;
  return longitude_degrees;
}

// Arc cosine and arc sine of a value that should lie in [-1, 1] but may
// overshoot it by rounding (a dot product of unit vectors, a cosine formed
// from several terms): the argument is clamped first, so 1 + 1e-16 gives
// acos 0 instead of NaN. NaN stays NaN.
inline double safe_acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }
inline double safe_asin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }

// The result of checked_round for NaN: the most negative long long, which
// an integer field narrower than 20 characters cannot hold and so shows as
// asterisks, as it shows any other value too large for it.
inline constexpr long long kNotAnInteger = std::numeric_limits<long long>::min();

// `x` rounded to the nearest integer, halves away from zero (std::round).
// NaN gives kNotAnInteger; a value beyond the range of long long (including
// the infinities) gives the nearest end of that range. A plain cast would
// be undefined behaviour for both.
inline long long checked_round(double x) {
  if (std::isnan(x)) return kNotAnInteger;
  const double r = std::round(x);
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (r >= kTwoTo63) return std::numeric_limits<long long>::max();
  if (r < -kTwoTo63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

}  // namespace cx
