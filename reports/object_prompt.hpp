// The object-name question the reports share: the work area cleared, two
// empty lines, the prompt, and an 8-character answer typed with the cursor
// shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace cx {

// The typed name, blank-padded to 8 characters, or nullopt when it is all
// blanks (the report is then left at once).
std::optional<std::string> ask_object_name(Console& console, std::string_view prompt);

}  // namespace cx
