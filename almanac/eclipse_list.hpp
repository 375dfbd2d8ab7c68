// The eclipses from a date on, in the order of their greatest eclipse:
// every new and full moon is tried whose mean phase lies near a node of the
// Moon's orbit, and those whose shadow meets the Earth or the Moon are
// worked out in full (solar_eclipse.hpp, local_solar_eclipse.hpp,
// lunar_eclipse.hpp).
//
// The candidates: mean phases k = 0, 1, 2, ... (new moons; k + 1/2 full
// moons) from 2000 Jan 6 and the Moon's mean argument of latitude F at
// them (Meeus, Astronomical Algorithms, 1998, chapters 49 and 54). No
// eclipse happens with |sin F| > 0.36; the test takes 0.40, and the true
// phase lies within 0.6 day of the mean one, which the searches of the
// eclipses allow for.
#pragma once

#include <optional>

#include "almanac/local_solar_eclipse.hpp"
#include "almanac/lunar_eclipse.hpp"
#include "almanac/solar_eclipse.hpp"

namespace cx {

enum class EclipseKind { kSolar, kLunar };

struct EclipseKinds {
  bool solar = true;
  bool lunar = true;
};

struct Eclipse {
  EclipseKind kind = EclipseKind::kSolar;
  double greatest_jd_tdt = 0.0;
  std::optional<SolarEclipse> solar;       // kind kSolar
  LocalSolarEclipse local;                 // kind kSolar, at the place
  std::optional<LunarEclipse> lunar;       // kind kLunar
};

class EclipseFinder {
 public:
  // Eclipses whose greatest eclipse is at or after start_jd_tdt. The place
  // is where the local circumstances (height 0) and the Moon's horizon are
  // taken.
  EclipseFinder(EclipseSky& sky, const EclipseFigures& figures, const HorizonPlace& place,
                double start_jd_tdt, EclipseKinds kinds);
  // The next eclipse; nothing once the sky refuses a date (the ephemeris
  // has written its message: the span's end is reached).
  std::optional<Eclipse> next();
  bool refused() const { return refused_; }

 private:
  std::optional<Eclipse> try_phase(double k);

  EclipseSky& sky_;
  EclipseFigures figures_;
  HorizonPlace place_;
  double start_ = 0.0;
  EclipseKinds kinds_;
  double k_ = 0.0;  // the next phase to try: whole new moons, halves full moons
  bool refused_ = false;
};

}  // namespace cx
