#include "almanac/phenomena.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "almanac/event_search.hpp"
#include "astro/vocabulary.hpp"
#include "catalog/builtin_stars.hpp"
#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "time/delta_t.hpp"
#include "time/nutation.hpp"

namespace cx {

namespace {

// The planets of the phenomena, Mercury to Neptune.
constexpr std::array<std::int16_t, 7> kPlanets{kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune};
constexpr bool is_inner(std::int16_t body) { return body == kMercury || body == kVenus; }

// The stars' names in the built-in table (its second name, 8 characters).
constexpr std::array<std::string_view, kEclipticStarCount> kStarTableNames{"ALDEBARA", "REGULUS ", "SPICA   ",
                                                                           "ANTARES "};

// The stations are refined on the rate of right ascension taken over
// +-0.01 day: the outer planets' right ascension turns so slowly there that
// the shorter default difference would be left with few digits.
constexpr double kStationRateHalfStepDays = 0.01;

// One object's apparent place at one instant, with its ecliptic longitude.
struct Sample {
  double ra_hours = 0.0;
  double dec_degrees = 0.0;
  double distance_au = 0.0;
  double longitude_degrees = 0.0;
  bool placed = false;
};

// The built-in star table, which the Moon's conjunctions use whatever
// catalog the user has loaded.
const ObjectTable& builtin_table() {
  static const ObjectTable table = ObjectTable::built_in();
  return table;
}

// The true obliquity of date, radians, for the last instant asked: the
// Sun and the Moon (and the planets) at one instant share it.
class TrueObliquity {
 public:
  double at(double jd_tdt) {
    if (jd_tdt != jd_) {
      const double t = (jd_tdt - kJ2000) / kDaysPerJulianCentury;
      const NutationAngles n = nutation(t, kFullAccuracy);
      eps_rad_ = (mean_obliquity_1976_arcsec(t) + n.deps_arcsec) / kArcsecPerRadian;
      jd_ = jd_tdt;
    }
    return eps_rad_;
  }

 private:
  double jd_ = 0.0;
  double eps_rad_ = 0.0;
};

// Apparent ecliptic longitude of date, degrees in [0, 360), of an apparent
// right ascension and declination, for the true obliquity eps_rad.
double ecliptic_longitude(double ra_hours, double dec_degrees, double eps_rad) {
  const double a = ra_hours * kRadiansPerHour, d = dec_degrees * kRadiansPerDegree;
  const double x = std::cos(d) * std::cos(a), y = std::cos(d) * std::sin(a), z = std::sin(d);
  return reduce_degrees(std::atan2(y * std::cos(eps_rad) + z * std::sin(eps_rad), x) * kDegreesPerRadian);
}

// Angular distance between two directions, degrees, by the haversine-safe
// atan2 of the cross and dot products.
double separation_degrees(const Sample& a, const Sample& b) {
  const double a1 = a.ra_hours * kRadiansPerHour, d1 = a.dec_degrees * kRadiansPerDegree;
  const double a2 = b.ra_hours * kRadiansPerHour, d2 = b.dec_degrees * kRadiansPerDegree;
  const double x1 = std::cos(d1) * std::cos(a1), y1 = std::cos(d1) * std::sin(a1), z1 = std::sin(d1);
  const double x2 = std::cos(d2) * std::cos(a2), y2 = std::cos(d2) * std::sin(a2), z2 = std::sin(d2);
  const double cx_ = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
  return std::atan2(std::sqrt(cx_ * cx_ + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2) *
         kDegreesPerRadian;
}

// The object numbers of the search: bodies as in compute_place, stars as
// the negative slot of the built-in table.
std::int16_t star_object(EclipticStar star) { return static_cast<std::int16_t>(-ecliptic_star_slot(star)); }

class Search {
 public:
  Search(Engine& engine, PhenomenaWork* work) : engine_(engine), work_(work) {}

  Sample sample(double jd_tdt, std::int16_t object) {
    if (work_ != nullptr) ++work_->places;
    const Place p = compute_place(engine_, jd_tdt, kApparentPlace, object);
    Sample s;
    if (p.status != 0) return s;
    s.ra_hours = p.ra_hours;
    s.dec_degrees = p.dec_degrees;
    s.distance_au = p.distance_au;
    s.longitude_degrees = ecliptic_longitude(p.ra_hours, p.dec_degrees, obliquity_.at(jd_tdt));
    s.placed = true;
    return s;
  }

 private:
  Engine& engine_;
  PhenomenaWork* work_;
  TrueObliquity obliquity_;
};

// The grid of one chunk: instants and, per object, the samples.
struct Grid {
  std::vector<double> t;
  // Samples by object, in the order of `objects`.
  std::vector<std::int16_t> objects;
  std::vector<std::vector<Sample>> samples;

  const std::vector<Sample>& of(std::int16_t object) const {
    const auto at = std::find(objects.begin(), objects.end(), object);
    return samples[static_cast<std::size_t>(at - objects.begin())];
  }
};

class Collector {
 public:
  Collector(double first, double last, std::vector<Phenomenon>& out) : first_(first), last_(last), out_(out) {}
  void add(const Phenomenon& p) {
    if (p.jd_tdt >= first_ && p.jd_tdt < last_) out_.push_back(p);
  }

 private:
  double first_, last_;
  std::vector<Phenomenon>& out_;
};

Phenomenon event(double t, PhenomenonKind kind, std::int16_t body) {
  Phenomenon p;
  p.jd_tdt = t;
  p.kind = kind;
  p.body = body;
  return p;
}

// Roots of g(samples at i) between neighbouring grid points, refined on
// f(t); g and f are the same difference, wrapped into (-half, half].
template <class OnGrid, class Exact, class OnRoot>
void grid_roots(const Grid& grid, double half_turn, OnGrid&& g, Exact&& f, OnRoot&& on_root) {
  const std::size_t n = grid.t.size();
  double g0 = 0.0;
  bool have0 = false;
  for (std::size_t i = 0; i < n; ++i) {
    bool placed = true;
    const double g1 = g(i, placed);
    if (!placed) {
      have0 = false;
      continue;
    }
    if (have0) {
      const bool changes = (g0 < 0.0 && g1 >= 0.0) || (g0 > 0.0 && g1 <= 0.0);
      if (changes && std::fabs(g1 - g0) < half_turn) {
        on_root(refine_root(f, grid.t[i - 1], g0, grid.t[i], g1), g1 > g0);
      }
    }
    g0 = g1;
    have0 = true;
  }
}

// Two extrema of one function closer than this are one.
constexpr double kSameExtremumDays = 0.01;

// Where a grid ends at an end of the stored series, no point lies beyond
// it, and an extremum in the grid's first or last step shows only in the
// rate: these flags ask for that step to be looked at by the rate's sign.
struct GridEdges {
  bool first_at_span_start = false;
  bool last_at_span_end = false;
};

// Extrema of v(samples at i) between grid points, refined on f(t).
template <class OnGrid, class Exact, class OnExtremum>
void grid_extrema(const Grid& grid, const GridEdges& edges, double rate_half_step, OnGrid&& v, Exact&& f,
                  OnExtremum&& on_extremum) {
  const std::size_t n = grid.t.size();
  if (n < 2) return;
  auto rate = [&](double t) { return rate_of(f, t, rate_half_step); };
  // An extremum seen both by the rate at an edge and by the neighbouring
  // triple of grid points is reported once.
  double last_reported = -1.0;
  auto report = [&](double t, bool maximum) {
    if (std::fabs(t - last_reported) < kSameExtremumDays) return;
    last_reported = t;
    on_extremum(t, maximum);
  };
  // A step at an end of the span, looked at by the rate's sign from two
  // and a half rate steps inside the end, so that the rate takes no place
  // outside the series.
  auto edge_step = [&](double ta, double tb) {
    const double ra = rate(ta), rb = rate(tb);
    if ((ra > 0.0) == (rb > 0.0)) return;
    report(refine_root(rate, ta, ra, tb, rb), ra > 0.0);
  };
  bool placed = true;
  if (edges.first_at_span_start) {
    // The first step in which the object is placed at both ends.
    std::size_t i0 = 0;
    while (i0 + 1 < n && !(placed = true, v(i0, placed), v(i0 + 1, placed), placed)) ++i0;
    if (placed && i0 + 1 < n) edge_step(grid.t[i0] + 2.5 * rate_half_step, grid.t[i0 + 1]);
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    placed = true;
    const double va = v(i - 1, placed), vb = v(i, placed), vc = v(i + 1, placed);
    if (!placed) continue;
    const bool minimum = vb < va && vb <= vc;
    const bool maximum = vb > va && vb >= vc;
    if (!minimum && !maximum) continue;
    if (i + 1 == n - 1 && edges.last_at_span_end) break;  // the last step is looked at below
    report(refine_extremum(f, grid.t[i - 1], grid.t[i], grid.t[i + 1], kEventRootToleranceDays, rate_half_step),
           maximum);
  }
  if (edges.last_at_span_end) {
    placed = true;
    v(n - 2, placed);
    v(n - 1, placed);
    if (placed) {
      const double end = grid.t[n - 1] - 2.5 * rate_half_step;
      edge_step(n >= 3 ? grid.t[n - 3] : grid.t[n - 2], end);
    }
  }
}

void phases(Search& search, const Grid& grid, Collector& out) {
  const auto& sun = grid.of(kSun);
  const auto& moon = grid.of(kMoon);
  constexpr PhenomenonKind kinds[] = {PhenomenonKind::kNewMoon, PhenomenonKind::kFirstQuarter,
                                      PhenomenonKind::kFullMoon, PhenomenonKind::kLastQuarter};
  for (int q = 0; q < 4; ++q) {
    const double target = 90.0 * q;
    auto g = [&](std::size_t i, bool& placed) {
      placed = placed && sun[i].placed && moon[i].placed;
      return signed_degrees(moon[i].longitude_degrees - sun[i].longitude_degrees - target);
    };
    auto f = [&](double t) {
      return signed_degrees(search.sample(t, kMoon).longitude_degrees - search.sample(t, kSun).longitude_degrees -
                            target);
    };
    grid_roots(grid, 180.0, g, f, [&](double t, bool) { out.add(event(t, kinds[q], kMoon)); });
  }
}

void seasons(Search& search, const Grid& grid, Collector& out) {
  const auto& sun = grid.of(kSun);
  constexpr PhenomenonKind kinds[] = {PhenomenonKind::kMarchEquinox, PhenomenonKind::kJuneSolstice,
                                      PhenomenonKind::kSeptemberEquinox, PhenomenonKind::kDecemberSolstice};
  for (int q = 0; q < 4; ++q) {
    const double target = 90.0 * q;
    auto g = [&](std::size_t i, bool& placed) {
      placed = placed && sun[i].placed;
      return signed_degrees(sun[i].longitude_degrees - target);
    };
    auto f = [&](double t) { return signed_degrees(search.sample(t, kSun).longitude_degrees - target); };
    grid_roots(grid, 180.0, g, f, [&](double t, bool) { out.add(event(t, kinds[q], kSun)); });
  }
}

void apsides(Search& search, const Grid& grid, const GridEdges& edges, Collector& out) {
  struct Apsis {
    std::int16_t object, shown;
    PhenomenonKind least, greatest;
    PhenomenonUnit unit;
    double factor;
  };
  const Apsis apsides[] = {
      {kSun, kEarth, PhenomenonKind::kPerihelion, PhenomenonKind::kAphelion, PhenomenonUnit::kAu, 1.0},
      {kMoon, kMoon, PhenomenonKind::kPerigee, PhenomenonKind::kApogee, PhenomenonUnit::kKm, kAuKm},
  };
  for (const Apsis& a : apsides) {
    const auto& s = grid.of(a.object);
    auto v = [&](std::size_t i, bool& placed) {
      placed = placed && s[i].placed;
      return s[i].distance_au;
    };
    auto f = [&](double t) { return search.sample(t, a.object).distance_au; };
    grid_extrema(grid, edges, kRateHalfStepDays, v, f, [&](double t, bool maximum) {
      Phenomenon p = event(t, maximum ? a.greatest : a.least, a.shown);
      p.value = f(t) * a.factor;
      p.unit = a.unit;
      out.add(p);
    });
  }
}

void planets(Search& search, const Grid& grid, const GridEdges& edges, Collector& out) {
  const auto& sun = grid.of(kSun);
  for (const std::int16_t body : kPlanets) {
    const auto& pl = grid.of(body);
    // Conjunction (0) and, for the outer planets, opposition (180).
    for (const double target : {0.0, 180.0}) {
      if (target != 0.0 && is_inner(body)) continue;
      auto g = [&](std::size_t i, bool& placed) {
        placed = placed && sun[i].placed && pl[i].placed;
        return signed_degrees(pl[i].longitude_degrees - sun[i].longitude_degrees - target);
      };
      auto f = [&](double t) {
        return signed_degrees(search.sample(t, body).longitude_degrees - search.sample(t, kSun).longitude_degrees -
                              target);
      };
      grid_roots(grid, 180.0, g, f, [&](double t, bool) {
        PhenomenonKind kind = target == 0.0 ? PhenomenonKind::kConjunction : PhenomenonKind::kOpposition;
        if (is_inner(body)) {
          kind = search.sample(t, body).distance_au < search.sample(t, kSun).distance_au
                     ? PhenomenonKind::kInferiorConjunction
                     : PhenomenonKind::kSuperiorConjunction;
        }
        out.add(event(t, kind, body));
      });
    }
    // Greatest elongations: the maxima of the angular distance from the Sun.
    if (is_inner(body)) {
      auto v = [&](std::size_t i, bool& placed) {
        placed = placed && sun[i].placed && pl[i].placed;
        return separation_degrees(pl[i], sun[i]);
      };
      auto f = [&](double t) { return separation_degrees(search.sample(t, body), search.sample(t, kSun)); };
      grid_extrema(grid, edges, kRateHalfStepDays, v, f, [&](double t, bool maximum) {
        if (!maximum) return;  // the minima fall at the conjunctions
        const Sample p = search.sample(t, body), s = search.sample(t, kSun);
        const bool east = signed_degrees(p.longitude_degrees - s.longitude_degrees) > 0.0;
        Phenomenon e = event(t, east ? PhenomenonKind::kGreatestElongationEast : PhenomenonKind::kGreatestElongationWest,
                             body);
        e.value = separation_degrees(p, s);
        e.unit = PhenomenonUnit::kDegrees;
        out.add(e);
      });
    }
    // Stations: the extrema of the right ascension, taken continuously
    // across 0h from the first grid point.
    const auto first_placed =
        std::find_if(pl.begin(), pl.end(), [](const Sample& x) { return x.placed; });
    if (first_placed == pl.end()) continue;
    const double reference_ra = first_placed->ra_hours;
    std::vector<double> unwrapped(pl.size());
    double last = 0.0;
    for (auto i = static_cast<std::size_t>(first_placed - pl.begin()) + 1; i < pl.size(); ++i) {
      last += signed_hours(pl[i].ra_hours - pl[i - 1].ra_hours);
      unwrapped[i] = last;
    }
    auto v = [&](std::size_t i, bool& placed) {
      placed = placed && pl[i].placed;
      return unwrapped[i];
    };
    auto f = [&](double t) { return signed_hours(search.sample(t, body).ra_hours - reference_ra); };
    grid_extrema(grid, edges, kStationRateHalfStepDays, v, f, [&](double t, bool maximum) {
      // A maximum of right ascension ends the direct motion: the planet
      // turns retrograde.
      out.add(event(t, maximum ? PhenomenonKind::kStationaryRetrograde : PhenomenonKind::kStationaryDirect, body));
    });
  }
}

void moon_conjunctions(Search& search, const Grid& grid, Collector& out) {
  const auto& moon = grid.of(kMoon);
  auto with = [&](std::int16_t object, std::int16_t body, EclipticStar star) {
    const auto& o = grid.of(object);
    auto g = [&](std::size_t i, bool& placed) {
      placed = placed && moon[i].placed && o[i].placed;
      return signed_hours(moon[i].ra_hours - o[i].ra_hours);
    };
    auto f = [&](double t) { return signed_hours(search.sample(t, kMoon).ra_hours - search.sample(t, object).ra_hours); };
    grid_roots(grid, 12.0, g, f, [&](double t, bool) {
      Phenomenon p = event(t, PhenomenonKind::kMoonConjunction, body);
      p.star = star;
      p.value = search.sample(t, kMoon).dec_degrees - search.sample(t, object).dec_degrees;
      p.unit = PhenomenonUnit::kDegrees;
      out.add(p);
    });
  };
  for (const std::int16_t body : kPlanets) with(body, body, EclipticStar::kAldebaran);
  for (int s = 0; s < kEclipticStarCount; ++s) {
    const auto star = static_cast<EclipticStar>(s);
    with(star_object(star), -1, star);
  }
}

}  // namespace

int ecliptic_star_slot(EclipticStar star) {
  static const std::array<int, kEclipticStarCount> slots = [] {
    std::array<int, kEclipticStarCount> found{};
    for (int s = 0; s < kEclipticStarCount; ++s) {
      for (int slot = 1; slot <= kTableSlots; ++slot) {
        const BuiltinStar& b = kBuiltinStars[static_cast<std::size_t>(slot - 1)];
        if (std::string_view(b.name2, 8) == kStarTableNames[static_cast<std::size_t>(s)]) {
          found[static_cast<std::size_t>(s)] = slot;
          break;
        }
      }
    }
    return found;
  }();
  return slots[static_cast<std::size_t>(star)];
}

double phenomena_first_searchable_jd() { return kFirstAllowedJd; }
double phenomena_last_searchable_jd() { return kLastAllowedJd; }

double phenomenon_jd_ut(double jd_tdt) { return jd_tdt - delta_t_seconds(jd_tdt) / kSecondsPerDay; }

namespace {

// One chunk of a run: the grid from a margin before `first` to a margin
// after `last`, its phenomena in [first, last) appended to `found`.
void search_chunk(Search& search, double first, double last, unsigned groups,
                  const std::vector<std::int16_t>& objects, std::vector<Phenomenon>& found) {
  const double lo = std::max(first - kPhenomenaMarginDays, phenomena_first_searchable_jd());
  const double hi = std::min(last + kPhenomenaMarginDays, phenomena_last_searchable_jd());
  if (!(hi > lo)) return;
  Grid grid;
  grid.objects = objects;
  const auto steps = static_cast<std::size_t>(std::ceil((hi - lo) / kPhenomenaScanStepDays));
  for (std::size_t i = 0; i <= steps; ++i) {
    grid.t.push_back(std::min(lo + static_cast<double>(i) * kPhenomenaScanStepDays, hi));
  }
  grid.samples.assign(objects.size(), std::vector<Sample>(grid.t.size()));
  for (std::size_t i = 0; i < grid.t.size(); ++i) {
    for (std::size_t o = 0; o < objects.size(); ++o) grid.samples[o][i] = search.sample(grid.t[i], objects[o]);
  }
  Collector out(first, last, found);
  if (groups & kPhasesGroup) phases(search, grid, out);
  if (groups & kSeasonsGroup) seasons(search, grid, out);
  GridEdges edges;
  edges.first_at_span_start = lo == phenomena_first_searchable_jd();
  edges.last_at_span_end = hi == phenomena_last_searchable_jd();
  if (groups & kApsidesGroup) apsides(search, grid, edges, out);
  if (groups & kPlanetsGroup) planets(search, grid, edges, out);
  if (groups & kMoonConjunctionsGroup) moon_conjunctions(search, grid, out);
}

// Chunks of a run are searched one after the other, so that the grid of a
// long run stays small.
constexpr double kChunkDays = 366.0;

}  // namespace

std::vector<Phenomenon> find_phenomena(Engine& engine, double first_jd_tdt, double last_jd_tdt, unsigned groups,
                                       PhenomenaWork* work) {
  std::vector<Phenomenon> found;
  if (!(last_jd_tdt > first_jd_tdt) || groups == 0) return found;

  // The session's star source and message sink are set aside while the
  // search runs: the stars come from the built-in table, and no instant of
  // the search is refused (it stays inside the stored series).
  engine.accuracy_level = kFullAccuracy;
  const StarSource* session_stars = engine.stars;
  MessageSink* session_messages = engine.messages;
  engine.stars = &builtin_table();
  engine.messages = nullptr;

  Search search(engine, work);
  std::vector<std::int16_t> objects;
  if (groups & (kPhasesGroup | kSeasonsGroup | kApsidesGroup | kPlanetsGroup)) objects.push_back(kSun);
  if (groups & (kPhasesGroup | kApsidesGroup | kMoonConjunctionsGroup)) objects.push_back(kMoon);
  if (groups & (kPlanetsGroup | kMoonConjunctionsGroup)) {
    for (const std::int16_t body : kPlanets) objects.push_back(body);
  }
  if (groups & kMoonConjunctionsGroup) {
    for (int s = 0; s < kEclipticStarCount; ++s) objects.push_back(star_object(static_cast<EclipticStar>(s)));
  }
  for (double a = first_jd_tdt; a < last_jd_tdt; a += kChunkDays) {
    search_chunk(search, a, std::min(a + kChunkDays, last_jd_tdt), groups, objects, found);
  }

  engine.stars = session_stars;
  engine.messages = session_messages;
  std::stable_sort(found.begin(), found.end(), [](const Phenomenon& a, const Phenomenon& b) {
    if (a.jd_tdt != b.jd_tdt) return a.jd_tdt < b.jd_tdt;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.body < b.body;
  });
  return found;
}

}  // namespace cx
