// Phases of the Moon and the seasons of 2024 as the U.S. Naval Observatory
// publishes them (Astronomical Applications Department, "Phases of the
// Moon" and "Earth's Seasons and Apsides", 2024; times in UT, to the
// minute; perihelion and aphelion to the hour). The program's instants,
// taken to UT through its Delta T, agree to within the published rounding
// plus half a minute for the Delta T it uses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "almanac/phenomena.hpp"
#include "astro/vocabulary.hpp"
#include "time/calendar.hpp"

namespace cx {
namespace {

struct Published {
  PhenomenonKind kind;
  int month, day, hour, minute;
  double tolerance_minutes;
};

constexpr double kMinuteTable = 1.0;  // to the minute: 0.5 rounding + ΔT
constexpr double kHourTable = 31.0;   // to the hour

const Published kUsno2024[] = {
    {PhenomenonKind::kLastQuarter, 1, 4, 3, 30, kMinuteTable},
    {PhenomenonKind::kNewMoon, 1, 11, 11, 57, kMinuteTable},
    {PhenomenonKind::kFirstQuarter, 1, 18, 3, 52, kMinuteTable},
    {PhenomenonKind::kFullMoon, 1, 25, 17, 54, kMinuteTable},
    {PhenomenonKind::kLastQuarter, 2, 2, 23, 18, kMinuteTable},
    {PhenomenonKind::kNewMoon, 2, 9, 22, 59, kMinuteTable},
    {PhenomenonKind::kFirstQuarter, 2, 16, 15, 1, kMinuteTable},
    {PhenomenonKind::kFullMoon, 2, 24, 12, 30, kMinuteTable},
    {PhenomenonKind::kLastQuarter, 3, 3, 15, 23, kMinuteTable},
    {PhenomenonKind::kNewMoon, 3, 10, 9, 0, kMinuteTable},
    {PhenomenonKind::kFirstQuarter, 3, 17, 4, 11, kMinuteTable},
    {PhenomenonKind::kFullMoon, 3, 25, 7, 0, kMinuteTable},
    {PhenomenonKind::kNewMoon, 4, 8, 18, 21, kMinuteTable},
    {PhenomenonKind::kPerihelion, 1, 3, 1, 0, kHourTable},
    {PhenomenonKind::kMarchEquinox, 3, 20, 3, 6, kMinuteTable},
    {PhenomenonKind::kJuneSolstice, 6, 20, 20, 51, kMinuteTable},
    {PhenomenonKind::kAphelion, 7, 5, 5, 0, kHourTable},
    {PhenomenonKind::kSeptemberEquinox, 9, 22, 12, 44, kMinuteTable},
    {PhenomenonKind::kDecemberSolstice, 12, 21, 9, 21, kMinuteTable},
};

// Julian date of 0h of a Gregorian date, plus hours.
double jd_of(int year, int month, int day, double hours) {
  DateForm form;
  return date_entry_to_jd(form, year * 10000.0 + month * 100.0 + day) + hours / kHoursPerDay;
}

TEST(PhenomenaPublished, UsnoPhasesAndSeasonsOf2024) {
  Engine engine;
  const double first = jd_of(2024, 1, 1, 0.0), last = jd_of(2025, 1, 1, 0.0);
  const std::vector<Phenomenon> found =
      find_phenomena(engine, first, last, kPhasesGroup | kSeasonsGroup | kApsidesGroup);
  for (const Published& p : kUsno2024) {
    const double wanted = jd_of(2024, p.month, p.day, p.hour + p.minute / 60.0);
    double best = 1e9;
    for (const Phenomenon& f : found) {
      if (f.kind == p.kind) best = std::fmin(best, std::fabs(phenomenon_jd_ut(f.jd_tdt) - wanted));
    }
    EXPECT_LE(best * kMinutesPerDay, p.tolerance_minutes)
        << "kind " << static_cast<int>(p.kind) << ", 2024-" << p.month << "-" << p.day;
  }
}

}  // namespace
}  // namespace cx
