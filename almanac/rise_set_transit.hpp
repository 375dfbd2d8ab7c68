// The transit steps of the rise, transit and set table: the transit over
// the Greenwich ephemeris meridian by iteration on the hour angle, the
// daily motion between two such transits, and the local transit
// interpolated between them by the longitude, with the altitude there.
#pragma once

#include <cstdint>
#include <optional>

#include "almanac/place_track.hpp"
#include "almanac/rise_set_table.hpp"
#include "ephemeris/engine.hpp"

namespace cx {

// The place of the initial values as the table uses it.
struct TableSite {
  std::int16_t object_number = 0;
  double latitude_degrees = 0.0;  // north positive
  double sin_phi = 0.0;
  double cos_phi = 1.0;
  // The fraction of a rotation by which the local meridian follows the
  // Greenwich meridian: -longitude / 360 in [0, 1), above 0.5 for east
  // longitudes.
  double meridian_lag = 0.0;
  double longitude_degrees = 0.0;  // east positive, reduced once into (-180, 180]
  double zone_days = 0.0;  // zone time minus UT, days
  bool careful = false;    // fresh places at the local transit and the events
};

TableSite table_site(const RiseSetRequest& request);

// A transit over the Greenwich meridian and the place found there.
struct GreenwichTransit {
  double jd_tdt = 0.0;
  double ra_hours = 0.0;
  double dec_degrees = 0.0;
  double hp_arcsec = 0.0;  // horizontal parallax
  double sd_arcsec = 0.0;  // semidiameter
};

// Newton steps on the Greenwich hour angle from first_guess_jd, the hour
// angle taken to turn at `rate` rotations a day, until a step is no more
// than `tolerance_days`. Nothing when a place cannot be computed (the
// engine has said why). Counts its passes into `outcome`.
std::optional<GreenwichTransit> greenwich_transit(PlaceTrack& places, double first_guess_jd, double rate, double tolerance_days, RiseSetOutcome& outcome);

// The motion of the object from one Greenwich transit to the next.
struct DailyMotion {
  double ra_hours_per_day = 0.0;
  double dec_degrees_per_day = 0.0;
  double rate = kSiderealRate;  // hour-angle rotations per day
};

DailyMotion daily_motion(const GreenwichTransit& previous, const GreenwichTransit& current);

// The local transit between two Greenwich transits and the object there.
struct LocalTransit {
  double jd_tdt = 0.0;
  double ra_hours = 0.0;      // fresh places only; 0 otherwise
  double dec_degrees = 0.0;   // fresh, or interpolated by the longitude
  double hp_arcsec = 0.0;     // fresh, or those of the later Greenwich transit
  double sd_arcsec = 0.0;
  // The local hour angle at jd_tdt, rotations in [-0.5, 0.5): with fresh
  // places that of the place there (the interpolated instant is some
  // seconds off the true transit of a fast object); 0 otherwise.
  double hour_angle_turns = 0.0;
};

LocalTransit local_transit(PlaceTrack& places, const TableSite& site, const GreenwichTransit& previous,
                           const GreenwichTransit& current);

// The Moon's local transit found to the second: Newton steps on the local
// hour angle from the interpolated transit, the hour angle turning at
// `rate` rotations a day, until a step is no more than `tolerance_days`.
// The Moon moves so unevenly between two Greenwich transits that the
// interpolated instant is up to 0.8 minute off; for the Sun and the
// planets it is within seconds. Other objects, and a place that cannot be
// computed: `interpolated` as it is.
LocalTransit refined_local_transit(PlaceTrack& places, const TableSite& site, const LocalTransit& interpolated, double rate,
                                   double tolerance_days);

// Fills the line's transit columns: time and marker, the side of the
// zenith and the altitude (refracted up to 30 degrees).
void write_transit_columns(RiseSetLine& line, const TableSite& site, const LocalTransit& transit);

}  // namespace cx
