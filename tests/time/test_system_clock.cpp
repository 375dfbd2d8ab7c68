// The current instant as a Julian date, checked against the system's own
// broken-down UTC (gmtime) turned into a Julian date by ERFA's eraCal2jd,
// which shares nothing with the clock routine.
#include <gtest/gtest.h>

#include <erfa.h>

#include <ctime>

#include "time/system_clock.hpp"

namespace cx {
namespace {

double erfa_jd_of(std::time_t t) {
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  double jd0 = 0.0, mjd = 0.0;
  EXPECT_EQ(eraCal2jd(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, &jd0, &mjd), 0);
  return jd0 + mjd + (utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec) / 86400.0;
}

TEST(SystemClock, NowIsTheSystemsUtcAsAJulianDate) {
  const std::time_t before = std::time(nullptr);
  const double now = julian_date_now();
  const std::time_t after = std::time(nullptr);
  // time() truncates to the whole second: the instant lies within
  // [before, after + 1 s); a few microseconds for the double's rounding.
  constexpr double kSlack = 1e-4 / 86400.0;
  EXPECT_GE(now, erfa_jd_of(before) - kSlack);
  EXPECT_LT(now, erfa_jd_of(after) + 1.0 / 86400.0 + kSlack);
}

}  // namespace
}  // namespace cx
