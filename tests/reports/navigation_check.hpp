// What the navigation tests share: angle differences folded into
// (-180, 180], the ALL-list request at an assumed position, and a line of
// the table held against a reference place to its printed 0.1.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reports/navigation_table.hpp"

namespace cx::testing {

inline double wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// Every object of the navigation list at UT jd_ut, seen from latitude and
// longitude (degrees, north and east positive).
inline NavigationRequest all_objects_request(double jd_ut, double latitude, double longitude) {
  NavigationRequest request;
  request.jd_ut = jd_ut;
  request.latitude_degrees = latitude;
  request.longitude_degrees = longitude;
  request.all_objects = true;
  return request;
}

// The reference's GHA, Dec, Hc and Zn, in degrees.
struct HorizonPlace {
  double gha_degrees, dec_degrees, hc_degrees, zn_degrees;
};

// Line minus reference: GHA, Dec and Hc in arcminutes, Zn in degrees; the
// worst of several lines with take().
struct Differences {
  double gha = 0.0, dec = 0.0, hc = 0.0, zn = 0.0;
  void take(double d_gha, double d_dec, double d_hc, double d_zn) {
    gha = std::fmax(gha, std::fabs(d_gha));
    dec = std::fmax(dec, std::fabs(d_dec));
    hc = std::fmax(hc, std::fabs(d_hc));
    zn = std::fmax(zn, std::fabs(d_zn));
  }
  void take(const Differences& d) { take(d.gha, d.dec, d.hc, d.zn); }
};

// The line against `want`, each of the four within 0.1 (arcminutes; Zn in
// degrees), the last printed digit. `against` names the reference in a
// failure ("" or, e.g., " on the report's TT").
inline Differences expect_within_printed_digit(const NavigationLine& line, const HorizonPlace& want,
                                               const std::string& against = "") {
  Differences d;
  d.gha = wrapped(line.gha_degrees - want.gha_degrees) * 60.0;
  d.dec = (line.dec_degrees - want.dec_degrees) * 60.0;
  d.hc = (line.hc_degrees - want.hc_degrees) * 60.0;
  d.zn = wrapped(line.zn_degrees - want.zn_degrees);
  EXPECT_LE(std::fabs(d.gha), 0.1) << "GHA" << against << ", arcminutes";
  EXPECT_LE(std::fabs(d.dec), 0.1) << "Dec" << against << ", arcminutes";
  EXPECT_LE(std::fabs(d.hc), 0.1) << "Hc" << against << ", arcminutes";
  EXPECT_LE(std::fabs(d.zn), 0.1) << "Zn" << against << ", degrees";
  return d;
}

}  // namespace cx::testing
