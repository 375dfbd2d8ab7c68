// The horizon steps of the rise, transit and set table: the semi-diurnal
// arc for the standard altitude h0 = HP - SD - 34' from the declination at
// the local transit, then the rise before and the set after that transit
// from the declination at the event, with the texts of events that do not
// happen.
// Reference: Meeus, Astronomical Algorithms (1998), chapter 15.
#pragma once

#include <string>

#include "ephemeris/engine.hpp"
#include "reports/rise_set_table.hpp"
#include "reports/rise_set_transit.hpp"

namespace cx {

// What the rise and the set of one line are computed from.
struct EventSky {
  Engine& engine;
  const TableSite& site;
  GreenwichTransit previous;  // the earlier Greenwich transit of the pair
  DailyMotion motion;
  LocalTransit transit;
  double sin_h0 = 0.0;        // sine of the standard altitude at the transit
};

// The declination of the object at an instant near the local transit, and
// the rate at which its hour angle turns from the transit to that instant.
struct EventPlace {
  double dec_degrees = 0.0;
  double rate = kSiderealRate;  // rotations per day
};

EventPlace event_place(const EventSky& sky, double jd_tdt);

// cos H of the hour angle at which a parallel of declination meets the
// standard altitude; outside [-1, 1] when it never does.
double cos_hour_angle(const EventSky& sky, double dec_degrees);

// Half the time above the standard altitude, days: the first estimate of
// the semi-diurnal arc from the declination at the transit, its cosine
// kept within +-0.999 so that every object gets an estimate.
double first_half_arc_days(const EventSky& sky);

// What one line leaves for the next.
struct HorizonCarry {
  bool still_up = false;         // above the horizon after the last event
  double last_set_jd = 0.0;      // the last set, or the midnight after a line without one
  std::string last_set_azimuth = "---";
  double last_set_azimuth_degrees = 0.0;
};

// The rise before the local transit; returns its instant (the line's
// midnight when there is none). `first_lines` are the two transits that
// are not printed, on which a circumpolar object shows "** **" rather than
// a carried-over set.
double find_rise(RiseSetLine& line, const EventSky& sky, double half_arc_days, bool first_lines,
                 HorizonCarry& carry);

// The set after the local transit, when the object is up after the rise;
// `rise_jd` is what find_rise returned.
void find_set(RiseSetLine& line, const EventSky& sky, double half_arc_days, double rise_jd, HorizonCarry& carry);

}  // namespace cx
