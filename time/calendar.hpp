// Date entries, Julian dates and Gregorian calendar dates.
#pragma once

#include <cstdint>
#include <string>

namespace cx {

// The form in which the last date entry was read; one per session. It decides
// how a small entry (999 or less) is read: after a Julian-date start date an
// interval is a plain number of days, after a calendar start date it is
// days.hhmmss.
struct DateForm {
  bool julian_form = false;
};

// Turns a date entry into a Julian date, or an interval entry into days.
//   entry  a Julian date (999999 < entry < 1e7), a calendar date
//          yymmdd.hhmmss (999 < entry <= 999999; yy 50..99 are 1950..1999,
//          00..49 are 2000..2049), a calendar date with the whole year
//          yyyymmdd.hhmmss (1e7 <= entry < 1e10: years 1000 to 999999; no
//          Julian date of the years the ephemeris covers is that large), or,
//          for 999 or less, a number of days: plain days when
//          form.julian_form is set, otherwise days.hhmmss. Entries of 1e10
//          and more are taken as Julian dates.
//   form   updated: true after a Julian-date entry, false after a calendar one.
// Returns days (a Julian date in whatever time scale the entry is in).
// The time of day hhmmss is decoded only when the fraction lies between 1e-7
// and 0.9; otherwise the fraction is taken as a plain fraction of a day.
// Fields are not checked here (is_possible_date_entry does that where a
// date is entered): day 32 of January is February 1, 90 minutes are
// 1h 30m. The day number is that of the Gregorian calendar, the century
// years 1800, 1900, 2100 ... not being leap years (proleptic before 1582).
// Negative entries: the form test and the day part use the magnitude of the
// entry, and the time-of-day part of a calendar form is subtracted instead of
// added; in the Julian-date form the sign is dropped. The entry is taken by
// value, so the caller's copy keeps its sign.
double date_entry_to_jd(DateForm& form, double entry);

// Whether a date entry names a date and time that exist. An entry in one of
// the calendar forms (yymmdd.hhmmss, yyyymmdd.hhmmss) needs a month 1 to 12
// and a day of that month (February 29 only in a leap year of the Gregorian
// calendar), and, where its fraction is read as hhmmss, hours below 24 and
// minutes and seconds below 60; a fraction above 0.9 is a plain fraction of
// a day and always passes. Julian dates and day counts (999 or less: an
// interval, where 1.5 is one day and 50 hours) are not dates and pass.
bool is_possible_date_entry(double entry);

struct CalendarDate {
  std::int16_t year, month, day;
  std::string month_name;  // three letters, "Jan" to "Dec"
  double hours;            // of the day, 0 up to but excluding 24
};

// Gregorian calendar date and time of day of a Julian date.
//   jd  Julian date (days) in any time scale; the result is in the same scale.
// Algorithm of Fliegel and Van Flandern (Comm. ACM 11, 657, 1968) in 32-bit
// integer arithmetic with truncating division; valid for jd >= -0.5 (the
// proleptic Gregorian calendar from -4713 November 24). Below that the same
// arithmetic gives a defined but meaningless date and negative hours.
// So that the integers cannot overflow and the year fits in 16 bits, jd is
// clamped into -1e7..1e7 days (about years -32000 to 32000); a NaN jd gives
// the date of JD 0.0 with NaN hours.
CalendarDate jd_to_calendar(double jd);

}  // namespace cx
