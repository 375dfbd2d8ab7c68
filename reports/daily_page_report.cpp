/*
 * Prints one day of hourly navigation figures as two 24-hour tables and a star list. daily_page
 * computes everything first, and the write functions only lay out the finished DailyPage: Aries
 * with the first three planets, then Saturn with the Sun and the Moon, then the stars. Heads,
 * hourly lines and foot lines of a table are separate Layouts that share the same record
 * positions, so a column moves correctly only when its position constant changes, not a single
 * line. Angles are 8 columns wide throughout, which the column spacing relies on.
 */
#include "reports/daily_page_report.hpp"

#include <cmath>
#include <string>

#include "almanac/daily_page.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

// Indexed like DailyPage::planets: entries 0 to 2 head the first table and entry 3 the second.
constexpr const char* kPlanetNames[kDailyPlanets] = {"VENUS", "MARS", "JUPITER", "SATURN"};
// Starts with Sunday because the remainder taken in write_title is 0 on a Sunday.
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string gha_text(double degrees) { return degree_minute_text(degrees, kDegreeMinuteInCircle, 8); }

// "N23 12.3" / "S 3 10.5", as the almanac prints a declination.
std::string dec_text(double degrees) {
  // The formatted text is searched for a lower-case n or s, so the letter is found wherever the
  // padding puts it.
  std::string text = degree_minute_text(degrees, kDegreeMinuteNorthSouth, 8);
  for (char& c : text) {
    if (c == 'n') c = 'N';
    if (c == 's') c = 'S';
  }
  return text;
}

// hh mm of a time of day in hours, or "  --  " when there is none.
std::string hours_minutes(double hours) {
  // A negative time is the mark for no passage. The dashes fill six columns, as the two 3-column
  // numbers below do.
  if (hours < 0.0) return " -- --";
  // Rounds to whole minutes before splitting, so that the minutes never show 60: 11.995 h is
  // 719.7, becomes 720 and prints 12 00. A time that rounds up to 24 00, such as 23.995 h, wraps
  // to 00 00.
  long long minutes = std::llround(hours * 60.0);
  if (minutes >= 24 * 60) minutes -= 24 * 60;
  return format_integer(minutes / 60, 3, 2, false) + format_integer(minutes % 60, 3, 2, false);
}

// The degree and minute marks over an 8-column angle at record position
// `at`: the degree sign in the blank after the degrees, the minute mark
// just after the tenths.
void angle_units(Layout& line, int at) { line.T(at + 3).A(cp437("°")).T(at + 8).A("'"); }

// Record positions of the columns: Aries, then GHA and Dec of each planet.
constexpr int kUtAt = 2;
constexpr int kAriesAt = 7;
constexpr int kFirstGhaAt = 17;  // each planet 19 positions on
// The 17 columns of gha_dec and a gap of two. The third planet's GHA thus starts at 17 + 38 = 55
// and its Dec at 64.
constexpr int kColumnStep = 19;
constexpr int gha_at(int column) { return kFirstGhaAt + column * kColumnStep; }
constexpr int dec_at(int column) { return gha_at(column) + 9; }

// GHA and Dec: 17 columns.
void gha_dec(Layout& line, const HourAngleDec& value) {
  line.A(gha_text(value.gha_degrees)).X(1).A(dec_text(value.dec_degrees));
}

void write_title(Console& console, double midnight) {
  const CalendarDate d = jd_to_calendar(midnight);
  // A Julian Date at midnight ends in .5, so adding 1.5 gives a whole number whose remainder by 7
  // counts from Sunday. For 2000 January 1, 2451544.5 becomes 2451546, remainder 6, Saturday.
  const auto weekday = static_cast<std::size_t>(static_cast<long long>(std::floor(midnight + 1.5)) % 7);
  console.report(Layout().end_line().X(14).A("Daily Page for ").I(d.year, 4).X(1).A(d.month_name, 3).X(1)
                     .I(d.day, 2).A(" (").A(kWeekdays[weekday]).A(")   UT"));
}

// Every sixth hour a blank line, as the printed page groups its hours.
void hour_gap(Console& console, int h) {
  // Falls before hours 6, 12 and 18; hour 0 is left out so that the first line follows the units
  // directly.
  if (h > 0 && h % 6 == 0) console.report(Layout().X(1));
}

std::string magnitude_text(double magnitude) { return format_fixed(magnitude, 5, 1, true); }

void write_planets(Console& console, const DailyPage& page) {
  Layout names;
  names.end_line().T(kUtAt).A("UT").T(kAriesAt).A(" ARIES");
  for (int p = 0; p < 3; ++p) {
    // The longest name here, JUPITER, takes 2 + 7 + 1 + 5 = 15 positions with its indent and
    // magnitude, inside the step of 19.
    names.T(gha_at(p) + 2).A(kPlanetNames[p]).X(1).A(magnitude_text(page.planets[static_cast<std::size_t>(p)].magnitude));
  }
  Layout columns;
  columns.T(kAriesAt).A("   GHA");
  for (int p = 0; p < 3; ++p) columns.T(gha_at(p)).A("   GHA").T(dec_at(p)).A("   Dec");
  Layout units;
  units.T(kUtAt + 1).A("h");
  angle_units(units, kAriesAt);
  for (int p = 0; p < 3; ++p) {
    angle_units(units, gha_at(p));
    angle_units(units, dec_at(p));
  }
  for (const Layout* layout : {&names, &columns, &units}) console.report(*layout);
  for (int h = 0; h < 24; ++h) {
    hour_gap(console, h);
    const DailyPageHour& row = page.hours[static_cast<std::size_t>(h)];
    Layout line;
    line.T(kUtAt).I(h, 2, 2).T(kAriesAt).A(gha_text(row.aries_gha_degrees));
    // T hands back the line itself, so gha_dec appends its 17 columns from the planet's position
    // on.
    for (std::size_t p = 0; p < 3; ++p) gha_dec(line.T(gha_at(static_cast<int>(p))), row.planets[p]);
    console.report(line);
  }
  Layout vd;
  vd.end_line().T(kUtAt).A("v, d");
  Layout sha;
  sha.T(kUtAt).A("SHA");
  Layout pass;
  // The label fills positions 2 to 11, so the Aries time starts at 12 rather than two past its
  // column, and ends at 17, before the first planet's time at 19.
  pass.T(kUtAt).A("Mer. Pass.").T(kAriesAt + 5).A(hours_minutes(page.aries_meridian_passage_hours));
  for (std::size_t p = 0; p < 3; ++p) {
    const int column = static_cast<int>(p);
    // v stands under the planet's GHA and d under its Dec, the columns they belong to.
    vd.T(gha_at(column)).A("v").F(page.planets[p].v_arcmin, 6, 1).T(dec_at(column)).A("d").F(page.planets[p].d_arcmin, 6, 1);
    sha.T(gha_at(column)).A(gha_text(page.planets[p].sha_degrees));
    pass.T(gha_at(column) + 2).A(hours_minutes(page.planets[p].meridian_passage_hours));
  }
  for (const Layout* layout : {&vd, &sha, &pass}) console.report(*layout);
}

void write_saturn_sun_moon(Console& console, const DailyPage& page) {
  // Saturn in the first column, the Sun in the second, the Moon from the third.
  const int saturn_at = kAriesAt;
  // The positions come out as Saturn 7, Sun 26, Moon 45, then v 53, Dec 59, d 67 and HP 73. HP is
  // 6 wide and ends at 78, with its minute mark at 79, so there is little room to widen a Moon
  // column.
  const int sun_at = saturn_at + kColumnStep;
  const int moon_at = sun_at + kColumnStep;
  const int moon_v_at = moon_at + 8;
  const int moon_dec_at = moon_at + 14;
  const int moon_d_at = moon_dec_at + 8;
  const int moon_hp_at = moon_d_at + 6;
  const DailyPlanet& saturn = page.planets[3];
  Layout names;
  names.end_line().T(kUtAt).A("UT").T(saturn_at + 2).A(kPlanetNames[3]).X(1).A(magnitude_text(saturn.magnitude))
      .T(sun_at + 2).A("SUN").T(moon_at + 2).A("MOON");
  Layout columns;
  columns.T(saturn_at).A("   GHA").T(saturn_at + 9).A("   Dec").T(sun_at).A("   GHA").T(sun_at + 9).A("   Dec")
      .T(moon_at).A("   GHA").T(moon_v_at).A("    v").T(moon_dec_at).A("   Dec").T(moon_d_at).A("     d")
      .T(moon_hp_at).A("    HP");
  Layout units;
  units.T(kUtAt + 1).A("h");
  for (int at : {saturn_at, saturn_at + 9, sun_at, sun_at + 9, moon_at, moon_dec_at}) angle_units(units, at);
  // These three fields hold plain minutes without degrees, so they get only the minute mark, one
  // position past their width of 5 or 6.
  units.T(moon_v_at + 5).A("'").T(moon_d_at + 6).A("'").T(moon_hp_at + 6).A("'");
  for (const Layout* layout : {&names, &columns, &units}) console.report(*layout);
  for (int h = 0; h < 24; ++h) {
    hour_gap(console, h);
    const DailyPageHour& row = page.hours[static_cast<std::size_t>(h)];
    Layout line;
    line.T(kUtAt).I(h, 2, 2);
    gha_dec(line.T(saturn_at), row.planets[3]);
    gha_dec(line.T(sun_at), row.sun);
    line.T(moon_at).A(gha_text(row.moon.gha_degrees)).T(moon_v_at).F(row.moon_v_arcmin, 5, 1)
        .T(moon_dec_at).A(dec_text(row.moon.dec_degrees)).T(moon_d_at).F(row.moon_d_arcmin, 6, 1)
        .T(moon_hp_at).F(row.moon_hp_arcmin, 6, 1);
    console.report(line);
  }
  Layout vd;
  // The Sun and the Moon show SD where Saturn shows v. The Moon has no d here because its v and d
  // change with the hour and stand in the hourly lines.
  vd.end_line().T(kUtAt).A("v, d").T(saturn_at).A("v").F(saturn.v_arcmin, 6, 1).T(saturn_at + 9).A("d")
      .F(saturn.d_arcmin, 6, 1).T(sun_at).A("SD").F(page.sun_sd_arcmin, 6, 1).T(sun_at + 9).A("d")
      .F(page.sun_d_arcmin, 6, 1).T(moon_at).A("SD").F(page.moon_sd_arcmin, 6, 1);
  Layout sha;
  sha.T(kUtAt).A("SHA").T(saturn_at).A(gha_text(saturn.sha_degrees));
  Layout pass;
  // Saturn's time is shifted by 5 to clear the label, as the Aries time is in write_planets.
  pass.T(kUtAt).A("Mer. Pass.").T(saturn_at + 5).A(hours_minutes(saturn.meridian_passage_hours))
      .T(sun_at + 2).A(hours_minutes(page.sun_meridian_passage_hours))
      .T(moon_at + 2).A(hours_minutes(page.moon_meridian_passage_hours));
  for (const Layout* layout : {&vd, &sha, &pass}) console.report(*layout);
}

void write_stars(Console& console, const DailyPage& page) {
  // Rounded up, so an odd count puts the extra star in the first column.
  constexpr int kRows = (kDailyStars + 1) / 2;
  constexpr int kSecondColumn = 42;  // record position of the second column's names
  Layout heads;
  heads.end_line();
  Layout units;
  for (int at : {kUtAt, kSecondColumn}) {
    heads.T(at).A("STARS").T(at + 10).A("   SHA").T(at + 19).A("   Dec");
    angle_units(units, at + 10);
    angle_units(units, at + 19);
  }
  console.report(heads);
  console.report(units);
  for (int r = 0; r < kRows; ++r) {
    Layout line;
    for (int column = 0; column < 2; ++column) {
      // The list runs down the first column and on down the second. Five stars would give three
      // rows: 0 and 3, 1 and 4, then 2 alone, where the break leaves the second half empty.
      const int k = r + column * kRows;
      if (k >= kDailyStars) break;
      const DailyStar& star = page.stars[static_cast<std::size_t>(k)];
      const int at = column == 0 ? kUtAt : kSecondColumn;
      line.T(at).A(star.name, 8).T(at + 10).A(gha_text(star.sha_degrees)).T(at + 19).A(dec_text(star.dec_degrees));
    }
    console.report(line);
  }
}

}  // namespace

void daily_page_report(Session& session) { daily_page_report_with_rows(session, nullptr); }

void daily_page_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  NavigationEphemeris ephemeris;
  // The page is computed on an ephemeris of its own, not on the session's engine. Its messages
  // must be directed to the console before daily_page runs.
  ephemeris.engine.messages = &console;
  const double jd_ut = date_entry_to_jd(session.date_form, session.initial.start_date);
  console.clear_window(0, 7, 79, 20);
  const DailyPage page = daily_page(ephemeris, jd_ut);
  // A page that was not computed prints nothing and passes nothing to rows; only the pause
  // remains. Otherwise rows receives the whole page in addition to the printed tables.
  if (page.computed) {
    write_title(console, page.jd_ut_midnight);
    write_planets(console, page);
    write_saturn_sun_moon(console, page);
    write_stars(console, page);
    if (rows != nullptr) rows->daily_page(page);
  }
  console.pause();
}

}  // namespace cx
