// The two searches the eclipse circumstances are made of, on a smooth
// function of time inside a window, built on the almanac's event search
// (almanac/event_search.hpp): the least value of a distance (greatest
// eclipse, a local maximum) and the stretch where a distance minus a
// radius dips below zero (the contacts).
#pragma once

#include <functional>
#include <optional>

namespace cx {

using TimeFunction = std::function<double(double)>;

// Instants are refined to this, days (a millisecond).
inline constexpr double kEclipseTimeToleranceDays = 1e-8;

// The instant of the least value of f in [begin, end]: the smallest sample
// of a scan in steps of `step`, then the root of the rate next to it; at an
// end of the window when the least value lies there.
double least_value_instant(const TimeFunction& f, double begin, double end, double step);

// A function that dips below zero somewhere in a window: a distance minus a
// radius, negative while the contact lasts. `least` is the instant of its
// least value; enter and leave the instants it crosses zero before and
// after it (none when it stays positive; none either for a crossing that
// lies outside the window).
struct Dip {
  double least = 0.0;
  double least_value = 0.0;
  std::optional<double> enter;
  std::optional<double> leave;
};

Dip dip_below_zero(const TimeFunction& f, double begin, double end, double step);

}  // namespace cx
