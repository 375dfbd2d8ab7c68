// Every solar eclipse of 1800-2199 seen from places where it is seen,
// against the Swiss Ephemeris' local search (swe_sol_eclipse_when_loc,
// libswe 2.10) with the program's Delta T of that eclipse and the library's
// one Moon radius (1738.15 km) on both sides. For each eclipse the places
// are worked out from its Besselian elements at greatest eclipse:
//   greatest  the place of greatest eclipse: on the central line for a
//             central eclipse (C2 and C3 are compared), on the Earth's limb
//             nearest the axis otherwise;
//   line      for a central eclipse, the central line halfway between
//             greatest eclipse and the line's end (a lower Sun, another
//             duration);
//   inward    the point of the Earth under the fundamental plane 0.45 of the
//             penumbra's radius from the axis towards the Earth's centre (a
//             deep partial eclipse, always on the day side);
//   edge      0.8 of the penumbra's radius from the axis, at right angles
//             to that (a shallow partial eclipse near the penumbra's edge;
//             where this falls off the Earth, the limb point nearest it).
// Held: the same eclipse found (the library's maximum within 0.1 day of
// this one), the same type, contacts within 10 s, magnitude and obscuration
// within 0.002. Too close to call, listed with the difference and not held:
// a place where nothing is seen here (the Sun below the horizon
// throughout) or the library finds nothing, with magnitude below 0.002 or
// the Sun within 1 degree of the horizon at every contact and the maximum
// (where the library's own circumstances at this maximum are at hand,
// their magnitude is still held to 0.002);
// a type differing by an inner phase under a second on both sides or one
// all below the horizon; C1 or C4 of a partial phase shorter than ten
// minutes (grazing: a kilometre moves it by a minute), or a contact with the Sun
// within 0.5 degree of the rising altitude (the library's horizon is not
// the program's), which differs by more than 10 s but less than the
// margin of 120 s; magnitudes where the Sun is lower than 0.5 degree at the
// maximum (the library then takes the visible maximum, at sunrise or
// sunset). Under the sanitizers every 25th eclipse.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "almanac/eclipse_list.hpp"
#include "ephemeris/engine.hpp"
#include "tests/eclipses/reference_sky.hpp"

namespace cx {
namespace {

using test::kLibraryFigures;

constexpr double kFirst = 2378496.5;  // 1800 Jan 1
constexpr double kLast = 2524593.5;   // 2200 Jan 1
#ifdef CX_SANITIZED_BUILD
constexpr int kEvery = 25;
constexpr int kAtLeast = 100;  // places compared
#else
constexpr int kEvery = 1;
constexpr int kAtLeast = 3000;
#endif
constexpr double kCloseCall = 0.002;
constexpr double kContactTolerance = 10.0;  // s
constexpr double kCloseContactMargin = 120.0;  // s, for the listed close calls
constexpr double kShortPhaseMinutes = 10.0;
constexpr double kHorizonBand = 0.5;  // degrees about the rising altitude
constexpr double kGrazingInnerSeconds = 1.0;

struct Worst {
  double contact = 0.0, central_contact = 0.0, magnitude = 0.0, obscuration = 0.0;
  int compared = 0, central = 0, partial_only = 0, close = 0, unseen = 0;
  std::string contact_where, central_where;
};

void keep_worst(double& worst, double value) {
  if (std::fabs(value) > std::fabs(worst)) worst = value;
}

// The place under the fundamental plane at (x + dx, y + dy), or the limb
// point nearest it.
Observer place_in_plane(BesselianElements e, double dx, double dy) {
  e.x += dx;
  e.y += dy;
  const GroundPoint p = ground_point_nearest_axis(e, kLibraryFigures);
  return {p.latitude_degrees, p.longitude_degrees};
}

int library_type(LocalEclipseType t) {
  return t == LocalEclipseType::kTotal ? SE_ECL_TOTAL : t == LocalEclipseType::kAnnular ? SE_ECL_ANNULAR : SE_ECL_PARTIAL;
}

class Sweep {
 public:
  void compare(const SolarEclipse& s, const char* where, const Observer& obs) {
    const LocalSolarEclipse l = local_solar_eclipse(s.elements, obs, kLibraryFigures);
    const double dt = s.delta_t_seconds / 86400.0;
    double geo[3] = {obs.longitude_degrees, obs.latitude_degrees, 0.0}, tret[10] = {}, attr[20] = {};
    char err[AS_MAXCH] = "";
    const int32 flags = swe_sol_eclipse_when_loc(s.greatest_jd_tdt - dt - 1.0, SEFLG_SWIEPH, geo, tret, attr, 0, err);
    ASSERT_GT(flags, 0) << err;
    const double their_max = tret[0] + dt;
    const bool theirs_found = std::fabs(their_max - s.greatest_jd_tdt) < 0.3;
    char line[240];
    std::snprintf(line, sizeof line, "JD %.5f %s (%.2f, %.2f)", s.greatest_jd_tdt, where, obs.latitude_degrees,
                  obs.longitude_degrees);
    const std::string at = line;
    if (l.type == LocalEclipseType::kNone || !theirs_found ||
        std::fabs(l.maximum->jd_tdt - their_max) > 0.1) {
      double highest = -90.0;
      for (const auto* c : {&l.c1, &l.maximum, &l.c4}) {
        if (c->has_value()) highest = std::fmax(highest, (*c)->sun_altitude_degrees);
      }
      const double magnitude = l.type == LocalEclipseType::kNone ? (theirs_found ? attr[0] : 0.0) : l.magnitude;
      std::snprintf(line, sizeof line, "  %s: seen %s, magnitude %.5f, the Sun at most %.2f deg up\n", at.c_str(),
                    l.type == LocalEclipseType::kNone ? (theirs_found ? "by the library only" : "by neither")
                                                      : "here only",
                    magnitude, highest);
      ++worst_.unseen;
      // Seen by neither: a place off the day side, nothing to compare.
      if (l.type == LocalEclipseType::kNone && !theirs_found) return;
      close_calls_ += line;
      ++worst_.close;
      if (l.type != LocalEclipseType::kNone) {
        // The library's search can pass over an eclipse whose visible part
        // grazes the horizon (a polar Sun dipping under it and rising
        // again); its own circumstances at this maximum must still agree.
        double how[20] = {};
        if (swe_sol_eclipse_how(l.maximum->jd_tdt - dt, SEFLG_SWIEPH, geo, how, err) > 0) {
          const double theirs_there = l.c2 || l.c3 ? how[1] : how[0];
          std::snprintf(line, sizeof line, "    the library's circumstances at this maximum: magnitude %.5f\n",
                        theirs_there);
          close_calls_ += line;
          EXPECT_NEAR(theirs_there, l.magnitude, kCloseCall) << at;
          return;
        }
      }
      const bool sun_up = l.type == LocalEclipseType::kNone || highest > sun_horizon_altitude_degrees() + 1.0;
      if (sun_up && magnitude > kCloseCall) ADD_FAILURE() << line;
      return;
    }
    ++worst_.compared;
    (l.c2 || l.c3 ? worst_.central : worst_.partial_only)++;
    const int theirs = flags & (SE_ECL_TOTAL | SE_ECL_ANNULAR | SE_ECL_PARTIAL);
    const int here = library_type(l.type);
    const double inner_minutes = l.c2 && l.c3 ? (l.c3->jd_tdt - l.c2->jd_tdt) * 1440.0 : 0.0;
    if (theirs != here) {
      const double their_inner_s = tret[2] != 0.0 && tret[3] != 0.0 ? (tret[3] - tret[2]) * 86400.0 : 0.0;
      std::snprintf(line, sizeof line,
                    "  %s: type %d here, %d there, magnitude %.5f, inner phase %.1f s here, %.1f s there\n",
                    at.c_str(), here, theirs, l.magnitude, inner_minutes * 60.0, their_inner_s);
      close_calls_ += line;
      ++worst_.close;
      // Held unless the inner phase lasts under a second on both sides (a
      // central phase that grazes: the place is at the path's edge, or the
      // eclipse at its change from annular to total) or lies all below the
      // horizon (the library then sees a partial eclipse).
      const bool inner_below = l.c2 && l.c3 && l.c2->below_horizon() && l.c3->below_horizon();
      const bool grazing = std::fmax(inner_minutes * 60.0, their_inner_s) < kGrazingInnerSeconds;
      if (!grazing && !inner_below) ADD_FAILURE() << line;
    }
    const std::optional<LocalContact>* contacts[] = {&l.c1, &l.c2, &l.c3, &l.c4};
    const double outer_minutes = l.c1 && l.c4 ? (l.c4->jd_tdt - l.c1->jd_tdt) * 1440.0 : 0.0;
    for (int i = 0; i < 4; ++i) {
      const bool inner = i == 1 || i == 2;
      // Here a contact exists wherever the shadow's cone reaches the place;
      // the library gives one only where the phase is seen.
      if (!contacts[i]->has_value() || tret[i + 1] == 0.0) {
        if (contacts[i]->has_value() != (tret[i + 1] != 0.0) && inner && theirs == here) {
          std::snprintf(line, sizeof line, "  %s: C%d found on one side only\n", at.c_str(), i + 1);
          close_calls_ += line;
          ++worst_.close;
          if (inner_minutes > 0.2) ADD_FAILURE() << line;
        }
        continue;
      }
      const LocalContact& c = **contacts[i];
      const double diff = (c.jd_tdt - tret[i + 1] - dt) * 86400.0;
      const double phase = inner ? inner_minutes : outer_minutes;
      const bool near_horizon = std::fabs(c.sun_altitude_degrees - sun_horizon_altitude_degrees()) < kHorizonBand;
      // A partial phase of a few minutes is a place at the penumbra's edge,
      // where a contact moves by a minute for a kilometre; the inner
      // contacts are held however short the phase (on the central line
      // they are well determined even at the change from annular to total).
      if ((!inner && phase < kShortPhaseMinutes) || near_horizon) {
        if (std::fabs(diff) > kContactTolerance) {
          std::snprintf(line, sizeof line, "  %s: C%d differs by %.1f s (a phase of %.1f min, the Sun %.2f deg up)\n",
                        at.c_str(), i + 1, diff, phase, c.sun_altitude_degrees);
          close_calls_ += line;
          ++worst_.close;
          EXPECT_LT(std::fabs(diff), kCloseContactMargin) << line;
        }
        continue;
      }
      if (std::fabs(diff) > std::fabs(inner ? worst_.central_contact : worst_.contact)) {
        (inner ? worst_.central_contact : worst_.contact) = diff;
        std::snprintf(line, sizeof line, "%s, C%d, a phase of %.2f min", at.c_str(), i + 1, phase);
        (inner ? worst_.central_where : worst_.contact_where) = line;
      }
      EXPECT_LT(std::fabs(diff), kContactTolerance) << "C" << i + 1 << " at " << at;
    }
    // The library's maximum is the visible one: compared where the Sun is
    // half a degree or more up at this maximum.
    if (l.maximum->sun_altitude_degrees < 0.5) return;
    const bool inside = l.c2.has_value() || l.c3.has_value();
    const double their_magnitude = inside ? attr[1] : attr[0];
    const double their_obscuration = std::fmin(attr[2], 1.0);
    keep_worst(worst_.magnitude, their_magnitude - l.magnitude);
    keep_worst(worst_.obscuration, their_obscuration - l.obscuration);
    EXPECT_NEAR(their_magnitude, l.magnitude, kCloseCall) << at;
    EXPECT_NEAR(their_obscuration, l.obscuration, kCloseCall) << at;
  }

  const Worst& worst() const { return worst_; }
  const std::string& close_calls() const { return close_calls_; }

 private:
  Worst worst_;
  std::string close_calls_;
};

TEST(LocalEclipseSweep, EveryEclipseOf1800To2199WhereItIsSeen) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  Engine engine;
  EngineSky sky(engine);
  EclipseFinder finder(sky, kLibraryFigures, {0.0, 0.0}, kFirst, {true, false});
  Sweep sweep;
  int eclipses = 0;
  while (std::optional<Eclipse> e = finder.next()) {
    if (e->greatest_jd_tdt > kLast) break;
    if (eclipses++ % kEvery != 0) continue;
    const SolarEclipse& s = *e->solar;
    swe_set_delta_t_userdef(s.delta_t_seconds / 86400.0);
    sweep.compare(s, "greatest", {s.latitude_degrees, s.longitude_degrees});
    const BesselianElements g = s.elements.at(s.greatest_jd_tdt);
    if (s.central && s.central_end_jd_tdt) {
      const GroundPoint p =
          ground_point_nearest_axis(s.elements.at(0.5 * (s.greatest_jd_tdt + *s.central_end_jd_tdt)), kLibraryFigures);
      sweep.compare(s, "line", {p.latitude_degrees, p.longitude_degrees});
    }
    const double r = std::hypot(g.x, g.y);
    const double ux = r > 1e-3 ? -g.x / r : 0.0, uy = r > 1e-3 ? -g.y / r : -1.0;
    sweep.compare(s, "inward", place_in_plane(g, 0.45 * g.l1 * ux, 0.45 * g.l1 * uy));
    sweep.compare(s, "edge", place_in_plane(g, -0.8 * g.l1 * uy, 0.8 * g.l1 * ux));
  }
  const Worst& w = sweep.worst();
  std::printf("solar eclipses: %d; places compared: %d (%d inside the path, %d partial only), %d seen on one side "
              "or neither\ncontacts, this minus the library: C1/C4 worst %.2f s (%s), C2/C3 worst %.2f s (%s); magnitude, "
              "library minus this: worst %.5f; obscuration: worst %.5f\nclose calls (%d):\n%s",
              eclipses, w.compared, w.central, w.partial_only, w.unseen, w.contact, w.contact_where.c_str(), w.central_contact,
              w.central_where.c_str(), w.magnitude,
              w.obscuration, w.close, sweep.close_calls().c_str());
  EXPECT_GE(w.compared, kAtLeast);
  swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC);  // the library's own Delta T for the tests after this one
  swe_close();
}

}  // namespace
}  // namespace cx
