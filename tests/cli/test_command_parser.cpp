// The command line's words as the parser reads them: which options a
// command cannot run without, and that each option's value lands in its own
// field of the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_parser.hpp"

namespace cx {
namespace {

ParsedCommandLine parse(std::vector<std::string> words) {
  words.insert(words.begin(), "caelumbrinetta");
  return parse_command_line(words);
}

// A command that reports on one object cannot run without it; the others
// run without one. Each command is tried both ways.
TEST(CommandParser, TheCommandsOfOneObjectNeedIt) {
  struct Case {
    const char* command;
    bool needs_object;
  };
  const Case cases[] = {
      {"positions", true}, {"physical", true},  {"riseset", true},
      {"navigation", true}, {"sidereal", false}, {"configuration", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ParsedCommandLine bare = parse({c.command});
    if (c.needs_object) {
      EXPECT_EQ(bare.action, ParsedCommandLine::Action::kUsageError);
      EXPECT_EQ(bare.error, std::string(c.command) + " needs --object NAME");
      const ParsedCommandLine named = parse({c.command, "--object", "SUN"});
      EXPECT_EQ(named.action, ParsedCommandLine::Action::kRun) << named.error;
      EXPECT_EQ(named.request.object, "SUN");
    } else {
      EXPECT_EQ(bare.action, ParsedCommandLine::Action::kRun) << bare.error;
    }
  }
}

// Each option's value reaches its own field, read as the dialogs read it
// (yymmdd.hhmmss stays a date entry; the zone in quarter hours).
TEST(CommandParser, EachOptionFillsItsOwnField) {
  const ParsedCommandLine r = parse({"riseset", "--start", "880101.0", "--lat", "40.5", "--lon", "-90.25", "--lines",
                                     "12", "--zone", "5.75", "--object", "MOON", "--catalog", "3", "--csv"});
  ASSERT_EQ(r.action, ParsedCommandLine::Action::kRun) << r.error;
  EXPECT_EQ(r.request.command, Command::kRiseSet);
  EXPECT_EQ(r.request.start_date, 880101.0);
  EXPECT_EQ(r.request.latitude, 40.5);
  EXPECT_EQ(r.request.longitude, -90.25);
  EXPECT_EQ(r.request.lines, 12);
  EXPECT_EQ(r.request.time_zone, 5.75);
  EXPECT_EQ(r.request.object, "MOON");
  EXPECT_EQ(r.request.catalog, "3");
  EXPECT_TRUE(r.request.csv);
  EXPECT_FALSE(r.request.cp437);
  EXPECT_FALSE(r.request.interval);

  const ParsedCommandLine p =
      parse({"positions", "--object", "MARS", "--interval", "0.12", "--table", "barycentric", "--cp437"});
  ASSERT_EQ(p.action, ParsedCommandLine::Action::kRun) << p.error;
  EXPECT_EQ(p.request.interval, 0.12);
  EXPECT_EQ(p.request.table, "barycentric");
  EXPECT_TRUE(p.request.cp437);
  EXPECT_FALSE(p.request.latitude);
}

// Without --table the first kind of each command's list is taken.
TEST(CommandParser, TheTableDefaultsToTheFirstKind) {
  EXPECT_EQ(parse({"positions", "--object", "MARS"}).request.table, "apparent");
  EXPECT_EQ(parse({"physical", "--object", "MARS"}).request.table, "illumination");
  EXPECT_EQ(parse({"physical", "--object", "MARS", "--table", "rotation"}).request.table, "rotation");
}

}  // namespace
}  // namespace cx
