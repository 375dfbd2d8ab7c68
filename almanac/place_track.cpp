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

// T0(x) .. T(N-1)(x) by their recurrence, once for all the quantities of
// an instant; the first holds 1/2, so that each value is one dot product
// c0/2 + c1 T1(x) + ...
using Polynomials = std::array<double, kN>;
Polynomials halved_polynomials(double x) {
  Polynomials t{};
  t[0] = 1.0;
  t[1] = x;
  for (std::size_t k = 2; k < kN; ++k) t[k] = 2.0 * x * t[k - 1] - t[k - 2];
  t[0] = 0.5;
  return t;
}

double series_value(const std::array<double, kN>& c, const Polynomials& t) {
  double sum = 0.0;
  for (std::size_t k = 0; k < kN; ++k) sum += c[k] * t[k];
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

Place PlaceTrack::at(double jd_tdt) {
  const Window* w = usable_window(jd_tdt);
  if (w == nullptr) return compute_place(engine_, jd_tdt, kApparentPlace, object_number_);
  const Polynomials t = halved_polynomials(normalised_time(*w, jd_tdt));
  Place p;
  p.ra_hours = reduce_hours(series_value(w->coefficients[kRa], t));
  p.dec_degrees = series_value(w->coefficients[kDec], t);
  p.distance_au = series_value(w->coefficients[kDistance], t);
  p.horizontal_parallax_arcsec = series_value(w->coefficients[kParallax], t);
  p.semidiameter_arcsec = series_value(w->coefficients[kSemidiameter], t);
  return p;
}

double PlaceTrack::sidereal_hours(double jd) {
  const Window* w = usable_window(jd);
  if (w == nullptr) return sidereal_time(jd, 0.0, kApparentSiderealTime, engine_.accuracy_level);
  const Polynomials t = halved_polynomials(normalised_time(*w, jd));
  return sidereal_time_with_equation(jd, 0.0, series_value(w->coefficients[kEquationOfEquinoxes], t));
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
  std::array<std::array<double, kN>, kQuantities> at_node{};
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
      at_node[kRa][n] = j == 0 ? p.ra_hours : at_node[kRa][n - 1] + signed_hours(p.ra_hours - at_node[kRa][n - 1]);
      at_node[kDec][n] = p.dec_degrees;
      at_node[kDistance][n] = p.distance_au;
      at_node[kParallax][n] = p.horizontal_parallax_arcsec;
      at_node[kSemidiameter][n] = p.semidiameter_arcsec;
      at_node[kEquationOfEquinoxes][n] =
          equation_of_equinoxes_seconds((jd - kJ2000) / kDaysPerJulianCentury, engine_.accuracy_level);
    }
  }
  // c_k = 2/N sum_j f_j T_k(x_j): the polynomial through the nodes.
  for (std::size_t q = 0; q < kQuantities; ++q) {
    for (std::size_t k = 0; k < kN; ++k) {
      double sum = 0.0;
      for (std::size_t j = 0; j < kN; ++j) sum += at_node[q][j] * node_cosines().value[k][j];
      w.coefficients[q][k] = 2.0 * sum / kN;
    }
  }
  w.usable = true;
}

}  // namespace cx
