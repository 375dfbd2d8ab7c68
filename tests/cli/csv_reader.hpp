// A CSV file read back by an independent reader, Python's csv module, for
// the tests of the command line's CSV tables.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/program_run.hpp"

namespace cx::testing_support {

// Rows as Python's csv reader parses the file: fields joined by tabs (no
// field of these reports holds one).
inline std::vector<std::vector<std::string>> parsed_by_python(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  const auto result = run_program({"-c",
                                   "import csv,sys\n"
                                   "with open(sys.argv[1], newline='') as f:\n"
                                   "    for row in csv.reader(f, strict=True): print('\\t'.join(row))\n",
                                   file.string()},
                                  folder, {}, "/usr/bin/python3");
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(result.out)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace cx::testing_support
