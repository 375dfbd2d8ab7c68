// Solar eclipses seen from eight places against the Swiss Ephemeris' local
// search (swe_sol_eclipse_when_loc, libswe 2.10) with the program's Delta T
// and the library's one Moon radius (1738.15 km) on both sides: every
// eclipse the library finds visible is found here with the same type,
// contacts within 10 s, magnitude and obscuration within 0.002; every
// eclipse found here with the Sun above the horizon during it is one the
// library finds. Too close to call, and listed: a phase shorter than ten
// minutes (a grazing contact moves by a minute for a kilometre), a
// magnitude within 0.002 of 0 or 1, the Sun within a degree of the
// horizon (its rising altitude) at its highest. The library judges what is seen from the part of
// the eclipse above the horizon (its maximum is the visible one, a total
// phase below the horizon leaves a partial eclipse): magnitudes are
// compared where the maximum is above the horizon, and a type that differs
// only by a phase below it is listed. Under the sanitizers two places and a decade.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/eclipse_list.hpp"
#include "ephemeris/engine.hpp"
#include "tests/eclipses/reference_sky.hpp"

namespace cx {
namespace {

using test::kLibraryFigures;

struct Site {
  const char* name;
  double lat, lon;
};

#ifdef CX_SANITIZED_BUILD
const Site kSites[] = {{"Dallas", 32.78, -96.80}, {"Longyearbyen", 78.22, 15.65}};
constexpr double kFirst = 2451544.5;  // 2000
constexpr double kLast = 2455197.5;   // 2010
constexpr int kAtLeast = 5;           // eclipses compared
#else
const Site kSites[] = {{"Berlin", 52.52, 13.40},       {"New York", 40.71, -74.01}, {"Sydney", -33.87, 151.21},
                       {"Tokyo", 35.68, 139.69},       {"Reykjavik", 64.15, -21.94}, {"Cape Town", -33.92, 18.42},
                       {"Dallas", 32.78, -96.80},      {"Longyearbyen", 78.22, 15.65}};
constexpr double kFirst = 2415020.5;  // 1900
constexpr double kLast = 2488069.5;   // 2100
constexpr int kAtLeast = 500;
#endif
constexpr double kCloseCall = 0.002;
constexpr double kShortPhaseMinutes = 10.0;


struct Seen {
  Eclipse eclipse;
  bool paired = false;
};

// Delta T of the first eclipse found here after a date (the library's
// search then runs on the same UT).
double delta_t_of_next(const std::vector<Seen>& mine, double from_ut) {
  for (const Seen& s : mine) {
    if (s.eclipse.greatest_jd_tdt > from_ut) return s.eclipse.solar->delta_t_seconds;
  }
  return mine.empty() ? 69.0 : mine.back().eclipse.solar->delta_t_seconds;
}

TEST(LocalEclipse, AgreesWithTheSwissEphemerisAtEightPlaces) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  std::string close_calls;
  int compared = 0;
  double worst_contact = 0.0, worst_magnitude = 0.0, worst_obscuration = 0.0;
  for (const Site& site : kSites) {
    SCOPED_TRACE(site.name);
    Engine engine;
    EngineSky sky(engine);
    EclipseFinder finder(sky, kLibraryFigures, {site.lat, site.lon}, kFirst, {true, false});
    std::vector<Seen> mine;
    while (std::optional<Eclipse> e = finder.next()) {
      if (e->greatest_jd_tdt > kLast) break;
      if (e->local.type != LocalEclipseType::kNone) mine.push_back({*e, false});
    }
    double from = kFirst;
    while (true) {
      double geo[3] = {site.lon, site.lat, 0.0}, tret[10] = {}, attr[20] = {};
      char err[AS_MAXCH] = "";
      // Delta T of the next eclipse: any within the month serves.
      swe_set_delta_t_userdef(delta_t_of_next(mine, from) / 86400.0);
      const int32 flags = swe_sol_eclipse_when_loc(from, SEFLG_SWIEPH, geo, tret, attr, 0, err);
      ASSERT_GT(flags, 0) << err;
      const double dt = delta_t_of_next(mine, from);
      const double max_tdt = tret[0] + dt / 86400.0;
      if (max_tdt > kLast - 1.0) break;
      from = tret[0] + 1.0;
      Seen* match = nullptr;
      for (Seen& s : mine) {
        if (std::fabs(s.eclipse.local.maximum->jd_tdt - max_tdt) < 0.1) match = &s;
      }
      char line[200];
      if (!match) {
        std::snprintf(line, sizeof line, "  %s JD %.5f: seen by the library only, magnitude %.5f\n", site.name,
                      max_tdt, attr[0]);
        close_calls += line;
        if (attr[0] > kCloseCall) ADD_FAILURE() << line;
        continue;
      }
      match->paired = true;
      ++compared;
      const LocalSolarEclipse& l = match->eclipse.local;
      const int theirs = flags & (SE_ECL_TOTAL | SE_ECL_ANNULAR | SE_ECL_PARTIAL);
      const int here = l.type == LocalEclipseType::kTotal     ? SE_ECL_TOTAL
                       : l.type == LocalEclipseType::kAnnular ? SE_ECL_ANNULAR
                                                              : SE_ECL_PARTIAL;
      const double inner_minutes = l.c2 && l.c3 ? (l.c3->jd_tdt - l.c2->jd_tdt) * 1440.0 : 0.0;
      if (theirs != here) {
        std::snprintf(line, sizeof line, "  %s JD %.5f: type %d here, %d there, magnitude %.5f\n", site.name,
                      max_tdt, here, theirs, l.magnitude);
        close_calls += line;
        // The library judges what is seen above the horizon; an inner phase
        // that is all below it is a partial eclipse there.
        const bool inner_below = l.c2 && l.c3 && l.c2->below_horizon() && l.c3->below_horizon();
        if (std::fabs(l.magnitude - 1.0) > kCloseCall && inner_minutes > 0.2 && !inner_below) ADD_FAILURE() << line;
      }
      const std::optional<LocalContact>* contacts[] = {&l.c1, &l.c2, &l.c3, &l.c4};
      const double outer_minutes = (l.c4->jd_tdt - l.c1->jd_tdt) * 1440.0;
      for (int i = 0; i < 4; ++i) {
        if (!contacts[i]->has_value() || tret[i + 1] == 0.0) continue;
        const double diff = ((*contacts[i])->jd_tdt - tret[i + 1] - dt / 86400.0) * 86400.0;
        const double phase = (i == 0 || i == 3) ? outer_minutes : inner_minutes;
        if (phase < kShortPhaseMinutes) {
          if (std::fabs(diff) > 10.0) {
            std::snprintf(line, sizeof line, "  %s JD %.5f: a phase of %.1f min, C%d differs by %.1f s\n", site.name,
                          max_tdt, phase, i + 1, diff);
            close_calls += line;
          }
          continue;
        }
        if (std::fabs(diff) > std::fabs(worst_contact)) worst_contact = diff;
        EXPECT_LT(std::fabs(diff), 10.0) << "C" << i + 1 << " at JD " << max_tdt;
      }
      // The library's maximum is the visible one: with the Sun below its
      // horizon at the maximum it takes sunrise or sunset instead. Its
      // horizon lies within half a degree above the program's (the Sun's
      // rising altitude, -0.83 degree): magnitudes are compared where the
      // maximum is higher than that.
      if (l.maximum->sun_altitude_degrees < 0.5) continue;
      // Inside the path the magnitude is the ratio of the diameters (the
      // library's second attribute) and a total eclipse covers the whole
      // disc (the library's third attribute is then the ratio of the areas).
      const bool inside = l.c2.has_value() || l.c3.has_value();
      const double their_magnitude = inside ? attr[1] : attr[0];
      const double their_obscuration = std::fmin(attr[2], 1.0);
      if (std::fabs(their_magnitude - l.magnitude) > std::fabs(worst_magnitude)) {
        worst_magnitude = their_magnitude - l.magnitude;
      }
      if (std::fabs(their_obscuration - l.obscuration) > std::fabs(worst_obscuration)) {
        worst_obscuration = their_obscuration - l.obscuration;
      }
      EXPECT_NEAR(their_magnitude, l.magnitude, 0.002) << "JD " << max_tdt;
      EXPECT_NEAR(their_obscuration, l.obscuration, 0.002) << "JD " << max_tdt;
    }
    for (const Seen& s : mine) {
      const LocalSolarEclipse& l = s.eclipse.local;
      double highest = -90.0;
      for (const auto* c : {&l.c1, &l.maximum, &l.c4}) {
        if (c->has_value()) highest = std::fmax(highest, (*c)->sun_altitude_degrees);
      }
      if (s.paired) continue;
      char line[200];
      std::snprintf(line, sizeof line, "  %s JD %.5f: seen here only, magnitude %.5f, the Sun at most %.2f deg up\n",
                    site.name, s.eclipse.greatest_jd_tdt, l.magnitude, highest);
      close_calls += line;
      if (highest > sun_horizon_altitude_degrees() + 1.0 && l.magnitude > kCloseCall) ADD_FAILURE() << line;
    }
  }
  std::printf("local eclipses compared: %d; contacts, this minus the library: worst %.2f s; magnitude, library "
              "minus this: worst %.5f; obscuration: worst %.5f\nclose calls:\n%s",
              compared, worst_contact, worst_magnitude, worst_obscuration, close_calls.c_str());
  EXPECT_GE(compared, kAtLeast);
  swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC);  // the library's own Delta T for the tests after this one
  swe_close();
}

}  // namespace
}  // namespace cx

namespace cx {
namespace {

// Whether the Moon is up at a lunar eclipse's contacts (2025 March 14),
// at places just inside and outside the horizon: for each contact the
// longitudes along latitude 40 N where the Moon's centre stands 0.2 degree
// above and below the rise and set table's standard altitude HP - SD - 34'
// (rising and setting), worked out from the library's apparent place and
// sidereal time on the program's Delta T.
TEST(LunarEclipseHorizon, TheMoonAboveTheStandardAltitudeJustInsideAndOutsideTheHorizon) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  Engine engine;
  EngineSky sky(engine);
  constexpr double kLat = 40.0, d2r = M_PI / 180.0;
  bool refused = true;
  const std::optional<LunarEclipse> first = lunar_eclipse_near(sky, EclipseFigures{}, {kLat, 0.0}, 2460749.3, refused);
  ASSERT_TRUE(first.has_value());
  const double dt = first->delta_t_seconds / 86400.0;
  swe_set_delta_t_userdef(dt);
  int compared = 0;
  for (int i = 0; i < 6; ++i) {
    const std::optional<LunarContact>* contacts[] = {&first->p1, &first->u1, &first->u2,
                                                     &first->u3, &first->u4, &first->p4};
    ASSERT_TRUE(contacts[i]->has_value());
    const double jd_ut = (*contacts[i])->jd_tdt - dt;
    double xx[6] = {};
    char err[AS_MAXCH] = "";
    swe_calc_ut(jd_ut, SE_MOON, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, err);
    const double km = xx[2] * 149597870.7;
    const double h0 = (std::asin(6378.14 / km) - std::asin(1738.0 / km)) / d2r - 34.0 / 60.0;
    for (const double offset : {0.2, -0.2}) {
      const double h = (h0 + offset) * d2r, dec = xx[1] * d2r, phi = kLat * d2r;
      const double hour_angle = std::acos((std::sin(h) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec))) / d2r;
      for (const double side : {1.0, -1.0}) {  // setting (west), rising (east)
        const double lon = std::remainder(xx[0] + side * hour_angle - swe_sidtime(jd_ut) * 15.0, 360.0);
        const std::optional<LunarEclipse> e = lunar_eclipse_near(sky, EclipseFigures{}, {kLat, lon}, 2460749.3, refused);
        ASSERT_TRUE(e.has_value());
        const std::optional<LunarContact>* here[] = {&e->p1, &e->u1, &e->u2, &e->u3, &e->u4, &e->p4};
        EXPECT_EQ((*here[i])->moon_above_horizon, offset > 0.0)
            << "contact " << i << " at longitude " << lon << ", the Moon " << offset << " deg from the standard altitude";
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 24);
  swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC);
  swe_close();
}

}  // namespace
}  // namespace cx
