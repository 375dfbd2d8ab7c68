// The sight reduction as CSV: one row per sight with each correction, Ho,
// Hc, Zn, the intercept (positive toward the body) and the residual at the
// fix, then a row with body "fix" holding the position and the 95 % error
// ellipse. Without a fix the sights' rows stand alone and their residuals
// are empty.
//
// The daily page as CSV: for each hour, a row for Aries, the Sun, the four
// planets and the Moon (GHA, Dec; the Moon's v, d and HP of the hour; the
// planets' v and d of the day, their magnitude and SHA at 12h; the
// semidiameters of the Sun and the Moon at 12h; each body's meridian passage
// at Greenwich that day, empty when there is none), then a row per star
// at 0h with its SHA and Dec.
#include <string>
#include <vector>

#include "cli/csv_rows.hpp"

namespace cx {

namespace {

const char* limb_name(Limb limb) {
  if (limb == Limb::kLower) return "lower";
  if (limb == Limb::kUpper) return "upper";
  return "";
}

}  // namespace

void CsvRows::sight_reduction(const FixOutcome& fix) {
  write({"body", "limb", "ut", "hs_deg", "index_arcmin", "dip_arcmin", "refraction_arcmin", "semidiameter_arcmin",
         "parallax_arcmin", "additional_arcmin", "ho_deg", "hc_deg", "zn_deg", "intercept_nm", "residual_nm",
         "fix_lat_deg", "fix_lon_deg", "ellipse_major_nm", "ellipse_minor_nm", "ellipse_azimuth_deg"});
  const bool fixed = fix.problem == FixProblem::kNone;
  for (const ReducedSight& r : fix.sights) {
    const AltitudeCorrections& c = r.corrections;
    write({trimmed_name(r.sight.body.name), limb_name(r.sight.limb), iso_utc_time(r.sight.jd_ut),
           csv_number(r.sight.hs_degrees), csv_number(c.index_arcmin), csv_number(c.dip_arcmin),
           csv_number(c.refraction_arcmin), csv_number(c.semidiameter_arcmin), csv_number(c.parallax_arcmin),
           csv_number(c.additional_arcmin), csv_number(c.ho_degrees), csv_number(r.hc_degrees),
           csv_number(r.zn_degrees), csv_number(r.intercept_nm), fixed ? csv_number(r.residual_nm) : "", "", "", "",
           "", ""});
  }
  if (!fixed) return;
  std::vector<std::string> row(15, "");
  row[0] = "fix";
  row[2] = iso_utc_time(fix.sights.back().sight.jd_ut);
  for (double value : {fix.latitude_degrees, fix.longitude_degrees, fix.ellipse.major_nm, fix.ellipse.minor_nm,
                       fix.ellipse.azimuth_degrees}) {
    row.push_back(csv_number(value));
  }
  write(row);
}

namespace {

std::string passage(double midnight, double hours) {
  return hours < 0.0 ? std::string() : iso_utc_time(midnight + hours / 24.0);
}

}  // namespace

void CsvRows::daily_page(const DailyPage& page) {
  write({"ut", "body", "gha_deg", "sha_deg", "dec_deg", "v_arcmin", "d_arcmin", "hp_arcmin", "sd_arcmin", "magnitude",
         "meridian_passage_ut"});
  const double midnight = page.jd_ut_midnight;
  static constexpr const char* kPlanets[kDailyPlanets] = {"VENUS", "MARS", "JUPITER", "SATURN"};
  for (int h = 0; h < 24; ++h) {
    const DailyPageHour& row = page.hours[static_cast<std::size_t>(h)];
    const std::string ut = iso_utc_time(midnight + h / 24.0);
    write({ut, "ARIES", csv_number(row.aries_gha_degrees), "", "", "", "", "", "", "",
           passage(midnight, page.aries_meridian_passage_hours)});
    write({ut, "SUN", csv_number(row.sun.gha_degrees), "", csv_number(row.sun.dec_degrees), "",
           csv_number(page.sun_d_arcmin), "", csv_number(page.sun_sd_arcmin), "",
           passage(midnight, page.sun_meridian_passage_hours)});
    for (std::size_t p = 0; p < kDailyPlanets; ++p) {
      const DailyPlanet& planet = page.planets[p];
      write({ut, kPlanets[p], csv_number(row.planets[p].gha_degrees), csv_number(planet.sha_degrees),
             csv_number(row.planets[p].dec_degrees), csv_number(planet.v_arcmin), csv_number(planet.d_arcmin), "",
             "", csv_number(planet.magnitude), passage(midnight, planet.meridian_passage_hours)});
    }
    write({ut, "MOON", csv_number(row.moon.gha_degrees), "", csv_number(row.moon.dec_degrees),
           csv_number(row.moon_v_arcmin), csv_number(row.moon_d_arcmin), csv_number(row.moon_hp_arcmin),
           csv_number(page.moon_sd_arcmin), "", passage(midnight, page.moon_meridian_passage_hours)});
  }
  const std::string ut = iso_utc_time(midnight);
  for (const DailyStar& star : page.stars) {
    write({ut, trimmed_name(star.name), "", csv_number(star.sha_degrees), csv_number(star.dec_degrees), "", "", "",
           "", "", ""});
  }
}

}  // namespace cx
