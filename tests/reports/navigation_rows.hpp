// An object line of the F7 navigation report read back by screen column
// (record position - 2). The row is turned back into code page 437 first,
// so that columns are bytes.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/cp437.hpp"
#include "tests/support/text_fields.hpp"

namespace cx::testing {

// "ddd mm.m" (mode 1) or "sdd mm.m" with s one of ' ', 'n', 's', '+', '-'.
inline double degrees_of(const std::string& text) {
  const char sign = text[0];
  const double d = std::atof(text.substr(0, 3).c_str() + (sign == ' ' || std::isdigit(sign) ? 0 : 1));
  const double m = std::atof(text.substr(4, 4).c_str());
  const double value = d + m / 60.0;
  return (sign == 's' || sign == '-') ? -value : value;
}

struct ObjectRow {
  std::string record;  // CP437, one byte per column
  std::string name;
  double gha = 0.0, dec = 0.0, hc = 0.0, zn = 0.0;
  bool corrections = false;  // the bar at column 51 opens the four corrections
  std::string refr_text, sd_text, pa_text, sum_text;
  double refr = 0.0, sd = 0.0, pa = 0.0, sum = 0.0;
};

inline ObjectRow parse_object(const std::string& utf8_row) {
  ObjectRow o;
  o.record = cp437(utf8_row);
  o.name = field(o.record, 0, 8);
  o.gha = degrees_of(field(o.record, 11, 8));
  o.dec = degrees_of(field(o.record, 22, 8));
  o.hc = degrees_of(field(o.record, 33, 8));
  o.zn = std::atof(field(o.record, 44, 5).c_str());
  o.corrections = o.record.size() > 51 && static_cast<unsigned char>(o.record[51]) == 0xB3;
  o.refr_text = field(o.record, 52, 5);
  o.sd_text = field(o.record, 57, 7);
  o.pa_text = field(o.record, 64, 7);
  o.sum_text = field(o.record, 71, 7);
  o.refr = std::atof(o.refr_text.c_str());
  o.sd = std::atof(o.sd_text.c_str());
  o.pa = std::atof(o.pa_text.c_str());
  o.sum = std::atof(o.sum_text.c_str());
  return o;
}

}  // namespace cx::testing
