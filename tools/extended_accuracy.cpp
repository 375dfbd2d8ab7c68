// Accuracy of places from the extended ephemeris: apparent and astrometric
// places of every body and of twelve built-in stars at 3000 instants spread
// over 1800-2200 (outside the 1988 tables' span), against the ERFA reduction
// chain run on the Swiss Ephemeris positions. Prints the worst angular
// difference per body, and per body the worst |dRA cos Dec| and |dDec|
// (docs/accuracy.md, "Extended ephemeris").
//
// Usage: cx_extended_accuracy [INSTANTS]   (default 3000)
#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "astro/vocabulary.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"

namespace {

// Turns radians into milliarcseconds, about 2.06e8 per radian, the unit of every difference
// printed below.
constexpr double kMasPerRad = cx::kArcsecPerRadian * 1000.0;

// Running maxima over the places given to `take`. The three are kept independently, so the worst
// separation, RA and Dec may come from different instants; `jd` belongs to the separation alone.
struct Worst {
  double separation = 0.0, ra = 0.0, dec = 0.0, jd = 0.0;
  void take(const cx::Place& p, const cx::reference::Direction& d, double at) {
    const double ra_rad = p.ra_hours * cx::kRadiansPerHour, dec_rad = p.dec_degrees * cx::kRadiansPerDegree;
    const double s = eraSeps(ra_rad, dec_rad, d.ra_rad, d.dec_rad) * kMasPerRad;
    // `remainder` folds the difference into half a turn either way, so 23.9999 h against 0.0001 h
    // counts as 0.0002 h and not as nearly 24 h. The cosine then makes it an arc on the sky,
    // comparable with the Dec difference.
    const double dra = std::fabs(std::remainder(ra_rad - d.ra_rad, cx::kTwoPi)) * std::cos(d.dec_rad) * kMasPerRad;
    const double ddec = std::fabs(dec_rad - d.dec_rad) * kMasPerRad;
    if (s > separation) {
      separation = s;
      jd = at;
    }
    ra = std::max(ra, dra);
    dec = std::max(dec, ddec);
  }
};

// Spreads `count` dates evenly between the ends and drops those the stored tables cover, so the
// result is usually shorter than `count`. `count` must be at least 2, because the spacing divides
// by `count - 1`.
std::vector<double> instants(int count) {
  std::vector<double> jds;
  const double first = cx::kFirstAllowedJd + 0.35, last = cx::kLastAllowedJd - 0.5;
  for (int i = 0; i < count; ++i) {
    // For 3000 instants over 400 years the step is about 49 days. The added 0 to 0.822 day varies
    // the time of day from one instant to the next; the last instant gets none and so falls on
    // `last`.
    const double jd = first + (last - first) * i / (count - 1) + (i == count - 1 ? 0.0 : 0.137 * (i % 7));
    if (jd >= cx::kStoredTablesFirstJd - 1.0 && jd <= cx::kStoredTablesLastJd + 1.0) continue;
    // With a step shorter than the added fraction, an instant near the end could pass `last`; the
    // cap holds it inside the allowed span.
    jds.push_back(std::min(jd, last));
  }
  return jds;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 3000;
  static char path[] = "/usr/share/libswe/ephe";
  // The path and the choice of file are settled before `swiss` is constructed and the first
  // reference position is requested.
  swe_set_ephe_path(path);
  cx::reference::SwissSource::use_the_file_from_1800();
  cx::reference::SwissSource swiss;
  const std::vector<double> jds = instants(count);
  static const char* const names[] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                      "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
  std::printf("%zu instants, JD %.2f to %.2f\n\n| body | apparent: worst (at JD) | |dRA cos Dec| | |dDec| | "
              "astrometric: worst | |dRA cos Dec| | |dDec| |\n|---|---|---|---|---|---|---|\n",
              jds.size(), jds.front(), jds.back());
  cx::Engine engine;
  for (int body = 0; body <= 10; ++body) {
    // The places are seen from the Earth, so it has none itself. Its entry stays in `names` to
    // keep the body number usable as the index.
    if (body == cx::kEarth) continue;
    Worst apparent, astrometric;
    for (double jd : jds) {
      const auto b = static_cast<std::int16_t>(body);
      const cx::Place pa = cx::compute_place(engine, jd, cx::kApparentPlace, b);
      const cx::Place pm = cx::compute_place(engine, jd, cx::kAstrometricPlace, b);
      // A refused place has nothing to compare, so the run stops with exit code 1 instead of
      // printing a maximum over fewer dates.
      if (pa.status != 0 || pm.status != 0) {
        std::fprintf(stderr, "%s refused at JD %.5f\n", names[body], jd);
        return 1;
      }
      apparent.take(pa, cx::reference::apparent_body(swiss, jd, body), jd);
      astrometric.take(pm, cx::reference::astrometric_body(swiss, jd, body), jd);
    }
    std::printf("| %s | %.3f mas (%.3f) | %.3f | %.3f | %.3f mas | %.3f | %.3f |\n", names[body],
                apparent.separation, apparent.jd, apparent.ra, apparent.dec, astrometric.separation,
                astrometric.ra, astrometric.dec);
  }
  const cx::ObjectTable table = cx::ObjectTable::built_in();
  // The engine keeps a pointer, so `table` must outlive the star computations below.
  engine.stars = &table;
  Worst apparent, astrometric;
  const std::vector<double> star_jds = instants(std::max(2, count / 10));
  // Slots 1, 19, 37 and so on to 199: twelve stars, sharing one pair of maxima and one printed
  // row.
  for (int slot = 1; slot <= 200; slot += 18) {
    const cx::CatalogObject& o = table.slots[static_cast<std::size_t>(slot - 1)];
    const cx::reference::Star star{o.ra_hours, o.dec_degrees, o.pm_ra_s_per_century,
                                   o.pm_dec_arcsec_per_century, static_cast<double>(o.parallax_arcsec),
                                   static_cast<double>(o.radial_velocity_km_s)};
    for (double jd : star_jds) {
      // Stars are requested by negative slot number, 19 as -19, while the array index above is
      // slot - 1.
      const auto object = static_cast<std::int16_t>(-slot);
      apparent.take(cx::compute_place(engine, jd, cx::kApparentPlace, object),
                    cx::reference::apparent_star(swiss, jd, star), jd);
      astrometric.take(cx::compute_place(engine, jd, cx::kAstrometricPlace, object),
                       cx::reference::astrometric_star(swiss, jd, star), jd);
    }
  }
  std::printf("| 12 stars, %zu instants each | %.3f mas (%.3f) | %.3f | %.3f | %.3f mas | %.3f | %.3f |\n",
              star_jds.size(), apparent.separation, apparent.jd, apparent.ra, apparent.dec,
              astrometric.separation, astrometric.ra, astrometric.dec);
  swe_close();
  return 0;
}
