#include "almanac/daily_configuration.hpp"

#include <cmath>
#include <utility>

#include "ephemeris/place.hpp"
#include "physical/physical_ephemeris.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

namespace {

// The position of a code is its row index, so kSunRow and kMoonRow must match this list and SU
// must stay first.
constexpr const char* kCodes[kConfigurationRows] = {"SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE"};
// The obliquity of J2000.0 to eight decimals of a degree: the Moon's phase
// difference needs only the ecliptic's direction, not its motion.
constexpr double kObliquityJ2000 = 23.43929111 * kRadiansPerDegree;
constexpr int kSunRow = 0;
constexpr int kMoonRow = 1;

}  // namespace

DailyConfiguration daily_configuration(Engine& engine, const ObjectFinder& find, double jd_tdt) {
  const double sin_obliquity = std::sin(kObliquityJ2000);
  const double cos_obliquity = std::cos(kObliquityJ2000);
  DailyConfiguration result;
  // Sine and cosine of declination 0, agreeing with the zeros an unresolved Sun row holds.
  double sin_dec_sun = 0.0;
  double cos_dec_sun = 1.0;
  for (int i = 0; i < kConfigurationRows; ++i) {
    ConfigurationRow& row = result.rows[i];
    const FoundObject found = find(std::string(kCodes[i]) + "      ");
    // The row keeps its defaults but still takes part in the sort, at elongation 0.
    if (found.number == kNoObject) continue;
    const Place place = compute_place(engine, jd_tdt, kApparentPlace, found.number);
    if (place.status != 0) return result;  // completed stays false
    row.resolved = true;
    row.object_number = found.number;
    row.name = found.name;
    row.ra_radians = place.ra_hours * kRadiansPerHour;
    row.dec_degrees = place.dec_degrees;
    row.dec_radians = place.dec_degrees * kRadiansPerDegree;
    row.distance_au = place.distance_au;
    if (i == kSunRow) {
      sin_dec_sun = std::sin(row.dec_radians);
      cos_dec_sun = std::cos(row.dec_radians);
      continue;  // elongation, magnitude and the rest stay 0
    }
    const ConfigurationRow& sun = result.rows[kSunRow];
    const double d_dec = sun.dec_radians - row.dec_radians;
    // Wrapped across 0 h: Sun at 23 h and body at 1 h give -2 h, not 22, so the body is east.
    const double d_ra = signed_radians(sun.ra_radians - row.ra_radians);

    const double cos_elongation =
        std::cos(d_ra) * std::cos(row.dec_radians) * cos_dec_sun + std::sin(row.dec_radians) * sin_dec_sun;
    const double elongation = safe_acos(cos_elongation) * kDegreesPerRadian;
    row.direction = d_ra < 0.0 ? 'E' : 'W';
    // Close to the Sun a body mostly north or south of it is said to be so.
    if (elongation < 10.0 && std::fabs(d_dec) > std::fabs(d_ra) * cos_dec_sun) row.direction = d_dec < 0.0 ? 'N' : 'S';
    // The sign follows right ascension alone, even where the direction is N or S.
    row.elongation_degrees = d_ra < 0.0 ? -elongation : elongation;
    row.ha_difference_hours = d_ra * kDegreesPerRadian / kDegreesPerHour;

    if (i == kMoonRow) {
      // The Moon's ecliptic latitude, then the elongation of its foot on
      // the ecliptic: cos E = cos(beta) cos(lambda - lambda_sun).
      const double sin_beta = std::sin(row.dec_radians) * cos_obliquity -
                              std::cos(row.dec_radians) * std::sin(row.ra_radians) * sin_obliquity;
      // The root is cos(beta). A Moon 5 degrees due north of the Sun on the ecliptic gives cos 5 /
      // cos 5 = 1, hence a difference of 0.
      const double c = cos_elongation / std::sqrt(1.0 - sin_beta * sin_beta);
      row.lunar_phase_difference_degrees = safe_acos(c) * kDegreesPerRadian;
      if (d_ra < 0.0) row.lunar_phase_difference_degrees = -row.lunar_phase_difference_degrees;
    }

    PhysicalEphemeris physical;
    physical_ephemeris(engine, jd_tdt, found.number, physical);  // its status is not looked at
    row.visual_magnitude = physical.visual_magnitude;
    row.equatorial_diameter_arcsec = physical.equatorial_diameter;
    row.illuminated_fraction = physical.illuminated_fraction;
  }

  for (int i = 0; i < kConfigurationRows; ++i) result.order[i] = i;
  // The strict comparison also ends the loop: swapping equal neighbours would never settle.
  // Elongations 0, -30, 40 give the order 2, 0, 1.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int j = 0; j + 1 < kConfigurationRows; ++j) {
      if (result.rows[result.order[j]].elongation_degrees < result.rows[result.order[j + 1]].elongation_degrees) {
        std::swap(result.order[j], result.order[j + 1]);
        swapped = true;
      }
    }
  }
  result.completed = true;
  return result;
}

// Later tests override earlier ones, so their order matters: -88 is first gibbous, then crescent,
// and ends as first quarter.
std::string moon_phase_word(double x) {
  std::string word = "   (FULL)  ";
  if (std::fabs(x) < 177.0) word = " (GIBBOUS) ";
  if (std::fabs(x) < 90.0) word = " (CRESCENT)";
  if (std::fabs(x) <= 3.0) word = "   (NEW)   ";
  if (std::fabs(x - 90.0) <= 3.0) word = " (LAST QTR)";
  if (std::fabs(x + 90.0) <= 3.0) word = "(FIRST QTR)";
  return word;
}

}  // namespace cx
