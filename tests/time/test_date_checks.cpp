// Date entries that name no date (February 30, 25 h) are told from those
// that do, and "now" and "today" are read in the scale a report needs. The
// calendar rule is checked against ERFA's eraCal2jd, which refuses a bad
// month or day itself (the IAU SOFA calendar routine).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "time/calendar.hpp"
#include "time/current_date.hpp"

namespace cx {
namespace {

struct Entry {
  double entry;
  bool possible;
  const char* why;
};

TEST(PossibleDateEntry, ImpossibleDatesAndTimesAreTold) {
  const Entry cases[] = {
      {880101.0, true, "1988 Jan 1"},
      {20270230.0, false, "February 30"},
      {20270229.0, false, "February 29 of a common year"},
      {20280229.0, true, "February 29 of a leap year"},
      {19000229.0, false, "1900 was no leap year"},
      {20000229.0, true, "2000 was a leap year"},
      {18000229.0, false, "1800 was no leap year"},
      {881301.0, false, "month 13"},
      {880001.0, false, "month 0"},
      {880132.0, false, "day 32"},
      {880131.0, true, "January 31"},
      {880431.0, false, "April 31"},
      {880100.0, false, "day 0"},
      {880101.235959, true, "23:59:59"},
      {880101.24, false, "24 hours"},
      {880101.246, false, "880101.246000 is 24 h 60 m"},
      {880101.006, false, "60 minutes"},
      {880101.005960, false, "60 seconds"},
      {880101.95, true, "a fraction above 0.9 is a plain fraction of a day"},
      {21991231.235959, true, "the last second of 2199 with its whole year"},
      {21991232.0, false, "December 32 with its whole year"},
      {-880230.0, false, "the magnitude of a negative entry is the date"},
      {2447161.5, true, "a Julian date is no calendar entry"},
      {1.5, true, "an interval: one day and 50 hours"},
      {0.99, true, "a day count"},
  };
  for (const Entry& c : cases) EXPECT_EQ(is_possible_date_entry(c.entry), c.possible) << c.why << ": " << c.entry;
}

// Every month's last day and the day after it, 1800-2199, against ERFA.
TEST(PossibleDateEntry, MonthLengthsAgreeWithEraCal2jd) {
  int checked = 0;
  for (int year = 1800; year <= 2199; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 28; day <= 32; ++day) {
        double mjd0 = 0.0, mjd = 0.0;
        const bool erfa_ok = eraCal2jd(year, month, day, &mjd0, &mjd) == 0;
        const double entry = year * 10000.0 + month * 100.0 + day;
        ASSERT_EQ(is_possible_date_entry(entry), erfa_ok) << entry;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 400 * 12 * 5);
}

// UT + Delta T: at 2027 Jan 2 0h UT the program's Delta T is the 2023 value
// 69.18 s plus 32 s (4/100)^2 = 0.05 s.
TEST(CurrentDate, DynamicalTimeIsUtPlusDeltaT) {
  const double jd_ut = 2461407.5;
  EXPECT_NEAR((dynamical_time_of(jd_ut) - jd_ut) * 86400.0, 69.2, 0.1);
}

// The date a zone's clocks show: at 2027 Jan 2 20h UT it is already Jan 3
// in UT + 9 h and UT + 14 h, still Jan 2 in UT + 3.75 h and UT - 12 h; at
// 2h UT it is still Jan 1 in UT - 5 h.
TEST(CurrentDate, TheZoneDateIsTheDateOnTheZonesClock) {
  const double jd_20h = 2461407.5 + 20.0 / 24.0;
  EXPECT_EQ(zone_date_entry(jd_20h, 0.0), 20270102.0);
  EXPECT_EQ(zone_date_entry(jd_20h, 9.0), 20270103.0);
  EXPECT_EQ(zone_date_entry(jd_20h, 14.0), 20270103.0);
  EXPECT_EQ(zone_date_entry(jd_20h, 3.75), 20270102.0);
  EXPECT_EQ(zone_date_entry(jd_20h, -12.0), 20270102.0);
  EXPECT_EQ(zone_date_entry(2461407.5 + 2.0 / 24.0, -5.0), 20270101.0);
  // A zone date is a date entry that reads back to 0h of that date.
  DateForm form;
  EXPECT_EQ(date_entry_to_jd(form, zone_date_entry(jd_20h, 9.0)), 2461408.5);
}

}  // namespace
}  // namespace cx
