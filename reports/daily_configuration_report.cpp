/*
 * Turns the session's start date into one instant, has daily_configuration compute the rows for
 * it, and prints them under four head lines. The rows are walked in the order that comes back with
 * them, but a row's index, not its place in that order, picks the line form: short for the Sun,
 * full for the others, and for the Moon full with a phase word laid into it. The line forms are
 * chains of fixed widths that have to agree with the heads. A caller that passes a ReportRows gets
 * the values there in place of the printed table lines.
 */
#include "reports/daily_configuration_report.hpp"

#include <cmath>
#include <string>

#include "almanac/daily_configuration.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

// Right ascension (radians) to the whole second; the hour-angle difference
// signed, to the whole minute.
constexpr SexagesimalFormat kRightAscension{kRadiansAsTime, kNoSignInOneCircle, 2, 0, 8};
constexpr SexagesimalFormat kHourAngleDifference{kHoursAsTime, kPlusMinusSign, 2, kWholeMinutes, 8};

// Indices into the configuration's rows, compared with the entries of its order list, so they must
// match the places daily_configuration gives the two bodies.
constexpr int kSunRow = 0;
constexpr int kMoonRow = 1;

void write_heads(Console& console, const CalendarDate& date, const std::string& time) {
  const Layout title = Layout()
                           .X(11)
                           .A("Geocentric Configurations for ")
                           .I(date.year, 4)
                           .X(1)
                           .A(date.month_name, 3)
                           .X(1)
                           .I(date.day, 2)
                           .A(" AT ")
                           .A(time, 8)
                           .A(" TDT");
  const Layout head1 = Layout().X(44).A("Position wrt Sun").X(3).A("(Moon Phase)");
  const Layout head2 = Layout()
                           .A(" Object ")
                           .X(6).A("RA")
                           .X(9).A("Dec")
                           .X(7).A("Dist")
                           .X(6).A("HA Diff")
                           .X(3).A("Elong")
                           .X(5).A("Mag")
                           .X(2).A("Dia")
                           .X(3).A("%Il");
  const Layout units = Layout()
                           .T(14).A("h  m  s")
                           .T(26).A(cp437("°"))
                           .T(30).A("'")
                           .T(37).A("AU")
                           .T(49).A("h  m")
                           .T(60).A(cp437("°"))
                           .T(73).A("\"");
  for (const Layout* layout : {&title, &head1, &head2, &units}) console.show(*layout);
  for (const Layout* layout : {&title, &head1, &head2, &units}) console.copy(*layout);
}

// Keeps the widths of body_line up to the distance, 41 columns in all, so that the Sun's figures
// stand under the same heads.
Layout sun_line(const ConfigurationRow& row) {
  return Layout()
      .X(1)
      .A(row.name, 8)
      .X(3).A(sexagesimal_field(row.ra_radians, kRightAscension), 8)
      .X(3).A(degree_minute_field(row.dec_degrees, kDegreeMinuteSigned, 8), 8)
      .X(3).F(row.distance_au, 7, 4);
}

Layout body_line(const ConfigurationRow& row) {
  // Whole degrees, arcseconds and percent, halves up; a value that is not a
  // number prints as asterisks.
  const long long elongation = checked_round(std::fabs(row.elongation_degrees));
  // Tests the rounded angle, so the letter agrees with the printed figure: 0.4 prints as 0 and
  // 179.6 as 180, both without a letter, while 0.5 prints as 1 and keeps it.
  const char direction = (elongation < 1 || elongation > 179) ? ' ' : row.direction;
  const long long diameter = checked_round(row.equatorial_diameter_arcsec);
  const long long illuminated_percent = checked_round(100.0 * row.illuminated_fraction);
  // The widths add up to 79 columns; the elongation ends at column 60, the magnitude at 68 and the
  // diameter at 73. Changing one shifts every later field against the heads.
  return Layout()
      .X(1)
      .A(row.name, 8)
      .X(3).A(sexagesimal_field(row.ra_radians, kRightAscension), 8)
      .X(3).A(degree_minute_field(row.dec_degrees, kDegreeMinuteSigned, 8), 8)
      .X(3).F(row.distance_au, 7, 4)
      .X(3).A(sexagesimal_field(row.ha_difference_hours, kHourAngleDifference), 8)
      .X(3).A(std::string(1, direction), 1)
      .I(elongation, 4)
      .X(4).F(row.visual_magnitude, 4, 1)
      .X(3).I(diameter, 2)
      .X(3).I(illuminated_percent, 3);
}

}  // namespace

void daily_configuration_report(Session& session) { daily_configuration_report_with_rows(session, nullptr); }

void daily_configuration_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  // Set on the session's own engine before the computation; this function does not put the former
  // level back.
  session.engine.accuracy_level = kReducedAccuracy;
  console.clear_window(0, 7, 79, 20);

  const double instant = date_entry_to_jd(session.date_form, session.initial.start_date);
  const CalendarDate date = jd_to_calendar(instant);
  write_heads(console, date, sexagesimal_text(date.hours, kTimeOfDay8));
  if (rows != nullptr) rows->configuration_heads(instant);

  const DailyConfiguration configuration = daily_configuration(
      session.engine, [&session](std::string_view typed) { return find_object(session, typed); }, instant);
  // Without a completed configuration the heads stand alone, and the pause below still runs.
  if (configuration.completed) {
    for (const int i : configuration.order) {
      const ConfigurationRow& row = configuration.rows[i];
      if (!row.resolved) continue;
      if (rows != nullptr) {
        rows->configuration_row(row);
      } else if (i == kSunRow) {
        console.report(sun_line(row));
      } else if (i == kMoonRow) {
        // Position 63 lies behind the elongation, so the 11-column phase word takes the place of
        // the magnitude and the diameter, and the illuminated percent at the end stays.
        console.report(body_line(row).T(63).A(moon_phase_word(row.lunar_phase_difference_degrees), 11));
      } else {
        console.report(body_line(row));
      }
    }
  }
  console.pause();
}

}  // namespace cx
