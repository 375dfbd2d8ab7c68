/*
 * Builds one day's page by sampling GHA and declination at 25 instants, 0h to 24h UT, and taking
 * hourly changes, daily means and meridian passages from differences between the samples.
 * daily_page fills the hours first, then the planets, the figures of the Sun and the Moon, and
 * last the stars. The first place that where cannot compute ends the work, and the page goes back
 * partly filled with computed still false.
 */
#include "almanac/daily_page.hpp"

#include <cmath>

#include "almanac/navigation_table.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/place.hpp"
#include "physical/physical_ephemeris.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

constexpr int kFirstStarOfTheList = 7;  // the list's entries 7..63

// GHA and declination at a UT instant, or false outside the span.
bool where(NavigationEphemeris& e, std::int16_t body, double jd_ut, HourAngleDec& out, Place* place = nullptr) {
  const SightBodyPlace p = sight_body_place(e, body, jd_ut);
  if (!p.computed) return false;
  out.gha_degrees = p.gha_degrees;
  out.dec_degrees = p.dec_degrees;
  // A caller that wants parallax and semidiameter gets them in arcseconds; the other fields of
  // Place are not set here.
  if (place != nullptr) {
    place->horizontal_parallax_arcsec = p.horizontal_parallax_arcmin * 60.0;
    place->semidiameter_arcsec = p.semidiameter_arcmin * 60.0;
  }
  return true;
}

// The hour of the day (0..24) at which the GHA passes 360 degrees,
// interpolated between the hours that bracket it; -1 when it does not
// within the day. `gha` has 25 values, 0h to 24h.
template <class Get>
double meridian_passage_hours(Get gha) {
  // Relies on GHA rising by less than a full turn an hour, so that a drop means a wrap: 350 to 5
  // degrees from 3h to 4h gives 3 + 10 / 15, or 3.67 h. The Moon's upper transits are some 24 h 50
  // min apart, so a day can have none.
  for (int h = 0; h < 24; ++h) {
    const double a = gha(h);
    const double b = gha(h + 1);
    if (b < a) {  // wrapped through 360
      const double to_go = 360.0 - a;
      return h + to_go / (b + 360.0 - a);
    }
  }
  return -1.0;
}

// Reducing to one turn takes care of the wrap: 350 to 5 degrees is 15 degrees, or 900 arcminutes.
// It suits only an angle that grows, since a small decrease would come out near 21600.
double hourly_change_arcmin(double from_degrees, double to_degrees) {
  return reduce_degrees(to_degrees - from_degrees) * 60.0;
}

}  // namespace

DailyPage daily_page(NavigationEphemeris& e, double jd_ut) {
  DailyPage page;
  // Julian dates change at noon, so a UT day starts at .5: 2451545.25 gives 2451544.5.
  const double midnight = std::floor(jd_ut - 0.5) + 0.5;
  page.jd_ut_midnight = midnight;
  // 0h to 24h: the 25th hour gives the last hour's v and d.
  std::array<DailyPageHour, 25> hours{};
  for (int h = 0; h <= 24; ++h) {
    const double t = midnight + h / kHoursPerDay;
    DailyPageHour& row = hours[static_cast<std::size_t>(h)];
    row.aries_gha_degrees =
        reduce_degrees(kDegreesPerHour * sidereal_time(t, 0.0, kApparentSiderealTime, e.engine.accuracy_level));
    if (!where(e, kSun, t, row.sun)) return page;
    for (std::size_t p = 0; p < kDailyPlanets; ++p) {
      if (!where(e, kDailyPlanetBodies[p], t, row.planets[p])) return page;
    }
    Place moon;
    if (!where(e, kMoon, t, row.moon, &moon)) return page;
    row.moon_hp_arcmin = moon.horizontal_parallax_arcsec / 60.0;
  }
  for (int h = 0; h < 24; ++h) {
    DailyPageHour& row = hours[static_cast<std::size_t>(h)];
    const DailyPageHour& next = hours[static_cast<std::size_t>(h + 1)];
    // From 350 to 4.5 degrees the change is 870 arcminutes, so v is 11.
    row.moon_v_arcmin = hourly_change_arcmin(row.moon.gha_degrees, next.moon.gha_degrees) - kMoonAdoptedArcminPerHour;
    row.moon_d_arcmin = (next.moon.dec_degrees - row.moon.dec_degrees) * 60.0;
    page.hours[static_cast<std::size_t>(h)] = row;
  }
  const DailyPageHour& first = hours[0];
  const DailyPageHour& last = hours[24];
  for (std::size_t p = 0; p < kDailyPlanets; ++p) {
    DailyPlanet& planet = page.planets[p];
    planet.body = kDailyPlanetBodies[p];
    // Summed hour by hour because the day's change is close to a full turn, which a single reduced
    // difference between last and first would lose.
    double turned = 0.0;  // the day's GHA change, arcminutes
    for (int h = 0; h < 24; ++h) {
      turned += hourly_change_arcmin(hours[static_cast<std::size_t>(h)].planets[p].gha_degrees,
                                     hours[static_cast<std::size_t>(h + 1)].planets[p].gha_degrees);
    }
    planet.v_arcmin = turned / 24.0 - kPlanetAdoptedArcminPerHour;
    planet.d_arcmin = (last.planets[p].dec_degrees - first.planets[p].dec_degrees) * 60.0 / 24.0;
    const DailyPageHour& noon = hours[12];
    planet.sha_degrees = reduce_degrees(noon.planets[p].gha_degrees - noon.aries_gha_degrees);
    planet.meridian_passage_hours =
        meridian_passage_hours([&](int h) { return hours[static_cast<std::size_t>(h)].planets[p].gha_degrees; });
    PhysicalEphemeris physical;
    // The physical ephemeris is asked in TDT, while the page runs on UT.
    const double noon_tdt = midnight + 0.5 + navigation_tdt_minus_ut_seconds(midnight + 0.5) / kSecondsPerDay;
    physical_ephemeris(e.engine, noon_tdt, planet.body, physical);
    planet.magnitude = physical.visual_magnitude;
  }
  page.aries_meridian_passage_hours =
      meridian_passage_hours([&](int h) { return hours[static_cast<std::size_t>(h)].aries_gha_degrees; });
  page.sun_meridian_passage_hours =
      meridian_passage_hours([&](int h) { return hours[static_cast<std::size_t>(h)].sun.gha_degrees; });
  page.moon_meridian_passage_hours =
      meridian_passage_hours([&](int h) { return hours[static_cast<std::size_t>(h)].moon.gha_degrees; });
  page.sun_d_arcmin = (last.sun.dec_degrees - first.sun.dec_degrees) * 60.0 / 24.0;
  const double noon = midnight + 0.5;
  page.sun_sd_arcmin = sight_body_place(e, kSun, noon).semidiameter_arcmin;
  page.moon_sd_arcmin = sight_body_place(e, kMoon, noon).semidiameter_arcmin;

  // The stars at 0h, as the almanac tabulates them for its middle day.
  const double aries = first.aries_gha_degrees;
  for (int k = 0; k < kDailyStars; ++k) {
    const auto body = navigation_list_body(e, kFirstStarOfTheList + k);
    DailyStar& star = page.stars[static_cast<std::size_t>(k)];
    // An entry the list does not supply leaves its DailyStar at the defaults and does not stop the
    // page.
    if (!body) continue;
    star.name = body->name;
    HourAngleDec s;
    if (!where(e, body->number, midnight, s)) return page;
    star.sha_degrees = reduce_degrees(s.gha_degrees - aries);
    star.dec_degrees = s.dec_degrees;
  }
  page.computed = true;
  return page;
}

}  // namespace cx
