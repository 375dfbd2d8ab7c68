// The two searches the eclipse circumstances are made of, on a smooth
// function of time inside a window: the instants where it changes sign
// (contacts: a distance minus a radius), and the instant of its least value
// (greatest eclipse: a distance). Both scan the window in steps short
// enough that no pair of sign changes or no minimum is stepped over, then
// refine.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace cx {

using TimeFunction = std::function<double(double)>;

// Instants are refined to this, days (a millisecond).
inline constexpr double kEclipseTimeToleranceDays = 1e-8;

// A change of sign of f between a and b (f(a) and f(b) of opposite signs or
// one of them 0), refined by the Illinois form of regula falsi.
double sign_change_between(const TimeFunction& f, double a, double fa, double b, double fb);

struct SignChange {
  double t = 0.0;
  bool rising = false;  // f goes from negative to positive
};

// Every change of sign of f in [begin, end], scanned in steps of `step`.
std::vector<SignChange> sign_changes(const TimeFunction& f, double begin, double end, double step);

// The instant of the least value of f in [begin, end]: the smallest sample
// of a scan in steps of `step`, then the zero of the derivative (taken by
// central differences) next to it. At an end of the window when the least
// value lies there.
double least_value_instant(const TimeFunction& f, double begin, double end, double step);

}  // namespace cx

namespace cx {

// A function that dips below zero somewhere in a window: a distance minus a
// radius, negative while the contact lasts. `least` is the instant of its
// least value; enter and leave the instants it crosses zero before and after
// it (none when it stays positive; none either for a crossing that lies
// outside the window).
struct Dip {
  double least = 0.0;
  double least_value = 0.0;
  std::optional<double> enter;
  std::optional<double> leave;
};

Dip dip_below_zero(const TimeFunction& f, double begin, double end, double step);

}  // namespace cx
