// compute_place against an independent chain: ERFA's reduction routines
// (erfa_reference_chain.hpp) run on positions from the source ephemeris the
// stored tables were fitted to, the Swiss Ephemeris (Debian's libswe, files
// in /usr/share/libswe/ephe: SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_EQUATORIAL |
// SEFLG_J2000 | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL, barycentric
// with SEFLG_BARYCTR, the Moon geocentric without it).
//
// Every body and twelve built-in stars, apparent and astrometric, on a grid
// of 55 dates across the span, full accuracy. The same ERFA chain is also run
// on the stored tables, which separates the reduction (the chain) from the
// fit of the tables (the positions). Worst differences are printed.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cstdio>
#include <string>

#include "catalog/object_table.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "reference/catalog_star.hpp"
#include "reference/erfa_reference_chain.hpp"
#include "tests/ephemeris/stored_positions.hpp"
#include "reference/swiss_source.hpp"

namespace cx {
namespace {

constexpr double kMasPerRad = 206264806.247096;

using reference::SwissSource;
using reference::TableSource;

class PlaceReference : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
  static void TearDownTestSuite() { swe_close(); }
};

std::vector<double> date_grid() {
  // 55 dates from just after the first to just before the last allowed
  // date (Pluto's 4 h light time must stay inside), at varying times of day.
  std::vector<double> dates;
  for (int i = 0; i < 55; ++i) dates.push_back(2447144.5 + 0.25 + i * 7.3657);
  return dates;
}

double separation_mas(const Place& p, const reference::Direction& d) {
  return eraSeps(p.ra_hours * M_PI / 12.0, p.dec_degrees * M_PI / 180.0, d.ra_rad, d.dec_rad) *
         kMasPerRad;
}

struct Worst {
  double mas = 0.0;
  double jd = 0.0;
  void take(double value, double at) {
    if (value > mas) {
      mas = value;
      jd = at;
    }
  }
};

const char* kBodyNames[] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                            "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};

// Angle between the geocentric vectors of a body from the two position
// sources at one instant, mas: the fit error of the stored tables as seen
// from the Earth.
double fit_angle_mas(SwissSource& swiss, TableSource& tables, int body, double jd_tdb) {
  const Vec3 bs = swiss.barycentric(body, jd_tdb), es = swiss.barycentric(kEarth, jd_tdb);
  const Vec3 bt = tables.barycentric(body, jd_tdb), et = tables.barycentric(kEarth, jd_tdb);
  double a[3], b[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = bs[i] - es[i];
    b[i] = bt[i] - et[i];
  }
  return eraSepp(a, b) * kMasPerRad;
}

// Every body but the Earth, both kinds, on the grid. The allowance for a
// date is tolerance_mas plus, when `fit` is given, the fit error of that
// body's geocentric vector at that date.
template <class Source>
void check_bodies(Source& source, double tolerance_mas, SwissSource* fit, const char* label) {
  Engine engine;
  TableSource tables;
  for (int body = 0; body <= 10; ++body) {
    if (body == kEarth) continue;
    Worst apparent, astrometric, excess, fit_error;
    double worst_distance_au = 0.0;
    for (double jd : date_grid()) {
      const auto b = static_cast<std::int16_t>(body);
      const Place pa = compute_place(engine, jd, 1, b);
      const Place pm = compute_place(engine, jd, 2, b);
      ASSERT_EQ(pa.status, 0);
      ASSERT_EQ(pm.status, 0);
      const reference::Direction ra = reference::apparent_body(source, jd, body);
      const reference::Direction rm = reference::astrometric_body(source, jd, body);
      const double fit_mas = fit ? fit_angle_mas(*fit, tables, body, reference::tdb_from_tt(jd)) : 0.0;
      const double a = separation_mas(pa, ra), m = separation_mas(pm, rm);
      apparent.take(a, jd);
      astrometric.take(m, jd);
      fit_error.take(fit_mas, jd);
      excess.take(std::max(a, m) - fit_mas, jd);
      EXPECT_LT(a, tolerance_mas + fit_mas) << kBodyNames[body] << " apparent at JD " << jd;
      EXPECT_LT(m, tolerance_mas + fit_mas) << kBodyNames[body] << " astrometric at JD " << jd;
      worst_distance_au = std::max(worst_distance_au, std::fabs(pa.distance_au - ra.distance_au));
    }
    std::printf("  %-6s %-8s apparent %.4f mas  astrometric %.4f mas", label, kBodyNames[body],
                apparent.mas, astrometric.mas);
    if (fit) std::printf("  fit %.4f mas  beyond fit %.4f mas", fit_error.mas, excess.mas);
    std::printf("  distance %.1e AU\n", worst_distance_au);
  }
}

template <class Source>
void check_stars(Source& source, double tolerance_mas, const char* label) {
  const ObjectTable table = ObjectTable::built_in();
  Engine engine;
  engine.stars = &table;
  Worst apparent, astrometric;
  int worst_slot = 0;
  // Twelve slots spread over the table, with the navigation stars among them.
  for (int slot = 1; slot <= 200; slot += 18) {
    const CatalogObject& o = table.slots[static_cast<std::size_t>(slot - 1)];
    const reference::Star star = reference::star_of(o);
    for (double jd : date_grid()) {
      const auto object = static_cast<std::int16_t>(-slot);
      const Place pa = compute_place(engine, jd, 1, object);
      const Place pm = compute_place(engine, jd, 2, object);
      ASSERT_EQ(pa.status, 0);
      ASSERT_EQ(pm.status, 0);
      const double a = separation_mas(pa, reference::apparent_star(source, jd, star));
      if (a > apparent.mas) worst_slot = slot;
      apparent.take(a, jd);
      astrometric.take(separation_mas(pm, reference::astrometric_star(source, jd, star)), jd);
    }
  }
  std::printf("  %-6s stars    apparent %.4f mas (slot %d, JD %.4f)  astrometric %.4f mas\n", label,
              apparent.mas, worst_slot, apparent.jd, astrometric.mas);
  EXPECT_LT(apparent.mas, tolerance_mas);
  EXPECT_LT(astrometric.mas, tolerance_mas);
}

// The reduction alone: both chains on the same (stored) positions. What is
// left is the 32-bit nutation terms, TDB - TT (the omitted terms, 30 us,
// move the Moon by 3 cm: 0.02 mas) and rounding.
TEST_F(PlaceReference, ChainAgreesWithErfaOnTheStoredPositions) {
  TableSource tables;
  check_bodies(tables, 0.05, nullptr, "tables");
  check_stars(tables, 0.02, "tables");
}

// The whole computation against the source ephemeris: the reduction plus
// the fit of the stored tables. Allowed: 1 mas beyond the fit error of the
// body's geocentric vector at that instant.
TEST_F(PlaceReference, PlacesAgreeWithErfaOnTheSourceEphemeris) {
  SwissSource swiss;
  check_bodies(swiss, 1.0, &swiss, "source");
  check_stars(swiss, 1.0, "source");
}

// The almanac's light-time rule against a light time converged to 1e-12
// day: the model's own truncation. It matters only for the Moon.
TEST_F(PlaceReference, LightTimeRuleAgainstConvergedLightTime) {
  TableSource tables;
  Engine engine;
  for (int body = 0; body <= 10; ++body) {
    if (body == kEarth) continue;
    Worst worst;
    for (double jd : date_grid()) {
      const Place p = compute_place(engine, jd, 2, static_cast<std::int16_t>(body));
      worst.take(separation_mas(p, reference::astrometric_body(tables, jd, body,
                                                                reference::LightTimeRule::kConverged)),
                 jd);
    }
    std::printf("  rule   %-8s against converged light time %.4f mas\n", kBodyNames[body], worst.mas);
    // 1e-8 day of emission time at the body's barycentric speed (30 km/s for
    // the Moon: 26 m, 15 mas at its distance; planets far less).
    EXPECT_LT(worst.mas, body == kMoon ? 15.0 : 0.05) << kBodyNames[body];
  }
}

// The fit error of the Moon's and the Earth's tables, the Moon's as an angle
// at its distance. This is what keeps the Moon from 1 mas against the source.
TEST_F(PlaceReference, FitErrorOfTheGeocentricMoon) {
  SwissSource swiss;
  TableSource tables;
  double worst_moon_km = 0.0, worst_moon_mas = 0.0, worst_earth_km = 0.0, worst_velocity = 0.0;
  for (double jd = 2447144.5; jd <= 2447544.5; jd += 0.173) {
    const Vec3 e_s = swiss.barycentric(kEarth, jd), e_t = tables.barycentric(kEarth, jd);
    const Vec3 m_s = swiss.barycentric(kMoon, jd), m_t = tables.barycentric(kMoon, jd);
    const Vec3 v_s = swiss.earth_velocity(jd), v_t = tables.earth_velocity(jd);
    Vec3 dm{}, de{}, dv{}, geo{};
    for (int i = 0; i < 3; ++i) {
      de[i] = e_t[i] - e_s[i];
      dm[i] = (m_t[i] - e_t[i]) - (m_s[i] - e_s[i]);
      dv[i] = v_t[i] - v_s[i];
      geo[i] = m_s[i] - e_s[i];
    }
    worst_moon_km = std::max(worst_moon_km, length(dm) * 149597870.7);
    worst_moon_mas = std::max(worst_moon_mas, length(dm) / length(geo) * kMasPerRad);
    worst_earth_km = std::max(worst_earth_km, length(de) * 149597870.7);
    worst_velocity = std::max(worst_velocity, length(dv));
  }
  std::printf("  fit: geocentric Moon %.4f km = %.4f mas at its distance; geocentre %.4f km; "
              "Earth velocity %.2e AU/day = %.4f mas of aberration\n",
              worst_moon_km, worst_moon_mas, worst_earth_km, worst_velocity,
              worst_velocity / 173.1446333 * kMasPerRad);
  // Guards against a regression of the tables: metres for the Moon, under a
  // kilometre for the geocentre, 0.2 mas of aberration from the velocity.
  EXPECT_LT(worst_moon_km, 0.005);
  EXPECT_LT(worst_earth_km, 1.0);
  EXPECT_LT(worst_velocity, 2e-7);
}

}  // namespace
}  // namespace cx
