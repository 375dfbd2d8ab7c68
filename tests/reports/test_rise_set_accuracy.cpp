// The rise, transit and set table against the true events found by root
// finding on the engine's own apparent places (tools/riseset_accuracy.hpp),
// over two months at a few places. The whole span, every object and every
// place are measured by tools/riseset_accuracy.cpp (docs/accuracy.md);
// here the bounds are generous and catch a broken method, not its limits.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"
#include "tools/riseset_accuracy.hpp"

namespace cx {
namespace {

using namespace riseset_accuracy;

TEST(RiseSetAccuracy, PrintedTimesAgreeWithTheTrueEvents) {
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  Tally tally;
  const std::int16_t objects[] = {0, 10, 1, 2, 4, 5, -18, -66, -17, -49};
  for (const double latitude : {-40.0, 0.0, 40.0, 60.0}) {
    for (const std::int16_t object : objects) {
      Engine engine;
      engine.accuracy_level = kReducedAccuracy;
      engine.stars = &table;
      engine.messages = &sink;
      measure(engine, object, latitude, latitude > 0 ? -90.0 : 30.0, 2447300.5, 60, tally);
    }
  }
  for (int c = 0; c < kClasses; ++c) {
    SCOPED_TRACE(class_name(c));
    const ClassTally& t = tally.classes[c];
    ASSERT_FALSE(t.horizon_minutes.empty());
    const double median = quantile_of_magnitude(t.horizon_minutes, 0.5);
    const double p99 = quantile_of_magnitude(t.horizon_minutes, 0.99);
    const double transit_worst = quantile_of_magnitude(t.transit_minutes, 1.0);
    std::printf("%-8s rise/set median %.2f min, 99%% %.2f min, worst %.2f; transit worst %.2f min\n",
                class_name(c), median, p99, quantile_of_magnitude(t.horizon_minutes, 1.0), transit_worst);
    // Rounding to the minute alone gives up to 0.5.
    EXPECT_LT(median, 0.5);
    EXPECT_LT(p99, 2.0);
    EXPECT_LT(transit_worst, 1.0);
    EXPECT_EQ(t.wrong_no_event, 0);
  }
  EXPECT_EQ(tally.guard_stops, 0);
}

}  // namespace
}  // namespace cx
