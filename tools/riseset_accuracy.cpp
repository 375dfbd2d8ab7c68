// Accuracy of the rise, transit and set table over the whole ephemeris
// span: the Sun, the Moon, Mercury, Venus, Mars, Jupiter and the 57
// navigation stars, at latitudes -75, -70, -65, -60, -40, 0, 40, 60, 65, 70,
// 75 and longitudes -90, 0, 30, every printed rise, set and local transit against the true event on
// the engine's own apparent places (riseset_accuracy.hpp). Prints the
// distribution of the differences per object class as Markdown.
//
//   cmake --build build --target cx_riseset_accuracy && build/cx_riseset_accuracy
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"
#include "tools/riseset_accuracy.hpp"

// Every run of measure adds to the one tally, and printing starts only after the last run, since
// the medians and percentiles need all values at once. 11 latitudes, 3 longitudes and 63 objects
// make 2079 runs.
int main() {
  using namespace cx;
  using namespace cx::riseset_accuracy;
  // The table and the sink are declared outside the loops because each engine holds only pointers
  // to them, so they must outlive it.
  ObjectTable table = ObjectTable::built_in();
  SilentSink sink;
  Tally tally;
  std::vector<std::int16_t> objects = {kSun, kMoon, kMercury, kVenus, kMars, kJupiter};
  // Stars go in as -1 to -57; class_of sorts negative numbers into the star class.
  for (std::int16_t s = 1; s <= 57; ++s) objects.push_back(static_cast<std::int16_t>(-s));
  // First allowed date JD 2447144.5; the table starts two days before its
  // first line, and its last line comes a day before the last allowed date.
  const double first_jd = 2447147.5;
  // Lines are one day apart, so the last of 400 starts at JD 2447147.5 + 399 = 2447546.5. Events
  // too close to the end are counted apart by measure.
  const int lines = 400;
  for (const double latitude : {-75.0, -70.0, -65.0, -60.0, -40.0, 0.0, 40.0, 60.0, 65.0, 70.0, 75.0}) {
    for (const double longitude : {-90.0, 0.0, 30.0}) {
      for (const std::int16_t object : objects) {
        // A new engine for each object and place keeps state left by one run out of the next.
        Engine engine;
        // The true events are found with this same level, so the differences show the error of the
        // table method and not the gap between accuracy levels.
        engine.accuracy_level = kReducedAccuracy;
        engine.stars = &table;
        engine.messages = &sink;
        measure(engine, object, latitude, longitude, first_jd, lines, tally);
      }
    }
    // Progress goes to stderr so that redirected output holds only the report.
    std::fprintf(stderr, "latitude %g done\n", latitude);
  }

  std::printf("| class | events | rise/set median | 99th pct | worst | transit median | 99th pct | worst |"
              " Greenwich transit worst (s) |\n|---|---|---|---|---|---|---|---|---|\n");
  for (int c = 0; c < kClasses; ++c) {
    const ClassTally& t = tally.classes[c];
    double greenwich_worst = 0.0;
    for (double s : t.greenwich_seconds) greenwich_worst = std::fmax(greenwich_worst, std::fabs(s));
    // The fraction 1.0 gives the largest magnitude, because the index is capped at the last value.
    // With 150 values, 0.99 gives index 148, the second largest. An empty class prints 0.00.
    std::printf("| %s | %zu + %zu | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", class_name(c),
                t.horizon_minutes.size(), t.transit_minutes.size(), quantile_of_magnitude(t.horizon_minutes, 0.5),
                quantile_of_magnitude(t.horizon_minutes, 0.99), quantile_of_magnitude(t.horizon_minutes, 1.0),
                quantile_of_magnitude(t.transit_minutes, 0.5), quantile_of_magnitude(t.transit_minutes, 0.99),
                quantile_of_magnitude(t.transit_minutes, 1.0), greenwich_worst);
  }
  std::printf("\n| class | over 1 min (rise/set) | over 2 min | no true crossing near | wrong no-event | no-event |"
              " carried over | grazing | not checked (span end) |\n|---|---|---|---|---|---|---|---|---|\n");
  for (int c = 0; c < kClasses; ++c) {
    const ClassTally& t = tally.classes[c];
    long over1 = 0;
    long over2 = 0;
    for (double m : t.horizon_minutes) {
      // These differences include the rounding to the minute: an event computed 0.8 min late and
      // rounded up by 0.4 counts as 1.2. Anything over 2 min is counted in both columns.
      over1 += std::fabs(m) > 1.0;
      over2 += std::fabs(m) > 2.0;
    }
    // A wrong no-event is also included in the no-event count. Events near the span end are left
    // out of all the other columns.
    std::printf("| %s | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n", class_name(c), over1, over2,
                t.unmatched_crossings, t.wrong_no_event, t.no_event, t.carried_over, t.grazing, t.past_the_span);
  }
  std::printf("\n| class | method alone (unrounded): median | 99th pct | worst | beyond 1 min by latitude |\n"
              "|---|---|---|---|---|\n");
  for (int c = 0; c < kClasses; ++c) {
    const ClassTally& t = tally.classes[c];
    std::string by_latitude;
    // The map runs from south to north and holds only latitudes with such events. Its counts come
    // from the rounded differences, while the quantiles of the row are unrounded.
    for (const auto& [latitude, count] : t.over_one_minute_by_latitude) {
      by_latitude += std::to_string(latitude) + ": " + std::to_string(count) + " ";
    }
    std::printf("| %s | %.2f | %.2f | %.2f | %s|\n", class_name(c), quantile_of_magnitude(t.method_minutes, 0.5),
                quantile_of_magnitude(t.method_minutes, 0.99), quantile_of_magnitude(t.method_minutes, 1.0),
                by_latitude.c_str());
  }
  std::printf("\n| class | latitude | rises + sets | median | 99th pct | worst | over 1 min |\n"
              "|---|---|---|---|---|---|---|\n");
  for (int c = 0; c < kClasses; ++c) {
    // Limits belong to the lower band: latitudes of 65 north and south count in 50-65, those of 70
    // and 75 in 65-75.
    for (int b = 0; b < kBands; ++b) {
      const std::vector<double>& m = tally.classes[c].horizon_minutes_by_band[b];
      long over1 = 0;
      for (double v : m) over1 += std::fabs(v) > 1.0;
      std::printf("| %s | %s | %zu | %.2f | %.2f | %.2f | %ld |\n", class_name(c), band_name(b), m.size(),
                  quantile_of_magnitude(m, 0.5), quantile_of_magnitude(m, 0.99), quantile_of_magnitude(m, 1.0), over1);
    }
  }
  std::printf("\nWorst cases:\n");
  for (int c = 0; c < kClasses; ++c) {
    const ClassTally& t = tally.classes[c];
    // The sign is kept here: plus means printed later than true. The JD is that of the true event,
    // and a class with no differences shows zeros and a blank event.
    for (const Worst* w : {&t.worst_horizon, &t.worst_transit}) {
      std::printf("- %s: %+.2f min, object %d, latitude %g, longitude %g, JD %.4f, event %c\n", class_name(c),
                  w->minutes, w->object, w->latitude, w->longitude, w->jd, w->event);
    }
  }
  std::printf("\nUnmatched and wrong events (first of each class):\n");
  for (int c = 0; c < kClasses; ++c) {
    // measure stops at 40 notes per class, so the list can be shorter than the counts above.
    for (const std::string& text : tally.classes[c].notes) std::printf("- %s: %s\n", class_name(c), text.c_str());
  }
  // The passes are the maximum over all runs, the guard stops their sum.
  std::printf("\nMost passes of a transit iteration: %d; iterations stopped by the guard: %d\n",
              tally.most_transit_passes, tally.guard_stops);
  std::printf("Most places of a rise or set refinement: %d; refinements stopped by the guard: %d\n",
              tally.most_event_passes, tally.event_guard_stops);
  return 0;
}
