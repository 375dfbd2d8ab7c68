// The switch that turns a missing reference from a skip into a failure:
// this test program runs its own disabled probe, a test whose reference is
// never there, with and without CX_REQUIRE_REFERENCES, and reads how it
// ended as ctest would (the exit status) and what gtest said of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/cli/program_run.hpp"
#include "tests/support/references.hpp"

namespace cx {
namespace {

TEST(ReferenceSwitch, DISABLED_Probe) { CX_REFERENCE_MISSING("a reference that is never there"); }

TEST(ReferenceSwitch, AMissingReferenceSkipsUnlessReferencesAreRequired) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  struct Case {
    const char* value;  // of CX_REQUIRE_REFERENCES; "" unsets it
    int status;
    const char* verdict;
  };
  const Case cases[] = {
      {"", 0, "[  SKIPPED ] ReferenceSwitch.DISABLED_Probe"},
      {"0", 0, "[  SKIPPED ] ReferenceSwitch.DISABLED_Probe"},
      {"1", 1, "[  FAILED  ] ReferenceSwitch.DISABLED_Probe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("CX_REQUIRE_REFERENCES=") + c.value);
    const auto r = testing_support::run_program(
        {"--gtest_filter=ReferenceSwitch.DISABLED_Probe", "--gtest_also_run_disabled_tests"},
        std::filesystem::current_path(), {{"CX_REQUIRE_REFERENCES", c.value}}, self);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE(r.out.find(c.verdict), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace cx
