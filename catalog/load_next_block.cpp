#include "catalog/load_next_block.hpp"

#include <algorithm>
#include <string>

#include "catalog/catalog_record.hpp"
#include "platform/layout.hpp"

namespace cx {

long read_block(ObjectTable& table, const CatalogChannel& channel, long first_catalog_record, int count) {
  CatalogRecordBytes bytes{};
  for (int i = 0; i < count && i < kTableSlots; ++i) {
    const long file_record = first_catalog_record + i + 1;
    if (!channel.read_record(file_record, bytes)) return file_record;
    table.slots[static_cast<std::size_t>(i)] = decode_object_record(bytes);
  }
  return 0;
}

void load_next_block(ObjectTable& table, const CatalogChannel& channel, MessageSink& messages) {
  ObjectTableHeader& h = table.header;
  const long total = long{h.last_record} - h.first_record + 1;
  if (total <= kTableSlots) return;

  const long in_memory_before = h.last_in_memory;
  long old_last = in_memory_before;
  long n = std::min<long>(long{h.last_record} - old_last, kTableSlots);
  if (n <= 0) {
    // The last block is in memory: wrap to the first.
    n = kTableSlots;
    old_last = 0;
  }
  const long failed = read_block(table, channel, old_last + 1, static_cast<int>(n));
  if (failed == 0) {
    h.first_in_memory = static_cast<std::int16_t>(old_last + 1);
    h.last_in_memory = static_cast<std::int16_t>(old_last + n);
    return;
  }
  const std::string stars(59, '*');  // 15('****'): the first star is the control character
  messages.message(stars);
  messages.message("    Error at record " + format_integer(failed, 5, -1, false) + " in catalog file");
  messages.message(stars);
  const long last_read = failed - 2;  // catalog record
  if (last_read > old_last) {
    // The block ends at the last record read.
    h.first_in_memory = static_cast<std::int16_t>(old_last + 1);
    h.last_in_memory = static_cast<std::int16_t>(last_read);
  }
  // Otherwise nothing of the new block was read and the slots still hold
  // the block that was in memory: it stays, with its record numbers.
  //
  // The catalog now ends where the file stopped reading, so that paging
  // wraps from there instead of trying the missing records one search
  // after another (and never again reaching the first block).
  h.last_record = static_cast<std::int16_t>(std::max({last_read, in_memory_before, long{h.last_in_memory}}));
  messages.message("    Only catalog records " + std::to_string(h.first_record) + " to " +
                   std::to_string(h.last_record) + " can be searched.");
}

}  // namespace cx
