// The current instant, from the system clock.
#pragma once

namespace cx {

// The instant now as a Julian date (UT). The system clock counts UTC
// seconds since 1970 Jan 1 0h (JD 2440587.5) without leap seconds, so the
// result is UTC, within 0.9 s of UT1. Resolution: the clock's nanoseconds,
// of which a double near JD 2.4e6 keeps some 40 microseconds.
double julian_date_now();

}  // namespace cx
