// Atmospheric refraction for a true altitude, and the day marker that the
// rise, transit and set table puts before a time of another day.
#pragma once

namespace cx {

// Refraction for a true (airless) altitude, by Bennett's cotangent formula
// R = cot(h + 7.31 / (h + 4.4)) arcminutes evaluated at the apparent
// altitude, found by two fixed-point steps (a linear first guess below 4
// degrees, then the small-angle form of the formula below 16 degrees).
//   altitude_degrees: true altitude of the object, degrees.
//   returns: refraction in degrees, to be added to the true altitude.
// Every intermediate value is single precision; the argument is taken as
// given. Values: 0 -> 0.48386, -1 -> 0.65461, 30 -> 0.028622,
// 45 -> 0.016581; 87 degrees and above -> 0.
// Below a true altitude of -4 degrees the formula runs into its pole at
// x = -4.4: the argument is clamped to -4 there (and a NaN argument is
// taken as -4), so the result stays finite and small. Nothing shown depends
// on it: altitudes are shown only above -2 degrees.
// Reference: G. G. Bennett, J. Navigation 35 (1982) 255; Meeus,
// Astronomical Algorithms (1998), eq. 16.4.
double refraction(double altitude_degrees);

// The marker of a time given in hours from the local midnight that starts
// the line's date, by the whole number of days floor(hours / 24):
// -2 '<', -1 'p' (previous day), 0 ' ', 1 'f' (following day), 2 '>'.
// Earlier than that gives '<', later '>'; a NaN gives ' '.
char day_marker(double hours);

}  // namespace cx
