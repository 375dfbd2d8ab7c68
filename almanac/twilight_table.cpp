#include "almanac/twilight_table.hpp"

#include <cmath>
#include <deque>
#include <optional>

#include "almanac/rise_set_horizon.hpp"
#include "almanac/rise_set_table.hpp"
#include "almanac/rise_set_transit.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"

namespace cx {

namespace {

// A date being filled. Each event also keeps the local transit it belongs
// to: where two events of one kind and sense fall on one date (the time of
// an event running across midnight), the one of the transit nearest the
// date's noon is kept.
struct PendingDate {
  TwilightLine line;
  std::array<double, kTwilightKinds> begin_transit{};
  std::array<double, kTwilightKinds> end_transit{};
  bool side_known = false;
  std::array<bool, kTwilightKinds> above{};
};

// A morning event lies after the lower culmination that precedes its local
// transit, less the few hundredths of a day by which a crossing near that
// culmination may stray from it. A date is complete once the transit
// reached puts every later morning event past its end.
constexpr double kCompleteAfterTransitDays = 0.3;

class TwilightRun {
 public:
  TwilightRun(Engine& engine, const TwilightRequest& request, const std::function<void(const TwilightLine&)>& emit)
      : engine_(engine), places_(engine, kSun), request_(request), emit_(emit), site_(site_of(request)),
        first_midnight_(std::floor(request.first_jd_tdt - 0.5) + 0.5 - site_.zone_days) {
    for (int kind = 0; kind < kTwilightKinds; ++kind) {
      sin_depression_[kind] = std::sin(twilight_altitude_degrees(static_cast<TwilightKind>(kind)) * kRadiansPerDegree);
    }
  }

  TwilightOutcome run() {
    const long lines = request_.number_of_lines;
    if (lines <= 0) return outcome_;
    // As in the rise and set table: the first date and every date shown lie
    // in the span, while the transits before the first date and after the
    // last, and the places between them, come from the stored series, which
    // reach beyond it. A date outside is refused with the ephemeris's own
    // message.
    if (refused_outside_span(engine_, request_.first_jd_tdt)) {
      outcome_.completed = false;
      return outcome_;
    }
    const ReachBeyondSpan reach(engine_);
    const double tolerance = transit_tolerance_days(kSun);
    GreenwichTransit previous;
    previous.jd_tdt = first_midnight_ - 2.0 / kSiderealRate;  // only the first guess
    double rate = kSiderealRate;
    // Two transits more than dates start the run, and a few finish it; the
    // bound only keeps a wrong input from running on.
    const long most_transits = lines + 8;
    for (long k = 1; k <= most_transits && emitted_ < lines; ++k) {
      const std::optional<GreenwichTransit> current =
          greenwich_transit(places_, previous.jd_tdt + 1.0 / rate, rate, tolerance, rise_set_outcome_);
      if (!current) {
        outcome_.completed = false;
        return outcome_;
      }
      if (k >= 2) {
        const DailyMotion motion = daily_motion(previous, *current);
        rate = motion.rate;
        if (!day_of_transit(previous, *current, motion)) {
          outcome_.completed = false;
          return outcome_;
        }
      }
      previous = *current;
    }
    return outcome_;
  }

 private:
  static TableSite site_of(const TwilightRequest& request) {
    RiseSetRequest as_sun;
    as_sun.latitude_degrees = request.latitude_degrees;
    as_sun.longitude_degrees = request.longitude_degrees;
    as_sun.time_zone_hours = request.time_zone_hours;
    as_sun.object_number = kSun;
    return table_site(as_sun);
  }

  double midnight(long date) const { return first_midnight_ + static_cast<double>(date); }
  long date_of(double jd) const { return static_cast<long>(std::floor(jd - first_midnight_)); }

  // The date `date` while it is still being filled; nullptr before the
  // dates not yet emitted or after the last one.
  PendingDate* pending(long date) {
    if (date < emitted_ || date >= request_.number_of_lines) return nullptr;
    while (static_cast<long>(pending_.size()) <= date - emitted_) {
      PendingDate d;
      d.line.midnight_jd_tdt = midnight(emitted_ + static_cast<long>(pending_.size()));
      d.line.date_jd = d.line.midnight_jd_tdt + site_.zone_days;
      pending_.push_back(d);
    }
    return &pending_[static_cast<std::size_t>(date - emitted_)];
  }

  void place_event(int kind, double jd, bool morning, double transit_jd) {
    const long date = date_of(jd);
    PendingDate* d = pending(date);
    if (d == nullptr) return;
    const double noon = midnight(date) + 0.5;
    TwilightEvents& events = d->line.kinds[kind];
    bool& has = morning ? events.has_begin : events.has_end;
    double& from = morning ? d->begin_transit[kind] : d->end_transit[kind];
    if (has && std::fabs(from - noon) <= std::fabs(transit_jd - noon)) return;
    has = true;
    (morning ? events.begin_jd_tdt : events.end_jd_tdt) = jd;
    from = transit_jd;
  }

  void count(const RefinedEvent& e) {
    if (e.passes > outcome_.most_event_passes) outcome_.most_event_passes = e.passes;
    outcome_.event_passes += e.passes;
    ++outcome_.events;
    if (e.guard_stop) ++outcome_.event_guard_stops;
  }

  // The events around the local transit between two Greenwich transits;
  // false when a date due to be shown lies after the span.
  bool day_of_transit(const GreenwichTransit& previous, const GreenwichTransit& current, const DailyMotion& motion) {
    const LocalTransit transit = local_transit(places_, site_, previous, current);
    const double l = transit.jd_tdt;
    // Where the rise and set table takes fresh places, the depressions take
    // theirs from the parabola through the places it has at hand: the two
    // Greenwich transits and the local transit.
    const PlaceParabola parabola =
        site_.careful ? parabola_through(places_, previous, transit, current) : PlaceParabola{};
    const long transit_date = date_of(l);
    for (int kind = 0; kind < kTwilightKinds; ++kind) {
      const bool horizon = static_cast<TwilightKind>(kind) == TwilightKind::kSunriseSunset;
      EventSky sky{places_, site_, previous, motion, transit,
                   horizon ? sine_of_standard_altitude(transit.hp_arcsec, transit.sd_arcsec) : sin_depression_[kind]};
      sky.altitude_from_each_place = horizon;
      if (!horizon && site_.careful) sky.parabola = &parabola;
      const double half_arc = first_half_arc_days(sky);
      // Sunrise and sunset as the rise and set table finds them. At the
      // depressions the converged passes alone: the search for a short dip
      // at a culmination that refine_event adds for fresh places is for the
      // Moon, whose declination moves its lowest point a minute of arc off
      // the meridian; the Sun's moves it by some thousandths of a degree.
      const auto search = horizon ? refine_event : converge_event;
      // As the rise and set table does, the searches that can only repeat
      // an answer are left out: the morning after an evening that found
      // the Sun above the altitude at the lower culmination meets that same
      // culmination, and the evening after a morning that found it below
      // at the upper culmination meets that one.
      bool morning_crosses = false;
      bool below_at_transit = false;
      if (!above_at_lower_culmination_[kind]) {
        const RefinedEvent morning = search(sky, l - half_arc, true);
        count(morning);
        morning_crosses = std::fabs(morning.cos_h) <= 1.0;
        below_at_transit = !morning_crosses && !(morning.cos_h < -1.0);  // NaN too: below, as the table takes it
        if (morning_crosses) place_event(kind, morning.jd_tdt, true, l);
      }
      above_at_lower_culmination_[kind] = false;
      if (!below_at_transit) {
        const RefinedEvent evening = search(sky, l + half_arc, false);
        count(evening);
        if (std::fabs(evening.cos_h) <= 1.0) place_event(kind, evening.jd_tdt, false, l);
        above_at_lower_culmination_[kind] = evening.cos_h < -1.0;
      }
      // The side for a date without a crossing: the Sun's side at its
      // transit on that date (or, for a date that holds no transit, at its
      // noon, from the nearest later transit).
      for (long date = emitted_; date <= transit_date; ++date) {
        PendingDate* d = pending(date);
        if (d == nullptr || (d->side_known && date != transit_date)) continue;
        d->above[kind] = above_sought_altitude(sky, date == transit_date ? l : midnight(date) + 0.5);
      }
    }
    for (long date = emitted_; date <= transit_date; ++date) {
      if (PendingDate* d = pending(date)) d->side_known = true;
    }
    return emit_complete_dates(l);
  }

  // Hands on the dates complete once the transit at transit_jd is reached;
  // false at a date after the span, which is refused instead. A date is
  // after it when its noon on the zone's clock is, as a rise and set
  // table's line is when its Greenwich transit is: 2199 Dec 31 is the last.
  bool emit_complete_dates(double transit_jd) {
    while (emitted_ < request_.number_of_lines && midnight(emitted_) + 1.0 < transit_jd + kCompleteAfterTransitDays) {
      PendingDate* d = pending(emitted_);
      if (refused_outside_span(engine_, d->line.date_jd + 0.5)) return false;
      for (int kind = 0; kind < kTwilightKinds; ++kind) {
        TwilightEvents& events = d->line.kinds[kind];
        if (events.has_begin || events.has_end) {
          events.side = SunSide::kCrosses;
        } else {
          events.side = d->above[kind] ? SunSide::kStaysAbove : SunSide::kStaysBelow;
        }
      }
      emit_(d->line);
      pending_.pop_front();
      ++emitted_;
    }
    return true;
  }

  Engine& engine_;
  PlaceTrack places_;  // the Sun's places, each computed exactly
  const TwilightRequest& request_;
  const std::function<void(const TwilightLine&)>& emit_;
  const TableSite site_;
  const double first_midnight_;
  std::array<double, kTwilightKinds> sin_depression_{};  // sines of the twilight altitudes
  std::deque<PendingDate> pending_;
  // Per kind: the last evening's search ended above the altitude at the
  // lower culmination after its transit.
  std::array<bool, kTwilightKinds> above_at_lower_culmination_{};
  long emitted_ = 0;
  TwilightOutcome outcome_;
  RiseSetOutcome rise_set_outcome_;
};

}  // namespace

double twilight_altitude_degrees(TwilightKind kind) {
  switch (kind) {
    case TwilightKind::kAstronomical: return -kAstronomicalTwilightDepression;
    case TwilightKind::kNautical: return -kNauticalTwilightDepression;
    case TwilightKind::kCivil: return -kCivilTwilightDepression;
    case TwilightKind::kSunriseSunset: break;
  }
  return 0.0;
}

TwilightOutcome twilight_table(Engine& engine, const TwilightRequest& request,
                               const std::function<void(const TwilightLine&)>& emit) {
  return TwilightRun(engine, request, emit).run();
}

}  // namespace cx
