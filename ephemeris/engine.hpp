// The ephemeris engine's program-wide state: the accuracy level that every
// report sets on entry, and the caches that keep values between calls (the
// Earth's last barycentric position, the last precession and nutation
// matrices, and each body's last decoded block of the extended ephemeris).
// Each cache serves only requests whose value it holds exactly (same date,
// same epochs, same accuracy level), so that no result depends on the calls
// made before it. One Engine lives in the session; a test resets it by
// constructing a fresh one.
#pragma once

#include <cstdint>

#include "ephemeris/extended_ephemeris.hpp"
#include "ephemeris/vec3.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

class MessageSink;
class StarSource;

struct EarthCache {
  double jd_tdb = 0.0;            // date of the last Earth evaluation; 0 = empty
  std::int16_t accuracy_level = 0;  // level in force at that evaluation
  Vec3 position{};                // barycentric, AU, J2000 mean equator
  // Outside the 1988 tables the geocentre is the Earth-Moon barycentre less
  // the Moon's share, so the geocentric Moon of that date and level is
  // summed with it; kept here, the light time's first evaluation of the
  // Moon at the same instant takes it instead of summing its series again.
  bool has_moon = false;
  Vec3 moon{};                    // geocentric, AU, J2000 mean equator
  // The barycentric velocity of that date and level, once a request has
  // asked for it.
  bool has_velocity = false;
  Vec3 velocity{};                // AU/day
};

struct PrecessionCache {
  double epoch1 = 0.0;  // Julian dates the matrix was built for; 0 = empty
  double epoch2 = 0.0;
  Mat3 matrix{};
};

struct NutationCache {
  double jd = 0.0;  // Julian date the matrix was built for; 0 = empty
  bool reduced = false;  // built from the short series of reduced accuracy
  Mat3 matrix{};
};

struct Engine {
  // AccuracyLevel: full for positions and sidereal time; reduced for the
  // physical ephemeris, daily configuration, rise/set and navigation.
  std::int16_t accuracy_level = kFullAccuracy;
  EarthCache earth;
  PrecessionCache precession;
  NutationCache nutation;
  ExtendedBlockCache extended;
  // Where refused dates are reported; null drops the message.
  MessageSink* messages = nullptr;
  // Where the stars of negative object numbers come from; null means no
  // stars.
  const StarSource* stars = nullptr;
  // While set, evaluations may reach kSeriesReachDays beyond the allowed
  // span (ephemeris/ephemeris.hpp): the light time of a place at the
  // span's first instant, the transits a rise and set table finds before
  // its first date and after its last. Set it through ReachBeyondSpan.
  bool reach_beyond_span = false;
};

// Lets the engine reach beyond the span (or not, with reach = false) for as
// long as it lives.
class ReachBeyondSpan {
 public:
  explicit ReachBeyondSpan(Engine& engine, bool reach = true) : engine_(engine), was_(engine.reach_beyond_span) {
    engine.reach_beyond_span = reach;
  }
  ~ReachBeyondSpan() { engine_.reach_beyond_span = was_; }
  ReachBeyondSpan(const ReachBeyondSpan&) = delete;
  ReachBeyondSpan& operator=(const ReachBeyondSpan&) = delete;

 private:
  Engine& engine_;
  bool was_;
};

}  // namespace cx
