/*
 * Writes a zone offset as an integer when it is whole hours, otherwise as signed hours and
 * minutes.
 */
#include "time/zone_text.hpp"

#include <cmath>
#include <cstdio>

#include "platform/layout.hpp"

namespace cx {

bool is_whole_hours(double zone_hours) { return std::isfinite(zone_hours) && zone_hours == std::trunc(zone_hours); }

std::string zone_text(double zone_hours, bool plus) {
  if (!std::isfinite(zone_hours)) return "***";
  if (is_whole_hours(zone_hours)) {
    return format_integer(static_cast<long long>(zone_hours), 3, -1, plus);
  }
  // Rounding before the split carries into the hours: 5.999 gives 360, hence +6:00.
  const long long minutes = std::llround(std::fabs(zone_hours) * 60.0);
  char sign_and_hours[32];
  // The sign comes from zone_hours because -0.5 has 0 whole hours.
  std::snprintf(sign_and_hours, sizeof sign_and_hours, "%c%lld", zone_hours < 0 ? '-' : '+', minutes / 60);
  char text[48];
  std::snprintf(text, sizeof text, "%3s:%02lld", sign_and_hours, minutes % 60);
  return text;
}

}  // namespace cx
