/*
 * Reads a typed altitude or limb name strictly: the text must match as a whole once outer blanks
 * are trimmed, otherwise the result is empty and the caller can ask again.
 */
#include "reports/sight_entry.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/text_trim.hpp"

namespace cx {

namespace {

// A plain decimal number that fills the whole text.
std::optional<double> whole_number(std::string_view text) {
  // The caller has already taken one sign off, so a second one, as in "--5" or "25:-3", is refused
  // here.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which the finite test rejects.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parse_altitude_text(std::string_view text) {
  text = trimmed_view(text);
  double sign = 1.0;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (text.front() == '-') sign = -1.0;
    text.remove_prefix(1);
  }
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto degrees = whole_number(text);
    if (!degrees) return std::nullopt;
    return sign * *degrees;
  }
  const auto degrees = whole_number(text.substr(0, colon));
  const auto minutes = whole_number(text.substr(colon + 1));
  // With a colon the degrees must be whole: "25.5:10" is refused.
  if (!degrees || !minutes || *minutes >= 60.0 || std::floor(*degrees) != *degrees) return std::nullopt;
  // The sign is kept apart until now because "-0:12.5" has zero degrees; it becomes -0.2083.
  return sign * (*degrees + *minutes / 60.0);
}

std::optional<Limb> parse_limb_text(std::string_view text) {
  text = trimmed_view(text);
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  if (lower == "l" || lower == "lower") return Limb::kLower;
  if (lower == "u" || lower == "upper") return Limb::kUpper;
  return std::nullopt;
}

}  // namespace cx
