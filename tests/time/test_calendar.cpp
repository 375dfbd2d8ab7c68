// Date entries to Julian dates and Julian dates to the Gregorian calendar.
// The worked examples cover both entry forms, the form flag and the limits;
// the grids are checked against ERFA's eraCal2jd and eraJd2cal (the IAU SOFA
// calendar routines), which share no code with the routines under test.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <limits>
#include <string>

#include "time/calendar.hpp"

namespace cx {
namespace {

// One ulp of a Julian date near 2.4e6 is 4.7e-10 day; allow a few.
constexpr double kDayTolerance = 2e-9;

struct EntryCase {
  const char* what;
  bool julian_form_before;
  double entry;
  double expected;
  bool julian_form_after;
};

TEST(DateEntryToJd, WorkedExamples) {
  const EntryCase cases[] = {
      {"start date at 0h", false, 880101.0, 2447161.5, false},
      {"12h as .12", false, 880101.12, 2447162.0, false},
      {"12h 30m 45s", false, 880101.123045, 2447161.5 + 12.0 / 24 + 30.0 / 1440 + 45.0 / 86400,
       false},
      {"1950 January 1", false, 500101.0, 2433282.5, false},
      {"2049 December 31", false, 491231.0, 2469806.5, false},
      {"one second before 2000", false, 991231.235959, 2451544.5 - 1.0 / 86400, false},
      {"Julian date unchanged", false, 2447161.5, 2447161.5, true},
      {"half-day interval after a Julian date", true, 0.5, 0.5, true},
      {"interval of one hour", false, 0.01, 1.0 / 24, false},
      {"interval of one day", false, 1.0, 1.0, false},
      {"1.5 reads as 1 day 50 hours", false, 1.5, 1.0 + 50.0 / 24, false},
      {"0.95 is above the hhmmss threshold", false, 0.95, 0.95, false},
      {"fraction below 1e-7 is a plain fraction", false, 2.00000005, 2.00000005, false},
      {"1000 is 2000 September 30", false, 1000.0, 2451817.5, false},
      {"1000 after a Julian date is still calendar", true, 1000.0, 2451817.5, false},
      // 1999, month 99, day 99 enter the day-number formula unchecked.
      {"999999 is a calendar date", true, 999999.0, 2454256.5, false},
      {"just above 999999 is a Julian date", false, 1000000.0, 1000000.0, true},
      {"2000 September 30 as 930 is a day count", false, 930.0, 930.0, false},
      {"930 after a Julian date is a day count", true, 930.0, 930.0, true},
      {"day 32 of January is February 1", false, 880132.0, 2447192.5, false},
      {"month 13 is January of the next year", false, 881301.0, 2447527.5, false},
      {"90 minutes are 1h 30m", false, 880101.009, 2447161.5 + 1.5 / 24, false},
      // Negative entries: the magnitude gives the form and the days, and the
      // time of day is subtracted.
      {"negative interval subtracts its time of day", false, -1.06, 1.0 - 6.0 / 24, false},
      {"negative calendar date", false, -880101.12, 2447161.0, false},
      {"negative Julian date loses its sign", false, -2447161.5, 2447161.5, true},
      // The whole year: entries of 1e7 and more.
      {"2026 December 24", true, 20261224.0, 2461398.5, false},
      {"1988 January 1 with its whole year", false, 19880101.0, 2447161.5, false},
      {"1800 January 1", false, 18000101.0, 2378496.5, false},
      {"2200 January 1, 12h", false, 22000101.12, 2524594.0, false},
      {"2199 December 31, 23h 59m 59s", false, 21991231.235959, 2524593.5 - 1.0 / 86400, false},
      {"1900 was no leap year: Feb 29 is Mar 1", false, 19000229.0, 2415079.5, false},
      {"2000 was a leap year", false, 20000229.0, 2451603.5, false},
      {"2100 will be no leap year", false, 21000229.0, 2488128.5, false},
      {"just below 1e7 is a Julian date", false, 9999999.0, 9999999.0, true},
      {"1e10 and more are Julian dates", false, 1.0e10, 1.0e10, true},
  };
  for (const EntryCase& c : cases) {
    DateForm form{c.julian_form_before};
    const double got = date_entry_to_jd(form, c.entry);
    EXPECT_NEAR(got, c.expected, kDayTolerance)
        << "date_entry_to_jd " << c.what << ": entry " << c.entry;
    EXPECT_EQ(form.julian_form, c.julian_form_after) << "form flag after " << c.what;
  }
}

TEST(DateEntryToJd, ReportOrderReadsTheIntervalInTheFormOfTheStartDate) {
  DateForm form;
  EXPECT_DOUBLE_EQ(date_entry_to_jd(form, 2447161.5), 2447161.5);
  EXPECT_DOUBLE_EQ(date_entry_to_jd(form, 0.12), 0.12);  // plain days
  EXPECT_DOUBLE_EQ(date_entry_to_jd(form, 880101.0), 2447161.5);
  EXPECT_NEAR(date_entry_to_jd(form, 0.12), 0.5, kDayTolerance);  // 12 hours
}

TEST(DateEntryToJd, NonFiniteEntriesAreJulianDates) {
  DateForm form;
  EXPECT_TRUE(std::isnan(date_entry_to_jd(form, std::nan(""))));
  EXPECT_TRUE(form.julian_form);
  form.julian_form = false;
  EXPECT_TRUE(std::isinf(date_entry_to_jd(form, -std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(form.julian_form);
}

// The worst |date_entry_to_jd - (eraCal2jd + time in days)| over a grid of
// dates, and the entry where it was.
struct WorstEntry {
  double days = 0.0;
  std::string entry;
};

// Every day of first_year..last_year that eraCal2jd knows and the entry can
// express, each with a different time of day. Two-digit entries (yymmdd)
// start from the calendar form; whole-year entries (yyyymmdd) start from the
// Julian form, and each must switch the form back to the calendar.
void compare_with_erfa(int first_year, int last_year, bool whole_years, WorstEntry& worst) {
  int index = 0;
  for (int year = first_year; year <= last_year; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        double mjd0 = 0.0, mjd = 0.0;
        if (eraCal2jd(year, month, day, &mjd0, &mjd) != 0) continue;  // no such day
        double date_part = 0.0;
        if (whole_years) {
          date_part = year * 10000.0 + month * 100 + day;
        } else {
          const int yymmdd = (year % 100) * 10000 + month * 100 + day;
          if (yymmdd <= 999) continue;  // read as a day count, not a date
          date_part = yymmdd;
        }
        ++index;
        const int hh = index % 24, mi = (index * 7) % 60, ss = (index * 13) % 60;
        const double entry = date_part + (hh * 10000 + mi * 100 + ss) * 1e-6;
        DateForm form{whole_years};
        const double got = date_entry_to_jd(form, entry);
        const double want = mjd0 + mjd + hh / 24.0 + mi / 1440.0 + ss / 86400.0;
        const double diff = std::fabs(got - want);
        if (diff > worst.days) {
          worst.days = diff;
          worst.entry = std::to_string(entry);
        }
        if (whole_years) {
          ASSERT_FALSE(form.julian_form) << entry;
        }
      }
    }
  }
}

// Every day of 1950-2049 that the calendar form can express, each with a
// different time of day, against eraCal2jd plus the time in days.
TEST(DateEntryToJd, AgreesWithErfaOverTheCentury) {
  WorstEntry worst;
  compare_with_erfa(1950, 2049, false, worst);
  EXPECT_LT(worst.days, kDayTolerance) << "worst entry " << worst.entry;
  std::printf("date_entry_to_jd vs eraCal2jd, 1950-2049: worst %.3g day\n", worst.days);
}

// Every day of 1800-2200 written with its whole year, each with a different
// time of day, against eraCal2jd plus the time in days.
TEST(DateEntryToJd, FourDigitYearsAgreeWithErfaFrom1800To2200) {
  WorstEntry worst;
  compare_with_erfa(1800, 2200, true, worst);
  EXPECT_LT(worst.days, kDayTolerance) << "worst entry " << worst.entry;
  std::printf("date_entry_to_jd, yyyymmdd vs eraCal2jd, 1800-2200: worst %.3g day\n", worst.days);
}

// The whole-year form reaches from year 1000 to year 999999; an entry of
// ten digits before the point is a Julian date again.
TEST(DateEntryToJd, FourDigitYearsReachFromYear1000ToYear999999) {
  struct Edge {
    double entry;
    int year, month, day;
  };
  for (const Edge& e : {Edge{10000101.0, 1000, 1, 1}, Edge{9999991231.0, 999999, 12, 31}}) {
    double mjd0 = 0.0, mjd = 0.0;
    ASSERT_EQ(eraCal2jd(e.year, e.month, e.day, &mjd0, &mjd), 0);
    DateForm form{true};
    EXPECT_NEAR(date_entry_to_jd(form, e.entry), mjd0 + mjd, kDayTolerance) << e.entry;
    EXPECT_FALSE(form.julian_form) << e.entry;
  }
  DateForm form{false};
  EXPECT_EQ(date_entry_to_jd(form, 1.0e10), 1.0e10);
  EXPECT_TRUE(form.julian_form);
}

struct CalendarCase {
  double jd;
  int year, month, day;
  const char* month_name;
  double hours;
};

TEST(JdToCalendar, WorkedExamples) {
  const CalendarCase cases[] = {
      {2447161.5, 1988, 1, 1, "Jan", 0.0},
      {2447162.0, 1988, 1, 1, "Jan", 12.0},
      {2451544.5, 2000, 1, 1, "Jan", 0.0},
      {2451544.25, 1999, 12, 31, "Dec", 18.0},
      {2451604.5, 2000, 3, 1, "Mar", 0.0},  // after 2000 February 29
      {2451603.5, 2000, 2, 29, "Feb", 0.0},
      {2415020.5, 1900, 1, 1, "Jan", 0.0},
      {0.0, -4713, 11, 24, "Nov", 12.0},    // proleptic Gregorian
  };
  for (const CalendarCase& c : cases) {
    const CalendarDate got = jd_to_calendar(c.jd);
    EXPECT_EQ(got.year, c.year) << "jd " << c.jd;
    EXPECT_EQ(got.month, c.month) << "jd " << c.jd;
    EXPECT_EQ(got.day, c.day) << "jd " << c.jd;
    EXPECT_EQ(got.month_name, c.month_name) << "jd " << c.jd;
    EXPECT_NEAR(got.hours, c.hours, 1e-8) << "jd " << c.jd;
  }
}

// Every day from 1800 to 2200 at a time of day that changes from day to day,
// against eraJd2cal.
TEST(JdToCalendar, AgreesWithErfaOverTwoCenturies) {
  const double fractions[] = {0.0, 0.125, 0.3, 0.49, 0.5, 0.61, 0.999};
  double worst_hours = 0.0;
  int date_mismatches = 0;
  for (int k = 0; k <= 146098; ++k) {
    const double jd = 2378496.5 + k + fractions[k % 7];
    int year = 0, month = 0, day = 0;
    double fraction = 0.0;
    ASSERT_EQ(eraJd2cal(jd, 0.0, &year, &month, &day, &fraction), 0);
    const CalendarDate got = jd_to_calendar(jd);
    if (got.year != year || got.month != month || got.day != day) {
      ADD_FAILURE() << "jd " << jd << ": got " << got.year << "-" << got.month << "-" << got.day
                    << ", ERFA " << year << "-" << month << "-" << day;
      if (++date_mismatches > 5) return;
    }
    worst_hours = std::fmax(worst_hours, std::fabs(got.hours - fraction * 24.0));
  }
  EXPECT_LT(worst_hours, 1e-7);
  std::printf("jd_to_calendar vs eraJd2cal, 1800-2200: worst %.3g h\n", worst_hours);
}

TEST(JdToCalendar, HugeAndUndefinedDatesGiveDefinedResults) {
  const double inf = std::numeric_limits<double>::infinity();
  const CalendarDate at_limit = jd_to_calendar(1e7);
  EXPECT_GT(at_limit.year, 20000);
  for (double jd : {1e7 + 1.0, 1e300, inf}) {
    const CalendarDate got = jd_to_calendar(jd);
    EXPECT_EQ(got.year, at_limit.year) << jd;
    EXPECT_EQ(got.month, at_limit.month) << jd;
    EXPECT_EQ(got.day, at_limit.day) << jd;
  }
  const CalendarDate low = jd_to_calendar(-inf);
  EXPECT_EQ(low.year, jd_to_calendar(-1e7).year);
  EXPECT_LT(low.year, -20000);
  EXPECT_EQ(low.month_name.size(), 3u);

  const CalendarDate unknown = jd_to_calendar(std::nan(""));
  const CalendarDate epoch = jd_to_calendar(0.0);
  EXPECT_EQ(unknown.year, epoch.year);
  EXPECT_EQ(unknown.month, epoch.month);
  EXPECT_EQ(unknown.day, epoch.day);
  EXPECT_TRUE(std::isnan(unknown.hours));
}

}  // namespace
}  // namespace cx
