// Delta T against published values, and the joins of its pieces.
#include <gtest/gtest.h>

#include <erfa.h>
#include <swephexp.h>

#include <cmath>

#include "time/delta_t.hpp"

namespace cx {
namespace {

double jd_of_january_1(int year) {
  double djm0 = 0.0, djm = 0.0;
  eraCal2jd(year, 1, 1, &djm0, &djm);
  return djm0 + djm;
}

struct Published {
  int year;  // January 1
  double seconds;
  double tolerance;
  const char* source;
};

// Espenak and Meeus give their historical table to 0.1 s; the IERS values
// are measured to a millisecond and tabulated here to 0.01 s.
TEST(DeltaT, AgreesWithPublishedValues) {
  const Published cases[] = {
      {1800, 13.7, 0.15, "Espenak & Meeus (2006) table"},
      {1850, 7.1, 0.15, "Espenak & Meeus (2006) table"},
      {1900, -2.72, 0.15, "Astronomical Almanac"},
      {1950, 29.15, 0.15, "Astronomical Almanac"},
      {1988, 55.82, 0.1, "Astronomical Almanac"},
      {2000, 63.83, 0.05, "IERS"},
      {2010, 66.07, 0.02, "IERS"},
      {2020, 69.36, 0.02, "IERS"},
  };
  for (const Published& p : cases) {
    EXPECT_NEAR(delta_t_seconds(jd_of_january_1(p.year)), p.seconds, p.tolerance)
        << p.year << " (" << p.source << ")";
  }
}

// Beyond the last observed value the long-term parabola of Morrison and
// Stephenson (2004), 32 s per century squared, is added to the IERS value
// of 2023 January 1 (69.18 s): 18.97 s more by 2100 January 1 (0.77
// century), 32.0 s more by 2123.
TEST(DeltaT, GrowsAlongTheTidalParabolaAfterTheLastObservation) {
  EXPECT_NEAR(delta_t_seconds(jd_of_january_1(2100)), 88.15, 0.05);
  EXPECT_NEAR(delta_t_seconds(jd_of_january_1(2123)), 101.18, 0.05);
}

// Every observed year against the Swiss Ephemeris's tabulation of the IERS
// values (swe_deltat): on January 1, where both hold the measured value, to
// 2 ms; in the middle of the year, where this program interpolates linearly
// and the Swiss Ephemeris by a higher-order formula, to 0.03 s (the two differ
// by up to 0.017 s; after the last observed January the program extrapolates,
// so July 2023 is not compared). A mistyped entry shows at its year.
TEST(DeltaT, ObservedYearsAgreeWithTheSwissEphemerisTable) {
  for (int year = 2005; year <= 2023; ++year) {
    const double january_1 = jd_of_january_1(year);
    EXPECT_NEAR(delta_t_seconds(january_1), swe_deltat(january_1) * 86400.0, 0.002) << year;
    if (year == 2023) continue;
    const double mid_year = january_1 + 182.0;
    EXPECT_NEAR(delta_t_seconds(mid_year), swe_deltat(mid_year) * 86400.0, 0.03) << year << " July";
  }
}

// Where each piece of the fit gives way to the next: every quarter year
// from 1800 to 2005 against the Swiss Ephemeris's tabulation of the
// observed values (the Astronomical Almanac's historical table, which it
// uses with its Espenak-Meeus 2006 setting). The fits follow that table
// within 0.7 s before 1900 and 0.4 s after it (the worst measured: 0.54,
// 0.70, 0.29, 0.38, 0.18, 0.10, 0.05 s in the seven pieces); a piece taken
// a few years beyond its own join departs from the observations by
// seconds (the 1860 one is 11 s off in 1855, the 1986 one 1.4 s in 1981).
TEST(DeltaT, EachPieceServesItsOwnYearsOfTheObservedTable) {
  char espenak_meeus[] = "4";  // SEMOD_DELTAT_ESPENAK_MEEUS_2006 for Delta T
  swe_set_astro_models(espenak_meeus, 0);
  const struct {
    double until_year;
    double tolerance_seconds;
  } pieces[] = {{1860, 0.8}, {1900, 1.0}, {1920, 0.45}, {1941, 0.55}, {1961, 0.3}, {1986, 0.16}, {2005, 0.08}};
  for (double year = 1800.0; year < 2005.0; year += 0.25) {
    double tolerance = 0.0;
    for (const auto& p : pieces) {
      if (year < p.until_year) {
        tolerance = p.tolerance_seconds;
        break;
      }
    }
    const double jd = 2451544.5 + (year - 2000.0) * 365.2425;
    EXPECT_NEAR(delta_t_seconds(jd), swe_deltat(jd) * 86400.0, tolerance) << year;
  }
  char default_model[] = "5";  // SEMOD_DELTAT_DEFAULT, as the other tests use it
  swe_set_astro_models(default_model, 0);
}

// The pieces meet without a jump: a mistyped coefficient shows as a step at
// one of the joins. The published fits themselves meet within 0.09 s (at
// 1900), and Delta T changes by at most about 1.5 s a year, so two instants
// a day apart across a join differ by less than 0.1 s.
TEST(DeltaT, HasNoStepAtTheJoinsOfItsPieces) {
  for (const int year : {1860, 1900, 1920, 1941, 1961, 1986, 2005, 2016, 2023}) {
    const double join = 2451544.5 + (year - 2000) * 365.2425;
    EXPECT_NEAR(delta_t_seconds(join - 0.5), delta_t_seconds(join + 0.5), 0.1) << year;
  }
}

}  // namespace
}  // namespace cx
