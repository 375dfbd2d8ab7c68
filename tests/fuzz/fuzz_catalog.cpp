// libFuzzer target: arbitrary bytes as a catalog file, loaded by the F9
// dialog (header, first block, listing) and then searched by find_object
// by record number and by names, which pages through every block.
// Build and run: .ci/fuzz.sh
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "session/change_catalog.hpp"
#include "catalog/find_object.hpp"
#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "tests/fuzz/work_directory.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A folder of its own, so that the 16-character file name answer reaches the file.
  cx::fuzzing::enter_work_directory("catalog");
  {
    std::ofstream out("FUZZ.CAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  cx::HeadlessBackend keys;
  keys.line("FUZZ.CAT").line("Y").line("");
  cx::Console console(keys);
  cx::ObjectTable table = cx::ObjectTable::built_in();
  cx::CatalogChannel channel;
  try {
    cx::change_catalog(console, table, channel);
  } catch (const cx::EndOfInput&) {
  }
  // The table's header must still describe slots that exist.
  const cx::ObjectTableHeader& h = table.header;
  if (h.last_in_memory - h.first_in_memory + 1 > cx::kTableSlots) std::abort();

  // The last 8 input bytes as a typed name, then searches that visit
  // every block.
  const std::size_t tail = size < 8 ? size : 8;
  const std::string typed(reinterpret_cast<const char*>(data + size - tail), tail);
  for (const std::string& text : {typed, std::string("ZZZZZZZZ"), std::string(" 32767"), std::string("?"),
                                  std::to_string(h.last_record)}) {
    const cx::FoundObject found = cx::find_object(table, channel, console, text);
    if (found.name.size() != 8) std::abort();
    if (found.number < 0 && -found.number > cx::kTableSlots) std::abort();
  }
  return 0;
}
