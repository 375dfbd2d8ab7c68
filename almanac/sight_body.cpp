/*
 * Resolves a navigation body by typed name or list position, then computes its Greenwich hour
 * angle, declination, parallax, semidiameter and, for Venus and Mars, its phase. The body number
 * found by a lookup is what sight_body_place passes to the engine, so lookup comes first. The
 * place it returns is in turn the input of sun_from_vertical_degrees, which turns it into a local
 * direction for one observer. Lookups and places share the caller's NavigationEphemeris.
 */
#include "almanac/sight_body.hpp"

#include <cmath>

#include "almanac/horizon.hpp"
#include "almanac/navigation_table.hpp"
#include "astro/vocabulary.hpp"
#include "catalog/find_object.hpp"
#include "ephemeris/place.hpp"
#include "platform/message_sink.hpp"
#include "time/sidereal_time.hpp"

namespace cx {

namespace {

// Swallows whatever the lookup reports, so a caller learns of a failed search only from the empty
// optional.
class NoMessages final : public MessageSink {
 public:
  void message(std::string_view /*text*/) override {}
  void empty_line() override {}
};

// Cosine rule on the sphere. Rounding can push c slightly past 1 for coinciding directions, where
// a plain acos gives NaN. On the equator, 2 h and 4 h of right ascension lie 30 degrees apart.
double angle_between_degrees(double ra1_hours, double dec1_degrees, double ra2_hours, double dec2_degrees) {
  const double d1 = dec1_degrees * kRadiansPerDegree;
  const double d2 = dec2_degrees * kRadiansPerDegree;
  const double c = std::sin(d1) * std::sin(d2) +
                   std::cos(d1) * std::cos(d2) * std::cos((ra1_hours - ra2_hours) * kRadiansPerHour);
  return safe_acos(c) * kDegreesPerRadian;
}

}  // namespace

NavigationEphemeris::NavigationEphemeris() : table(ObjectTable::built_in()) {
  engine.accuracy_level = kReducedAccuracy;
  // The engine points into this same object, so a copy would read the stars of the original.
  engine.stars = &table;
}

std::optional<SightBody> find_sight_body(NavigationEphemeris& ephemeris, std::string_view typed) {
  CatalogChannel channel;
  NoMessages quiet;
  std::string padded(typed.substr(0, std::min<std::size_t>(typed.size(), 8)));
  padded.resize(8, ' ');
  const FoundObject found = find_object(ephemeris.table, channel, quiet, padded);
  if (found.number == kNoObject) return std::nullopt;
  // The first search covers the whole table, so a hit need not be a navigation body. An entry that
  // is not found yields kNoObject, which cannot match here.
  for (int k = 1; k <= kNavigationListSize; ++k) {
    if (find_object(ephemeris.table, channel, quiet, navigation_list_entry(k)).number == found.number) {
      return SightBody{found.number, found.name};
    }
  }
  return std::nullopt;
}

std::optional<SightBody> navigation_list_body(NavigationEphemeris& ephemeris, int k) {
  CatalogChannel channel;
  NoMessages quiet;
  const FoundObject found = find_object(ephemeris.table, channel, quiet, navigation_list_entry(k));
  if (found.number == kNoObject) return std::nullopt;
  return SightBody{found.number, found.name};
}

SightBodyPlace sight_body_place(NavigationEphemeris& ephemeris, std::int16_t body, double jd_ut) {
  SightBodyPlace out;
  Engine& engine = ephemeris.engine;
  // Earth rotation follows UT while the body's motion follows TDT, hence two time arguments.
  const double theta_hours = sidereal_time(jd_ut, 0.0, kApparentSiderealTime, engine.accuracy_level);
  const double jd_tdt = jd_ut + navigation_tdt_minus_ut_seconds(jd_ut) / kSecondsPerDay;
  const Place place = compute_place(engine, jd_tdt, kApparentPlace, body);
  if (place.status != 0) return out;
  // The Sun lights the phase of Venus and Mars; the others need it not.
  const bool lit_by_the_sun = body == kVenus || body == kMars;
  // Where no separate Sun is needed this repeats the body's own place, so the status test below
  // passes.
  const Place sun = body == kSun || !lit_by_the_sun ? place : compute_place(engine, jd_tdt, kApparentPlace, kSun);
  if (sun.status != 0) return out;
  out.computed = true;
  out.gha_degrees = reduce_degrees((theta_hours - place.ra_hours) * kDegreesPerHour);
  out.dec_degrees = place.dec_degrees;
  if (lit_by_the_sun) {
    out.sun_gha_degrees = reduce_degrees((theta_hours - sun.ra_hours) * kDegreesPerHour);
    out.sun_dec_degrees = sun.dec_degrees;
  }
  out.horizontal_parallax_arcmin = place.horizontal_parallax_arcsec / 60.0;
  double sd_arcsec = place.semidiameter_arcsec;
  if (body == kSun) sd_arcsec += kSunSemidiameterAdditionArcsec;
  out.semidiameter_arcmin = sd_arcsec / 60.0;
  if (lit_by_the_sun) {
    // The triangle Sun - body - Earth from the two geocentric distances
    // and the elongation.
    const double elongation =
        angle_between_degrees(place.ra_hours, place.dec_degrees, sun.ra_hours, sun.dec_degrees) * kRadiansPerDegree;
    const double delta = place.distance_au;
    const double big_r = sun.distance_au;
    const double r = std::sqrt(big_r * big_r + delta * delta - 2.0 * big_r * delta * std::cos(elongation));
    // With both distances 1 and an elongation of 60 degrees, r is 1 and the cosine 0.5: a phase
    // angle of 60 degrees.
    out.phase_angle_degrees = safe_acos((delta - big_r * std::cos(elongation)) / r) * kDegreesPerRadian;
  }
  return out;
}

// Meaningful for Venus and Mars only, since the Sun's coordinates stay 0 for other bodies. The
// result does not tell left from right.
double sun_from_vertical_degrees(const SightBodyPlace& place, double latitude_degrees, double longitude_degrees) {
  const Horizon body = horizon_of(place.gha_degrees, place.dec_degrees, latitude_degrees, longitude_degrees);
  const Horizon sun = horizon_of(place.sun_gha_degrees, place.sun_dec_degrees, latitude_degrees, longitude_degrees);
  // The triangle zenith - body - Sun: the angle at the body.
  const double hb = body.altitude_degrees * kRadiansPerDegree;
  const double hs = sun.altitude_degrees * kRadiansPerDegree;
  const double cos_d = std::sin(hb) * std::sin(hs) +
                       std::cos(hb) * std::cos(hs) * std::cos((body.azimuth_degrees - sun.azimuth_degrees) * kRadiansPerDegree);
  const double sin_d = std::sqrt(std::max(0.0, 1.0 - cos_d * cos_d));
  // With the body at the zenith, or the Sun in line with it, the angle has no definition and the
  // division would fail.
  if (sin_d < 1e-12 || std::cos(hb) < 1e-12) return 0.0;
  return safe_acos((std::sin(hs) - std::sin(hb) * cos_d) / (std::cos(hb) * sin_d)) * kDegreesPerRadian;
}

}  // namespace cx
