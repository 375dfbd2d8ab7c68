#include "time/zone_text.hpp"

#include <cmath>

#include "platform/layout.hpp"

namespace cx {

bool is_whole_hours(double zone_hours) { return std::isfinite(zone_hours) && zone_hours == std::trunc(zone_hours); }

std::string zone_text(double zone_hours, bool plus) {
  if (!std::isfinite(zone_hours)) return "***";
  if (is_whole_hours(zone_hours)) {
    return format_integer(static_cast<long long>(zone_hours), 3, -1, plus);
  }
  const long long minutes = std::llround(std::fabs(zone_hours) * 60.0);
  std::string hours = (zone_hours < 0 ? "-" : "+") + std::to_string(minutes / 60);
  if (hours.size() < 3) hours.insert(0, 3 - hours.size(), ' ');
  const long long rest = minutes % 60;
  return hours + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace cx
