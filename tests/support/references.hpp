// Tests that compare with an independent reference (PyEphem, tmux as a real
// terminal) skip when it is missing on a developer's machine. With
// CX_REQUIRE_REFERENCES set (to anything but 0; .ci/run sets it) the missing
// reference fails the test instead, so that a skip, which ctest counts as a
// pass, cannot stand in for a comparison that never ran.
#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace cx::testing {

inline bool references_required() {
  const char* value = std::getenv("CX_REQUIRE_REFERENCES");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace cx::testing

// Ends the test: skipped, or failed when references are required. `what`
// names the reference ("python3-ephem").
#define CX_REFERENCE_MISSING(what)                                                          \
  do {                                                                                      \
    if (::cx::testing::references_required()) {                                             \
      GTEST_FAIL() << (what) << " is missing, and CX_REQUIRE_REFERENCES asks for it";       \
    }                                                                                       \
    GTEST_SKIP() << (what) << " is not installed";                                          \
  } while (false)
