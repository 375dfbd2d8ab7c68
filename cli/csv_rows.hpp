// The tabular reports as CSV (RFC 4180: CR LF, fields with a comma, quote
// or line end quoted): a header naming each column with its unit, then one
// row per table line. Numbers are the shortest decimal text that reads
// back to the same double; rise, transit and set are ISO 8601 in the zone
// of the report, and a status column says where the report prints a
// marker instead of a time. The column names are listed in the man page.
#pragma once

#include <string>
#include <vector>

#include "platform/output_file.hpp"
#include "reports/report_rows.hpp"

namespace cx {

class CsvRows final : public ReportRows {
 public:
  explicit CsvRows(OutputFile& out) : out_(out) {}

  void position_heads(PositionKind kind, bool body) override;
  void place_row(double jd_tdt, const Place& place) override;
  void ecliptic_row(double jd_tdb, double longitude_rad, double latitude_rad, double distance_au) override;
  void rectangular_row(double jd_tdb, const Vec3& position_au) override;
  void physical_heads(PhysicalKind kind) override;
  void physical_row(double jd, const PhysicalEphemeris& values) override;
  void sidereal_heads() override;
  void sidereal_row(double jd_ut, double apparent_hours, double mean_hours, double local_hours) override;
  void rise_set_heads(double zone_hours) override;
  void rise_set_row(const RiseSetLine& line) override;
  void navigation_heads(double jd_ut) override;
  void navigation_row(const NavigationLine& line) override;
  void aries_row(double gha_degrees) override;
  void configuration_heads(double jd_tdt) override;
  void configuration_row(const ConfigurationRow& row) override;
  // The sight reduction (cli/csv_sight_rows.cpp): a row per sight, then the fix.
  void sight_reduction(const FixOutcome& fix) override;
  // The daily page (cli/csv_sight_rows.cpp): a row per body and hour, then the stars.
  void daily_page(const DailyPage& page) override;
  void twilight_heads(double zone_hours) override;
  void twilight_row(const TwilightLine& line) override;
  void phenomena_heads() override;
  void phenomena_row(const Phenomenon& event) override;
  void eclipse_heads() override;
  void eclipse_row(const Eclipse& eclipse) override;

  // Runs at many places (--places): from now on every row starts with the
  // place's name, under a leading `place` column, and the header is written
  // once, by the first place's report.
  void begin_place(const std::string& name);

  // The system's reason when a row could not be written (the output is
  // closed then, and later rows are dropped); "" while every row went out.
  const std::string& write_failure() const { return write_failure_; }

 private:
  void write(const std::vector<std::string>& fields);
  void write_head(const std::vector<std::string>& names);
  // A line: the place's cell first when there is a place column.
  void put(const std::string& place, const std::vector<std::string>& fields);

  OutputFile& out_;
  bool body_ = true;
  PhysicalKind physical_ = PhysicalKind::kIllumination;
  double zone_hours_ = 0.0;
  double jd_ = 0.0;
  std::string write_failure_;
  bool places_ = false;  // a leading place column
  std::string place_;
  bool head_written_ = false;
};

// The pieces, for the tests.
std::string csv_number(double value);
std::string csv_field(const std::string& text);
// A text cell (a name, a status word) safe in a spreadsheet: one that
// starts with = + - @ TAB or CR gets a leading ' so that it is not read as
// a formula. Numbers and times are not passed through it.
std::string csv_text(const std::string& text);
// A stored name without its padding, in UTF-8, as a text cell.
std::string trimmed_name(const std::string& cp437_name);
// An instant (Julian date) read on the clock of a zone, ISO 8601 to the
// second with the zone's offset: "1988-01-01T07:18:23-06:00".
std::string iso_zone_time(double jd, double zone_hours);
// A UT instant (Julian date) in ISO 8601 with the milliseconds and "Z":
// "2024-01-11T11:57:24.612Z".
std::string iso_utc_time(double jd_ut);

}  // namespace cx
