/*
 * Leads the user through a sight reduction: it asks for the assumed position, motion and observing
 * conditions, then for sights one by one, and passes them all in one FixRequest to
 * fix_from_sights. The outcome is printed as a table of altitude corrections, a table of
 * reductions and, if a fix was found, its position and error ellipse. A failure is told after
 * whatever tables could be printed. Unreadable answers are asked again on the spot, so the request
 * holds only values that parsed or defaults.
 */
#include "reports/sight_reduction_report.hpp"

#include <cmath>
#include <string>

#include "almanac/sight_fix.hpp"
#include "astro/vocabulary.hpp"
#include "platform/cp437.hpp"
#include "reports/object_prompt.hpp"
#include "reports/sight_entry.hpp"
#include "session/free_format.hpp"
#include "time/angle_text.hpp"
#include "time/calendar.hpp"

namespace cx {

namespace {

constexpr int kAnswerWidth = 24;

void show_prompt(Console& console, const std::string& prompt) {
  console.clear_window(0, 7, 79, 20);
  console.show_cursor();
  // Prompts contain signs such as ± and °, which need converting to the console's code page.
  console.show(Layout().end_line().end_line().A(cp437(prompt)));
}

void invalid_answer(Console& console, const char* what) {
  console.hide_cursor();
  console.message(what);
  console.pause();
}

// Only the first character that is not a space counts, so "/ 12" is taken as a slash and the
// default stays.
bool blank_or_slash(const std::string& answer) {
  const auto first = answer.find_first_not_of(' ');
  return first == std::string::npos || answer[first] == '/';
}

// A number; a blank answer or '/' keeps `value`.
double ask_number(Console& console, const std::string& prompt, double value) {
  for (;;) {
    show_prompt(console, prompt);
    const std::string answer = console.read_answer_line(kAnswerWidth);
    if (blank_or_slash(answer)) return value;
    double read = value;
    // Only kRead leaves the loop with a typed number; every other result shows the message and
    // repeats the prompt.
    if (parse_free_real(answer, read) == FreeFormatResult::kRead) return read;
    invalid_answer(console, " Invalid character in input!  Try again.");
  }
}

// A number, or nothing for a blank answer or '/'.
std::optional<double> ask_optional_number(Console& console, const std::string& prompt) {
  for (;;) {
    show_prompt(console, prompt);
    const std::string answer = console.read_answer_line(kAnswerWidth);
    // Empty is kept distinct from zero, so that a typed 0 °C remains a real temperature and is not
    // mistaken for the standard one.
    if (blank_or_slash(answer)) return std::nullopt;
    double read = 0.0;
    if (parse_free_real(answer, read) == FreeFormatResult::kRead) return read;
    invalid_answer(console, " Invalid character in input!  Try again.");
  }
}

// Fills everything in the request except the sights. The session's latitude and longitude serve
// only as defaults; answers given here do not change them.
void ask_conditions(Session& session, FixRequest& request) {
  Console& console = session.console;
  const InitialValues& initial = session.initial;
  request.dr_latitude_degrees =
      ask_number(console, " Enter assumed latitude at the last sight [±dd.ddd]: ", initial.latitude);
  request.dr_longitude_degrees = longitude_reduced_once(
      ask_number(console, " Enter assumed longitude at the last sight [±ddd.ddd]: ", initial.longitude));
  request.course_degrees = ask_number(console, " Enter course [degrees true, / for none]: ", 0.0);
  request.speed_knots = ask_number(console, " Enter speed [knots, / for none]: ", 0.0);
  SightConditions& c = request.conditions;
  c.index_error_arcmin = ask_number(console, " Enter index error [', on the arc +]: ", 0.0);
  c.height_of_eye_m = ask_number(console, " Enter height of eye [m]: ", 0.0);
  c.temperature_c = ask_optional_number(console, " Enter temperature [°C, / for the standard 10]: ");
  c.pressure_hpa = ask_optional_number(console, " Enter pressure [hPa, / for the standard 1010]: ");
  request.sigma_arcmin = ask_number(console, " Enter standard error of one sight [', / for 1.0]: ", 1.0);
}

// One sight, or nothing when the body is left blank.
std::optional<Sight> ask_sight(Session& session, NavigationEphemeris& ephemeris, int number) {
  Console& console = session.console;
  Sight sight;
  const std::string which = " Sight " + std::to_string(number);
  // A missing name here is the only way to stop entering sights. The later questions have no such
  // exit and repeat until the answer can be read.
  for (;;) {
    const auto typed = ask_object_name(console, which + ", enter body (blank: no more sights): ");
    if (!typed) return std::nullopt;
    const auto body = find_sight_body(ephemeris, *typed);
    if (body) {
      sight.body = *body;
      break;
    }
    invalid_answer(console, "Not a navigation body. Try again.");
  }
  // Other bodies skip the question and keep the limb that a new Sight starts with.
  if (sight.body.number == kSun || sight.body.number == kMoon) {
    for (;;) {
      show_prompt(console, which + ", enter limb [L lower, U upper]: ");
      const auto limb = parse_limb_text(console.read_answer_line(kAnswerWidth));
      if (limb) {
        sight.limb = *limb;
        break;
      }
      invalid_answer(console, " Invalid character in input!  Try again.");
    }
  }
  for (;;) {
    show_prompt(console, which + ", enter UT [JD or yymmdd.hhmmss]: ");
    double entry = 0.0;
    // Unlike ask_number there is no default instant to fall back on, so the answer must parse.
    if (parse_free_real(console.read_answer_line(kAnswerWidth), entry) == FreeFormatResult::kRead) {
      DateForm form;  // the sight's own: the initial values keep theirs
      sight.jd_ut = date_entry_to_jd(form, entry);
      break;
    }
    invalid_answer(console, " Invalid character in input!  Try again.");
  }
  for (;;) {
    show_prompt(console, which + ", enter Hs [dd.ddd or dd:mm.m]: ");
    const auto hs = parse_altitude_text(console.read_answer_line(kAnswerWidth));
    if (hs) {
      sight.hs_degrees = *hs;
      break;
    }
    invalid_answer(console, " Invalid character in input!  Try again.");
  }
  console.hide_cursor();
  return sight;
}

std::string date_text(double jd_ut) {
  const CalendarDate d = jd_to_calendar(jd_ut);
  return format_integer(d.year, 4, 1, false) + " " + d.month_name + " " + format_integer(d.day, 2, 1, false);
}

std::string time_text(double jd_ut) { return sexagesimal_text(jd_to_calendar(jd_ut).hours, kTimeOfDay8); }

void write_heads(Console& console, const FixRequest& request) {
  // position_text hands the reduced longitude back through its argument; the copy leaves the
  // request untouched.
  double longitude = request.dr_longitude_degrees;
  const PositionText place = position_text(longitude, request.dr_latitude_degrees);
  const SightConditions& c = request.conditions;
  Layout title;
  title.end_line().X(4).A("Sight Reduction").X(4).A("Assumed Position at the last sight  ")
      .A(place.latitude).X(2).A(place.longitude).end_line();
  Layout conditions;
  conditions.X(4).A("Index error").SP().F(c.index_error_arcmin, 6, 1).SS().A("'").X(2).A("Height of eye")
      .F(c.height_of_eye_m, 6, 1).A(" m").X(2);
  // Typed air values are shown only when both were given.
  if (c.temperature_c && c.pressure_hpa) {
    conditions.A("Air").F(*c.temperature_c, 6, 1).A(cp437(" °C")).F(*c.pressure_hpa, 7, 1).A(" hPa");
  } else {
    conditions.A(cp437("Air standard (10 °C 1010 hPa)"));
  }
  Layout run;
  if (request.speed_knots != 0.0) {
    run.X(4).A("Running fix: course").F(request.course_degrees, 6, 1).A(cp437("°")).X(2).A("speed")
        .F(request.speed_knots, 5, 1).A(" kn");
  }
  Layout groups;
  groups.end_line().T(33).A("Altitude Corrections ( ' )");
  Layout columns;
  // These widths must match write_corrections: name 8, limb 1, time 8, Hs 9, six corrections of 6
  // each and Ho 9, with single spaces between the groups. Changing one side alone shifts the
  // columns.
  columns.X(1).A("Body    ").X(1).A("L").X(1).A("   UT   ").X(1).A("       Hs")
      .A("    IC").A("   Dip").A("  Refr").A("    SD").A("    PA").A("   Add").X(1).A("       Ho");
  Layout units;
  units.T(14).A("h  m  s").T(26).A(cp437("°")).T(31).A("'").T(72).A(cp437("°")).T(77).A("'");
  for (const Layout* layout : {&title, &conditions}) console.report(*layout);
  // The course line belongs between the conditions and the column heads. At zero speed `run` was
  // never filled, so it is left out instead of being printed empty.
  if (request.speed_knots != 0.0) console.report(run);
  for (const Layout* layout : {&groups, &columns, &units}) console.report(*layout);
}

// A limb that is neither lower nor upper becomes a blank, so the row keeps its width.
char limb_letter(Limb limb) { return limb == Limb::kLower ? 'L' : limb == Limb::kUpper ? 'U' : ' '; }

void write_corrections(Console& console, const ReducedSight& r) {
  const AltitudeCorrections& c = r.corrections;
  Layout line;
  line.X(1).A(r.sight.body.name, 8).X(1).A(std::string(1, limb_letter(r.sight.limb))).X(1)
      .A(time_text(r.sight.jd_ut)).X(1)
      .A(degree_minute_text(r.sight.hs_degrees, kDegreeMinuteSigned, 9))
      .F(c.index_arcmin, 6, 1).F(c.dip_arcmin, 6, 1).F(c.refraction_arcmin, 6, 1).F(c.semidiameter_arcmin, 6, 1)
      .F(c.parallax_arcmin, 6, 1).F(c.additional_arcmin, 6, 1).X(1)
      .A(degree_minute_text(c.ho_degrees, kDegreeMinuteSigned, 9));
  console.report(line);
}

void write_reduction_heads(Console& console) {
  Layout groups;
  groups.end_line().T(20).A("At the Assumed Position").T(59).A("Assumed Position");
  Layout columns;
  // The column order and widths here go with the rows of write_reduction.
  columns.X(1).A("Body    ").X(1).A("   UT date ").X(1).A("       Hc").X(2).A("   Zn").X(2).A("Intercept")
      .X(1).A("Resid.").X(2).A("  Latitude").X(1).A(" Longitude");
  Layout units;
  units.T(26).A(cp437("°")).T(31).A("'").T(37).A(cp437("°")).T(45).A("nmi").T(54).A("nmi");
  for (const Layout* layout : {&groups, &columns, &units}) console.report(*layout);
}

// `fixed` tells whether the residuals may be shown: they are printed only when a fix was found.
void write_reduction(Console& console, const ReducedSight& r, bool fixed) {
  double longitude = r.assumed_longitude_degrees;
  const PositionText assumed = position_text(longitude, r.assumed_latitude_degrees);
  Layout line;
  // The intercept loses its sign and a letter carries the direction: -3.2 prints as 3.2 with A
  // (away), while zero and positive values get T (toward).
  line.X(1).A(r.sight.body.name, 8).X(1).A(date_text(r.sight.jd_ut)).X(1)
      .A(degree_minute_text(r.hc_degrees, kDegreeMinuteSigned, 9)).X(2).F(r.zn_degrees, 5, 1).X(2)
      .F(std::fabs(r.intercept_nm), 7, 1).X(1).A(r.intercept_nm < 0.0 ? "A" : "T").X(1);
  if (fixed) {
    // A residual that rounds to nothing is printed without a sign.
    line.F(std::fabs(r.residual_nm) < 0.05 ? 0.0 : r.residual_nm, 6, 1);
  } else {
    // Six blanks stand in for the number, so that the assumed position stays in its columns.
    line.X(6);
  }
  line.X(2).A(assumed.latitude).X(1).A(assumed.longitude);
  console.report(line);
}

// Call this only for a successful fix with at least one sight in the request: the time shown is
// read from the last sight entered, and back() on an empty list is undefined.
void write_fix(Console& console, const FixOutcome& fix, const FixRequest& request) {
  double longitude = fix.longitude_degrees;
  const PositionText place = position_text(longitude, fix.latitude_degrees);
  const int n = static_cast<int>(fix.sights.size());
  Layout where;
  where.end_line().X(1).A(request.speed_knots != 0.0 ? "Running fix" : "Fix").A(" from ").A(std::to_string(n)).A(" sights")
      .A(" (least squares):  ").A(place.latitude).X(2).A(place.longitude).A(" at ")
      .A(time_text(request.sights.back().jd_ut)).A(" UT");
  const ErrorEllipse& e = fix.ellipse;
  Layout ellipse;
  ellipse.X(1).A("95 % error ellipse: semi-axes").F(e.major_nm, 6, 1).A(" and").F(e.minor_nm, 6, 1)
      .A(" nmi, major axis").F(e.azimuth_degrees, 6, 1).A(cp437("°"));
  Layout basis;
  // The ellipse's scale comes either from the scatter of the sights or from the standard error the
  // user entered; the line says which, and only the second case prints that error.
  if (e.from_residuals) {
    basis.X(1).A("   from the residuals of the sights, factor").F(e.factor, 6, 2);
  } else {
    basis.X(1).A("   from a standard error of").F(request.sigma_arcmin, 5, 1).A("' per sight, factor")
        .F(e.factor, 6, 3);
  }
  for (const Layout* layout : {&where, &ellipse, &basis}) console.report(*layout);
}

// Builds the prefix for a problem message. problem_sight counts from zero, so index 2 with the
// name "Moon    " gives "Sight 3 (Moon): ". An index outside the list gives an empty prefix, which
// leaves the message to stand alone.
std::string sight_named(const FixOutcome& fix, const FixRequest& request) {
  const int i = fix.problem_sight;
  if (i < 0 || i >= static_cast<int>(request.sights.size())) return "";
  std::string name = request.sights[static_cast<std::size_t>(i)].body.name;
  // For a name of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole name
  // is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return "Sight " + std::to_string(i + 1) + " (" + name + "): ";
}

void tell_problem(Console& console, const FixOutcome& fix, const FixRequest& request) {
  const std::string sight = sight_named(fix, request);
  switch (fix.problem) {
    case FixProblem::kNone:
    case FixProblem::kOutsideSpan: break;  // the ephemeris has said why
    case FixProblem::kBelowHorizon:
      console.message(sight + "the body is below the horizon at the assumed position.");
      break;
    case FixProblem::kNoAltitude:
      console.message(sight + "Hs gives no altitude (below the horizon or above 90 degrees).");
      break;
    case FixProblem::kTooFewSights: console.message("A fix needs two sights or more."); break;
    case FixProblem::kNearlyParallel:
      console.message("No fix: the lines of position cross at less than 15 degrees.");
      break;
    case FixProblem::kNoSolution:
      console.message("No fix: the lines of position do not meet near the assumed position.");
      break;
  }
}

}  // namespace

void sight_reduction_report(Session& session) { sight_reduction_report_with_rows(session, nullptr); }

void sight_reduction_report_with_rows(Session& session, ReportRows* rows) {
  Console& console = session.console;
  NavigationEphemeris ephemeris;
  // The ephemeris is local to this call and has its own engine, so its messages must be directed
  // to the session's console before any sight is asked for.
  ephemeris.engine.messages = &console;
  FixRequest request;
  ask_conditions(session, request);
  for (int k = 1; k <= kMostSights; ++k) {
    const auto sight = ask_sight(session, ephemeris, k);
    if (!sight) break;
    request.sights.push_back(*sight);
  }
  console.hide_cursor();
  console.clear_window(0, 7, 79, 20);
  // Without sights the report ends at once: nothing is computed, `rows` gets nothing and there is
  // no pause.
  if (request.sights.empty()) return;

  const FixOutcome fix = fix_from_sights(ephemeris, request);
  const bool fixed = fix.problem == FixProblem::kNone;
  // Reduced sights can be present without a fix; both tables are then still printed, with the
  // residuals blank. If there are none, only the problem is told.
  if (!fix.sights.empty()) {
    write_heads(console, request);
    for (const ReducedSight& r : fix.sights) write_corrections(console, r);
    write_reduction_heads(console);
    for (const ReducedSight& r : fix.sights) write_reduction(console, r, fixed);
    if (fixed) write_fix(console, fix, request);
  }
  // The outcome is handed over even when no fix was found, so the receiver has to look at its
  // problem field.
  if (rows != nullptr) rows->sight_reduction(fix);
  tell_problem(console, fix, request);
  console.pause();
}

}  // namespace cx
