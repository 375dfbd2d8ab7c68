// Free-format answers of the F1 dialog: blanks and empty lines before the
// value are skipped (Enter alone does not end the answer); the value ends at
// a blank, a comma, a slash or the end of the line, and the rest of the line
// is ignored. A slash (or a comma) before any value leaves the field as it
// was, which counts as a successful read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/console.hpp"

namespace cx {

enum class FreeFormatResult { kRead, kUnchanged, kInvalid };

// One token, as found on an answer line.
FreeFormatResult parse_free_real(std::string_view token, double& value);
FreeFormatResult parse_free_integer(std::string_view token, std::int16_t& value);
// A time zone: whole hours as a 16-bit integer, or hours with a fraction
// that is a whole number of quarter hours (5.5, -3.5, 5.75), the steps the
// world's zones are made of.
FreeFormatResult parse_free_zone(std::string_view token, double& value);

// Reads answer lines from the console until a value, a slash or a comma
// is found, and stores a valid value in `field`.
FreeFormatResult read_free_real(Console& console, double& field);
FreeFormatResult read_free_integer(Console& console, std::int16_t& field);
FreeFormatResult read_free_zone(Console& console, double& field);

}  // namespace cx
