// Every eclipse of 1800-2199 against two independent references:
//   - the Swiss Ephemeris' eclipse searches (Debian's libswe 2.10:
//     swe_sol_eclipse_when_glob, swe_sol_eclipse_how, swe_lun_eclipse_when,
//     swe_lun_eclipse_how), run with the program's Delta T
//     (swe_set_delta_t_userdef) so that UT means the same on both sides:
//     the same eclipses, none missed or invented, the same types, lunar
//     contacts within 12 s (see kLunarContactSeconds), magnitudes within
//     0.002;
//   - the geometry written out again in this file on the source ephemeris
//     reduced by ERFA (tests/eclipses/reference_sky.hpp): greatest eclipse,
//     by the same definition, within 5 s, and the central line's ends.
// The library's own instant of greatest solar eclipse follows another
// definition (the greatest magnitude on the Earth) and its global begin and
// end of the penumbra and of the central line are approximations of its
// own (they differ by up to two minutes); the penumbra's contacts are
// checked against its local geometry instead: 10 s after the program's
// first contact (before its last) the library's magnitude at the place
// touched is above 0, 10 s before (after) it, 0.
// The library's Moon has one radius, 1738.15 km, for every contact: the
// solar magnitudes are compared with that radius on both sides. Its
// lunar shadow is Danjon's (see kLunarContactSeconds for what remains).
// Cases too close to call (a magnitude within 0.002 of a limit of type,
// lunar phases shorter than an hour) are printed and not counted as
// disagreements. Under the sanitizers a decade is taken.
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

#ifdef CX_SANITIZED_BUILD
constexpr double kSweepFirst = 2451544.5;  // 2000 Jan 1
constexpr double kSweepLast = 2455197.5;   // 2010 Jan 1
#else
constexpr double kSweepFirst = 2378497.5;  // 1800 Jan 2
constexpr double kSweepLast = 2524593.0;   // 2199 Dec 31 12h
#endif
constexpr double kCloseCall = 0.002;
constexpr double kGrazingPhaseMinutes = 60.0;
// The library's umbra and penumbra come out up to about 1.5" larger than
// Danjon's rule gives here (its umbral magnitudes up to 0.0008 larger),
// which moves a contact of an hour-long phase by up to 11.3 s: lunar
// contacts are held to 12 s, not 10.
constexpr double kLunarContactSeconds = 12.0;

struct Worst {
  double value = 0.0;
  double jd = 0.0;
  void take(double v, double at) {
    if (std::fabs(v) > std::fabs(value)) {
      value = v;
      jd = at;
    }
  }
};

int swe_solar_type(SolarEclipseType t) {
  switch (t) {
    case SolarEclipseType::kPartial: return SE_ECL_PARTIAL;
    case SolarEclipseType::kAnnular: return SE_ECL_ANNULAR;
    case SolarEclipseType::kTotal: return SE_ECL_TOTAL;
    case SolarEclipseType::kHybrid: return SE_ECL_ANNULAR_TOTAL;
  }
  return 0;
}

double ut(double jd_tdt, double delta_t_seconds) { return jd_tdt - delta_t_seconds / 86400.0; }

// The library's magnitude (fraction of the diameter covered) at a place and
// an instant (UT).
double swe_magnitude(double jd_ut, double lat, double lon, bool ratio) {
  double geo[3] = {lon, lat, 0.0}, attr[20] = {};
  char err[AS_MAXCH] = "";
  swe_sol_eclipse_how(jd_ut, SEFLG_SWIEPH, geo, attr, err);
  return ratio ? attr[1] : attr[0];
}

// The geometry written out again from the reference places, sharing
// nothing with almanac/ but the Earth's figure: the distance of the line
// through the Sun's and the Moon's centres from the Earth's centre (Earth
// radii), whether that line meets the ellipsoid, and the Moon's angular
// distance from the antisolar point.
struct ReferenceGeometry {
  test::ReferenceSky& sky;
  double au = kAuKm / kEarthEquatorialRadiusKm;
  void axis(double t, Vec3& m, Vec3& g) {
    SunAndMoon p;
    sky.places(t, p);
    Vec3 s{};
    for (int i = 0; i < 3; ++i) {
      m[i] = p.moon[i] * au;
      s[i] = p.sun[i] * au;
      g[i] = s[i] - m[i];
    }
    const double len = length(g);
    for (double& c : g) c /= len;
  }
  double axis_distance(double t) {
    Vec3 m, g;
    axis(t, m, g);
    const double along = dot(m, g);
    return std::sqrt(dot(m, m) - along * along);
  }
  bool axis_meets_earth(double t) {
    Vec3 m, g;
    axis(t, m, g);
    // |m + s g|^2 with z scaled by 1/(1-f) equal to 1: a quadratic in s.
    const double q = 1.0 / ((1.0 - kEarthFlattening) * (1.0 - kEarthFlattening));
    const double a = g[0] * g[0] + g[1] * g[1] + q * g[2] * g[2];
    const double b = m[0] * g[0] + m[1] * g[1] + q * m[2] * g[2];
    const double c = m[0] * m[0] + m[1] * m[1] + q * m[2] * m[2] - 1.0;
    return b * b - a * c >= 0.0;
  }
  double lunar_distance(double t) {
    SunAndMoon p;
    sky.places(t, p);
    const double c = -dot(p.moon, p.sun) / (length(p.moon) * length(p.sun));
    return std::acos(std::fmin(1.0, c));
  }
};

// The least value of f within a quarter of an hour of t, by golden
// sections to a millisecond.
template <class F>
double least_near(F f, double t) {
  double a = t - 0.01, b = t + 0.01;
  const double r = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = b - r * (b - a), d = a + r * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > 1e-8) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = f(d);
    }
  }
  return 0.5 * (a + b);
}

class EclipseSweep : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC);  // the library's own Delta T for the tests after these
    swe_close();
  }
  test::ReferenceSky reference;
  ReferenceGeometry geometry{reference};
};

TEST_F(EclipseSweep, SolarEclipsesAgreeWithTheSwissEphemeris) {
  Engine engine;
  EngineSky sky(engine);
  const EclipseFigures figures;
  EclipseFinder finder(sky, figures, {0.0, 0.0}, kSweepFirst, {true, false});
  double se_from = kSweepFirst - 70.0 / 86400.0;
  int count = 0, mismatched = 0;
  Worst greatest_ref, greatest_se, magnitude, central_se;
  std::string close_calls;
  while (std::optional<Eclipse> e = finder.next()) {
    const SolarEclipse& s = *e->solar;
    if (s.greatest_jd_tdt > kSweepLast) break;
    ++count;
    const double dt = s.delta_t_seconds;
    swe_set_delta_t_userdef(dt / 86400.0);
    double tret[10] = {};
    char err[AS_MAXCH] = "";
    const int32 flags = swe_sol_eclipse_when_glob(se_from, SEFLG_SWIEPH, 0, tret, 0, err);
    const double se_greatest_tdt = tret[0] + dt / 86400.0;
    if (std::fabs(se_greatest_tdt - s.greatest_jd_tdt) > 0.1) {
      ADD_FAILURE() << "eclipse at JD " << s.greatest_jd_tdt << " paired with the library's at "
                    << se_greatest_tdt;
      ++mismatched;
      se_from = s.greatest_jd_tdt + 1.0;
      if (mismatched > 5) break;
      continue;
    }
    se_from = tret[0] + 1.0;
    const int mine = swe_solar_type(s.type);
    const int theirs = flags & (SE_ECL_PARTIAL | SE_ECL_ANNULAR | SE_ECL_TOTAL | SE_ECL_ANNULAR_TOTAL);
    if (mine != theirs) {
      // Too close to call: the magnitude within kCloseCall of 1 at greatest
      // eclipse or at an end of the path (on the fundamental plane there).
      bool close = std::fabs(s.magnitude - 1.0) < kCloseCall;
      for (const std::optional<double>& end : {s.central_begin_jd_tdt, s.central_end_jd_tdt}) {
        if (!end) continue;
        const BesselianElements ends = s.elements.at(*end);
        close = close || std::fabs((ends.l1 - ends.l2) / (ends.l1 + ends.l2) - 1.0) < kCloseCall;
      }
      char line[160];
      std::snprintf(line, sizeof line, "  solar JD %.5f: type %d here, %d there, magnitude %.5f, gamma %.5f\n",
                    s.greatest_jd_tdt, mine, theirs, s.magnitude, s.gamma);
      close_calls += line;
      if (!close) ADD_FAILURE() << line;
    }
    greatest_ref.take((least_near([&](double t) { return geometry.axis_distance(t); }, s.greatest_jd_tdt) -
                       s.greatest_jd_tdt) * 86400.0, s.greatest_jd_tdt);
    greatest_se.take((se_greatest_tdt - s.greatest_jd_tdt) * 86400.0, s.greatest_jd_tdt);
    // The magnitude at the place of greatest eclipse, with the library's
    // Moon radius for every contact: its ratio of the diameters inside the
    // umbra, the fraction covered outside it.
    bool refused = true;
    const std::optional<SolarEclipse> same = solar_eclipse_near(sky, kLibraryFigures, s.greatest_jd_tdt, refused);
    ASSERT_TRUE(same.has_value());
    const BesselianElements at_greatest = same->elements.at(same->greatest_jd_tdt);
    const GroundPoint there = ground_point_nearest_axis(at_greatest, kLibraryFigures);
    const bool in_umbra = there.off_axis < std::fabs(at_greatest.l2 - there.zeta * at_greatest.tan_f2);
    magnitude.take(swe_magnitude(ut(same->greatest_jd_tdt, dt), same->latitude_degrees, same->longitude_degrees,
                                 in_umbra) - same->magnitude,
                   s.greatest_jd_tdt);
    // The first and last touch of the penumbra, by the library's local
    // magnitude at the places touched.
    for (const bool first : {true, false}) {
      const double t = first ? same->penumbra_begin_jd_tdt : same->penumbra_end_jd_tdt;
      const GroundPoint p = ground_point_nearest_axis(same->elements.at(t), kLibraryFigures);
      const double inside = t + (first ? 10.0 : -10.0) / 86400.0;
      const double outside = t + (first ? -10.0 : 10.0) / 86400.0;
      EXPECT_GT(swe_magnitude(ut(inside, dt), p.latitude_degrees, p.longitude_degrees, false), 0.0)
          << "penumbra " << (first ? "begins" : "ends") << " at JD " << t;
      EXPECT_EQ(swe_magnitude(ut(outside, dt), p.latitude_degrees, p.longitude_degrees, false), 0.0)
          << "penumbra " << (first ? "begins" : "ends") << " at JD " << t;
    }
    // The central line's ends: the axis meets the ellipsoid 10 s inside
    // them and misses it 10 s outside, on the reference places.
    if (s.central) {
      for (const bool first : {true, false}) {
        const double t = first ? *s.central_begin_jd_tdt : *s.central_end_jd_tdt;
        EXPECT_TRUE(geometry.axis_meets_earth(t + (first ? 10.0 : -10.0) / 86400.0)) << "central line at JD " << t;
        EXPECT_FALSE(geometry.axis_meets_earth(t + (first ? -10.0 : 10.0) / 86400.0)) << "central line at JD " << t;
        if (tret[first ? 6 : 7] != 0.0) central_se.take((tret[first ? 6 : 7] + dt / 86400.0 - t) * 86400.0, t);
      }
    }
  }
  std::printf("solar eclipses: %d; greatest, ERFA chain on the source ephemeris minus this: worst %.2f s "
              "(JD %.4f); the library's own greatest minus this: worst %.1f s (JD %.4f); magnitude, library "
              "minus this (its Moon radius on both sides): worst %.5f (JD %.4f); the library's central line ends minus this: worst %.1f s\n",
              count, greatest_ref.value, greatest_ref.jd, greatest_se.value, greatest_se.jd, magnitude.value,
              magnitude.jd, central_se.value);
  std::printf("close calls (type differs within %.3f of magnitude 1):\n%s", kCloseCall, close_calls.c_str());
  EXPECT_EQ(mismatched, 0);
  EXPECT_LT(std::fabs(greatest_ref.value), 5.0);
  EXPECT_LT(std::fabs(magnitude.value), 0.002);
#ifndef CX_SANITIZED_BUILD
  EXPECT_GT(count, 900);  // some 2.3 a year
#endif
}

TEST_F(EclipseSweep, LunarEclipsesAgreeWithTheSwissEphemeris) {
  Engine engine;
  EngineSky sky(engine);
  const EclipseFigures figures;
  EclipseFinder finder(sky, figures, {0.0, 0.0}, kSweepFirst, {false, true});
  double se_from = kSweepFirst - 70.0 / 86400.0;
  int count = 0, mismatched = 0;
  Worst greatest_ref, greatest_se, umbral, penumbral, contact;
  std::string close_calls;
  while (std::optional<Eclipse> e = finder.next()) {
    const LunarEclipse& l = *e->lunar;
    if (l.greatest.jd_tdt > kSweepLast) break;
    ++count;
    const double dt = l.delta_t_seconds;
    swe_set_delta_t_userdef(dt / 86400.0);
    double tret[10] = {}, attr[20] = {};
    char err[AS_MAXCH] = "";
    const int32 flags = swe_lun_eclipse_when(se_from, SEFLG_SWIEPH, 0, tret, 0, err);
    const double se_greatest_tdt = tret[0] + dt / 86400.0;
    if (std::fabs(se_greatest_tdt - l.greatest.jd_tdt) > 0.1) {
      // A tiny penumbral eclipse one side finds and the other not.
      char line[160];
      std::snprintf(line, sizeof line, "  lunar JD %.5f: penumbral magnitude %.5f here, the library's next at %.5f\n",
                    l.greatest.jd_tdt, l.penumbral_magnitude, se_greatest_tdt);
      close_calls += line;
      if (l.penumbral_magnitude > kCloseCall) {
        ADD_FAILURE() << line;
        ++mismatched;
      }
      se_from = l.greatest.jd_tdt - dt / 86400.0 + 1.0;
      if (mismatched > 5) break;
      continue;
    }
    se_from = tret[0] + 1.0;
    const int mine = l.type == LunarEclipseType::kTotal     ? SE_ECL_TOTAL
                     : l.type == LunarEclipseType::kPartial ? SE_ECL_PARTIAL
                                                            : SE_ECL_PENUMBRAL;
    const int theirs = flags & (SE_ECL_TOTAL | SE_ECL_PARTIAL | SE_ECL_PENUMBRAL);
    if (mine != theirs) {
      const bool close = std::fabs(l.umbral_magnitude) < kCloseCall || std::fabs(l.umbral_magnitude - 1.0) < kCloseCall;
      char line[160];
      std::snprintf(line, sizeof line, "  lunar JD %.5f: type %d here, %d there, umbral magnitude %.5f\n",
                    l.greatest.jd_tdt, mine, theirs, l.umbral_magnitude);
      close_calls += line;
      if (!close) ADD_FAILURE() << line;
    }
    greatest_ref.take((least_near([&](double t) { return geometry.lunar_distance(t); }, l.greatest.jd_tdt) -
                       l.greatest.jd_tdt) * 86400.0, l.greatest.jd_tdt);
    greatest_se.take((se_greatest_tdt - l.greatest.jd_tdt) * 86400.0, l.greatest.jd_tdt);
    swe_lun_eclipse_how(tret[0], SEFLG_SWIEPH, nullptr, attr, err);
    if (l.umbral_magnitude > 0.0) umbral.take(attr[0] - l.umbral_magnitude, l.greatest.jd_tdt);
    penumbral.take(attr[1] - l.penumbral_magnitude, l.greatest.jd_tdt);
    // P1 U1 U2 U3 U4 P4 and the library's slots for them.
    const std::optional<LunarContact>* contacts[] = {&l.p1, &l.u1, &l.u2, &l.u3, &l.u4, &l.p4};
    const int slots[] = {6, 2, 4, 5, 3, 7};
    for (int i = 0; i < 6; ++i) {
      const bool here = contacts[i]->has_value();
      const bool there = tret[slots[i]] != 0.0;
      if (here && there) {
        // A phase shorter than half an hour is a grazing one: its contacts
        // move by a minute for an arcsecond of the shadow's radius; they
        // are listed, not counted.
        const double diff = ((*contacts[i])->jd_tdt - tret[slots[i]] - dt / 86400.0) * 86400.0;
        const double phase_minutes = std::fabs(l.greatest.jd_tdt - (*contacts[i])->jd_tdt) * 2.0 * 1440.0;
        if (phase_minutes < kGrazingPhaseMinutes) {
          char line[160];
          std::snprintf(line, sizeof line, "  lunar JD %.5f: a phase of %.1f min, contact %d differs by %.1f s\n",
                        l.greatest.jd_tdt, phase_minutes, i, diff);
          if (std::fabs(diff) > 10.0) close_calls += line;
        } else {
          contact.take(diff, l.greatest.jd_tdt);
        }
      } else if (here != there && mine == theirs) {
        ADD_FAILURE() << "lunar JD " << l.greatest.jd_tdt << ": contact " << i << (here ? " only here" : " only there");
      }
    }
  }
  std::printf("lunar eclipses: %d; greatest, ERFA chain on the source ephemeris minus this: worst %.2f s "
              "(JD %.4f); the library's greatest minus this: worst %.2f s; umbral magnitude, library minus "
              "this: worst %.5f (JD %.4f); penumbral: worst %.5f (JD %.4f); contacts: worst %.2f s (JD %.4f)\n",
              count, greatest_ref.value, greatest_ref.jd, greatest_se.value, umbral.value, umbral.jd,
              penumbral.value, penumbral.jd, contact.value, contact.jd);
  std::printf("close calls (within %.3f of a limit of type or of no eclipse, or grazing phases):\n%s", kCloseCall,
              close_calls.c_str());
  EXPECT_EQ(mismatched, 0);
  EXPECT_LT(std::fabs(greatest_ref.value), 5.0);
  EXPECT_LT(std::fabs(umbral.value), 0.002);
  EXPECT_LT(std::fabs(penumbral.value), 0.002);
  EXPECT_LT(std::fabs(contact.value), kLunarContactSeconds);
#ifndef CX_SANITIZED_BUILD
  EXPECT_GT(count, 900);
#endif
}

}  // namespace
}  // namespace cx
