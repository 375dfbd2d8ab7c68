// Accuracy of the phenomena over the span: every event of every tenth
// year from 1800 to 2199 (the argument changes the stride) and of 2199 against the same
// event in the independent sky of tests/almanac/phenomena_reference.hpp
// (ERFA's reduction of the Swiss Ephemeris). For a crossing the reference
// instant is its own root, found by bisection to 1e-4 s; for an extremum
// the root of the reference's rate. Prints, per kind, the number of
// events, the largest and the 99th-percentile time difference (s), and the
// largest difference of the quantity, as Markdown; each event more than
// 0.5 s (a crossing) or 30 s (an extremum) from the reference is named on
// standard error.
//
//   cmake --build build-test --target cx_phenomena_accuracy && build-test/cx_phenomena_accuracy [STRIDE]
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "almanac/phenomena.hpp"
#include "ephemeris/ephemeris.hpp"
#include "tests/almanac/phenomena_reference.hpp"

namespace {

using namespace cx;
using namespace cx::phenomena_reference;

// The reference instant of an event: the root of the reference function
// (crossing) or of its rate (extremum) within +-window days of the
// program's instant, by bisection.
double reference_instant(ReferenceSky& sky, const Phenomenon& p, double window) {
  const bool crossing = rule_of(p.kind).rule == Rule::kCrossing;
  auto g = [&](double t) { return crossing ? reference_function(sky, p, t) : reference_rate(sky, p, t); };
  double a = p.jd_tdt - window, b = p.jd_tdt + window;
  double ga = g(a);
  const double gb = g(b);
  if ((ga > 0.0) == (gb > 0.0)) return NAN;  // no root of the reference within the window
  while (b - a > 1e-9) {
    const double m = 0.5 * (a + b);
    const double gm = g(m);
    if ((gm > 0.0) == (ga > 0.0)) {
      a = m;
      ga = gm;
    } else {
      b = m;
    }
  }
  return 0.5 * (a + b);
}

double reference_value(ReferenceSky& sky, const Phenomenon& p) {
  const double t = p.jd_tdt;
  switch (p.unit) {
    case PhenomenonUnit::kAu: return sky.body(t, kSun).distance_au;
    case PhenomenonUnit::kKm: return sky.body(t, kMoon).distance_au * kAuKm;
    case PhenomenonUnit::kDegrees:
      if (p.kind == PhenomenonKind::kMoonConjunction) return sky.body(t, kMoon).dec_degrees - sky.object(t, p).dec_degrees;
      return separation_degrees(sky.body(t, p.body), sky.body(t, kSun));
    case PhenomenonUnit::kNone: break;
  }
  return 0.0;
}

struct Tally {
  std::vector<double> seconds;
  double worst_value = 0.0;
  int missing = 0;
};

}  // namespace

int main(int argc, char** argv) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  reference::SwissSource::use_the_file_from_1800();
  ReferenceSky sky;
  std::map<int, Tally> tallies;
  std::vector<int> years;
  const int every = argc > 1 ? std::atoi(argv[1]) : 10;
  for (int y = 1800; y < 2200; y += every) years.push_back(y);
  years.push_back(2199);
  for (const int year : years) {
    // 1 January of the year, 0h TDT (Gregorian: 365.2425 days a year from
    // 2000 Jan 1.5 is close enough for a whole-year sample).
    const double first = std::max(kFirstAllowedJd, 2451544.5 + std::round((year - 2000) * 365.2425));
    const double last = std::min(kLastAllowedJd, first + 365.0);
    Engine engine;
    for (const Phenomenon& p : find_phenomena(engine, first, last, kAllPhenomena)) {
      Tally& tally = tallies[static_cast<int>(p.kind)];
      const bool crossing = rule_of(p.kind).rule == Rule::kCrossing;
      const double t = reference_instant(sky, p, crossing ? 60.0 / 86400.0 : 600.0 / 86400.0);
      if (std::isnan(t)) {
        ++tally.missing;
        continue;
      }
      tally.seconds.push_back(std::fabs(p.jd_tdt - t) * 86400.0);
      if (tally.seconds.back() > (crossing ? 0.5 : 30.0)) {
        std::fprintf(stderr, "%s at JD %.6f: %.1f s from the reference\n", kind_name(p.kind), p.jd_tdt,
                     tally.seconds.back());
      }
      if (p.unit != PhenomenonUnit::kNone) {
        tally.worst_value = std::max(tally.worst_value, std::fabs(p.value - reference_value(sky, p)));
      }
    }
  }
  std::printf("| Event | events | largest |dt| (s) | 99%% below (s) | largest quantity difference | outside the window |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (auto& [kind, tally] : tallies) {
    std::sort(tally.seconds.begin(), tally.seconds.end());
    const std::size_t n = tally.seconds.size();
    const double worst = n ? tally.seconds.back() : 0.0;
    const double p99 = n ? tally.seconds[std::min(n - 1, static_cast<std::size_t>(0.99 * static_cast<double>(n)))] : 0.0;
    const auto k = static_cast<PhenomenonKind>(kind);
    const char* unit = k == PhenomenonKind::kPerihelion || k == PhenomenonKind::kAphelion ? " AU"
                       : k == PhenomenonKind::kPerigee || k == PhenomenonKind::kApogee   ? " km"
                       : k >= PhenomenonKind::kGreatestElongationEast && k != PhenomenonKind::kStationaryRetrograde &&
                               k != PhenomenonKind::kStationaryDirect
                           ? " deg"
                           : "";
    if (*unit != '\0') {
      std::printf("| %s | %zu | %.3f | %.3f | %.2g%s | %d |\n", kind_name(k), n, worst, p99, tally.worst_value, unit,
                  tally.missing);
    } else {
      std::printf("| %s | %zu | %.3f | %.3f | - | %d |\n", kind_name(k), n, worst, p99, tally.missing);
    }
  }
  swe_close();
  return 0;
}
