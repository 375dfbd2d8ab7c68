// Paging of a catalog of more than 200 objects through the object table.
#pragma once

#include "catalog/catalog_channel.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"

namespace cx {

// Replaces the table's contents with the next block of up to 200 catalog
// records read from `channel`, wrapping from the last block to the first,
// and updates the header's "in memory" fields. Does nothing when the
// catalog has 200 records or fewer. A record that cannot be read (a file
// cut short after it was loaded) ends the block at the last record read
// and is reported to `messages` with its file record number (catalog
// record + 1); the catalog then ends at the last record read, which the
// message says. When nothing of the new block could be read, the block in
// memory stays.
void load_next_block(ObjectTable& table, const CatalogChannel& channel, MessageSink& messages);

// Reads catalog records first..first+count-1 (file records one higher) into
// slots 1..count. Returns the file record number that could not be read,
// or 0 when all were read; the slots before a failure hold what was read.
long read_block(ObjectTable& table, const CatalogChannel& channel, long first_catalog_record, int count);

}  // namespace cx
