// Standard output is collected and written in blocks; a message on
// standard error still comes after the report lines before it when both
// go to one place (2>&1), as they did when every line was written at once.
#include <gtest/gtest.h>

#include "tests/cli/program_run.hpp"

namespace cx {
namespace {

using testing_support::fresh_folder;
using testing_support::run_program;

TEST(OutputOrder, AMessageFollowsTheLinesWrittenBeforeIt) {
  const std::string program = testing_support::kProgram;
  const auto folder = fresh_folder("output-order");
  for (const char* form : {"", " --csv", " --cp437"}) {
    SCOPED_TRACE(form);
    // Ten lines asked for; the fourth instant is past the span's end.
    const auto r = run_program(
        {"-c", "exec '" + program + "' positions --object MARS --start 2524590.5 --lines 10" + form + " 2>&1"}, folder,
        {}, "/bin/sh");
    EXPECT_EQ(r.status, 1);
    const std::string message = "caelumbrinetta: Julian Date after last allowed date.\n";
    ASSERT_GE(r.out.size(), message.size());
    EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message) << r.out;
    EXPECT_NE(r.out.find("2524593.5"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace cx
