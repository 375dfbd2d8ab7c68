// The current instant as a Julian date, checked against the system's own
// broken-down UTC (gmtime) turned into a Julian date by ERFA's eraCal2jd,
// which shares nothing with the clock routine.
#include <gtest/gtest.h>

#include <erfa.h>

#include <ctime>

#include "time/system_clock.hpp"

namespace cx {
namespace {

// The Julian date of a clock reading: its UTC calendar date and time of
// day from gmtime, the date turned into a Julian date by ERFA.
double erfa_jd_of(const timespec& reading) {
  std::tm utc{};
  ::gmtime_r(&reading.tv_sec, &utc);
  double jd0 = 0.0, mjd = 0.0;
  EXPECT_EQ(eraCal2jd(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, &jd0, &mjd), 0);
  const double seconds = utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec + static_cast<double>(reading.tv_nsec) * 1e-9;
  return jd0 + mjd + seconds / 86400.0;
}

TEST(SystemClock, NowIsTheSystemsUtcAsAJulianDate) {
  // The clock is read just before and just after (time() would not do: it
  // may read a coarser clock that lags by some milliseconds).
  timespec before{}, after{};
  ::clock_gettime(CLOCK_REALTIME, &before);
  const double now = julian_date_now();
  ::clock_gettime(CLOCK_REALTIME, &after);
  // A double near JD 2.4e6 resolves some 40 microseconds.
  constexpr double kSlack = 1e-4 / 86400.0;
  EXPECT_GE(now, erfa_jd_of(before) - kSlack);
  EXPECT_LE(now, erfa_jd_of(after) + kSlack);
  // And it is a date of this century at all (1970 Jan 1 is JD 2440587.5).
  EXPECT_GT(now, 2451544.5);
}

}  // namespace
}  // namespace cx
