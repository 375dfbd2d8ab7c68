// The defaults file CX.DFT: six text lines in the current directory whose
// fixed columns hold the initial values. Read once at start, never written.
#pragma once

#include <optional>
#include <string_view>

#include "session/initial_values.hpp"

namespace cx {

bool defaults_file_exists();

// Reads CX.DFT into `values`. Only when all six fields read cleanly are
// they copied, all at once; otherwise `values` is untouched and the result
// is false.
bool read_defaults_file(InitialValues& values);

// The same from a text already in memory (the file's bytes).
bool parse_defaults_text(std::string_view text, InitialValues& values);

// Fixed-column numeric fields: blanks anywhere are ignored, an all-blank
// field is zero, a sign may lead; a real may carry a point and an E or D
// exponent, and without a point its last `implied_decimals` digits are
// decimals. nullopt when the field is not a number.
std::optional<double> read_fixed_real(std::string_view field, int implied_decimals);
std::optional<long> read_fixed_integer(std::string_view field);

}  // namespace cx
