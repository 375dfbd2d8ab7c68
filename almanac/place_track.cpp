#include "almanac/place_track.hpp"

#include <algorithm>
#include <cmath>

#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

constexpr int kN = PlaceTrack::kNodes;
enum Quantity { kRa, kDec, kDistance, kParallax, kSemidiameter, kEquationOfEquinoxes, kQuantities };

// cos(pi k (j + 1/2) / N): the Chebyshev polynomial T_k at node j, for the
// fit (discrete cosine transform) through the nodes.
struct NodeCosines {
  std::array<std::array<double, kN>, kN> value{};
  NodeCosines() {
    for (int k = 0; k < kN; ++k) {
      for (int j = 0; j < kN; ++j) value[k][j] = std::cos(kPi * k * (j + 0.5) / kN);
    }
  }
};

const NodeCosines& node_cosines() {
  static const NodeCosines table;
  return table;
}

// Every quantity of a window at normalised time x, each c0/2 + c1 T1(x) +
// ..., the polynomials by their recurrence as the sums go (one pass over
// the coefficients, term by term, for all the quantities at once).
using Coefficients = std::array<std::array<double, kQuantities>, kN>;
using Values = std::array<double, kQuantities>;
static_assert(kQuantities % 2 == 0);
constexpr std::size_t kPairs = kQuantities / 2;
// Two quantities side by side, as a two-lane vector.
using Pair = double __attribute__((vector_size(16)));
Pair pair_at(const Values& v, std::size_t p) {
  Pair r;
  __builtin_memcpy(&r, &v[2 * p], sizeof r);
  return r;
}
Pair both(double x) { return Pair{x, x}; }

Values values_at(const Coefficients& c, double x) {
  std::array<Pair, kPairs> sum{};
  for (std::size_t p = 0; p < kPairs; ++p) sum[p] = both(0.5) * pair_at(c[0], p) + both(x) * pair_at(c[1], p);
  double t_before = 1.0;
  double t = x;
  for (std::size_t k = 2; k < kN; ++k) {
    const double t_next = 2.0 * x * t - t_before;
    t_before = t;
    t = t_next;
    for (std::size_t p = 0; p < kPairs; ++p) sum[p] += pair_at(c[k], p) * both(t);
  }
  Values v;
  for (std::size_t p = 0; p < kPairs; ++p) {
    v[2 * p] = sum[p][0];
    v[2 * p + 1] = sum[p][1];
  }
  return v;
}

double value_at(const Coefficients& c, double x, std::size_t q) {
  double sum = 0.5 * c[0][q] + x * c[1][q];
  double t_before = 1.0;
  double t = x;
  for (std::size_t k = 2; k < kN; ++k) {
    const double t_next = 2.0 * x * t - t_before;
    t_before = t;
    t = t_next;
    sum += c[k][q] * t;
  }
  return sum;
}

// The session's message sink set aside while the nodes are placed: a node
// beyond what the series reach only makes the window unusable, and the
// instant asked for is then placed (and refused, if it must be) exactly.
class QuietEngine {
 public:
  explicit QuietEngine(Engine& engine) : engine_(engine), messages_(engine.messages), reach_(engine) {
    engine.messages = nullptr;
  }
  ~QuietEngine() { engine_.messages = messages_; }
  QuietEngine(const QuietEngine&) = delete;
  QuietEngine& operator=(const QuietEngine&) = delete;

 private:
  Engine& engine_;
  MessageSink* messages_;
  ReachBeyondSpan reach_;
};

}  // namespace

PlaceTrack::PlaceTrack(Engine& engine, std::int16_t object_number)
    : engine_(engine), object_number_(object_number), tracked_(object_number == kMoon) {}

double PlaceTrack::normalised_time(const Window& w, double jd) {
  const double half = 0.5 * (w.last_jd - w.first_jd);
  return (jd - (w.first_jd + half)) / half;
}

const PlaceTrack::Window* PlaceTrack::usable_window(double jd_tdt) {
  if (!tracked_ || !(jd_tdt >= kFirstAllowedJd && jd_tdt <= kLastAllowedJd)) return nullptr;
  const Window& w = window_for(jd_tdt);
  return w.usable ? &w : nullptr;
}

Place PlaceTrack::place_from(const Values& v) {
  Place p;
  p.ra_hours = reduce_hours(v[kRa]);
  p.dec_degrees = v[kDec];
  p.distance_au = v[kDistance];
  p.horizontal_parallax_arcsec = v[kParallax];
  p.semidiameter_arcsec = v[kSemidiameter];
  return p;
}

Place PlaceTrack::at(double jd_tdt) {
  const Window* w = usable_window(jd_tdt);
  if (w == nullptr) return compute_place(engine_, jd_tdt, kApparentPlace, object_number_);
  return place_from(values_at(w->coefficients, normalised_time(*w, jd_tdt)));
}

PlaceTrack::PlaceAndSiderealTime PlaceTrack::with_sidereal_time(double jd_tdt) {
  const Window* w = usable_window(jd_tdt);
  if (w == nullptr) {
    return {compute_place(engine_, jd_tdt, kApparentPlace, object_number_),
            sidereal_time(jd_tdt, 0.0, kApparentSiderealTime, engine_.accuracy_level)};
  }
  const Values v = values_at(w->coefficients, normalised_time(*w, jd_tdt));
  return {place_from(v), sidereal_time_with_equation(jd_tdt, 0.0, v[kEquationOfEquinoxes])};
}

double PlaceTrack::sidereal_hours(double jd) {
  const Window* w = usable_window(jd);
  if (w == nullptr) return sidereal_time(jd, 0.0, kApparentSiderealTime, engine_.accuracy_level);
  return sidereal_time_with_equation(jd, 0.0,
                                     value_at(w->coefficients, normalised_time(*w, jd), kEquationOfEquinoxes));
}

const PlaceTrack::Window& PlaceTrack::window_for(double jd_tdt) {
  // The piece of the series, cut into equal windows of at most a week. An
  // instant inside the piece asked for last is in that piece again.
  if (!(jd_tdt >= piece_.first_jd && jd_tdt < piece_.last_jd)) {
    piece_ = series_piece(object_number_, jd_tdt);
    const double length = piece_.last_jd - piece_.first_jd;
    window_count_ = std::max(1, static_cast<int>(std::ceil(length / kLongestWindowDays)));
    window_width_ = length / window_count_;
  }
  const int i = std::clamp(static_cast<int>(std::floor((jd_tdt - piece_.first_jd) / window_width_)), 0,
                           window_count_ - 1);
  const double first = piece_.first_jd + window_width_ * i;
  const double last = i == window_count_ - 1 ? piece_.last_jd : piece_.first_jd + window_width_ * (i + 1);

  for (const Window& w : windows_) {
    if (w.filled && w.first_jd == first && w.last_jd == last && w.accuracy_level == engine_.accuracy_level) return w;
  }
  Window& w = windows_[next_slot_];
  next_slot_ = (next_slot_ + 1) % windows_.size();
  w.first_jd = first;
  w.last_jd = last;
  w.accuracy_level = engine_.accuracy_level;
  fill(w);
  return w;
}

void PlaceTrack::fill(Window& w) {
  w.filled = true;
  w.usable = false;
  std::array<Values, kN> at_node{};  // [node][quantity]
  {
    const QuietEngine quiet(engine_);
    const double half = 0.5 * (w.last_jd - w.first_jd);
    const double middle = w.first_jd + half;
    for (int j = 0; j < kN; ++j) {
      const auto n = static_cast<std::size_t>(j);
      const double jd = middle + half * node_cosines().value[1][n];
      const Place p = compute_place(engine_, jd, kApparentPlace, object_number_);
      if (p.status != 0) return;
      // The right ascension made continuous from node to node (the Moon
      // moves some 13 degrees a day, never half a turn between nodes).
      at_node[n][kRa] = j == 0 ? p.ra_hours : at_node[n - 1][kRa] + signed_hours(p.ra_hours - at_node[n - 1][kRa]);
      at_node[n][kDec] = p.dec_degrees;
      at_node[n][kDistance] = p.distance_au;
      at_node[n][kParallax] = p.horizontal_parallax_arcsec;
      at_node[n][kSemidiameter] = p.semidiameter_arcsec;
      at_node[n][kEquationOfEquinoxes] =
          equation_of_equinoxes_seconds((jd - kJ2000) / kDaysPerJulianCentury, engine_.accuracy_level);
    }
  }
  // c_k = 2/N sum_j f_j T_k(x_j): the polynomial through the nodes.
  const NodeCosines& cosines = node_cosines();
  for (std::size_t k = 0; k < kN; ++k) {
    std::array<Pair, kPairs> sum{};
    for (std::size_t j = 0; j < kN; ++j) {
      for (std::size_t p = 0; p < kPairs; ++p) sum[p] += pair_at(at_node[j], p) * both(cosines.value[k][j]);
    }
    for (std::size_t p = 0; p < kPairs; ++p) {
      w.coefficients[k][2 * p] = 2.0 * sum[p][0] / kN;
      w.coefficients[k][2 * p + 1] = 2.0 * sum[p][1] / kN;
    }
  }
  w.usable = true;
}

}  // namespace cx
