// The computation behind the celestial-navigation report, without a
// screen: for one instant (UT) and an assumed position, each object's
// Greenwich hour angle, declination, computed altitude Hc and azimuth Zn,
// and for an object above the horizon the corrections that turn a sextant
// altitude of the lower limb into a true altitude.
// Reference: Bowditch, American Practical Navigator (2002), chapter 20
// (sight reduction); Meeus, Astronomical Algorithms (1998), eq. 13.5-13.6.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/find_object.hpp"
#include "ephemeris/engine.hpp"

namespace cx {

// TDT - UT for the places in 1988, seconds: the one value used for every
// instant inside the span of the 1988 ephemeris tables.
constexpr double kNavigationDeltaTSeconds = 56.2;

// TDT - UT, seconds, for a navigation instant: the 1988 value inside the
// span of the 1988 tables (so that their tables stay as they were), Delta T
// of time/delta_t.hpp outside it.
//   jd_ut  UT Julian date
double navigation_tdt_minus_ut_seconds(double jd_ut);
constexpr int kNavigationListSize = 63;

// The allowance added to the Sun's semidiameter for its limb, arcseconds.
constexpr double kSunSemidiameterAdditionArcsec = 1.55;

// The k-th name (1..63) of the navigation list, 8 characters as the
// object lookup reads them ('_' stands for a blank): the Sun, the Moon,
// Venus, Mars, Jupiter, Saturn and the 57 navigation stars in alphabetical
// order. Outside 1..63: 8 blanks.
std::string navigation_list_entry(int k);

struct NavigationLine {
  std::int16_t object_number = 0;
  std::string object_name;     // 8 characters, as the lookup stored it
  double gha_degrees = 0.0;    // [0, 360)
  double dec_degrees = 0.0;
  double hc_degrees = 0.0;     // computed (geocentric, airless) altitude of the centre
  double zn_degrees = 0.0;     // azimuth from north through east, [0, 360)
  // False: a short line (name to Zn; the correction columns keep their dashes).
  bool corrections = false;
  double refraction_arcmin = 0.0;    // negative
  double semidiameter_arcmin = 0.0;  // SD', the Moon's augmented
  double parallax_arcmin = 0.0;      // parallax in altitude
  double sum_arcmin = 0.0;           // correction of a lower-limb sextant altitude
};

struct NavigationRequest {
  double jd_ut = 0.0;
  double latitude_degrees = 0.0;   // north positive
  double longitude_degrees = 0.0;  // east positive; reduced once into (-180, 180]
  bool all_objects = false;        // the navigation list instead of one object and the Sun
  std::string typed_name;          // the object named in single mode
};

struct NavigationOutcome {
  bool completed = true;  // false: a place could not be computed; no Aries line
  double aries_gha_degrees = 0.0;
  int names_not_found = 0;  // names of the list that the object table does not hold
};

using ObjectFinder = std::function<FoundObject(std::string_view typed)>;

// Runs the table and hands each object line to `emit` in order. The caller
// sets the accuracy level.
NavigationOutcome navigation_table(Engine& engine, const NavigationRequest& request, const ObjectFinder& find,
                                   const std::function<void(const NavigationLine&)>& emit);

// Parallax in altitude, arcminutes: HP cos h with h the topocentric
// altitude Hc - PA of the centre, by fixed-point iteration from h = Hc.
double parallax_in_altitude_arcmin(double hp_arcsec, double hc_degrees);

}  // namespace cx
