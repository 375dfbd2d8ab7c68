// --places: one run of riseset or navigation over a list of places gives
// what a run per place gives, the text reports one after the other and the
// CSV tables as one with a leading place column; rows that cannot be used
// are named on standard error and the others still run.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/place_list.hpp"
#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::lines_of;
using testing_support::run_program;

struct Site {
  const char* name;
  const char* lat;
  const char* lon;
  const char* zone;
};

// East and west, north and south, a zone with minutes, beyond the polar circle.
const Site kSites[] = {
    {"Berlin", "52.52", "13.40", "1"},
    {"Quito", "-0.18", "-78.47", "-5"},
    {"Kathmandu", "27.7", "85.3", "5.75"},
    {"Longyearbyen", "78.2", "15.6", "1"},
};

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string sites_file(bool with_zone) {
  std::string text = with_zone ? "name,lat,lon,zone\n" : "name,lat,lon\n";
  for (const Site& s : kSites) {
    text += std::string(s.name) + "," + s.lat + "," + s.lon + (with_zone ? std::string(",") + s.zone : "") + "\n";
  }
  return text;
}

std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

struct CommandCase {
  const char* label;
  std::vector<std::string> words;
  bool zone;  // the command takes --zone
};

const std::vector<CommandCase> kCommands = {
    {"Sun", {"riseset", "--object", "SUN", "--start", "20260320.0", "--lines", "3"}, true},
    {"Moon", {"riseset", "--object", "MOON", "--start", "880101.0", "--lines", "5"}, true},
    {"navigation ALL", {"navigation", "--object", "ALL", "--start", "880101.12"}, false},
    {"twilight", {"twilight", "--start", "20270320.0", "--lines", "3"}, true},
};

// The text of a run over the list is the runs at each place, one after the
// other; the CSV is their tables under one header, each row led by the
// place's name.
TEST(Places, EachPlaceGetsTheReportOfItsOwnRun) {
  const auto folder = fresh_folder("places-same");
  write_file(folder / "sites.csv", sites_file(true));
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.label);
    std::string text, csv_rows;
    std::string header;
    for (const Site& s : kSites) {
      std::vector<std::string> place{"--lat", s.lat, "--lon", s.lon};
      if (c.zone) place.insert(place.end(), {"--zone", s.zone});
      const auto one = run_program(with(c.words, place), folder);
      ASSERT_EQ(one.status, 0) << one.err;
      text += one.out;
      const auto table = run_program(with(with(c.words, place), {"--csv"}), folder);
      ASSERT_EQ(table.status, 0) << table.err;
      const auto rows = lines_of(table.out, "\r\n");
      ASSERT_GE(rows.size(), 2u);
      header = "place," + rows[0];
      for (std::size_t i = 1; i < rows.size(); ++i) csv_rows += std::string(s.name) + "," + rows[i] + "\r\n";
    }
    const auto all = run_program(with(c.words, {"--places", "sites.csv"}), folder);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out, text);
    const auto all_csv = run_program(with(c.words, {"--places", "sites.csv", "--csv"}), folder);
    EXPECT_EQ(all_csv.status, 0) << all_csv.err;
    EXPECT_EQ(all_csv.out, header + "\r\n" + csv_rows);
  }
}

// Without a zone column every place takes --zone (else CX.DFT's or the
// built-in zone); an empty zone cell does the same.
TEST(Places, WithoutAZoneColumnTheZoneOptionHolds) {
  const auto folder = fresh_folder("places-zone");
  write_file(folder / "sites.csv", sites_file(false));
  write_file(folder / "mixed.csv", "name,zone,lat,lon\nBerlin,,52.52,13.40\nQuito,-5,-0.18,-78.47\n");
  const std::vector<std::string> sun{"riseset", "--object", "SUN", "--start", "20260320.0", "--lines", "2"};
  const auto all = run_program(with(sun, {"--places", "sites.csv", "--zone", "3"}), folder);
  ASSERT_EQ(all.status, 0) << all.err;
  std::string expected;
  for (const Site& s : kSites) expected += run_program(with(sun, {"--lat", s.lat, "--lon", s.lon, "--zone", "3"}), folder).out;
  EXPECT_EQ(all.out, expected);

  const auto mixed = run_program(with(sun, {"--places", "mixed.csv", "--zone", "2"}), folder);
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_EQ(mixed.out, run_program(with(sun, {"--lat", "52.52", "--lon", "13.40", "--zone", "2"}), folder).out +
                           run_program(with(sun, {"--lat", "-0.18", "--lon", "-78.47", "--zone", "-5"}), folder).out);
}

// A row that cannot be used: one message naming its line, the next row
// runs, and the status is 1 at the end.
TEST(Places, ABadRowIsNamedAndTheRunGoesOn) {
  const auto folder = fresh_folder("places-bad");
  write_file(folder / "bad.csv",
             "name,lat,lon,zone\r\n"
             "Berlin,52.52,13.40,1\r\n"
             "Nowhere,north,13.40,1\r\n"
             "\r\n"
             "Pole,91,0,0\r\n"
             ",10,10,0\r\n"
             "\"Quito, Ecuador\",-0.18,-78.47,-5\r\n"
             "Far,10,200,0\r\n"
             "Odd,10,10,5.3\r\n");
  const std::vector<std::string> sun{"riseset", "--object", "SUN", "--start", "20260320.0", "--lines", "2", "--csv"};
  const auto r = run_program(with(sun, {"--places", "bad.csv"}), folder);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "caelumbrinetta: bad.csv: line 3: cannot read lat 'north'\n"
            "caelumbrinetta: bad.csv: line 5: lat '91' is not within -90 to 90\n"
            "caelumbrinetta: bad.csv: line 6: no name\n"
            "caelumbrinetta: bad.csv: line 8: lon '200' is not within -180 to 180\n"
            "caelumbrinetta: bad.csv: line 9: cannot read zone '5.3' (hours from -14 to 14)\n");
  const auto rows = lines_of(r.out, "\r\n");
  ASSERT_EQ(rows.size(), 1u + 3u + 2u) << r.out;  // Berlin (east) has the short first line
  EXPECT_EQ(rows[1].rfind("Berlin,", 0), 0u);
  EXPECT_EQ(rows[4].rfind("\"Quito, Ecuador\",", 0), 0u) << rows[4];

  write_file(folder / "header.csv", "place,latitude,lon\nBerlin,52.52,13.40\n");
  const auto header = run_program(with(sun, {"--places", "header.csv"}), folder);
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(header.out, "");
  EXPECT_EQ(header.err, "caelumbrinetta: header.csv: line 1: the header needs the columns name, lat and lon\n");

  const auto missing = run_program(with(sun, {"--places", "none.csv"}), folder);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "caelumbrinetta: cannot read --places 'none.csv': No such file or directory\n");
}

// "-" reads the list from standard input.
TEST(Places, ADashReadsStandardInput) {
  const auto folder = fresh_folder("places-stdin");
  write_file(folder / "sites.csv", sites_file(true));
  const std::string program = testing_support::kProgram;
  const auto piped = run_program(
      {"-c", "exec '" + program + "' navigation --object VEGA --start 880101.12 --places - --csv < sites.csv"}, folder,
      {}, "/bin/sh");
  const auto named = run_program({"navigation", "--object", "VEGA", "--start", "880101.12", "--places", "sites.csv", "--csv"},
                                 folder);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, named.out);
  EXPECT_GT(lines_of(named.out, "\r\n").size(), 4u);
}

// The reader: quoted fields (commas, doubled quotes, a line end inside),
// columns in any order and extra ones ignored, the line numbers of the file.
TEST(Places, TheListReaderFollowsCsvQuoting) {
  const auto places = read_place_list(
      "note,lon,name,lat\n"
      "x,13.4,\"Berlin, \"\"Mitte\"\"\",52.5\n"
      "\"two\nlines\",1,Next,2\n"
      "y,3,Third,-4\n");
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].name, "Berlin, \"Mitte\"");
  EXPECT_DOUBLE_EQ(places[0].latitude_degrees, 52.5);
  EXPECT_DOUBLE_EQ(places[0].longitude_degrees, 13.4);
  EXPECT_FALSE(places[0].zone_hours.has_value());
  EXPECT_EQ(places[0].line_number, 2);
  EXPECT_EQ(places[1].name, "Next");
  EXPECT_EQ(places[1].line_number, 3);
  EXPECT_EQ(places[2].name, "Third");
  EXPECT_EQ(places[2].line_number, 5);
  EXPECT_DOUBLE_EQ(places[2].latitude_degrees, -4.0);
  for (const ListedPlace& p : places) EXPECT_EQ(p.problem, "") << p.name;
}

// A list written by hand or by a spreadsheet may pad its names and fields
// with blanks and tabs; they are not part of the name or the number.
TEST(Places, BlanksAndTabsAroundNamesAndFieldsAreDropped) {
  const auto places = read_place_list(
      " name\t, lat ,\tlon\n"
      "\t Berlin Mitte \t, 52.5\t,\t13.4 \n");
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].problem, "");
  EXPECT_EQ(places[0].name, "Berlin Mitte");
  EXPECT_DOUBLE_EQ(places[0].latitude_degrees, 52.5);
  EXPECT_DOUBLE_EQ(places[0].longitude_degrees, 13.4);
}

}  // namespace
}  // namespace cx
