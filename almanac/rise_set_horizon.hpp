// The horizon steps of the rise, transit and set table: the semi-diurnal
// arc for the standard altitude h0 = HP - SD - 34' from the declination at
// the local transit, then the rise before and the set after that transit,
// each refined with the declination at the event until its time stops
// moving, and what an event that does not happen is instead.
//
// Why refine until it stops moving: the hour angle at which a parallel
// meets the horizon changes by tan(phi) sec^2(dec) / sin(H) degrees per
// degree of declination. At middle latitudes one refinement with the
// declination at the first estimate leaves a few seconds; beyond 60 degrees
// the Moon, whose declination changes by up to a quarter of a degree an
// hour, is left minutes off, and at 75 degrees a quarter of an hour.
// Reference: Meeus, Astronomical Algorithms (1998), chapter 15.
#pragma once

#include <string>

#include "almanac/rise_set_table.hpp"
#include "almanac/rise_set_transit.hpp"
#include "ephemeris/engine.hpp"

namespace cx {

// The right ascension and declination of a slowly moving object over a
// day, as the parabola through three places (Lagrange's form), for a
// search that needs many instants of one day: the Sun at the twilight
// depressions. Over the day before and after the local transit the
// Sun's cubic term leaves some 1e-5 degrees.
struct PlaceParabola {
  double jd_tdt[3] = {};
  double ra_hours[3] = {};
  double dec_degrees[3] = {};
  double ra_at(double jd) const;  // hours, continuous through ra_hours[1]
  double dec_at(double jd) const;
};

// The parabola through the previous Greenwich transit, the local transit
// (a fresh place) and the current Greenwich transit; near the Greenwich
// meridian, where the local transit all but falls on one of the others, a
// fresh place halfway between them takes its part.
PlaceParabola parabola_through(PlaceTrack& places, const GreenwichTransit& previous,
                               const LocalTransit& transit, const GreenwichTransit& current);

// What the rise and the set of one line are computed from.
struct EventSky {
  PlaceTrack& places;
  const TableSite& site;
  GreenwichTransit previous;  // the earlier Greenwich transit of the pair
  DailyMotion motion;
  LocalTransit transit;
  double sin_h0 = 0.0;        // sine of the standard altitude at the transit
  // True: objects with fresh places take the standard altitude of each
  // place (HP - SD - 34' changes with the Moon's distance). False: sin_h0
  // is the altitude sought at every instant, as for the Sun's centre at a
  // twilight depression.
  bool altitude_from_each_place = true;
  // Set: the places between come from this parabola rather than from the
  // engine (with the hour-angle rate from its right ascension, as for a
  // fresh place).
  const PlaceParabola* parabola = nullptr;
};

// The refinement of an event ends when its time moves by less than this,
// or after this many places (the objects of the system converge in a few).
constexpr double kEventToleranceDays = 1e-5;
constexpr int kEventPassGuard = 20;

// Sine of the standard altitude h0 = HP - SD - 34' of the centre (34' the
// refraction at the horizon), from arcseconds.
double sine_of_standard_altitude(double hp_arcsec, double sd_arcsec);

// The object at an instant near the local transit: its declination, the
// rate at which its hour angle turns from the transit to that instant, and
// its standard altitude. Objects with fresh places get all three from the
// place at the instant; the others get the declination interpolated
// between the Greenwich transits, the line's rate and the standard
// altitude of the transit (their parallax and semidiameter barely change
// in a day).
struct EventPlace {
  double dec_degrees = 0.0;
  double rate = kSiderealRate;  // rotations per day
  double sin_h0 = 0.0;
};

EventPlace event_place(const EventSky& sky, double jd_tdt);

// cos H of the hour angle at which a parallel of declination meets the
// standard altitude; outside [-1, 1] when it never does.
double cos_hour_angle(const EventSky& sky, double dec_degrees);
double cos_hour_angle(const TableSite& site, double sin_h0, double dec_degrees);

// Whether the object is above the sought altitude at an instant, its hour
// angle turned from the local transit at the rate of the place there.
bool above_sought_altitude(const EventSky& sky, double jd_tdt);

// A rise (rising) or set refined from its first estimate: each pass takes
// the object at the last estimate and puts the event where that
// declination meets the horizon. cos_h and place are those of the last
// pass. Where the declination at an estimate does not meet the horizon,
// the next estimate is the culmination on that side; the converged state
// then says whether the object crosses at all, and on which side of the
// horizon it stays if not.
struct RefinedEvent {
  double jd_tdt = 0.0;
  double cos_h = 0.0;
  EventPlace place;
  int passes = 0;           // places taken
  bool guard_stop = false;  // ended by kEventPassGuard
};

// The passes alone; refine_event adds, for objects with fresh places, the
// search for a short dip or peek at a culmination that they converge on.
RefinedEvent converge_event(const EventSky& sky, double first_estimate_jd, bool rising);
RefinedEvent refine_event(const EventSky& sky, double first_estimate_jd, bool rising);

// Half the time above the standard altitude, days: the first estimate of
// the semi-diurnal arc from the declination at the transit, its cosine
// kept within +-0.999 so that every object gets an estimate.
double first_half_arc_days(const EventSky& sky);

// What one line leaves for the next.
struct HorizonCarry {
  bool still_up = false;         // above the horizon after the last event
  double last_set_jd = 0.0;      // the last set, or the midnight after a line without one
  bool last_set_azimuth_known = false;  // no azimuth before the first set
  double last_set_azimuth_degrees = 0.0;
};

// The rise before the local transit; returns its instant (the line's
// midnight when there is none). `first_lines` are the two transits that
// are not printed, on which a circumpolar object shows "** **" rather than
// a carried-over set.
double find_rise(RiseSetLine& line, const EventSky& sky, double half_arc_days, bool first_lines,
                 HorizonCarry& carry, RiseSetOutcome& outcome);

// The set after the local transit, when the object is up after the rise;
// `rise_jd` is what find_rise returned.
void find_set(RiseSetLine& line, const EventSky& sky, double half_arc_days, double rise_jd, HorizonCarry& carry,
              RiseSetOutcome& outcome);

}  // namespace cx
