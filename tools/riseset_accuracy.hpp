// Measures the rise, transit and set table against the true events: for
// every printed rise, set and local transit, the instant at which the
// engine's own apparent place (the same accuracy level, the same sidereal
// time and the same standard altitude h0 = HP - SD - 34') really reaches
// the horizon or the local meridian, found by the secant method started at
// the table's instant. The differences are in minutes, printed (rounded to
// the minute) minus true. Used by tools/riseset_accuracy.cpp (the whole
// span, all objects) and by a test over a shorter span.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "almanac/rise_set_table.hpp"
#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "astro/vocabulary.hpp"
#include "time/sidereal_time.hpp"

namespace cx::riseset_accuracy {

enum class ObjectClass { kSun, kMoon, kPlanet, kStar };
constexpr int kClasses = 4;
inline const char* class_name(int c) {
  static const char* const names[] = {"Sun", "Moon", "planets", "stars"};
  return names[c];
}
inline ObjectClass class_of(std::int16_t object) {
  if (object == 0) return ObjectClass::kSun;
  if (object == 10) return ObjectClass::kMoon;
  if (object > 0) return ObjectClass::kPlanet;
  return ObjectClass::kStar;
}

struct Worst {
  double minutes = 0.0;
  std::int16_t object = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double jd = 0.0;
  char event = ' ';
};

struct ClassTally {
  std::vector<double> horizon_minutes;  // rises and sets, printed - true
  std::vector<double> transit_minutes;  // local transits, printed - true
  std::vector<double> greenwich_seconds;  // Greenwich transits, computed - true
  Worst worst_horizon;
  Worst worst_transit;
  long unmatched_crossings = 0;  // a printed time with no true crossing within 0.1 day
  long wrong_no_event = 0;       // "-- --" or "** **" where the object does cross
  long carried_over = 0;         // rises taken over from the previous set
  long grazing = 0;              // sets equal to the rise
  long no_event = 0;             // "-- --" and "** **" events
  std::map<int, long> over_one_minute_by_latitude;  // rises and sets beyond 1 minute
  std::vector<double> horizon_minutes_by_band[3];   // rises and sets by |latitude| 0-50, 50-65, 65-75
  std::vector<double> method_minutes;  // rises and sets, computed (unrounded) - true
  long past_the_span = 0;        // events too near the last allowed date to be checked
  std::vector<std::string> notes;  // the first unmatched and wrong events, described
};

struct Tally {
  ClassTally classes[kClasses];
  int most_transit_passes = 0;
  int guard_stops = 0;
  int most_event_passes = 0;
  int event_guard_stops = 0;
};

// The last date the 1988 tables serve, the span this measurement covers.
constexpr double kLastMeasuredJd = kStoredTablesLastJd;
// Refraction at the horizon in the standard altitude, arcsec (34').
constexpr double kHorizonRefractionArcsec = 2040.0;

namespace detail {

struct Sky {
  Engine& engine;
  std::int16_t object;
  double sin_phi;
  double cos_phi;
  double longitude;

  // Altitude of the centre minus the standard altitude, degrees.
  double above_horizon(double t) const {
    const Place p = compute_place(engine, t, kApparentPlace, object);
    const double theta = sidereal_time(t, 0.0, kApparentSiderealTime, engine.accuracy_level);
    const double h = (theta * kDegreesPerHour + longitude - p.ra_hours * kDegreesPerHour) * kRadiansPerDegree;
    const double d = p.dec_degrees * kRadiansPerDegree;
    const double altitude = std::asin(sin_phi * std::sin(d) + cos_phi * std::cos(d) * std::cos(h)) / kRadiansPerDegree;
    const double h0 = (p.horizontal_parallax_arcsec - p.semidiameter_arcsec - kHorizonRefractionArcsec) / kArcsecPerDegree;
    return altitude - h0;
  }
  // Hour angle from the meridian at `longitude`, hours in (-12, 12].
  double hour_angle(double t, double at_longitude) const {
    const Place p = compute_place(engine, t, kApparentPlace, object);
    const double theta = sidereal_time(t, 0.0, kApparentSiderealTime, engine.accuracy_level);
    return signed_hours(theta + at_longitude / kDegreesPerHour - p.ra_hours);
  }
};

// Secant iteration from t0; the root if it is within max_shift days.
inline std::optional<double> secant_root(const std::function<double(double)>& g, double t0, double max_shift) {
  double a = t0 - 0.001;
  double b = t0 + 0.001;
  double ga = g(a);
  double gb = g(b);
  for (int i = 0; i < 40; ++i) {
    if (gb == ga) break;
    const double c = b - gb * (b - a) / (gb - ga);
    a = b;
    ga = gb;
    b = c;
    if (std::fabs(b - t0) > max_shift) return std::nullopt;
    gb = g(b);
    if (std::fabs(b - a) < 1e-8) break;
  }
  if (!std::isfinite(b) || std::fabs(b - t0) > max_shift || std::fabs(gb) > 1e-4) return std::nullopt;
  return b;
}

inline double printed_jd(double jd, double midnight) {
  return midnight + std::round((jd - midnight) * 1440.0) / 1440.0;
}

inline void describe(ClassTally& c, const char* what, std::int16_t object, double lat, double lon, double jd,
                     double margin) {
  if (c.notes.size() >= 40) return;
  char text[200];
  std::snprintf(text, sizeof text, "%s: object %d, latitude %g, longitude %g, JD %.4f, altitude - h0 %.4f deg", what,
                object, lat, lon, jd, margin);
  c.notes.emplace_back(text);
}

inline void note(Worst& worst, double minutes, std::int16_t object, double lat, double lon, double jd, char event) {
  if (std::fabs(minutes) > std::fabs(worst.minutes)) worst = {minutes, object, lat, lon, jd, event};
}

}  // namespace detail

// Latitude bands of the distribution: |latitude| up to 50, 65 and 75 degrees.
constexpr int kBands = 3;
inline const char* band_name(int b) {
  static const char* const names[] = {"0-50", "50-65", "65-75"};
  return names[b];
}
inline int latitude_band(double latitude) {
  const double a = std::fabs(latitude);
  return a <= 50.0 ? 0 : (a <= 65.0 ? 1 : 2);
}

// Runs the table for one object and place and adds every event to the tally.
inline void measure(Engine& engine, std::int16_t object, double latitude, double longitude, double first_jd,
                    int lines, Tally& tally) {
  RiseSetRequest request;
  request.first_jd_tdt = first_jd;
  request.step_days = 1.0;
  request.latitude_degrees = latitude;
  request.longitude_degrees = longitude;
  request.time_zone_hours = 0;
  request.object_number = object;
  request.number_of_lines = lines;
  ClassTally& c = tally.classes[static_cast<int>(class_of(object))];
  const detail::Sky sky{engine, object, std::sin(latitude * kRadiansPerDegree),
                        std::cos(latitude * kRadiansPerDegree), longitude};
  std::vector<RiseSetLine> rows;
  const RiseSetOutcome outcome = rise_set_table(engine, request, [&rows](const RiseSetLine& line) { rows.push_back(line); });
  tally.most_transit_passes = std::max(tally.most_transit_passes, outcome.most_transit_passes);
  tally.guard_stops += outcome.guard_stops;
  tally.most_event_passes = std::max(tally.most_event_passes, outcome.most_event_passes);
  tally.event_guard_stops += outcome.event_guard_stops;

  const std::function<double(double)> above = [&sky](double t) { return sky.above_horizon(t); };
  const std::function<double(double)> greenwich = [&sky](double t) { return sky.hour_angle(t, 0.0); };
  const std::function<double(double)> local = [&sky, longitude](double t) { return sky.hour_angle(t, longitude); };
  for (const RiseSetLine& line : rows) {
    if (auto g = detail::secant_root(greenwich, line.greenwich_transit_jd_tdt, 0.05)) {
      c.greenwich_seconds.push_back((line.greenwich_transit_jd_tdt - *g) * 86400.0);
    }
    if (line.short_line) continue;
    const double m0 = line.midnight_jd_tdt;
    if (auto t = detail::secant_root(local, line.local_transit_jd_tdt, 0.1)) {
      const double minutes = (detail::printed_jd(line.local_transit_jd_tdt, m0) - *t) * 1440.0;
      c.transit_minutes.push_back(minutes);
      detail::note(c.worst_transit, minutes, object, latitude, longitude, *t, 't');
    }
    // Half a rotation of the hour angle either side of the local transit.
    const double half_turn = 0.5 / kSiderealRate;
    for (const TableEvent* event : {&line.rise, &line.set}) {
      const bool rising = event == &line.rise;
      // The true event is sought up to 0.1 day and half a turn away, with
      // places that must lie inside the span.
      if (std::fmax(event->jd_tdt, line.local_transit_jd_tdt + half_turn) > kLastMeasuredJd - 0.1) {
        ++c.past_the_span;
        continue;
      }
      switch (event->kind) {
        case HorizonEvent::kCrossing: {
          const auto t = detail::secant_root(above, event->jd_tdt, 0.1);
          const bool right_way = t && (above(*t + 1e-4) > above(*t - 1e-4)) == rising;
          if (!t || !right_way) {
            ++c.unmatched_crossings;
            detail::describe(c, rising ? "rise without a true crossing" : "set without a true crossing", object,
                             latitude, longitude, event->jd_tdt, above(line.local_transit_jd_tdt));
            break;
          }
          const double minutes = (detail::printed_jd(event->jd_tdt, m0) - *t) * 1440.0;
          c.horizon_minutes.push_back(minutes);
          c.method_minutes.push_back((event->jd_tdt - *t) * 1440.0);
          if (std::fabs(minutes) > 1.0) ++c.over_one_minute_by_latitude[static_cast<int>(latitude)];
          c.horizon_minutes_by_band[latitude_band(latitude)].push_back(minutes);
          detail::note(c.worst_horizon, minutes, object, latitude, longitude, *t, rising ? 'r' : 's');
          break;
        }
        case HorizonEvent::kStaysBelow:
          ++c.no_event;
          if (above(line.local_transit_jd_tdt) > 0.0) {
            ++c.wrong_no_event;
            detail::describe(c, "\"-- --\" but up at transit", object, latitude, longitude, line.local_transit_jd_tdt,
                             above(line.local_transit_jd_tdt));
          }
          break;
        case HorizonEvent::kStaysAbove:
          ++c.no_event;
          {
            const double lower = line.local_transit_jd_tdt + (rising ? -half_turn : half_turn);
            if (above(lower) < 0.0) {
              ++c.wrong_no_event;
              detail::describe(c, "\"** **\" but down at lower transit", object, latitude, longitude, lower,
                               above(lower));
            }
          }
          break;
        case HorizonEvent::kCarriedOver:
          ++c.carried_over;
          break;
        case HorizonEvent::kGrazing:
          ++c.grazing;
          break;
      }
    }
  }
}

// The value below which the fraction q of |values| lie.
inline double quantile_of_magnitude(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  for (double& v : values) v = std::fabs(v);
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::min<double>(q * static_cast<double>(values.size()),
                                                               static_cast<double>(values.size() - 1)));
  return values[index];
}

}  // namespace cx::riseset_accuracy
