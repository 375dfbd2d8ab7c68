#include "almanac/place_track.hpp"

#include <algorithm>
#include <cmath>

#include "astro/quick_atan2.hpp"
#include "astro/vocabulary.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

constexpr int kPlaceNodes = PlaceTrack::kPlaceNodes;
enum PlaceQuantity { kX, kY, kZ };

// The longest window, days. The geocentric vector of the extended Moon is
// within a block one polynomial of 26 terms (18 at the reduced level),
// turned by the slow precession and nutation and moved a little by
// aberration and light time: a whole block (27.55 days) holds in one
// window. The 1988 tables' 80-day sub-intervals (80 terms, 50 at the
// reduced level) are cut in eight; 28 nodes over 20 days miss the place by
// up to 4 mas there.
constexpr double kLongestExtendedWindowDays = 28.0;
constexpr double kLongest1988WindowDays = 10.0;

// Chebyshev nodes x_j = cos(pi (j + 1/2) / N) and T_k(x_j) = cos(pi k (j +
// 1/2) / N), the polynomials at the nodes, for the fit (a discrete cosine
// transform) through N values there; from the nodes by the recurrence, one
// cosine a node (1e-14 from each cosine taken alone).
template <int N>
struct NodeCosines {
  std::array<std::array<double, N>, N> value{};
  NodeCosines() {
    for (std::size_t j = 0; j < N; ++j) {
      const double x = std::cos(kPi * (static_cast<double>(j) + 0.5) / N);
      value[0][j] = 1.0;
      value[1][j] = x;
      for (std::size_t k = 2; k < N; ++k) value[k][j] = 2.0 * x * value[k - 1][j] - value[k - 2][j];
    }
  }
};

template <int N>
const NodeCosines<N>& node_cosines() {
  static const NodeCosines<N> table;
  return table;
}

// c_k = 2/N sum_j f_j T_k(x_j): the coefficients of the polynomial of
// degree N - 1 through the values at the nodes.
template <int N>
double fit_coefficient(const std::array<double, N>& at_node, int k) {
  const auto& cosines = node_cosines<N>().value[static_cast<std::size_t>(k)];
  double sum = 0.0;
  for (std::size_t j = 0; j < N; ++j) sum += at_node[j] * cosines[j];
  return 2.0 * sum / N;
}

// c0/2 + c1 T1(x) + ... of one series.
template <std::size_t N>
double series_at(const std::array<double, N>& c, double x) {
  double sum = 0.5 * c[0] + x * c[1];
  double t_before = 1.0;
  double t = x;
  for (std::size_t k = 2; k < N; ++k) {
    const double t_next = 2.0 * x * t - t_before;
    t_before = t;
    t = t_next;
    sum += c[k] * t;
  }
  return sum;
}

// The geocentric vector's x and y side by side, as a two-lane vector, and
// its z beside them: the three series summed in one pass by Clenshaw's
// recurrence, b_k = c_k + 2x b_(k+1) - b_(k+2).
using Pair = double __attribute__((vector_size(16)));
struct Vector {
  double x;
  double y;
  double z;
};
Vector vector_at(const std::array<std::array<double, 3>, kPlaceNodes>& c, int terms, double x) {
  const auto xy = [&c](std::size_t k) { return Pair{c[k][kX], c[k][kY]}; };
  const Pair two_x = {2.0 * x, 2.0 * x};
  Pair b1 = {0.0, 0.0};
  Pair b2 = {0.0, 0.0};
  double z1 = 0.0;
  double z2 = 0.0;
  for (auto k = static_cast<std::size_t>(terms - 1); k >= 1; --k) {
    const Pair b0 = xy(k) + two_x * b1 - b2;
    b2 = b1;
    b1 = b0;
    const double z0 = c[k][kZ] + 2.0 * x * z1 - z2;
    z2 = z1;
    z1 = z0;
  }
  // c0/2 + x b1 - b2.
  const Pair sum = Pair{0.5, 0.5} * xy(0) + Pair{x, x} * b1 - b2;
  return {sum[0], sum[1], 0.5 * c[0][kZ] + x * z1 - z2};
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

Place PlaceTrack::place_in(const Window& w, double jd_tdt) const {
  const Vector v = vector_at(w.place, w.place_terms, normalised_time(w, jd_tdt));
  // (The Moon's vector is some 0.0026 AU long: its squares neither
  // overflow nor underflow, so plain square roots do.)
  const double xy_squared = v.x * v.x + v.y * v.y;
  const double xy = std::sqrt(xy_squared);
  Place p;
  p.ra_hours = reduce_hours(quick_atan2(v.y, v.x) * kDegreesPerRadian / kDegreesPerHour);
  p.dec_degrees = quick_atan2(v.z, xy) * kDegreesPerRadian;
  p.distance_au = std::sqrt(xy_squared + v.z * v.z);
  set_parallax_and_semidiameter(p, object_number_, w.accuracy_level);
  return p;
}

double PlaceTrack::equation_in(const Window& w, double jd) { return series_at(w.equation, normalised_time(w, jd)); }

Place PlaceTrack::at(double jd_tdt) {
  const Window* w = usable_window(jd_tdt);
  if (w == nullptr) return compute_place(engine_, jd_tdt, kApparentPlace, object_number_);
  return place_in(*w, jd_tdt);
}

double PlaceTrack::sidereal_hours(double jd) {
  const Window* w = usable_window(jd);
  if (w == nullptr) return sidereal_time(jd, 0.0, kApparentSiderealTime, engine_.accuracy_level);
  return sidereal_time_with_equation(jd, 0.0, equation_in(*w, jd));
}

PlaceTrack::PlaceAndSiderealTime PlaceTrack::with_sidereal_time(double jd_tdt) {
  const Window* w = usable_window(jd_tdt);
  if (w == nullptr) {
    return {compute_place(engine_, jd_tdt, kApparentPlace, object_number_),
            sidereal_time(jd_tdt, 0.0, kApparentSiderealTime, engine_.accuracy_level)};
  }
  return {place_in(*w, jd_tdt), sidereal_time_with_equation(jd_tdt, 0.0, equation_in(*w, jd_tdt))};
}

const PlaceTrack::Window& PlaceTrack::window_for(double jd_tdt) {
  // The piece of the series, cut into equal windows. An instant inside the
  // piece asked for last is in that piece again.
  if (!(jd_tdt >= piece_.first_jd && jd_tdt < piece_.last_jd)) {
    piece_ = series_piece(object_number_, jd_tdt);
    const double length = piece_.last_jd - piece_.first_jd;
    const bool in_1988_tables = piece_.first_jd >= kStoredTablesFirstJd && piece_.last_jd <= kStoredTablesLastJd;
    const double longest = in_1988_tables ? kLongest1988WindowDays : kLongestExtendedWindowDays;
    window_count_ = std::max(1, static_cast<int>(std::ceil(length / longest)));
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

template <int N>
bool PlaceTrack::fill_place(Window& w) {
  const double half = 0.5 * (w.last_jd - w.first_jd);
  const double middle = w.first_jd + half;
  std::array<std::array<double, N>, 3> at_node{};  // [quantity][node]
  const QuietEngine quiet(engine_);
  for (std::size_t j = 0; j < N; ++j) {
    const double jd = middle + half * node_cosines<N>().value[1][j];
    const Place p = compute_place(engine_, jd, kApparentPlace, object_number_);
    if (p.status != 0) return false;
    // The apparent direction at the geometric distance, true equator and
    // equinox of date.
    const double ra = p.ra_hours * kDegreesPerHour * kRadiansPerDegree;
    const double dec = p.dec_degrees * kRadiansPerDegree;
    at_node[kX][j] = p.distance_au * std::cos(dec) * std::cos(ra);
    at_node[kY][j] = p.distance_au * std::cos(dec) * std::sin(ra);
    at_node[kZ][j] = p.distance_au * std::sin(dec);
  }
  w.place_terms = N;
  for (int k = 0; k < N; ++k) {
    for (std::size_t q = 0; q < 3; ++q) w.place[static_cast<std::size_t>(k)][q] = fit_coefficient<N>(at_node[q], k);
  }
  return true;
}

void PlaceTrack::fill(Window& w) {
  w.filled = true;
  w.usable = false;
  const bool in_1988_tables = w.first_jd >= kStoredTablesFirstJd && w.last_jd <= kStoredTablesLastJd;
  const bool few = is_reduced_accuracy(w.accuracy_level) && !in_1988_tables;
  if (!(few ? fill_place<kFewPlaceNodes>(w) : fill_place<kPlaceNodes>(w))) return;
  const double half = 0.5 * (w.last_jd - w.first_jd);
  const double middle = w.first_jd + half;
  std::array<double, kEquationNodes> equation_at_node{};
  for (std::size_t j = 0; j < kEquationNodes; ++j) {
    const double jd = middle + half * node_cosines<kEquationNodes>().value[1][j];
    equation_at_node[j] = equation_of_equinoxes_seconds((jd - kJ2000) / kDaysPerJulianCentury, engine_.accuracy_level);
  }
  for (int k = 0; k < kEquationNodes; ++k) {
    w.equation[static_cast<std::size_t>(k)] = fit_coefficient<kEquationNodes>(equation_at_node, k);
  }
  w.usable = true;
}

}  // namespace cx
