// The longitude of the place of the initial values as the rise, transit
// and set report and the navigation report use it.
#pragma once

namespace cx {

// A longitude brought towards (-180, 180] by one turn: above 180 degrees
// one turn is taken off, below -180 one is added, and nothing more, so an
// entry beyond +-540 degrees stays outside the range (it names the same
// meridian all the same).
//   longitude_degrees: east positive, degrees.
//   returns: degrees, east positive.
double longitude_reduced_once(double longitude_degrees);

}  // namespace cx
