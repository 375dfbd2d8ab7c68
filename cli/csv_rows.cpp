/*
 * Turns report results into lines of CSV. A table's heads method writes the column names and keeps
 * what the rows will need later (the kind, the zone or the Julian date), so it has to run before
 * the row methods that read it. A row method turns numbers and instants into cells, blank where
 * there is no value, and passes them to write; put then adds the place cell, quotes fields and
 * sends the line to the output file. Text cells get their formula guard from csv_text first, and
 * the quoting of csv_field comes last.
 */
#include "cli/csv_rows.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "almanac/navigation_table.hpp"
#include "physical/planet_magnitude.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "reports/eclipse_report.hpp"
#include "reports/phenomena_report.hpp"
#include "time/calendar.hpp"

namespace cx {

// A name of the program's (CP437, blank-padded) as a text cell.
std::string trimmed_name(const std::string& cp437_name) {
  // Padding is stripped while the name is still one byte per character, before the UTF-8
  // conversion. For an empty or all-blank name both searches fail, and the test on `end` returns
  // before `first` could reach substr as npos.
  const auto end = cp437_name.find_last_not_of(' ');
  const auto first = cp437_name.find_first_not_of(' ');
  if (end == std::string::npos) return {};
  return csv_text(cp437_to_utf8(cp437_name.substr(first, end - first + 1)));
}

namespace {

// The UT of an instant of the ephemerides' time scale (TDT or TDB, which
// differ by under 2 ms): TDT - Delta T, with the Delta T the navigation
// report uses.
double ut_of(double jd_tdt) { return jd_tdt - navigation_tdt_minus_ut_seconds(jd_tdt) / kSecondsPerDay; }

// Gives a word only for the two kinds that has_time rejects, so an event's row has either a time
// or a reason for its absence. A carried-over or grazing event counts as one with a time.
const char* event_status(const TableEvent& event) {
  switch (event.kind) {
    case HorizonEvent::kStaysAbove: return "circumpolar";
    case HorizonEvent::kStaysBelow: return "never rises";
    case HorizonEvent::kCrossing:
    case HorizonEvent::kCarriedOver:
    case HorizonEvent::kGrazing: break;
  }
  return "";
}

// Must stay the complement of event_status: a new kind without a time has to be added to both, or
// its row would show a meaningless time.
bool has_time(const TableEvent& event) {
  return event.kind != HorizonEvent::kStaysAbove && event.kind != HorizonEvent::kStaysBelow;
}

}  // namespace

namespace {

// A count of at least `width` digits, zero-filled (printf's %0*lld); a
// negative one with its sign before the zeros.
void append_digits(std::string& text, long long value, int width) {
  // The width counts digits and not the sign: 7 at width 2 gives "07", -5 at width 4 gives
  // "-0005", and 1234 at width 3 is left whole. The buffer has room for the 19 digits a long long
  // can have.
  char buffer[24];
  // to_chars writes no terminating zero, so the returned end pointer is what bounds the digits,
  // both for the length and for the final append.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value).ptr;
  if (value < 0) text.push_back('-');
  const auto length = static_cast<int>(end - buffer);
  if (length < width) text.append(static_cast<std::size_t>(width - length), '0');
  text.append(buffer, end);
}

// "YYYY-MM-DDThh:mm:ss" of a date and the seconds of its day.
std::string date_and_time(const CalendarDate& date, long long seconds) {
  // Expects seconds from 0 to 86399: 26303 gives 07:18:23. The hours are not wrapped, so 86400
  // would come out as T24:00:00; both callers carry a full day into the date first.
  std::string text;
  text.reserve(32);
  append_digits(text, date.year, 4);
  text.push_back('-');
  append_digits(text, date.month, 2);
  text.push_back('-');
  append_digits(text, date.day, 2);
  text.push_back('T');
  append_digits(text, seconds / 3600, 2);
  text.push_back(':');
  append_digits(text, seconds / 60 % 60, 2);
  text.push_back(':');
  append_digits(text, seconds % 60, 2);
  return text;
}

}  // namespace

// Infinities and NaN become a blank cell. There is no precision argument, so to_chars picks the
// shortest digits that read back to the same double, and the fixed format keeps exponents out of
// the cells.
std::string csv_number(double value) {
  if (!std::isfinite(value)) return {};
  // Fixed notation needs the room: the largest doubles have 309 digits before the point, and the
  // smallest need more than 320 places after it.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return {};
  std::string text(buffer, result.ptr);
  // Negative zero would print with its sign; only that exact text is changed, so a small negative
  // number such as -0.001 keeps its minus.
  if (text == "-0") text = "0";
  return text;
}

// Text without a comma, quote or line end goes out unchanged. Otherwise it is wrapped in quotes
// and its inner quotes are doubled: a,b"c becomes "a,b""c".
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// Looks at the first character only. A second pass changes nothing, because the added quote is not
// itself one of the listed characters. The call has to come before csv_field, whose opening quote
// would hide the first character from this test.
std::string csv_text(const std::string& text) {
  // A spreadsheet reads a cell that starts with one of these as a formula
  // (or, for TAB and CR, strips them and may then do so); the quote makes
  // it text and is not shown.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) return "'" + text;
  return text;
}

// Julian days begin at noon, so half a day is added to make whole numbers fall on midnight. For
// 2451545.0 in zone -6, local is 2451545.25: day 2451545 and 21600 seconds, giving
// "2000-01-01T06:00:00-06:00".
std::string iso_zone_time(double jd, double zone_hours) {
  // The clock of the zone: whole days from midnight, and the seconds of the
  // day rounded to the nearest one.
  const double local = jd + 0.5 + zone_hours / kHoursPerDay;
  double day = std::floor(local);
  long long seconds = std::llround((local - day) * kSecondsPerDay);
  // Rounding can reach the full day: a fraction of 0.999996 is 86399.65 seconds, which rounds to
  // 86400. Without the carry this would print as 24:00:00 on the old date instead of 00:00:00 on
  // the next.
  if (seconds >= 86400) {
    seconds -= 86400;
    day += 1.0;
  }
  // Half a day back is the civil midnight; the further quarter day asks for the date at 06:00,
  // well clear of the boundary where a rounding error could give the neighbouring date.
  const CalendarDate date = jd_to_calendar(day - 0.5 + 0.25);  // the date of that civil day
  // The offset is split into hours and minutes as a magnitude, with the sign written separately,
  // so that both parts stay positive: -3.5 gives 210 minutes and "-03:30". Zone 0 is written
  // "+00:00".
  const long long offset_minutes = std::llround(std::fabs(zone_hours) * 60.0);
  std::string text = date_and_time(date, seconds);
  text.push_back(zone_hours < 0 ? '-' : '+');
  append_digits(text, offset_minutes / 60, 2);
  text.push_back(':');
  append_digits(text, offset_minutes % 60, 2);
  return text;
}

// Has to be called before the first header. A header already written would lack the place column,
// and write_head would then suppress the next one. Later calls only change the name put on the
// rows that follow.
void CsvRows::begin_place(const std::string& name) {
  places_ = true;
  place_ = name;
}

// Without places, a header is written at each call, and the empty first cell is ignored by put.
// With places, the reports after the first one skip it, so their rows continue the same table.
void CsvRows::write_head(const std::vector<std::string>& names) {
  if (places_ && head_written_) return;
  head_written_ = true;
  put(places_ ? "place" : "", names);
}

// The place name comes from outside the tables, so it gets the formula guard here. The other
// fields pass unchanged, since a guard on them would turn negative numbers into text.
void CsvRows::write(const std::vector<std::string>& fields) { put(csv_text(place_), fields); }

// Quoting happens here for all cells, so callers pass raw text; a field quoted beforehand would
// have its quotes doubled.
void CsvRows::put(const std::string& place, const std::vector<std::string>& fields) {
  std::string line;
  if (places_) line = csv_field(place);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // With a place cell in front, the first field needs a comma too.
    if (i > 0 || places_) line.push_back(',');
    line += csv_field(fields[i]);
  }
  const std::string reason = out_.write_line(line);
  // Keeps the first reason reported, which names the original cause; later writes do not replace
  // it.
  if (write_failure_.empty()) write_failure_ = reason;
}

void CsvRows::position_heads(PositionKind kind, bool body) {
  // Kept for place_row, which must leave out the distance exactly when the header does.
  body_ = body;
  switch (kind) {
    case PositionKind::kApparent:
    case PositionKind::kAstrometric:
      if (body) {
        write_head({"jd_tdt", "time_ut", "ra_hours", "dec_degrees", "distance_au"});
      } else {
        write_head({"jd_tdt", "time_ut", "ra_hours", "dec_degrees"});
      }
      break;
    case PositionKind::kHeliocentric: write_head({"jd_tdb", "time_ut", "longitude_degrees", "latitude_degrees", "distance_au"});
      break;
    case PositionKind::kBarycentric: write_head({"jd_tdb", "time_ut", "x_au", "y_au", "z_au"}); break;
  }
}

void CsvRows::place_row(double jd_tdt, const Place& place) {
  if (body_) {
    write({csv_number(jd_tdt), iso_utc_time(ut_of(jd_tdt)), csv_number(place.ra_hours), csv_number(place.dec_degrees),
           csv_number(place.distance_au)});
  } else {
    write({csv_number(jd_tdt), iso_utc_time(ut_of(jd_tdt)), csv_number(place.ra_hours), csv_number(place.dec_degrees)});
  }
}

void CsvRows::ecliptic_row(double jd_tdb, double longitude_rad, double latitude_rad, double distance_au) {
  // The longitude is brought into range by reduce_degrees after conversion from radians; the
  // latitude is only scaled, so it keeps its sign.
  write({csv_number(jd_tdb), iso_utc_time(ut_of(jd_tdb)), csv_number(reduce_degrees(longitude_rad * kDegreesPerRadian)),
         csv_number(latitude_rad * kDegreesPerRadian), csv_number(distance_au)});
}

void CsvRows::rectangular_row(double jd_tdb, const Vec3& position_au) {
  write({csv_number(jd_tdb), iso_utc_time(ut_of(jd_tdb)), csv_number(position_au[0]), csv_number(position_au[1]),
         csv_number(position_au[2])});
}

void CsvRows::physical_heads(PhysicalKind kind) {
  // physical_row is not told the kind and picks its columns by this member, so the two switches
  // must list the same columns in the same order.
  physical_ = kind;
  switch (kind) {
    case PhysicalKind::kIllumination:
      write_head({"jd_tdb", "time_ut", "light_time_minutes", "visual_magnitude", "surface_brightness_mag_per_arcsec2",
             "equatorial_diameter_arcsec", "illuminated_fraction", "phase_angle_degrees", "defect_arcsec"});
      break;
    case PhysicalKind::kMoonIllumination:
      write_head({"jd_tdb", "time_ut", "equatorial_diameter_arcsec", "illuminated_fraction", "phase_angle_degrees", "defect_arcsec"});
      break;
    case PhysicalKind::kRotation:
      write_head({"jd_tdb", "time_ut", "subearth_longitude_degrees", "subearth_latitude_degrees", "subsolar_longitude_degrees",
             "subsolar_latitude_degrees", "subsolar_distance_arcsec", "subsolar_position_angle_degrees",
             "north_pole_distance_arcsec", "north_pole_position_angle_degrees"});
      break;
  }
}

void CsvRows::physical_row(double jd, const PhysicalEphemeris& p) {
  switch (physical_) {
    case PhysicalKind::kIllumination:
      write({csv_number(jd), iso_utc_time(ut_of(jd)), csv_number(p.light_time_minutes), csv_number(p.visual_magnitude), csv_number(p.surface_brightness),
             csv_number(p.equatorial_diameter), csv_number(p.illuminated_fraction), csv_number(p.phase_angle),
             csv_number(p.defect)});
      break;
    case PhysicalKind::kMoonIllumination:
      write({csv_number(jd), iso_utc_time(ut_of(jd)), csv_number(p.equatorial_diameter), csv_number(p.illuminated_fraction),
             csv_number(p.phase_angle), csv_number(p.defect)});
      break;
    case PhysicalKind::kRotation:
      write({csv_number(jd), iso_utc_time(ut_of(jd)), csv_number(p.subearth_longitude), csv_number(p.subearth_latitude),
             csv_number(p.subsolar_longitude), csv_number(p.subsolar_latitude), csv_number(p.subsolar_distance),
             csv_number(p.subsolar_position_angle), csv_number(p.north_pole_distance),
             csv_number(p.north_pole_position_angle)});
      break;
  }
}

void CsvRows::sidereal_heads() {
  write_head({"jd_ut", "time_ut", "apparent_sidereal_time_hours", "mean_sidereal_time_hours", "local_apparent_sidereal_time_hours"});
}

void CsvRows::sidereal_row(double jd_ut, double apparent_hours, double mean_hours, double local_hours) {
  // The argument is already UT, so it goes straight to iso_utc_time; ut_of would take Delta T off
  // a second time.
  write({csv_number(jd_ut), iso_utc_time(jd_ut), csv_number(reduce_hours(apparent_hours)), csv_number(reduce_hours(mean_hours)),
         csv_number(reduce_hours(local_hours))});
}

void CsvRows::rise_set_heads(double zone_hours) {
  zone_hours_ = zone_hours;
  write_head({"greenwich_transit_jd_tdt", "greenwich_transit_time_ut", "rise", "rise_azimuth_degrees", "rise_status", "transit",
         "transit_altitude_degrees", "transit_side", "set", "set_azimuth_degrees", "set_status"});
}

void CsvRows::rise_set_row(const RiseSetLine& line) {
  if (line.short_line) {
    // East of Greenwich the table opens with the transit before the first
    // date, whose local events are not tabulated.
    write({csv_number(line.greenwich_transit_jd_tdt), iso_utc_time(ut_of(line.greenwich_transit_jd_tdt)), "", "",
           "not tabulated", "", "", "", "", "", "not tabulated"});
    return;
  }
  // Adds three cells, time, azimuth and status, in the order the header uses for both rise and
  // set. The azimuth can be blank although the time is known.
  const auto event_fields = [this](const TableEvent& event, std::vector<std::string>& fields) {
    fields.push_back(has_time(event) ? iso_zone_time(event.jd_tdt, zone_hours_) : "");
    fields.push_back(has_time(event) && event.azimuth_known ? csv_number(event.azimuth_degrees) : "");
    fields.push_back(event_status(event));
  };
  std::vector<std::string> fields{csv_number(line.greenwich_transit_jd_tdt),
                                  iso_utc_time(ut_of(line.greenwich_transit_jd_tdt))};
  event_fields(line.rise, fields);
  fields.push_back(iso_zone_time(line.local_transit_jd_tdt, zone_hours_));
  fields.push_back(csv_number(line.transit_altitude_degrees));
  fields.push_back(csv_text(std::string(1, line.side_letter)));
  event_fields(line.set, fields);
  write(fields);
}

void CsvRows::navigation_heads(double jd_ut) {
  // Holds UT here, but TDT after configuration_heads. The navigation rows therefore print it
  // directly, while configuration_row takes it through ut_of.
  jd_ = jd_ut;
  write_head({"object", "jd_ut", "time_ut", "gha_degrees", "dec_degrees", "hc_degrees", "zn_degrees", "refraction_arcmin",
         "semidiameter_arcmin", "parallax_arcmin", "sum_arcmin"});
}

void CsvRows::navigation_row(const NavigationLine& line) {
  std::vector<std::string> fields{trimmed_name(line.object_name), csv_number(jd_), iso_utc_time(jd_), csv_number(line.gha_degrees),
                                  csv_number(line.dec_degrees),   csv_number(line.hc_degrees), csv_number(line.zn_degrees)};
  for (double value : {line.refraction_arcmin, line.semidiameter_arcmin, line.parallax_arcmin, line.sum_arcmin}) {
    // Blank cells mean that the line has no corrections, which a zero would not tell apart from
    // corrections that are nil.
    fields.push_back(line.corrections ? csv_number(value) : "");
  }
  write(fields);
}

void CsvRows::aries_row(double gha_degrees) {
  // Only the hour angle applies; the seven blanks fill the row to the header's eleven columns.
  write({"ARIES", csv_number(jd_), iso_utc_time(jd_), csv_number(gha_degrees), "", "", "", "", "", "", ""});
}

void CsvRows::configuration_heads(double jd_tdt) {
  jd_ = jd_tdt;
  write_head({"object", "jd_tdt", "time_ut", "ra_hours", "dec_degrees", "distance_au", "ha_difference_hours", "elongation_degrees",
         "direction", "visual_magnitude", "equatorial_diameter_arcsec", "illuminated_fraction", "moon_phase"});
}

void CsvRows::configuration_row(const ConfigurationRow& row) {
  const double ra_hours = reduce_hours(row.ra_radians * kHoursPerRadian);
  std::vector<std::string> fields{trimmed_name(row.name), csv_number(jd_), iso_utc_time(ut_of(jd_)), csv_number(ra_hours),
                                  csv_number(row.dec_degrees), csv_number(row.distance_au)};
  if (row.object_number == kSun) {  // the Sun: no elongation from itself
    // Seven blanks cover the columns from ha_difference_hours to moon_phase; a column added there
    // needs another one.
    fields.insert(fields.end(), 7, "");
  } else {
    fields.push_back(csv_number(row.ha_difference_hours));
    fields.push_back(csv_number(std::fabs(row.elongation_degrees)));
    fields.push_back(csv_text(std::string(1, row.direction)));
    // Values from kNoMagnitude upward mark a missing magnitude and must not appear as a number.
    fields.push_back(row.visual_magnitude >= kNoMagnitude ? "" : csv_number(row.visual_magnitude));
    fields.push_back(csv_number(row.equatorial_diameter_arcsec));
    fields.push_back(csv_number(row.illuminated_fraction));
    // The phase word without the text's parentheses ("FIRST QTR").
    std::string phase = row.object_number == kMoon ? moon_phase_word(row.lunar_phase_difference_degrees) : "";
    std::erase(phase, '(');
    std::erase(phase, ')');
    // Trimming comes after the parentheses are removed, so blanks that stood just inside them go
    // as well. For bodies other than the Moon the text is empty and the cell stays blank.
    fields.push_back(trimmed_name(phase));
  }
  write(fields);
}

// ---------------------------------------------------------------- twilight

namespace {

// The word for a date on which the Sun does not cross the altitude; ""
// when it does.
const char* twilight_status(const TwilightEvents& events, bool horizon) {
  // The same side of the altitude needs different words: a Sun that stays above the sunrise
  // altitude means day throughout, one that stays above a twilight altitude means only that the
  // night never gets fully dark.
  switch (events.side) {
    case SunSide::kStaysAbove: return horizon ? "continuous day" : "twilight all night";
    case SunSide::kStaysBelow: return horizon ? "continuous night" : "sun never so high";
    case SunSide::kCrosses: break;
  }
  return "";
}

}  // namespace

void CsvRows::twilight_heads(double zone_hours) {
  zone_hours_ = zone_hours;
  write_head({"date", "astronomical_begin", "astronomical_end", "astronomical_status", "nautical_begin", "nautical_end",
         "nautical_status", "civil_begin", "civil_end", "civil_status", "sunrise", "sunset", "sun_status"});
}

void CsvRows::twilight_row(const TwilightLine& line) {
  const CalendarDate date = jd_to_calendar(line.date_jd + 0.25);
  char day[32];
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
  std::vector<std::string> fields{day};
  // Cells are added in the numeric order of TwilightKind, so that order must match the header's:
  // astronomical, nautical, civil, then sunrise and sunset.
  for (int kind = 0; kind < kTwilightKinds; ++kind) {
    const TwilightEvents& events = line.kinds[kind];
    const bool crosses = events.side == SunSide::kCrosses;
    // On a date when the Sun does cross, either event may still be missing; its cell is then blank
    // and the status is blank too.
    fields.push_back(crosses && events.has_begin ? iso_zone_time(events.begin_jd_tdt, zone_hours_) : "");
    fields.push_back(crosses && events.has_end ? iso_zone_time(events.end_jd_tdt, zone_hours_) : "");
    fields.push_back(twilight_status(events, static_cast<TwilightKind>(kind) == TwilightKind::kSunriseSunset));
  }
  write(fields);
}

// ------------------------------------------------------------- phenomena

std::string iso_utc_time(double jd_ut) {
  // Works as iso_zone_time does, but in whole milliseconds: 2451545.0 gives
  // "2000-01-01T12:00:00.000Z". Doubles near present-day Julian dates are about 0.04 ms apart, so
  // the third decimal still has meaning.
  double day = std::floor(jd_ut + 0.5);
  long long ms = std::llround((jd_ut + 0.5 - day) * kSecondsPerDay * 1000.0);
  // The carry is tested on the rounded milliseconds, so 23:59:59.9996 becomes 00:00:00.000 of the
  // next day.
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    day += 1.0;
  }
  const CalendarDate date = jd_to_calendar(day - 0.5 + 0.25);  // the date of that civil day
  std::string text = date_and_time(date, ms / 1000);
  text.push_back('.');
  append_digits(text, ms % 1000, 3);
  text.push_back('Z');
  return text;
}

void CsvRows::phenomena_heads() { write({"time_ut", "jd_tdt", "event", "object", "value", "unit"}); }

void CsvRows::phenomena_row(const Phenomenon& event) {
  const char* unit = "";
  switch (event.unit) {
    case PhenomenonUnit::kAu: unit = "au"; break;
    case PhenomenonUnit::kKm: unit = "km"; break;
    case PhenomenonUnit::kDegrees: unit = "deg"; break;
    case PhenomenonUnit::kNone: break;
  }
  // An event without a unit leaves both the value and the unit blank, so the number it happens to
  // hold is not taken for a result.
  write({iso_utc_time(phenomenon_jd_ut(event.jd_tdt)), csv_number(event.jd_tdt), phenomenon_event_name(event.kind),
         phenomenon_object_name(event), event.unit == PhenomenonUnit::kNone ? "" : csv_number(event.value), unit});
}

// ---------------------------------------------------------------- eclipses

namespace {

// The columns of an eclipse row, in the order of the header.
enum EclipseColumn : std::size_t {
  // The order must match the names in eclipse_heads, and kEclipseColumns must stay last because it
  // serves as the row's size. The runs from kLocalC1 to kLocalC4 and from kP1 to kP4 must stay
  // consecutive, since eclipse_row reaches them by adding an index.
  kKind, kType, kGreatestUt, kGreatestJdTdt, kMagnitude, kGamma, kGreatestLat, kGreatestLon, kCentralDuration,
  kPathWidth, kLocalType, kLocalC1, kLocalC2, kLocalMax, kLocalC3, kLocalC4, kLocalMagnitude, kLocalObscuration,
  kLocalSunAltitude, kPenumbralMagnitude, kP1, kU1, kU2, kU3, kU4, kP4, kMoonAbove, kEclipseColumns
};

}  // namespace

void CsvRows::eclipse_heads() {
  write_head({"kind", "type", "greatest_ut", "greatest_jd_tdt", "magnitude", "gamma", "greatest_lat", "greatest_lon",
              "central_duration_s", "path_width_km", "local_type", "local_c1_ut", "local_c2_ut", "local_max_ut",
              "local_c3_ut", "local_c4_ut", "local_magnitude", "local_obscuration", "local_sun_altitude_at_max",
              "penumbral_magnitude", "p1_ut", "u1_ut", "u2_ut", "u3_ut", "u4_ut", "p4_ut",
              "moon_above_horizon_at_greatest"});
}

void CsvRows::eclipse_row(const Eclipse& eclipse) {
  // Starts with blank cells and fills only those that apply, so solar and lunar rows share one
  // header: a lunar row leaves the place, path and local columns blank, a solar row those from
  // penumbral_magnitude on.
  std::vector<std::string> f(kEclipseColumns);
  if (eclipse.kind == EclipseKind::kSolar && eclipse.solar) {
    const SolarEclipse& s = *eclipse.solar;
    // Uses the Delta T stored with the eclipse for all its times, instead of ut_of, so the
    // contacts and the greatest eclipse stay consistent: 69.12 seconds is 0.0008 day.
    const double dt = s.delta_t_seconds / kSecondsPerDay;
    const auto ut = [dt](double jd_tdt) { return iso_utc_time(jd_tdt - dt); };
    f[kKind] = "solar";
    f[kType] = solar_type_word(s.type);
    f[kGreatestUt] = ut(s.greatest_jd_tdt);
    f[kGreatestJdTdt] = csv_number(s.greatest_jd_tdt);
    f[kMagnitude] = csv_number(s.magnitude);
    f[kGamma] = csv_number(s.gamma);
    f[kGreatestLat] = csv_number(s.latitude_degrees);
    f[kGreatestLon] = csv_number(s.longitude_degrees);
    // A missing duration or path width stays blank and is not written as 0.
    if (s.duration_seconds) f[kCentralDuration] = csv_number(*s.duration_seconds);
    if (s.path_width_km) f[kPathWidth] = csv_number(*s.path_width_km);
    const LocalSolarEclipse& l = eclipse.local;
    f[kLocalType] = local_type_word(l.type);
    const std::optional<LocalContact>* contacts[] = {&l.c1, &l.c2, &l.maximum, &l.c3, &l.c4};
    for (std::size_t i = 0; i < 5; ++i) {
      if (contacts[i]->has_value()) f[kLocalC1 + i] = ut((*contacts[i])->jd_tdt);
    }
    if (l.type != LocalEclipseType::kNone) {
      f[kLocalMagnitude] = csv_number(l.magnitude);
      f[kLocalObscuration] = csv_number(l.obscuration);
      f[kLocalSunAltitude] = csv_number(l.maximum->sun_altitude_degrees);
    }
  } else if (eclipse.lunar) {
    const LunarEclipse& l = *eclipse.lunar;
    const double dt = l.delta_t_seconds / kSecondsPerDay;
    f[kKind] = "lunar";
    f[kType] = lunar_type_word(l.type);
    f[kGreatestUt] = iso_utc_time(l.greatest.jd_tdt - dt);
    f[kGreatestJdTdt] = csv_number(l.greatest.jd_tdt);
    // The shared magnitude column holds the umbral magnitude for a lunar eclipse; the penumbral
    // one has its own column.
    f[kMagnitude] = csv_number(l.umbral_magnitude);
    f[kGamma] = csv_number(l.gamma);
    f[kPenumbralMagnitude] = csv_number(l.penumbral_magnitude);
    const std::optional<LunarContact>* contacts[] = {&l.p1, &l.u1, &l.u2, &l.u3, &l.u4, &l.p4};
    for (std::size_t i = 0; i < 6; ++i) {
      // A contact that does not occur has no value and leaves its cell blank, while the later ones
      // keep their columns.
      if (contacts[i]->has_value()) f[kP1 + i] = iso_utc_time((*contacts[i])->jd_tdt - dt);
    }
    f[kMoonAbove] = l.greatest.moon_above_horizon ? "true" : "false";
  }
  write(f);
}

}  // namespace cx
