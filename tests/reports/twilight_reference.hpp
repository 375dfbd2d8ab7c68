// The Sun against the twilight depressions and the standard altitude,
// computed independently of the program, and the check of one printed
// twilight line against it.
//
// The true Sun: the ERFA reduction (reference/erfa_reference_chain.hpp) on
// the Swiss Ephemeris (swiss_source.hpp) at TT = UT + Delta T, Greenwich
// apparent sidereal time by eraGst94 at UT, the horizon by eraHd2ae. The
// twilight altitudes are geometric altitudes of the centre, -18, -12 and
// -6 degrees (the Astronomical Almanac; the U.S. Naval Observatory's
// definitions); sunrise and sunset are at h0 = HP - SD - 34' with HP and SD
// from the published radii (Earth 6378.14 km, Sun 696000 km).
//
// A printed time (read on the zone's clock, UT + zone) must lie within a
// minute of a true crossing of its sense; on a date whose highest or
// lowest altitude is within 0.05 degrees of the altitude sought, within
// 0.05 degrees of that altitude. A marker must agree with the true
// altitudes of the whole date; every true crossing of the date must be
// printed (one per sense when two fall on one date).
#pragma once

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "reference/erfa_reference_chain.hpp"
#include "reference/swiss_source.hpp"
#include "time/delta_t.hpp"

namespace cx::testing {

inline constexpr double kTwilightAltitudes[] = {-18.0, -12.0, -6.0};  // then the standard altitude

struct TrueSun {
  reference::SwissSource swiss;
  double latitude_degrees;
  double longitude_degrees;

  // The geocentric altitude of the centre minus the altitude of `kind`
  // (0 astronomical, 1 nautical, 2 civil, 3 sunrise and sunset), degrees,
  // at a Julian date of UT.
  std::array<double, 4> above(double jd_ut) {
    const double jd_tt = jd_ut + delta_t_seconds(jd_ut) / 86400.0;
    const reference::Direction d = reference::apparent_body(swiss, jd_tt, 0);
    const double distance_km = d.distance_au * 149597870.7;
    const double hp = std::asin(6378.14 / distance_km) * ERFA_DR2D;
    const double sd = std::asin(696000.0 / distance_km) * ERFA_DR2D;
    const double lha = eraGst94(jd_ut, 0.0) - d.ra_rad + longitude_degrees * ERFA_DD2R;
    double az = 0.0;
    double el = 0.0;
    eraHd2ae(lha, d.dec_rad, latitude_degrees * ERFA_DD2R, &az, &el);
    const double altitude = el * ERFA_DR2D;
    return {altitude + 18.0, altitude + 12.0, altitude + 6.0, altitude - (hp - sd - 34.0 / 60.0)};
  }
};

// One date of zone time, sampled: every crossing of the four altitudes and
// the extremes between them.
struct TrueDate {
  double midnight_ut = 0.0;
  struct Crossing {
    double jd_ut;
    bool rising;
  };
  std::array<std::vector<Crossing>, 4> crossings;  // from an hour before the date to an hour after
  std::array<double, 4> lowest{};                  // over the date
  std::array<double, 4> highest{};
  std::array<bool, 4> grazing{};  // a culmination near the date within 0.05 degrees of the altitude
};

inline TrueDate sample_date(TrueSun& sun, double midnight_ut) {
  constexpr double kStep = 6.0 / 1440.0;
  constexpr int kSteps = 260;  // 26 hours
  const double start = midnight_ut - 1.0 / 24.0;
  TrueDate date;
  date.midnight_ut = midnight_ut;
  std::vector<std::array<double, 4>> g(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) g[i] = sun.above(start + i * kStep);
  for (int k = 0; k < 4; ++k) {
    date.lowest[k] = 1e9;
    date.highest[k] = -1e9;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = start + i * kStep;
      if (t >= midnight_ut && t <= midnight_ut + 1.0) {
        date.lowest[k] = std::min(date.lowest[k], g[i][k]);
        date.highest[k] = std::max(date.highest[k], g[i][k]);
      }
      if (i > 0 && i < kSteps) {
        const bool extreme = (g[i][k] - g[i - 1][k]) * (g[i + 1][k] - g[i][k]) <= 0.0;
        if (extreme && std::fabs(g[i][k]) < 0.06) date.grazing[k] = true;
      }
      if (i == 0 || (g[i - 1][k] < 0.0) == (g[i][k] < 0.0)) continue;
      const bool rising = g[i][k] >= 0.0;
      double lo = t - kStep;
      double hi = t;
      while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        ((sun.above(mid)[k] >= 0.0) == rising ? hi : lo) = mid;
      }
      date.crossings[k].push_back({0.5 * (lo + hi), rising});
    }
  }
  return date;
}

// The texts of one printed line: begin and end for each kind, in the
// order astronomical, nautical, civil, sunrise/sunset.
struct PrintedTimes {
  std::array<std::string, 4> begin;
  std::array<std::string, 4> end;
};

// Screen columns of the eight times, in the order of the day.
inline constexpr int kTwilightTimeColumns[] = {14, 21, 28, 37, 45, 54, 61, 68};

inline PrintedTimes printed_times(const std::string& row) {
  const auto at = [&row](int column) {
    std::string f = row.size() > static_cast<std::size_t>(column) ? row.substr(column, 5) : std::string();
    f.resize(5, ' ');
    return f;
  };
  PrintedTimes p;
  for (int k = 0; k < 4; ++k) {
    p.begin[k] = at(kTwilightTimeColumns[k]);
    p.end[k] = at(kTwilightTimeColumns[7 - k]);
  }
  return p;
}

// Tallies of a run of checks, for the printed summary.
struct TwilightTally {
  std::vector<double> minutes;  // |printed - true| of every printed crossing outside the grazing days
  int grazing_checked = 0;
  int markers = 0;
};

// Checks the printed begin and end of every kind on one date.
inline void check_printed_date(TrueSun& sun, const TrueDate& truth, const PrintedTimes& printed,
                               const std::string& where, TwilightTally& tally) {
  for (int k = 0; k < 4; ++k) {
    const char* kind_name[] = {"astronomical", "nautical", "civil", "sunrise/sunset"};
    for (const bool rising : {true, false}) {
      const std::string text = rising ? printed.begin[k] : printed.end[k];
      const std::string what = where + ", " + kind_name[k] + (rising ? " begin '" : " end '") + text + "'";
      const std::string above_marker = k == 3 ? "** **" : "// //";
      if (text == "-- --") {
        EXPECT_LT(truth.highest[k], 0.05) << what << ": the Sun gets above the altitude that date";
        ++tally.markers;
        continue;
      }
      if (text == above_marker) {
        EXPECT_GT(truth.lowest[k], -0.05) << what << ": the Sun gets below the altitude that date";
        ++tally.markers;
        continue;
      }
      // The crossings of this sense that fall on the date.
      std::vector<double> on_date;
      for (const TrueDate::Crossing& c : truth.crossings[k]) {
        if (c.rising == rising && c.jd_ut >= truth.midnight_ut && c.jd_ut < truth.midnight_ut + 1.0) {
          on_date.push_back(c.jd_ut);
        }
      }
      const double edge = 1.0 / 1440.0;
      if (text == "     ") {
        for (double t : on_date) {
          const bool near_edge = t < truth.midnight_ut + edge || t > truth.midnight_ut + 1.0 - edge;
          EXPECT_TRUE(near_edge || truth.grazing[k])
              << what << ": a true crossing at " << (t - truth.midnight_ut) * 1440.0 << " min is not printed";
        }
        continue;
      }
      ASSERT_TRUE(text[2] == ' ' && std::isdigit(static_cast<unsigned char>(text[4]))) << what;
      const double minutes_of_day = std::atoi(text.substr(0, 2).c_str()) * 60.0 + std::atoi(text.substr(3, 2).c_str());
      const double shown = truth.midnight_ut + minutes_of_day / 1440.0;
      if (truth.grazing[k]) {
        EXPECT_LT(std::fabs(sun.above(shown)[k]), 0.05) << what << ": not within 0.05 degrees of the altitude";
        ++tally.grazing_checked;
        continue;
      }
      double nearest = 1e9;
      for (const TrueDate::Crossing& c : truth.crossings[k]) {
        if (c.rising == rising && std::fabs(c.jd_ut - shown) < std::fabs(nearest - shown)) nearest = c.jd_ut;
      }
      const double off = std::fabs(nearest - shown) * 1440.0;
      EXPECT_LE(off, 1.0) << what << ": the true crossing is " << (nearest - truth.midnight_ut) * 1440.0
                          << " min after midnight";
      tally.minutes.push_back(off);
      // With one crossing of this sense on the date, it is the one printed.
      // With two (the time of the event running across midnight), the
      // date's own: the earlier of two mornings (the later one is the next
      // day's, come before midnight), the later of two evenings (the
      // earlier one is the day before's, gone past midnight).
      if (!on_date.empty() && off <= 1.0) {
        const double own = rising ? on_date.front() : on_date.back();
        EXPECT_LE(std::fabs(own - shown) * 1440.0, 1.0)
            << what << ": not the date's own crossing of " << on_date.size();
      }
    }
  }
}

}  // namespace cx::testing
