// The folder a fuzz target works in (the catalog and CX.DFT are read from
// the current folder): made once under $TMPDIR (else /tmp), entered, and
// removed with everything in it when the target ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace cx::fuzzing {

inline std::string& work_directory_path() {
  static std::string path;
  return path;
}

inline void remove_work_directory() {
  if (work_directory_path().empty()) return;
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(work_directory_path(), ignored);
}

// `name` is part of the folder's name ("catalog": /tmp/cx-fuzz-catalog-XXXXXX).
inline void enter_work_directory(const char* name) {
  if (!work_directory_path().empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/cx-fuzz-" + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
  work_directory_path() = pattern;
  std::atexit(remove_work_directory);
}

}  // namespace cx::fuzzing
