// Blanks around a text taken off, as typed answers, command-line values and
// the fields of a CSV file are read.
#pragma once

#include <string>
#include <string_view>

namespace cx {

// The part of `text` between its first and last character not in
// `blanks`; empty when it has none. A view into `text`.
inline std::string_view trimmed_view(std::string_view text, std::string_view blanks = " \t") {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The same as a string of its own, for a text that does not outlive the call.
inline std::string trimmed(std::string_view text, std::string_view blanks = " \t") {
  return std::string(trimmed_view(text, blanks));
}

}  // namespace cx
