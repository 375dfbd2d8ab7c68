// The data lines of the F4 report read back field by field and held
// against the independent physical ephemeris of tests/physical (ERFA
// positions, the published elements, geometry on the spheroid). Each field
// must have its width and its decimals, and its value must lie within half
// a unit of its last digit of the reference, plus what the two models
// differ by:
// - the program takes the Earth at the retarded instant as well, which
//   moves it by v tau: 1e-4 of the light time, 0.006 deg of direction;
// - eraMoon98's distance is some 50 km off (1.2e-4 of the Moon's size);
// - the sub-solar point's position angle turns fast near full phase.
// The date part is formatted here from eraJd2cal.
#pragma once

#include <gtest/gtest.h>

#include <erfa.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/physical/disk_reference.hpp"

namespace cx::testing {

// "JJJJJJJ.JJJJJ  YYYY Mon DD HH MM SS" as the tables start their lines:
// the year only in the illumination tables; the Moon's has one more blank
// before the time.
inline std::string report_date_text(double jd, bool with_year, bool blank_before_time) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int year = 0, month = 0, day = 0;
  double fraction = 0.0;
  eraJd2cal(jd, 0.0, &year, &month, &day, &fraction);
  const long seconds = std::lround(fraction * 86400.0);
  char text[80];
  if (with_year) {
    std::snprintf(text, sizeof text, "%13.5f%6d %3s%3d%s%3ld %02ld %02ld", jd, year, kMonths[month - 1], day,
                  blank_before_time ? " " : "", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%13.5f %3s%3d%3ld %02ld %02ld", jd, kMonths[month - 1], day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

struct PrintedField {
  const char* what;
  int width, decimals;  // decimals 0: a whole number without a point
  double reference, model_tolerance;
  bool angle = false;   // compared around the circle
};

// Checks the fields that follow the date part of `row`, in order, and
// that nothing follows them.
inline void expect_fields(const std::string& row, std::size_t start, const std::vector<PrintedField>& fields) {
  std::size_t at = start;
  for (const PrintedField& f : fields) {
    SCOPED_TRACE(std::string(f.what) + " in \"" + row + "\"");
    const auto width = static_cast<std::size_t>(f.width);
    ASSERT_LE(at + width, row.size());
    const std::string text = row.substr(at, width);
    at += width;
    const std::size_t first = text.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos) << "empty field";
    const std::string number = text.substr(first);
    const std::size_t point = number.find('.');
    if (f.decimals == 0) {
      EXPECT_EQ(point, std::string::npos);
    } else {
      ASSERT_NE(point, std::string::npos);
      EXPECT_EQ(number.size() - point - 1, static_cast<std::size_t>(f.decimals)) << "decimals";
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "not a number";
    double difference = value - f.reference;
    if (f.angle) difference = std::remainder(difference, 360.0);
    EXPECT_LE(std::fabs(difference), 0.5 * std::pow(10.0, -f.decimals) + f.model_tolerance)
        << "printed " << number << ", reference " << f.reference;
  }
  EXPECT_EQ(row.size(), at) << "the line goes on after its last field";
}

inline double defect_tolerance(const reference::DiskReference& r) {
  return 0.01 * r.defect + 0.003 + 1.2e-4 * r.equatorial_diameter;
}

// A planet's illumination line: light time F7.2, V F5.1, surface brightness
// F4.1, diameter F6.2, illuminated fraction F6.3, phase angle F6.1, defect
// F6.2.
inline void expect_illumination_line(const std::string& row, int body, double jd) {
  const reference::DiskReference r = reference::disk_reference(body, jd);
  const std::string date = report_date_text(jd, true, false);
  EXPECT_EQ(row.substr(0, date.size()), date);
  expect_fields(row, date.size(),
                {{"light time", 7, 2, r.light_time_minutes, 1.5e-4 * r.light_time_minutes + 0.001},
                 {"visual magnitude", 5, 1, r.visual_magnitude, 0.005},
                 {"surface brightness", 4, 1, r.surface_brightness, 0.005},
                 {"equatorial diameter", 6, 2, r.equatorial_diameter, 0.006},
                 {"illuminated fraction", 6, 3, r.illuminated_fraction, 1e-4},
                 {"phase angle", 6, 1, r.phase_angle, 0.008},
                 {"defect", 6, 2, r.defect, defect_tolerance(r)}});
}

// The Moon's illumination line: diameter F10.2, fraction F7.3, phase F7.1,
// defect F9.2.
inline void expect_moon_illumination_line(const std::string& row, double jd) {
  const reference::DiskReference r = reference::disk_reference(10, jd);
  const std::string date = report_date_text(jd, true, true);
  EXPECT_EQ(row.substr(0, date.size()), date);
  expect_fields(row, date.size(),
                {{"equatorial diameter", 10, 2, r.equatorial_diameter, 1.2e-4 * r.equatorial_diameter},
                 {"illuminated fraction", 7, 3, r.illuminated_fraction, 1e-4},
                 {"phase angle", 7, 1, r.phase_angle, 0.008},
                 {"defect", 9, 2, r.defect, defect_tolerance(r)}});
}

// The rotation line: sub-Earth longitude and latitude, sub-solar longitude,
// latitude and distance F7.2, its position angle I4, the north pole's
// distance F7.2 and position angle I4.
inline void expect_rotation_line(const std::string& row, int body, double jd) {
  const reference::DiskReference r = reference::disk_reference(body, jd);
  const std::string date = report_date_text(jd, false, false);
  EXPECT_EQ(row.substr(0, date.size()), date);
  const double size = 1.2e-4 * r.equatorial_diameter + 0.003;
  expect_fields(row, date.size(),
                {{"sub-Earth longitude", 7, 2, r.subearth_longitude, 0.015, true},
                 {"sub-Earth latitude", 7, 2, r.subearth_latitude, 0.003},
                 {"sub-solar longitude", 7, 2, r.subsolar_longitude, 0.015, true},
                 {"sub-solar latitude", 7, 2, r.subsolar_latitude, 0.003},
                 {"sub-solar distance", 7, 2, r.subsolar_distance, size},
                 {"sub-solar position angle", 4, 0, r.subsolar_position_angle, 0.3, true},
                 {"north pole distance", 7, 2, r.north_pole_distance, size},
                 {"north pole position angle", 4, 0, r.north_pole_position_angle, 0.01, true}});
}

}  // namespace cx::testing
