/*
 * Folds a longitude by at most one turn: 190 becomes -170, -180 stays -180.
 */
#include "reports/rise_set_longitude.hpp"

namespace cx {

double longitude_reduced_once(double longitude_degrees) {
  if (longitude_degrees > 180.0) return longitude_degrees - 360.0;
  if (longitude_degrees < -180.0) return longitude_degrees + 360.0;
  return longitude_degrees;
}

}  // namespace cx
