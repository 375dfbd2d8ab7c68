/*
 * Chooses between a filler and a formatted number for the fields of a table line. An event's kind
 * decides first: crossing, carried-over and grazing events all show their stored instant, counted
 * from the midnight passed in, so that must be the midnight of the event's own line.
 */
#include "reports/rise_set_text.hpp"

#include "astro/vocabulary.hpp"
#include "platform/layout.hpp"

namespace cx {
namespace {

// Lower transit altitudes are shown as "--".
constexpr double kShownAboveDegrees = -2.0;

FieldText local_time_text(double jd_tdt, double midnight_jd_tdt) {
  return sexagesimal_field((jd_tdt - midnight_jd_tdt) * kHoursPerDay, kLocalTimeOfEvent);
}

// The first `shown` characters of Fw.0 of a value ("120." -> "120").
FieldText whole_degrees(double degrees, int width, int shown) {
  char field[8];
  // Width 4 gives "120.", and keeping 3 characters drops the point. The width must fit the 8 bytes
  // of `field`.
  write_fixed(field, degrees, width, 0, false);
  return FieldText(std::string_view(field, static_cast<std::size_t>(shown)));
}

}  // namespace

FieldText event_time_text(const TableEvent& event, double midnight_jd_tdt) {
  switch (event.kind) {
    case HorizonEvent::kStaysAbove: return FieldText("** **");
    case HorizonEvent::kStaysBelow: return FieldText("-- --");
    case HorizonEvent::kCrossing:
    case HorizonEvent::kCarriedOver:
    case HorizonEvent::kGrazing: break;
  }
  return local_time_text(event.jd_tdt, midnight_jd_tdt);
}

FieldText event_azimuth_text(const TableEvent& event) {
  if (event.kind == HorizonEvent::kStaysAbove) return FieldText("***");
  if (!event.azimuth_known) return FieldText("---");
  return whole_degrees(event.azimuth_degrees, 4, 3);
}

FieldText transit_time_text(const RiseSetLine& line) {
  return local_time_text(line.local_transit_jd_tdt, line.midnight_jd_tdt);
}

FieldText transit_altitude_text(const RiseSetLine& line) {
  const double a = line.transit_altitude_degrees;
  // -1.6 passes the test and shows as "-2"; exactly -2 gives "--", and so does NaN.
  return a > kShownAboveDegrees ? whole_degrees(a, 3, 2) : FieldText("--");
}

}  // namespace cx
