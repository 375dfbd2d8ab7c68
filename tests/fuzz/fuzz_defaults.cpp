// libFuzzer target: arbitrary bytes as the defaults file CX.DFT, read from
// disk at start-up, and the same bytes typed as answers of the F1 dialog,
// which the free-format reader takes apart line by line.
// Build and run: .ci/fuzz.sh
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "session/defaults_file.hpp"
#include "session/free_format.hpp"
#include "tests/fuzz/work_directory.hpp"

namespace {

bool same_values(const cx::InitialValues& a, const cx::InitialValues& b) {
  return a.start_date == b.start_date && a.latitude == b.latitude && a.longitude == b.longitude &&
         a.tabulation_interval == b.tabulation_interval && a.number_of_lines == b.number_of_lines &&
         a.time_zone == b.time_zone;
}

bool finite(const cx::InitialValues& v) {
  return std::isfinite(v.start_date) && std::isfinite(v.latitude) && std::isfinite(v.longitude) &&
         std::isfinite(v.tabulation_interval);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // CX.DFT is read from the current folder: one of the target's own.
  cx::fuzzing::enter_work_directory("defaults");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("CX.DFT", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The file: all six values or none, and never a value that is not a number.
  const cx::InitialValues built_in;
  cx::InitialValues from_file;
  const bool read = cx::read_defaults_file(from_file);
  if (!read && !same_values(from_file, built_in)) std::abort();
  if (read && !finite(from_file)) std::abort();
  cx::InitialValues from_text;
  // What the file gives, its text gives when the text is as short as the
  // file reader reads.
  if (size < 1024 && cx::parse_defaults_text(bytes, from_text) != read) std::abort();

  // The same bytes typed at the F1 prompts: a real and an integer field,
  // each read until a value, a slash or the end of the typing. The first
  // 256 bytes are typed: answers are short, and every key costs the
  // headless backend a copy of the screen.
  cx::HeadlessBackend keys;
  for (char c : bytes.substr(0, 256)) {
    if (c == '\n' || c == '\r') {
      keys.key(cx::enter_key());
    } else {
      keys.key(cx::character_key(static_cast<std::uint8_t>(c)));
    }
  }
  cx::Console console(keys);
  try {
    for (;;) {
      double real = 7.0;
      if (cx::read_free_real(console, real) == cx::FreeFormatResult::kRead && !std::isfinite(real)) std::abort();
      std::int16_t integer = 0;
      cx::read_free_integer(console, integer);
    }
  } catch (const cx::EndOfInput&) {
    // The typing has ended.
  }
  return 0;
}
