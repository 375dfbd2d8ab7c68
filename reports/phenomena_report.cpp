#include "reports/phenomena_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/vocabulary.hpp"
#include "ephemeris/ephemeris.hpp"
#include "platform/cp437.hpp"
#include "time/calendar.hpp"
#include "time/delta_t.hpp"

namespace cx {

namespace {

// In "number of lines" mode the run is searched this many days at a time
// until enough events are listed.
constexpr double kSearchWindowDays = 64.0;

const char* shown_event_name(PhenomenonKind kind) {
  static const char* const names[] = {
      "New Moon",      "First Quarter",        "Full Moon",            "Last Quarter",
      "March Equinox", "June Solstice",        "September Equinox",    "December Solstice",
      "Perihelion",    "Aphelion",             "Perigee",              "Apogee",
      "Conjunction",   "Inferior Conjunction", "Superior Conjunction", "Opposition",
      "Greatest Elongation East", "Greatest Elongation West", "Stationary Retrograde", "Stationary Direct",
      "Moon Conjunction",
  };
  return names[static_cast<int>(kind)];
}

const char* title_of(unsigned groups) {
  if (groups == kPhasesGroup) return "Phases of the Moon";
  if (groups == (kSeasonsGroup | kApsidesGroup)) return "Seasons and Apsides";
  if (groups == (kPlanetsGroup | kMoonConjunctionsGroup)) return "Planetary Phenomena";
  return "Phenomena of the Sun, Moon and Planets";
}

void write_heads(Console& console, unsigned groups) {
  const std::string title = std::string("* * ") + title_of(groups) + ", Times in UT * *";
  console.report(Layout().T(static_cast<int>(41 - title.size() / 2)).A(title));
  console.report(Layout().end_line().T(2).A("Date and Time (UT)").T(25).A("Event").T(50).A("Object").T(61).A("Quantity"));
  console.report(Layout().T(2).A("Year").T(7).A("Mon").T(11).A("Da").T(16).A("h  m"));
}

// The quantity of an event, right-aligned in 10 columns and its unit: a distance, an elongation, or
// how far the Moon passes north (N) or south (S) of the object.
void quantity(Layout& layout, const Phenomenon& p) {
  switch (p.unit) {
    case PhenomenonUnit::kAu: layout.F(p.value, 10, 6).A(" AU"); break;
    case PhenomenonUnit::kKm: layout.I(checked_round(p.value), 10).A(" km"); break;
    case PhenomenonUnit::kDegrees:
      layout.F(std::fabs(p.value), 10, 2).A(cp437("°"));
      if (p.kind == PhenomenonKind::kMoonConjunction) layout.A(p.value >= 0.0 ? " N" : " S");
      break;
    case PhenomenonUnit::kNone: break;
  }
}

void write_line(Console& console, const Phenomenon& p) {
  // UT rounded to the minute: half a minute added before the date is
  // taken, so that 23h 59.5m becomes 0h 0m of the next day.
  const CalendarDate date = jd_to_calendar(phenomenon_jd_ut(p.jd_tdt) + 0.5 / kMinutesPerDay);
  const long long minutes = static_cast<long long>(std::floor(date.hours * kSecondsPerMinute));
  Layout layout;
  layout.X(1)
      .I(date.year, 4)
      .X(1)
      .A(date.month_name, 3)
      .I(date.day, 3)
      .X(2)
      .I(minutes / 60, 2)
      .X(1)
      .I(minutes % 60, 2, 2)
      .T(25)
      .A(shown_event_name(p.kind))
      .T(50)
      .A(phenomenon_object_name(p));
  if (p.unit != PhenomenonUnit::kNone) quantity(layout.T(60), p);
  console.report(layout);
}

double tdt_of_ut(double jd_ut) { return jd_ut + delta_t_seconds(jd_ut) / kSecondsPerDay; }

}  // namespace

const char* phenomenon_event_name(PhenomenonKind kind) {
  static const char* const names[] = {
      "new moon",      "first quarter",        "full moon",            "last quarter",
      "march equinox", "june solstice",        "september equinox",    "december solstice",
      "perihelion",    "aphelion",             "perigee",              "apogee",
      "conjunction",   "inferior conjunction", "superior conjunction", "opposition",
      "greatest elongation east", "greatest elongation west", "stationary retrograde", "stationary direct",
      "moon conjunction",
  };
  return names[static_cast<int>(kind)];
}

std::string phenomenon_object_name(const Phenomenon& p) {
  if (p.body < 0) {
    static const char* const stars[kEclipticStarCount] = {"ALDEBARAN", "REGULUS", "SPICA", "ANTARES"};
    return stars[static_cast<int>(p.star)];
  }
  static const char* const bodies[kBodyCount] = {"SUN",    "MERCURY", "VENUS",  "EARTH",   "MARS", "JUPITER",
                                                  "SATURN", "URANUS",  "NEPTUNE", "PLUTO", "MOON"};
  return bodies[p.body];
}

void moon_phases_report(Session& session) {
  phenomena_report_with_rows(session, PhenomenaRun{kPhasesGroup, 0.0}, nullptr);
}

void seasons_and_apsides_report(Session& session) {
  phenomena_report_with_rows(session, PhenomenaRun{kSeasonsGroup | kApsidesGroup, 0.0}, nullptr);
}

void planetary_phenomena_report(Session& session) {
  phenomena_report_with_rows(session, PhenomenaRun{kPlanetsGroup | kMoonConjunctionsGroup, 0.0}, nullptr);
}

void phenomena_report_with_rows(Session& session, const PhenomenaRun& run, ReportRows* rows) {
  Console& console = session.console;
  const double start_ut = date_entry_to_jd(session.date_form, session.initial.start_date);
  console.clear_window(0, 7, 79, 20);
  write_heads(console, run.groups);
  if (rows != nullptr) rows->phenomena_heads();

  auto refuse = [&](const char* text) {
    console.message(text);
    console.empty_line();
  };
  if (start_ut < kFirstAllowedJd || std::isnan(start_ut)) {
    refuse("Julian Date before first allowed date.");
    console.pause();
    return;
  }
  if (start_ut >= kLastAllowedJd) {
    refuse("Julian Date after last allowed date.");
    console.pause();
    return;
  }

  // The run in TDT, from the start instant; it may not go past the last
  // instant the search reaches.
  const double last_tdt = phenomena_last_searchable_jd();
  const bool by_days = run.days > 0.0;
  const long wanted = by_days ? -1 : std::max<long>(0, session.initial.number_of_lines);
  const double end_tdt = by_days ? std::min(tdt_of_ut(start_ut + run.days), last_tdt) : last_tdt;
  double from = tdt_of_ut(start_ut);
  long listed = 0;
  while ((by_days || listed < wanted) && from < end_tdt) {
    const double to = by_days ? end_tdt : std::min(from + kSearchWindowDays, end_tdt);
    for (const Phenomenon& p : find_phenomena(session.engine, from, to, run.groups)) {
      if (!by_days && listed >= wanted) break;
      write_line(console, p);
      if (rows != nullptr) rows->phenomena_row(p);
      ++listed;
    }
    from = to;
  }
  // A run that would go past the span's end says so, as a table does.
  const bool short_of_lines = !by_days && listed < wanted;
  // (A run of days to 2200 Jan 1 0h UT is inside the span; its last Delta T
  // seconds, past the series' end in TDT, are not searched.)
  const bool past_the_end = by_days && start_ut + run.days > kLastAllowedJd;
  if (short_of_lines || past_the_end) refuse("Julian Date after last allowed date.");
  console.pause();
}

}  // namespace cx
