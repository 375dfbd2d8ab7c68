// Where the source ephemeris changes from one of its own polynomial pieces to
// the next. The Swiss Ephemeris stores each body as Chebyshev segments of its
// own length (about an anomalistic month for the Moon, an orbital period for
// Mercury, Venus and Mars, a year for the Sun and the Earth-Moon barycentre,
// 4000 days for the outer planets) and its positions jump there by up to a
// few km. A fit that straddles such a jump rings over its whole block, so the
// extended tables put their block edges on these instants.
#pragma once

#include <functional>
#include <vector>

#include "source_ephemeris.hpp"

namespace cx::fit {

using PositionSampler = std::function<std::array<double, 3>(double jd_tdb)>;

// The instants in [first_jd, last_jd] where `sample` (AU) jumps by more than
// `threshold_km`, found from sixth differences at step `step_days` and then
// located to step_days / 4096. A jump J between two samples makes a sixth
// difference of 10 J, while a smooth motion's stays far below the threshold
// when the step is small against the body's period.
std::vector<double> find_segment_boundaries(const PositionSampler& sample, double first_jd,
                                            double last_jd, double step_days, double threshold_km);

}  // namespace cx::fit
