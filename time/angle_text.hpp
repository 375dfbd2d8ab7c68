// Text forms of angles and times: hours-minutes-seconds, degrees-minutes-
// seconds, the navigator's degrees and decimal minutes, and geographic
// positions. Every text is right-aligned in its width and padded with blanks
// on the left; a request that cannot be met gives a text of asterisks. All
// values are rounded first and split afterwards, so a minutes or seconds
// field never shows 60. Rounding is to the nearest, halves away from zero.
#pragma once

#include <cstdint>
#include <string>

#include "platform/field_text.hpp"

namespace cx {

// Sexagesimal text "H MM SS.ddd" of an angle or time.
//   value          the quantity, in the unit given by unit_code
//   unit_code      1 radians shown as time (h m s); 2 radians shown as arc
//                  (deg ' "); 3 hours shown as time; other values: degrees
//                  shown as arc
//   sign_mode      0 no sign column, the value reduced into one circle (0 to
//                  24 h or 0 to 360 deg; a value rounding up to the full circle
//                  prints it); 1 a column with "-" for negative and a blank
//                  otherwise; 2 or more "+" for positive, "-" for negative,
//                  blank for zero (negative modes behave like 1)
//   leading_digits width of the hours or degrees field, at least 1 (the field
//                  shows asterisks when the value needs more digits)
//   decimals       d > 0 seconds with d decimals; 0 whole seconds; negative:
//                  no seconds field, rounded to whole minutes
//   width          length of the text, 4 to 40
// A width out of range, too many digits for the width, or a value that is not
// finite gives width asterisks (an empty text for a width below 1).
std::string sexagesimal_text(double value, std::int16_t unit_code, std::int16_t sign_mode,
                             std::int16_t leading_digits, std::int16_t decimals,
                             std::int16_t width);
// The same text held in place, for a field of a line (a refused width
// beyond 40 gives 40 asterisks here).
FieldText sexagesimal_field(double value, std::int16_t unit_code, std::int16_t sign_mode,
                            std::int16_t leading_digits, std::int16_t decimals, std::int16_t width);

// What the value of a sexagesimal text is and how it is shown.
enum SexagesimalUnit : std::int16_t {
  kRadiansAsTime = 1,  // radians shown as h m s
  kRadiansAsArc = 2,   // radians shown as deg ' "
  kHoursAsTime = 3,    // hours shown as h m s
  kDegreesAsArc = 4,   // degrees shown as deg ' "
};

// The sign column of a sexagesimal text.
enum SignColumn : std::int16_t {
  kNoSignInOneCircle = 0,  // no sign column, the value reduced into one circle
  kMinusSign = 1,          // "-" for negative, blank otherwise
  kPlusMinusSign = 2,      // "+" positive, "-" negative, blank for zero
};

// The decimals of a text without a seconds field, rounded to whole minutes.
inline constexpr std::int16_t kWholeMinutes = -1;

// The five parameters of sexagesimal_text under one name.
struct SexagesimalFormat {
  SexagesimalUnit unit;
  SignColumn sign;
  std::int16_t leading_digits;
  std::int16_t decimals;  // of the seconds; 0 whole seconds; kWholeMinutes
  std::int16_t width;
};

inline std::string sexagesimal_text(double value, const SexagesimalFormat& format) {
  return sexagesimal_text(value, format.unit, format.sign, format.leading_digits, format.decimals,
                          format.width);
}
inline FieldText sexagesimal_field(double value, const SexagesimalFormat& format) {
  return sexagesimal_field(value, format.unit, format.sign, format.leading_digits, format.decimals,
                           format.width);
}

// The time of day of a report head or date column, "hh mm ss", from hours.
inline constexpr SexagesimalFormat kTimeOfDay8{kHoursAsTime, kNoSignInOneCircle, 2, 0, 8};
inline constexpr SexagesimalFormat kTimeOfDay9{kHoursAsTime, kNoSignInOneCircle, 2, 0, 9};

// The three styles of degree_minute_text.
enum DegreeMinuteStyle : std::int16_t {
  kDegreeMinuteInCircle = 1,    // "ddd mm.m", reduced into 0..360 deg
  kDegreeMinuteNorthSouth = 2,  // "sdd mm.m", s "n" or "s"
  kDegreeMinuteSigned = 3,      // "sdd mm.m", s "+" or "-"
};

// Degrees and minutes to a tenth, in an 8-character core right-aligned in width.
//   value_degrees  the angle in degrees
//   mode           1 "ddd mm.m", the angle reduced into 0..360 deg (also any
//                  mode other than 2 and 3); 2 "sdd mm.m" with s "n" for
//                  positive and "s" for negative; 3 the same with "+" and "-"
//                  (blank sign for a zero text; "**" for 100 degrees or more)
//   width          8 to 40; otherwise, or for a value that is not finite, the
//                  text is width asterisks (empty for a width below 1)
std::string degree_minute_text(double value_degrees, std::int16_t mode, std::int16_t width);
// The same text held in place (a refused width beyond 40: 40 asterisks).
FieldText degree_minute_field(double value_degrees, std::int16_t mode, std::int16_t width);

struct PositionText {
  std::string longitude;  // 10 characters: "E " or "W ", then "ddd mm.m"
  std::string latitude;   // 10 characters: "N " or "S ", then "ddd mm.m"
};

// Geographic position as text.
//   longitude_degrees  east positive; reduced in place one step each way:
//                      above 180 by -360, below -180 by +360
//   latitude_degrees   north positive
// The letters are left blank when the degree-minute text reads "  0 00.0".
PositionText position_text(double& longitude_degrees, double latitude_degrees);

}  // namespace cx
