#include "almanac/refraction.hpp"

#include <cmath>

#include "astro/vocabulary.hpp"

namespace cx {

double refraction(double altitude_degrees) {
  constexpr float kLowestAltitude = -4.0f;  // degrees; below it the pole at -4.4 is near
  // In single precision, like the rest of this evaluation.
  constexpr float kRadiansPerDegreeFloat = 0.01745329f;
  float h = static_cast<float>(altitude_degrees);
  if (!(h >= kLowestAltitude)) h = kLowestAltitude;

  float x = h;
  float r = 0.0f;  // arcminutes
  if (x < 4.0f) {
    r = 32.5f - 6.5f * x;  // linear first guess
    x = h + r / 60.0f;
  }
  if (x < 16.0f) {
    r = 1.0f / ((x + 7.31f / (x + 4.4f)) * kRadiansPerDegreeFloat);  // cot z ~ 1 / z
    x = h + r / 60.0f;
  }
  if (x < 87.0f) {
    r = 1.0f / std::tan((x + 7.31f / (x + 4.4f)) * kRadiansPerDegreeFloat);
  }
  return static_cast<double>(r / 60.0f);
}

char day_marker(double hours) {
  static constexpr char kMarkers[] = {'<', 'p', ' ', 'f', '>'};
  if (std::isnan(hours)) return ' ';
  const double index = hours / kHoursPerDay + 3.0;  // 1..5 within the table
  if (index < 1.0) return kMarkers[0];
  if (index >= 6.0) return kMarkers[4];
  return kMarkers[static_cast<int>(index) - 1];
}

}  // namespace cx
