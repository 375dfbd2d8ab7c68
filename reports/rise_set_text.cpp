#include "reports/rise_set_text.hpp"

#include "astro/vocabulary.hpp"
#include "platform/layout.hpp"

namespace cx {
namespace {

// Lower transit altitudes are shown as "--".
constexpr double kShownAboveDegrees = -2.0;

std::string local_time_text(double jd_tdt, double midnight_jd_tdt) {
  return sexagesimal_text((jd_tdt - midnight_jd_tdt) * kHoursPerDay, kLocalTimeOfEvent);
}

}  // namespace

std::string event_time_text(const TableEvent& event, double midnight_jd_tdt) {
  switch (event.kind) {
    case HorizonEvent::kStaysAbove: return "** **";
    case HorizonEvent::kStaysBelow: return "-- --";
    case HorizonEvent::kCrossing:
    case HorizonEvent::kCarriedOver:
    case HorizonEvent::kGrazing: break;
  }
  return local_time_text(event.jd_tdt, midnight_jd_tdt);
}

std::string event_azimuth_text(const TableEvent& event) {
  if (event.kind == HorizonEvent::kStaysAbove) return "***";
  if (!event.azimuth_known) return "---";
  // The first three characters of F4.0 ("120." -> "120").
  return format_fixed(event.azimuth_degrees, 4, 0, false).substr(0, 3);
}

std::string transit_time_text(const RiseSetLine& line) {
  return local_time_text(line.local_transit_jd_tdt, line.midnight_jd_tdt);
}

std::string transit_altitude_text(const RiseSetLine& line) {
  const double a = line.transit_altitude_degrees;
  return a > kShownAboveDegrees ? format_fixed(a, 3, 0, false).substr(0, 2) : "--";
}

}  // namespace cx
