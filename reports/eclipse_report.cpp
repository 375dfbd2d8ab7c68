/*
 * Lists eclipses of the Sun and the Moon one after another from a start date, as text blocks on
 * the console or, when a row collector is given, as rows in place of those blocks. The public
 * entry turns the start into TDT, hands the place to an eclipse finder and takes its results until
 * a count, a span of days or the finder's own end stops it. Each block builds one clock from its
 * greatest eclipse, and all its times are printed through that clock, so that they share one
 * reference midnight.
 */
#include "reports/eclipse_report.hpp"

#include <cmath>
#include <string>

#include "almanac/refraction.hpp"
#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"
#include "time/delta_t.hpp"
#include "time/zone_text.hpp"

namespace cx {

namespace {

// Record position of a screen column (the control blank is not shown).
constexpr int at(int column) { return column + 2; }

// The clock of the report: zone time, counted from the midnight of the
// zone date of an eclipse's greatest eclipse.
struct ZoneClock {
  double zone_hours = 0.0;
  double midnight_jd_ut = 0.0;  // of the eclipse's date
  double delta_t_seconds = 0.0;

  // TDT minus Delta T is UT, and the zone offset is then added, so the result is a Julian date
  // whose day fraction reads as zone time. With a Delta T of 72 s and zone +2 h, the instant moves
  // on by 1 h 58 min 48 s.
  double zone_jd(double jd_tdt) const {
    return jd_tdt - delta_t_seconds / kSecondsPerDay + zone_hours / kHoursPerDay;
  }
  // A day marker and "hh mm ss": 9 characters.
  std::string time(double jd_tdt) const {
    // The hours are kept unreduced for the day marker, because they run below 0 or past 24 when a
    // contact falls on a neighbouring date. An instant 25.5 h after midnight prints as 01 30 00
    // with the marker of the following day. Reducing before the marker is chosen would lose the
    // day.
    const double hours = (zone_jd(jd_tdt) - midnight_jd_ut) * kHoursPerDay;
    std::string text = sexagesimal_text(reduce_hours(hours), kTimeOfDay8);
    if (text[0] == ' ') text[0] = '0';  // "09 42 14", as the eclipse tables print it
    return std::string(1, day_marker(hours)) + text;
  }
};

// Works in two steps: the clock is first made with a midnight of 0, which zone_jd does not read,
// and then gets its real one.
ZoneClock clock_of(double greatest_jd_tdt, double delta_t_seconds, double zone_hours) {
  ZoneClock clock{zone_hours, 0.0, delta_t_seconds};
  // Julian days begin at noon, so midnights end in .5; the shift by half a day makes floor stop at
  // a midnight. For 2460001.2 it takes floor(2460000.7) = 2460000 and gives 2460000.5.
  clock.midnight_jd_ut = std::floor(clock.zone_jd(greatest_jd_tdt) - 0.5) + 0.5;
  return clock;
}

void write_title(Console& console, const PositionText& place, double time_zone) {
  Layout title;
  title.T(at(24)).A("Eclipses of the Sun and the Moon").end_line()
      .end_line()
      .T(at(3)).A("Longitude ").A(place.longitude).X(3).A("Latitude  ").A(place.latitude).X(3).A("Time Zone   UT");
  if (time_zone != 0) title.A(zone_text(time_zone, true));
  title.end_line()
      .T(at(3)).A("Zone times; p previous, f following day; the place at height 0").end_line()
      .T(at(3)).A("Moon radius k 0.2725076 outer, 0.272281 inner contacts; Danjon's shadow");
  console.report(title);
}

// The first line of an eclipse: date, kind and type, greatest eclipse,
// magnitude, gamma.
Layout first_line(const ZoneClock& clock, double greatest_jd_tdt, const char* kind, const char* type,
                  double magnitude, double gamma) {
  // Six hours past midnight lies well inside the day, so a small rounding error in the conversion
  // cannot yield the date before.
  const CalendarDate date = jd_to_calendar(clock.midnight_jd_ut + 0.25);
  Layout line;
  line.end_line().X(1).I(date.year, 4).X(1).A(date.month_name, 3).X(1).I(date.day, 2)
      .T(at(13)).A(kind).X(1).A(type)
      .T(at(30)).A("greatest").T(at(38)).A(clock.time(greatest_jd_tdt))
      .T(at(49)).A("magnitude").F(magnitude, 8, 4)
      .T(at(67)).A("gamma").F(gamma, 8, 4);
  return line;
}

// The duration, the path width and the central line are optional and are printed just when they
// hold a value; the circumstances at the place follow below the global ones.
void write_solar(Console& console, const SolarEclipse& s, const LocalSolarEclipse& local, double zone_hours) {
  const ZoneClock clock = clock_of(s.greatest_jd_tdt, s.delta_t_seconds, zone_hours);
  Layout block = first_line(clock, s.greatest_jd_tdt, "Sun ", solar_type_word(s.type), s.magnitude, s.gamma);
  block.end_line();
  double longitude = s.longitude_degrees;
  const PositionText where = position_text(longitude, s.latitude_degrees);
  block.T(at(13)).A("at ").A(where.latitude).X(2).A(where.longitude);
  if (s.duration_seconds) {
    // Rounded to whole seconds before the split, so that 119.6 s becomes 120 and prints as 2m00s,
    // never as 1m60s.
    const long long seconds = checked_round(*s.duration_seconds);
    block.T(at(40)).A("duration").I(seconds / 60, 3).A("m").I(seconds % 60, 2, 2).A("s");
  }
  if (s.path_width_km) block.T(at(60)).A("width").I(checked_round(*s.path_width_km), 5).A(" km");
  block.end_line();
  block.T(at(13)).A("penumbra").X(1).A(clock.time(s.penumbra_begin_jd_tdt)).A(" -").A(clock.time(s.penumbra_end_jd_tdt));
  if (s.central_begin_jd_tdt && s.central_end_jd_tdt) {
    block.T(at(45)).A("central line").X(1).A(clock.time(*s.central_begin_jd_tdt)).A(" -")
        .A(clock.time(*s.central_end_jd_tdt));
  }
  block.end_line();
  block.T(at(3)).A("At the place:").T(at(17))
      .A(local.type == LocalEclipseType::kNone ? "no eclipse" : local_type_word(local.type));
  if (local.type != LocalEclipseType::kNone) {
    block.T(at(30)).A("obscuration").F(local.obscuration, 7, 4).T(at(49)).A("magnitude").F(local.magnitude, 8, 4);
  }
  // Pointers and labels run in parallel and in time order, with the maximum between the second and
  // third contacts; a change to one array needs the same change in the other.
  const std::optional<LocalContact>* contacts[] = {&local.c1, &local.c2, &local.maximum, &local.c3, &local.c4};
  const char* labels[] = {"C1", "C2", "max", "C3", "C4"};
  for (int i = 0; i < 5; ++i) {
    // A contact that does not occur takes no line, since the line break comes after this test.
    if (!contacts[i]->has_value()) continue;
    const LocalContact& c = **contacts[i];
    block.end_line();
    block.T(at(5)).A(labels[i]).T(at(12)).A(clock.time(c.jd_tdt))
        .T(at(30)).A("Sun altitude").F(c.sun_altitude_degrees, 6, 1)
        .T(at(50)).A("azimuth").F(c.sun_azimuth_degrees, 6, 1);
    if (c.below_horizon()) block.T(at(65)).A("below horizon");
  }
  console.report(block);
}

void write_lunar(Console& console, const LunarEclipse& l, double zone_hours) {
  const ZoneClock clock = clock_of(l.greatest.jd_tdt, l.delta_t_seconds, zone_hours);
  Layout block = first_line(clock, l.greatest.jd_tdt, "Moon", lunar_type_word(l.type), l.umbral_magnitude, l.gamma);
  block.end_line();
  block.T(at(13)).A("penumbral magnitude").F(l.penumbral_magnitude, 7, 4)
      .T(at(45)).A("the Moon at greatest ").A(l.greatest.moon_above_horizon ? "above" : "below").A(" horizon");
  const std::optional<LunarContact>* contacts[] = {&l.p1, &l.u1, &l.u2, &l.u3, &l.u4, &l.p4};
  const char* labels[] = {"P1", "U1", "U2", "U3", "U4", "P4"};
  // Six contacts fill two rows of three cells, the cell being i % 3.
  constexpr int kCellColumns[] = {13, 35, 57};
  for (int i = 0; i < 6; ++i) {
    // The row break comes before the test for a value, so a missing contact leaves its cell blank
    // and the others keep their places. With just P1 and P4, P1 stands in column 13 of the first
    // row and P4 (i = 5) in column 57 of the second.
    if (i % 3 == 0) block.end_line();
    if (!contacts[i]->has_value()) continue;
    const LunarContact& c = **contacts[i];
    block.T(at(kCellColumns[i % 3])).A(labels[i]).X(1).A(clock.time(c.jd_tdt)).X(1)
        .A(c.moon_above_horizon ? "above" : "below");
  }
  console.report(block);
}

}  // namespace

const char* solar_type_word(SolarEclipseType type) {
  switch (type) {
    case SolarEclipseType::kPartial: return "partial";
    case SolarEclipseType::kAnnular: return "annular";
    case SolarEclipseType::kTotal: return "total";
    case SolarEclipseType::kHybrid: return "hybrid";
  }
  // Reached just for a value outside the enumeration; the switch has no default, so compilers can
  // warn when a new type lacks its word.
  return "";
}

const char* lunar_type_word(LunarEclipseType type) {
  switch (type) {
    case LunarEclipseType::kPenumbral: return "penumbral";
    case LunarEclipseType::kPartial: return "partial";
    case LunarEclipseType::kTotal: return "total";
  }
  return "";
}

const char* local_type_word(LocalEclipseType type) {
  switch (type) {
    case LocalEclipseType::kNone: return "none";
    case LocalEclipseType::kPartial: return "partial";
    case LocalEclipseType::kAnnular: return "annular";
    case LocalEclipseType::kTotal: return "total";
  }
  return "";
}

void eclipse_report(Session& session) { eclipse_report_with_rows(session, nullptr, EclipseSelection{}); }

void eclipse_report_with_rows(Session& session, ReportRows* rows, const EclipseSelection& selection) {
  Console& console = session.console;
  // Set on the session's engine and not put back on return.
  session.engine.accuracy_level = kFullAccuracy;
  const InitialValues initial = session.initial;
  const double start_jd_ut = date_entry_to_jd(session.date_form, initial.start_date);
  double longitude = longitude_reduced_once(initial.longitude);
  const PositionText place = position_text(longitude, initial.latitude);

  console.clear_window(0, 7, 79, 24);
  write_title(console, place, initial.time_zone);
  if (rows != nullptr) rows->eclipse_heads();
  // A start outside the span is refused as every report refuses it: the
  // place of that date is asked for and the ephemeris says why not.
  if (start_jd_ut < kFirstAllowedJd || start_jd_ut > kLastAllowedJd) {
    compute_place(session.engine, start_jd_ut, kApparentPlace, kSun);
    console.pause();
    return;
  }
  // The finder counts in TDT, so the UT start is moved on by the Delta T of that date.
  const double start_jd_tdt = start_jd_ut + delta_t_seconds(start_jd_ut) / kSecondsPerDay;
  EngineSky sky(session.engine);
  EclipseFinder finder(sky, EclipseFigures{}, {initial.latitude, longitude}, start_jd_tdt, selection.kinds);
  // With a span of days the line count is ignored; without one, a count of zero or less lists
  // nothing.
  for (int n = 0; selection.days || n < initial.number_of_lines; ++n) {
    const std::optional<Eclipse> e = finder.next();
    if (!e) break;
    // Both sides are in TDT. A greatest eclipse exactly at the limit is still listed, and the
    // first one beyond it ends the run, which relies on the finder going forward in time.
    if (selection.days && e->greatest_jd_tdt > start_jd_tdt + *selection.days) break;
    if (rows != nullptr) {
      rows->eclipse_row(*e);
    } else if (e->kind == EclipseKind::kSolar) {
      write_solar(console, *e->solar, e->local, initial.time_zone);
    } else {
      write_lunar(console, *e->lunar, initial.time_zone);
    }
  }
  console.pause();
}

}  // namespace cx
