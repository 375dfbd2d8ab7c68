// Positions from the stored tables at full accuracy, in the form the ERFA
// reference chain takes its positions: a fresh engine of its own, so the
// program's caches are not touched.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/vec3.hpp"

namespace cx::reference {

struct TableSource {
  Engine engine;
  Vec3 barycentric(int body, double jd) {
    Vec3 p{}, v{};
    std::int16_t status = 0;
    evaluate_ephemeris(engine, jd, static_cast<std::int16_t>(body), 0, p, v, status);
    EXPECT_EQ(status, 0);
    return p;
  }
  Vec3 earth_velocity(double jd) {
    Vec3 p{}, v{};
    std::int16_t status = 0;
    evaluate_ephemeris(engine, jd, kEarth, 0, p, v, status);
    return v;
  }
};

}  // namespace cx::reference
