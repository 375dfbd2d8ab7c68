// What the eclipse computations take from the ephemeris: the geocentric
// apparent places of the Sun and the Moon (true equator and equinox of
// date) with their geometric distances, and Delta T. The program's own sky
// takes them from compute_place at full accuracy and time/delta_t.hpp; a
// test hands in another sky (a reference ephemeris through another
// reduction, or another Delta T) and gets the same geometry on it.
#pragma once

#include "ephemeris/engine.hpp"
#include "ephemeris/vec3.hpp"

namespace cx {

struct SunAndMoon {
  Vec3 sun{};   // geocentric, AU, true equator and equinox of date (apparent direction)
  Vec3 moon{};  // likewise
};

class EclipseSky {
 public:
  virtual ~EclipseSky() = default;
  // The places at an instant (TDT); false where the ephemeris refuses the
  // date (it has written its message then).
  virtual bool places(double jd_tdt, SunAndMoon& out) = 0;
  // Delta T = TDT - UT, seconds.
  virtual double delta_t_seconds(double jd_tdt) = 0;
};

class EngineSky final : public EclipseSky {
 public:
  explicit EngineSky(Engine& engine) : engine_(engine) {}
  bool places(double jd_tdt, SunAndMoon& out) override;
  double delta_t_seconds(double jd_tdt) override;

 private:
  Engine& engine_;
};

// Greenwich apparent sidereal time, radians, at an instant given in TDT on
// the sky's Delta T.
double greenwich_apparent_sidereal_radians(EclipseSky& sky, double jd_tdt);

// The unit vector of a right ascension and declination, radians.
Vec3 unit_vector(double ra_radians, double dec_radians);

}  // namespace cx
