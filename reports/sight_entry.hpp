// The texts a navigator types for a sight: the sextant altitude in decimal
// degrees ("25.523") or degrees and minutes ("25:31.4", "-0:12.5"), and the
// limb of the Sun or the Moon ("L" lower, "U" upper).
#pragma once

#include <optional>
#include <string_view>

#include "almanac/sight_corrections.hpp"

namespace cx {

// Degrees, or nothing when the text is not an altitude (minutes must be
// below 60; blanks around are allowed).
std::optional<double> parse_altitude_text(std::string_view text);

// L or U in either case (also "lower", "upper"), or nothing.
std::optional<Limb> parse_limb_text(std::string_view text);

}  // namespace cx
