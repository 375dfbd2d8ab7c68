/*
 * Reads the real-time clock and converts its count to days.
 */
#include "time/system_clock.hpp"

#include <ctime>

#include "astro/vocabulary.hpp"

namespace cx {

double julian_date_now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  constexpr double kUnixEpochJd = 2440587.5;  // 1970 Jan 1 0h UTC
  // A count of 43200 s gives 2440588.0.
  return kUnixEpochJd + (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9) / kSecondsPerDay;
}

}  // namespace cx
