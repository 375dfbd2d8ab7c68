#include "almanac/rise_set_table.hpp"

#include <cmath>

#include "almanac/rise_set_horizon.hpp"
#include "almanac/rise_set_transit.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"

namespace cx {

namespace {

constexpr double kTransitTolerance = 0.0001;      // days
constexpr double kMoonTransitTolerance = 0.00001; // days
constexpr double kHighLatitudeDegrees = 50.0;

// The line of the Greenwich transit pair (previous, current): its date,
// midnight, local transit, rise and set.
RiseSetLine table_line(PlaceTrack& places, const TableSite& site, const GreenwichTransit& previous,
                       const GreenwichTransit& current, const DailyMotion& motion, bool first_lines,
                       HorizonCarry& carry, RiseSetOutcome& outcome) {
  RiseSetLine line;
  const double g = site.meridian_lag <= 0.5 ? previous.jd_tdt : current.jd_tdt;
  line.greenwich_transit_jd_tdt = g;
  line.midnight_jd_tdt = std::floor(g - 0.5) + 0.5 - site.zone_days;  // local midnight of the line's date

  // The events are searched from the interpolated transit; the column
  // shows the transit itself.
  const LocalTransit transit = local_transit(places, site, previous, current);
  write_transit_columns(
      line, site, refined_local_transit(places, site, transit, motion.rate, transit_tolerance_days(site.object_number)));

  const EventSky sky{places, site, previous, motion, transit,
                     sine_of_standard_altitude(transit.hp_arcsec, transit.sd_arcsec)};
  const double half_arc_days = first_half_arc_days(sky);
  const double rise_jd = find_rise(line, sky, half_arc_days, first_lines, carry, outcome);
  find_set(line, sky, half_arc_days, rise_jd, carry, outcome);
  return line;
}

}  // namespace

double transit_tolerance_days(std::int16_t object_number) {
  return object_number == kMoon ? kMoonTransitTolerance : kTransitTolerance;
}

bool is_careful_object(std::int16_t object_number, double latitude_degrees) {
  if (object_number == kMercury || object_number == kMoon) return true;
  const bool high_latitude = std::fabs(latitude_degrees) > kHighLatitudeDegrees;
  return high_latitude && (object_number == kSun || object_number == kVenus);
}

RiseSetOutcome rise_set_table(Engine& engine, const RiseSetRequest& request,
                              const std::function<void(const RiseSetLine&)>& emit) {
  RiseSetOutcome outcome;
  // The start date lies in the span, and so does every line's Greenwich
  // transit up to the last; the transits found before the start date (the
  // first line may be the transit of the evening before it, as on any date)
  // and after the last line, and the places between them, come from the
  // stored series, which reach beyond the span. A date outside it is
  // refused with the ephemeris's own message.
  if (refused_outside_span(engine, request.first_jd_tdt)) {
    outcome.completed = false;
    return outcome;
  }
  const ReachBeyondSpan reach(engine);
  const TableSite site = table_site(request);
  const double step = request.step_days;
  const double tolerance = transit_tolerance_days(request.object_number);
  PlaceTrack places(engine, request.object_number);

  // Before the first transit there is only its first guess, with no place.
  GreenwichTransit previous;
  previous.jd_tdt = request.first_jd_tdt - 2.0 * step / kSiderealRate;
  double rate = kSiderealRate;  // hour-angle rotations per day
  HorizonCarry carry;

  const long repeats = static_cast<long>(request.number_of_lines) + 2;
  for (long k = 1; k <= repeats; ++k) {
    const std::optional<GreenwichTransit> current =
        greenwich_transit(places, previous.jd_tdt + step / rate, rate, tolerance, outcome);
    if (!current) {
      outcome.completed = false;
      return outcome;
    }
    if (k >= 2) {
      const DailyMotion motion = daily_motion(previous, *current);
      rate = motion.rate;
      const RiseSetLine line = table_line(places, site, previous, *current, motion, k <= 2, carry, outcome);
      if (k >= 3) {
        if (k == 3 && site.meridian_lag > 0.5) {
          RiseSetLine first;
          first.short_line = true;
          first.greenwich_transit_jd_tdt = previous.jd_tdt;
          emit(first);
        }
        if (line.greenwich_transit_jd_tdt > kLastAllowedJd && refused_outside_span(engine, line.greenwich_transit_jd_tdt)) {
          outcome.completed = false;
          return outcome;
        }
        emit(line);
      }
    }
    previous = *current;
  }
  return outcome;
}

}  // namespace cx
