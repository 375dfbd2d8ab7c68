// The phenomena of the Sun, Moon and planets over a run of dates: the
// Moon's phases, the seasons, the apsides of the Earth and the Moon, the
// planets' conjunctions, oppositions, greatest elongations and stations,
// and the Moon's conjunctions with the planets and four bright stars near
// the ecliptic. Values only: instants (TDT) and quantities.
//
// Definitions, as the national almanacs use them (The Astronomical
// Almanac, section A, "Phenomena"; U.S. Naval Observatory, Astronomical
// Applications, "Phases of the Moon" and "Earth's Seasons"):
//   phases     the Moon's geocentric apparent ecliptic longitude minus the
//              Sun's is 0 (new), 90 (first quarter), 180 (full) or 270
//              degrees (last quarter);
//   seasons    the Sun's geocentric apparent ecliptic longitude is 0
//              (March equinox), 90 (June solstice), 180 (September
//              equinox) or 270 degrees (December solstice);
//   apsides    the Earth at perihelion or aphelion: least or greatest
//              geometric distance of the Sun from the Earth's centre; the
//              Moon at perigee or apogee: least or greatest geometric
//              distance between the centres;
//   conjunction, opposition  the planet's apparent ecliptic longitude
//              minus the Sun's is 0 or 180 degrees; a conjunction of
//              Mercury or Venus is inferior when the planet is nearer than
//              the Sun, superior otherwise;
//   greatest elongation  a largest geocentric angular distance between
//              the apparent places of Mercury or Venus and the Sun, east
//              when the planet's apparent longitude exceeds the Sun's
//              (an evening sky), west otherwise;
//   stationary point  the apparent right ascension turns: from increasing
//              to decreasing (stationary, then retrograde) or back
//              (stationary, then direct);
//   Moon conjunction  the Moon's apparent right ascension equals the
//              object's, with the Moon's declination minus the object's.
// Apparent ecliptic longitudes are on the true ecliptic and equinox of
// date: the apparent right ascension and declination (true equator and
// equinox) turned about the equinox by the true obliquity, the IAU 1976
// mean obliquity plus the 1980 nutation in obliquity. Every place is
// computed at full accuracy.
#pragma once

#include <cstdint>
#include <vector>

#include "ephemeris/engine.hpp"

namespace cx {

enum class PhenomenonKind : std::uint8_t {
  kNewMoon,
  kFirstQuarter,
  kFullMoon,
  kLastQuarter,
  kMarchEquinox,
  kJuneSolstice,
  kSeptemberEquinox,
  kDecemberSolstice,
  kPerihelion,
  kAphelion,
  kPerigee,
  kApogee,
  kConjunction,
  kInferiorConjunction,
  kSuperiorConjunction,
  kOpposition,
  kGreatestElongationEast,
  kGreatestElongationWest,
  kStationaryRetrograde,
  kStationaryDirect,
  kMoonConjunction,
};

// The groups a run may ask for, as bits.
enum PhenomenonGroup : unsigned {
  kPhasesGroup = 1u,           // the four phases of the Moon
  kSeasonsGroup = 2u,          // equinoxes and solstices
  kApsidesGroup = 4u,          // perihelion, aphelion, perigee, apogee
  kPlanetsGroup = 8u,          // conjunctions, oppositions, elongations, stations
  kMoonConjunctionsGroup = 16u,  // the Moon's conjunctions in right ascension
  kAllPhenomena = 31u,
};

// The four stars whose conjunctions with the Moon are listed, from the
// built-in star table.
enum class EclipticStar : std::uint8_t { kAldebaran, kRegulus, kSpica, kAntares };
inline constexpr int kEclipticStarCount = 4;

// What a phenomenon's quantity is.
enum class PhenomenonUnit : std::uint8_t { kNone, kAu, kKm, kDegrees };

struct Phenomenon {
  double jd_tdt = 0.0;
  PhenomenonKind kind = PhenomenonKind::kNewMoon;
  // The body (Body numbering: kMoon for phases, perigee and apogee, kSun
  // for seasons, kEarth for perihelion and aphelion, the planet or the
  // Moon's partner otherwise) ...
  std::int16_t body = kMoon;
  // ... or, for a Moon conjunction with a star, the star (body is then -1).
  EclipticStar star = EclipticStar::kAldebaran;
  // Distance (AU for the Earth's apsides, km for the Moon's), greatest
  // elongation (degrees), or the Moon's declination minus the object's
  // (degrees); unit kNone where a phenomenon has no quantity.
  double value = 0.0;
  PhenomenonUnit unit = PhenomenonUnit::kNone;
};

// The slot of a star of EclipticStar in the built-in star table (1..200).
int ecliptic_star_slot(EclipticStar star);

// The grid step of the first scan, days. Every kind of phenomenon recurs
// after far more than two steps (the shortest: a quarter of a lunation,
// 7.4 days; a Mercury station and its greatest elongation, 9 days and
// more), so the scan sees each one.
inline constexpr double kPhenomenaScanStepDays = 2.0;
// The scan reaches this far beyond both ends of the run (inside the span),
// so that an extremum at the run's edge is bracketed.
inline constexpr double kPhenomenaMarginDays = 2.0 * kPhenomenaScanStepDays;

// Earliest and latest instants (TDT) that a search evaluates: the span of
// the stored ephemeris (whose series reach beyond it far enough for the
// light time of every body).
double phenomena_first_searchable_jd();
double phenomena_last_searchable_jd();

// Counts of what a search did, for the benchmarks and the docs.
struct PhenomenaWork {
  long places = 0;  // compute_place calls
};

// Every phenomenon of the groups asked with first_jd_tdt <= t < last_jd_tdt,
// in time order (ties: in the order of PhenomenonKind, then body).
// The caller keeps the run inside the span (phenomena_first_searchable_jd
// to phenomena_last_searchable_jd); the part of a run outside it is not
// searched. The engine's accuracy level is set to full and left so; its
// message sink is not written to (no date of the search is refused).
std::vector<Phenomenon> find_phenomena(Engine& engine, double first_jd_tdt, double last_jd_tdt,
                                       unsigned groups, PhenomenaWork* work = nullptr);

// The instant of a phenomenon in UT: jd_tdt less Delta T
// (time/delta_t.hpp), Julian date.
double phenomenon_jd_ut(double jd_tdt);

}  // namespace cx
