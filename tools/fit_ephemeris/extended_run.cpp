#include "extended_run.hpp"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "extended_fit.hpp"
#include "extended_writer.hpp"
#include "fit_constants.hpp"

namespace cx::fit {

namespace {

// 1800 Jan 1 0h and 2200 Jan 1 0h TDB, both allowed.
constexpr double kFirstJd = 2378496.5, kLastJd = 2524593.5;
// Beyond each end, for light time and the day before a date.
constexpr double kMarginDays = 5.0;
// Earth/Moon mass ratio of JPL DE431, the Swiss Ephemeris' source. The
// barycentre is stored and the geocentre rebuilt with the same ratio, so its
// exact value only decides how smooth the stored barycentre is.
constexpr double kEarthMoonMassRatio = 81.3005690699153;

std::array<double, 3> barycentric(int swe_body, double jd) {
  return sample_source(swe_body, Quantity::kBarycentricPosition, jd);
}
std::array<double, 3> minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
std::array<double, 3> moon(double jd) { return sample_source(SE_MOON, Quantity::kGeocentricMoon, jd); }
std::array<double, 3> barycentre(double jd) {
  const std::array<double, 3> e = barycentric(SE_EARTH, jd), m = moon(jd);
  const double f = 1.0 / (1.0 + kEarthMoonMassRatio);
  return {e[0] + f * m[0], e[1] + f * m[1], e[2] + f * m[2]};
}
PositionSampler bary(int swe_body) {
  return [swe_body](double jd) { return barycentric(swe_body, jd); };
}
PositionSampler helio(int swe_body) {
  return [swe_body](double jd) { return minus(barycentric(swe_body, jd), barycentric(SE_SUN, jd)); };
}

// Budgets: the error that moves an apparent place by well under 1 mas at
// the body's least distance, shared with the Sun's and the Earth's errors
// (1 mas is 0.19 km at Venus' 0.26 AU, 1.7 m at the Moon's perigee); for the
// reduced level (rise and set, navigation, configurations, physical
// ephemeris, printed to 0.1' or coarser) about 0.2" likewise. Mercury and
// Venus are kept heliocentric and the others barycentric because that is
// how the source segments them: each then jumps only at its own edges.
std::vector<ExtendedBodyDefinition> definitions() {
  using F = Frame;
  return {
      {"Sun", F::kBarycentric, bary(SE_SUN), 1.0 / 16, 0.05, 400, 0.02, 20, {1, 2, 3, 4}},
      {"Mercury", F::kHeliocentric, helio(SE_MERCURY), 1.0 / 16, 0.05, 100, 0.03, 20, {1, 2, 3}},
      {"Venus", F::kHeliocentric, helio(SE_VENUS), 1.0 / 16, 0.05, 250, 0.02, 20, {1, 2, 3}},
      {"Earth-Moon barycentre", F::kBarycentric, barycentre, 1.0 / 16, 0.05, 400, 0.02, 20, {1, 2, 3, 4, 6}},
      {"Mars", F::kBarycentric, bary(SE_MARS), 1.0 / 8, 0.05, 750, 0.03, 20, {1, 2, 3, 4, 6}},
      {"Jupiter", F::kBarycentric, bary(SE_JUPITER), 0.5, 0.05, 4100, 0.3, 200, {1, 2, 4, 8}},
      {"Saturn", F::kBarycentric, bary(SE_SATURN), 0.5, 0.05, 4100, 0.5, 400, {1, 2, 4}},
      {"Uranus", F::kBarycentric, bary(SE_URANUS), 0.5, 0.05, 4100, 1.0, 800, {1, 2, 4}},
      {"Neptune", F::kBarycentric, bary(SE_NEPTUNE), 0.5, 0.05, 4100, 2.0, 1500, {1, 2}},
      {"Pluto", F::kBarycentric, bary(SE_PLUTO), 0.5, 0.05, 4100, 2.0, 1500, {1, 2}},
      {"Moon", F::kGeocentric, moon, 1.0 / 64, 5e-4, 30, 5e-4, 0.2, {1, 2, 3}},
  };
}

// Largest difference from the source on a grid over the allowed span, km,
// skipping 0.02 day around each block edge (the source's own jumps).
struct Measured {
  double km = 0.0;
  double jd = 0.0;
};
Measured measure(const ExtendedBody& body, int terms, const PositionSampler& sample, double step) {
  Measured worst;
  for (double jd = kFirstJd; jd <= kLastJd; jd += step) {
    const int k = body.locate(jd);
    if (jd - body.block_starts[k] < 0.02 || body.block_starts[k + 1] - jd < 0.02) continue;
    const std::array<double, 3> d = minus(body.position(k, jd, terms), sample(jd));
    const double km = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) * kKmPerAu;
    if (km > worst.km) worst = {km, jd};
  }
  return worst;
}

}  // namespace

int run_extended(const char* ephemeris_path, const char* output_path) {
  open_source(ephemeris_path);
  const std::vector<ExtendedBodyDefinition> defs = definitions();
  std::vector<ExtendedBody> bodies;
  for (const ExtendedBodyDefinition& d : defs) {
    bodies.push_back(fit_extended_body(d, kFirstJd, kLastJd, kMarginDays));
  }
  if (!write_extended(output_path, kFirstJd, kLastJd, kEarthMoonMassRatio, bodies)) {
    std::fprintf(stderr, "fit_ephemeris: cannot write %s\n", output_path);
    return 1;
  }
  std::size_t total = 40 + 48 * bodies.size();
  std::printf("| body | stored | source segments | blocks | days per block | terms | quantum, m | "
              "bytes | largest error, km (at JD) | reduced terms | largest error, km |\n"
              "|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const ExtendedBody& b = bodies[i];
    const double step = defs[i].frame == Frame::kGeocentric ? 0.0625 : 0.25;
    const Measured m = measure(b, b.terms, defs[i].sample, step);
    const Measured r = measure(b, b.reduced_terms, defs[i].sample, step);
    const double days = (b.block_starts.back() - b.block_starts.front()) / b.block_count();
    static const char* const frames[] = {"barycentric", "heliocentric", "geocentric"};
    std::printf("| %s | %s | %zu | %d | %.2f | %d | %.3g | %zu | %.3g (%.2f) | %d | %.3g |\n", b.name.c_str(),
                frames[static_cast<int>(b.frame)], b.segment_count, b.block_count(), days, b.terms,
                std::ldexp(1.0, b.quantum_exponent) * kKmPerAu * 1000.0, b.stored_bytes(), m.km, m.jd,
                b.reduced_terms, r.km);
    total += b.stored_bytes();
  }
  // The geocentre and its velocity as the program rebuilds them.
  const ExtendedBody& emb = bodies[3];
  const ExtendedBody& moon_body = bodies[10];
  const double f = 1.0 / (1.0 + kEarthMoonMassRatio);
  Measured position, velocity;
  for (double jd = kFirstJd; jd <= kLastJd; jd += 0.25) {
    const int a = emb.locate(jd), c = moon_body.locate(jd);
    const bool near_edge = jd - emb.block_starts[a] < 0.02 || emb.block_starts[a + 1] - jd < 0.02 ||
                           jd - moon_body.block_starts[c] < 0.02 ||
                           moon_body.block_starts[c + 1] - jd < 0.02;
    if (near_edge) continue;
    const std::array<double, 3> pb = emb.position(a, jd), pm = moon_body.position(c, jd);
    const std::array<double, 3> vb = emb.velocity(a, jd), vm = moon_body.velocity(c, jd);
    const std::array<double, 3> e = barycentric(SE_EARTH, jd);
    const std::array<double, 3> v = sample_source(SE_EARTH, Quantity::kEarthVelocity, jd);
    double dp = 0.0, dv = 0.0;
    for (int i = 0; i < 3; ++i) {
      dp += std::pow(pb[i] - f * pm[i] - e[i], 2);
      dv += std::pow(vb[i] - f * vm[i] - v[i], 2);
    }
    if (std::sqrt(dp) * kKmPerAu > position.km) position = {std::sqrt(dp) * kKmPerAu, jd};
    if (std::sqrt(dv) * kKmPerAu > velocity.km) velocity = {std::sqrt(dv) * kKmPerAu, jd};
  }
  std::printf("\nGeocentre from the barycentre and the Moon: largest error %.3g km (JD %.2f); "
              "its velocity %.3g km/day (JD %.2f).\n",
              position.km, position.jd, velocity.km, velocity.jd);
  std::printf("Wrote %s: %ju bytes (%zu in the bodies' blocks, edges and widths).\n", output_path,
              static_cast<std::uintmax_t>(std::filesystem::file_size(output_path)), total);
  swe_close();
  return 0;
}

}  // namespace cx::fit
