#include "time/calendar.hpp"

#include <cmath>
#include <optional>

#include "astro/vocabulary.hpp"

namespace cx {
namespace {

constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Limit of |jd| for which the year fits in 16 bits; every intermediate of the
// calendar algorithm (the largest is 4 * L, near 4e7) then fits in 32 bits.
constexpr double kCalendarLimitDays = 1.0e7;

// Entries of this size and more carry a four-digit year (yyyymmdd.hhmmss);
// no Julian date of the years the program serves is that large.
constexpr double kFourDigitYearEntry = 1.0e7;

// Julian day number at noon of Gregorian date year-month-day. The Almanac
// for Computers formula, 367 Y - 7 (Y + (M + 9)/12)/4 + 275 M/9 + D +
// 1721013, counts every fourth year as a leap year and so holds only from
// 1901 March to 2100 February; the term in (Y + (M - 9)/7)/100 drops the
// leap day of the century years not divisible by 400 (it is 15 days for
// every year from 1900 March to 2100 February, which leaves those dates as
// the short formula gave them). January and February count with the year
// before, as the leap day comes at the end of February. A month beyond 12
// or a day beyond the month's end runs on into the following ones.
// Reference: Meeus, Astronomical Formulae for Calculators (1988), ch. 3.
std::int32_t day_number(std::int32_t year, std::int32_t month, std::int32_t day) {
  return 367 * year - 7 * (year + (month + 9) / 12) / 4 - 3 * ((year + (month - 9) / 7) / 100 + 1) / 4 +
         275 * month / 9 + day + 1721028;
}

// The fields of a time of day written as the decimals .hhmmss (f is below
// 1), as whole numbers; nullopt for a fraction above 0.9 or below 1e-7,
// which is already a fraction of a day.
struct TimeFields {
  double hours, minutes, seconds;
};
std::optional<TimeFields> time_fields(double f) {
  if (f > 0.9 || f < 1.0e-7) return std::nullopt;
  const double t = std::round(f * 1.0e6);  // hhmmss as a whole number
  return TimeFields{std::trunc(t * 0.0001), std::trunc(std::fmod(t, 10000.0) * 0.01), std::fmod(t, 100.0)};
}

// Days of a time of day written as the decimals .hhmmss; a fraction that is
// not read as hhmmss is taken as it is.
double time_of_day_days(double f) {
  const auto t = time_fields(f);
  if (!t) return f;
  return t->hours / kHoursPerDay + t->minutes / kMinutesPerDay + t->seconds / kSecondsPerDay;
}

// Year, month and day of a calendar entry (its magnitude), as written.
struct DateFields {
  std::int32_t year, month, day;
};

// Whether the magnitude of an entry is in one of the calendar forms, and
// whether that form has the whole year.
bool four_digit_year_form(double x) { return x >= kFourDigitYearEntry && x < kFourDigitYearEntry * 1000.0; }
bool calendar_form(double x) { return (x > 999.0 && x <= 999999.0) || four_digit_year_form(x); }

DateFields date_fields(double x) {
  const auto yy = static_cast<std::int32_t>(x * 0.0001);
  const auto mm = static_cast<std::int32_t>(std::fmod(x, 10000.0) * 0.01);
  const auto dd = static_cast<std::int32_t>(std::fmod(x, 100.0));
  std::int32_t year = yy;
  if (!four_digit_year_form(x)) {  // the year within the century: 1950..2049
    year += 1900;
    if (year < 1950) year += 100;
  }
  return {year, mm, dd};
}

bool is_leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

}  // namespace

double date_entry_to_jd(DateForm& form, double entry) {
  const double x = std::fabs(entry);
  const bool calendar = calendar_form(x);
  const bool short_calendar = x <= 999.0 && !form.julian_form;
  if (!calendar && !short_calendar) {  // also a NaN or infinite entry
    form.julian_form = true;
    return x;
  }

  double days;
  if (calendar) {
    const DateFields date = date_fields(x);
    days = day_number(date.year, date.month, date.day) + 0.5;  // 0h of that day
  } else {
    days = std::trunc(x);
  }

  const double time_days = time_of_day_days(std::fmod(x, 1.0));
  form.julian_form = false;
  return entry < 0.0 ? days - time_days : days + time_days;
}

bool is_possible_date_entry(double entry) {
  const double x = std::fabs(entry);
  if (!calendar_form(x)) return true;  // a Julian date or a day count
  const DateFields date = date_fields(x);
  if (date.month < 1 || date.month > 12) return false;
  if (date.day < 1 || date.day > days_in_month(date.year, date.month)) return false;
  const auto time = time_fields(std::fmod(x, 1.0));
  return !time || (time->hours < 24.0 && time->minutes < 60.0 && time->seconds < 60.0);
}

CalendarDate jd_to_calendar(double jd) {
  const bool unknown = std::isnan(jd);
  if (unknown) {
    jd = 0.0;
  }
  jd = std::fmin(std::fmax(jd, -kCalendarLimitDays), kCalendarLimitDays);

  const double x = jd + 0.5;
  auto l = static_cast<std::int32_t>(x);
  const double hours = unknown ? std::nan("") : fmod_exact(x, 1.0) * kHoursPerDay;

  l = l + 68569;
  const std::int32_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const std::int32_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int32_t j = 80 * l / 2447;
  const std::int32_t day = l - 2447 * j / 80;
  l = j / 11;
  const std::int32_t month = j + 2 - 12 * l;
  const std::int32_t year = 100 * (n - 49) + i + l;

  CalendarDate date;
  date.year = static_cast<std::int16_t>(year);
  date.month = static_cast<std::int16_t>(month);
  date.day = static_cast<std::int16_t>(day);
  date.hours = hours;
  if (month >= 1 && month <= 12) {
    date.month_name.assign(kMonthNames + 3 * (month - 1), 3);
  } else {
    date.month_name = "???";
  }
  return date;
}

}  // namespace cx
