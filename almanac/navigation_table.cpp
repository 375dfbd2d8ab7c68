#include "almanac/navigation_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/horizon.hpp"
#include "almanac/refraction.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "astro/vocabulary.hpp"
#include "time/delta_t.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

constexpr double kCorrectionsAboveDegrees = -0.5;
constexpr double kSunListedDownToDegrees = -12.0;
constexpr double kMoonAugmentation = 60.27;  // Earth radii in the Moon's distance

// Bodies first, then the 57 navigation stars alphabetically, each the
// leading part of a stored name ('_' a blank).
constexpr std::array<const char*, kNavigationListSize> kNavigationList = {
    "SUN",      "MOON",     "VENUS",    "MARS",     "JUPITER",  "SATURN",   "ACAMAR",   "ACHERNAR",
    "ACRUX",    "ADHARA",   "ALDEBA",   "ALIOTH",   "ALKAID",   "AL NA",    "ALNILAM",  "ALPHARD",
    "ALPHECCA", "ALPHER",   "ALTAIR",   "ANKAA",    "ANTARES",  "ARCTURUS", "ATRIA",    "AVIOR",
    "BELLATR",  "BETELG",   "CANOPUS",  "CAPELLA",  "DENEB_",   "DENEBOLA", "DIPHDA",   "DUBHE",
    "ELNATH",   "ELTANI",   "ENIF",     "FOMALH",   "GACRUX",   "GIENAH",   "HADAR",    "HAMAL",
    "KAUS A",   "KOCHAB",   "MARKAB",   "MENKAR",   "MENKENT",  "MIAPLAC",  "MIRFAK",   "NUNKI",
    "PEACOCK",  "POLLUX",   "PROCYON",  "RASALHA",  "REGULUS",  "RIGEL__",  "RIGIL K",  "SABIK",
    "SCHEDAR",  "SHAULA",   "SIRIUS",   "SPICA",    "SUHAIL",   "VEGA",     "ZUBENE"};

std::string padded8(std::string_view text) {
  std::string name(text.substr(0, std::min<std::size_t>(text.size(), 8)));
  name.resize(8, ' ');
  return name;
}

}  // namespace

std::string navigation_list_entry(int k) {
  if (k < 1 || k > kNavigationListSize) return std::string(8, ' ');
  return padded8(kNavigationList[static_cast<std::size_t>(k - 1)]);
}

double parallax_in_altitude_arcmin(double hp_arcsec, double hc_degrees) {
  // sin p = sin HP cos h' with h' = Hc - p; HP is at most a degree, so
  // p = HP cos(Hc - p) settles to well below 0.01' in three passes.
  double pa_arcmin = hp_arcsec / 60.0 * std::cos(hc_degrees * kRadiansPerDegree);
  for (int pass = 0; pass < 3; ++pass) {
    pa_arcmin = hp_arcsec / 60.0 * std::cos((hc_degrees - pa_arcmin / 60.0) * kRadiansPerDegree);
  }
  return pa_arcmin;
}

double navigation_tdt_minus_ut_seconds(double jd_ut) {
  if (jd_ut >= kStoredTablesFirstJd && jd_ut <= kStoredTablesLastJd) return kNavigationDeltaTSeconds;
  return delta_t_seconds(jd_ut);
}

NavigationOutcome navigation_table(Engine& engine, const NavigationRequest& request, const ObjectFinder& find,
                                   const std::function<void(const NavigationLine&)>& emit) {
  NavigationOutcome outcome;
  const double lambda = longitude_reduced_once(request.longitude_degrees);

  const double theta_hours = sidereal_time(request.jd_ut, 0.0, kApparentSiderealTime, engine.accuracy_level);
  outcome.aries_gha_degrees = kDegreesPerHour * theta_hours;
  const double jd_tdt = request.jd_ut + navigation_tdt_minus_ut_seconds(request.jd_ut) / kSecondsPerDay;

  const int n = request.all_objects ? kNavigationListSize : 2;
  bool first_is_sun = false;
  for (int i = 1; i <= n; ++i) {
    std::string name;
    if (request.all_objects) {
      name = navigation_list_entry(i);
    } else if (i == 1) {
      name = request.typed_name;
    } else {
      if (first_is_sun) break;
      name = padded8("SUN");
    }
    const FoundObject found = find(name);
    // A catalog loaded as number 1 from a file need not hold every
    // navigation star: a name it lacks gives no line, and is counted so
    // that the report can say so.
    if (found.number == kNoObject) {
      ++outcome.names_not_found;
      continue;
    }
    const bool is_sun = found.name == padded8("SUN");
    const bool is_moon = found.name == padded8("MOON");
    if (i == 1) first_is_sun = is_sun;

    const Place place = compute_place(engine, jd_tdt, kApparentPlace, found.number);
    if (place.status != 0) {
      outcome.completed = false;
      return outcome;
    }

    NavigationLine line;
    line.object_number = found.number;
    line.object_name = padded8(found.name);
    const double gha = reduce_degrees((theta_hours - place.ra_hours) * kDegreesPerHour);
    line.gha_degrees = gha;
    line.dec_degrees = place.dec_degrees;
    const Horizon horizon = horizon_of(gha, place.dec_degrees, request.latitude_degrees, lambda);
    line.hc_degrees = horizon.altitude_degrees;
    line.zn_degrees = horizon.azimuth_degrees;

    if (line.hc_degrees > kCorrectionsAboveDegrees) {
      line.corrections = true;
      line.parallax_arcmin = parallax_in_altitude_arcmin(place.horizontal_parallax_arcsec, line.hc_degrees);
      double sd_arcsec = place.semidiameter_arcsec;
      if (is_sun) sd_arcsec += kSunSemidiameterAdditionArcsec;
      double sd_arcmin = sd_arcsec / 60.0;
      // The Moon is nearer to an observer who sees it high: its
      // semidiameter grows with the altitude.
      if (is_moon) sd_arcmin *= 1.0 + std::sin(line.hc_degrees * kRadiansPerDegree) / kMoonAugmentation;
      line.semidiameter_arcmin = sd_arcmin;
      line.refraction_arcmin =
          -60.0 * refraction(line.hc_degrees - line.parallax_arcmin / 60.0 - sd_arcmin / 60.0);
      line.sum_arcmin = line.refraction_arcmin + line.semidiameter_arcmin + line.parallax_arcmin;
      emit(line);
    } else if (!request.all_objects && i == 1) {
      emit(line);
    } else if (is_sun && line.hc_degrees >= kSunListedDownToDegrees) {
      emit(line);
    }
  }
  return outcome;
}

}  // namespace cx
