// A line of the F6 rise, transit and set table read back by screen column
// (record position - 2), and the instants its "hh mm" fields stand for.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/text_fields.hpp"

namespace cx::testing {

struct TableRow {
  std::string text;
  int year = 0;
  std::string month;
  int day = 0;
  double jd = 0.0;
  std::string time;  // hh mm ss.s
  char rise_marker = ' ';
  std::string rise;          // "hh mm", "-- --" or "** **"
  std::string rise_azimuth;  // 3 characters
  char transit_marker = ' ';
  std::string transit;
  char side = ' ';
  std::string altitude;
  char set_marker = ' ';
  std::string set;
  std::string set_azimuth;
  bool short_line = false;  // the line stops after the time
};

// A row that holds a table line (year in columns 0-3 and a Julian date).
inline std::optional<TableRow> parse_row(const std::string& row) {
  if (row.size() < 39 || row[0] < '1' || row[0] > '2' || row.find("Pause") != std::string::npos) return std::nullopt;
  TableRow t;
  t.text = row;
  t.year = std::atoi(field(row, 0, 4).c_str());
  t.month = field(row, 5, 3);
  t.day = std::atoi(field(row, 9, 2).c_str());
  t.jd = std::atof(field(row, 13, 14).c_str());
  t.time = field(row, 29, 10);
  t.short_line = row.size() <= 39;
  if (t.short_line) return t;
  t.rise_marker = field(row, 41, 1)[0];
  t.rise = field(row, 42, 5);
  t.rise_azimuth = field(row, 49, 3);
  t.transit_marker = field(row, 54, 1)[0];
  t.transit = field(row, 55, 5);
  t.side = field(row, 62, 1)[0];
  t.altitude = field(row, 63, 2);
  t.set_marker = field(row, 67, 1)[0];
  t.set = field(row, 68, 5);
  t.set_azimuth = field(row, 75, 3);
  return t;
}

inline std::vector<TableRow> table_rows(const std::vector<std::string>& rows) {
  std::vector<TableRow> table;
  for (const std::string& row : rows) {
    if (auto t = parse_row(row)) table.push_back(*t);
  }
  return table;
}

// Days before (<, p) or after (f, >) the line's own day.
inline int marker_days(char marker) {
  switch (marker) {
    case '<': return -2;
    case 'p': return -1;
    case 'f': return 1;
    case '>': return 2;
    default: return 0;
  }
}

// The instant a printed "hh mm" with its marker stands for, on the line of
// Greenwich date line_jd, in a zone `zone_hours` ahead of UT.
inline double printed_jd(double line_jd, char marker, const std::string& hh_mm, double zone_hours) {
  const double m0 = std::floor(line_jd - 0.5) + 0.5 - zone_hours / 24.0;
  const double hours = 24.0 * marker_days(marker) + std::atoi(hh_mm.substr(0, 2).c_str()) +
                       std::atoi(hh_mm.substr(3, 2).c_str()) / 60.0;
  return m0 + hours / 24.0;
}

inline double printed_jd(const TableRow& row, char marker, const std::string& hh_mm, double zone_hours) {
  return printed_jd(row.jd, marker, hh_mm, zone_hours);
}

// The same as a whole number of minutes, for comparing two printed times.
inline long printed_minute(const TableRow& row, char marker, const std::string& hh_mm, double zone_hours = 0) {
  return std::lround(printed_jd(row, marker, hh_mm, zone_hours) * 1440.0);
}

}  // namespace cx::testing
