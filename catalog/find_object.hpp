// Object names: the lookup that turns a typed text into an object number
// (a body, a slot of the object table, or 99 for nothing) and the stored
// 8-character name that matched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_channel.hpp"
#include "catalog/object_table.hpp"
#include "platform/message_sink.hpp"

namespace cx {

constexpr std::int16_t kNoObject = 99;

struct FoundObject {
  std::int16_t number = kNoObject;  // 0..10 a body, -s slot s, 99 nothing
  // The stored name that matched, as it is shown (control bytes of a
  // catalog file replaced: see shown_catalog_text).
  std::string name = std::string(8, ' ');
};

// `typed` is what the user typed; only its first 8 characters count. May
// page a catalog of more than 200 records through the table (load_next_block
// reads from `channel` and reports read failures to `messages`).
FoundObject find_object(ObjectTable& table, CatalogChannel& channel, MessageSink& messages, std::string_view typed);

std::int16_t count_nonblank(std::string_view name8);
std::int16_t match_name(std::string_view typed8, std::string_view stored8);
char fold_upper(char c);
std::int16_t parse_integer(std::string_view text);

}  // namespace cx
