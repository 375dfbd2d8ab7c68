// F9 Change Catalog: replaces the object table with the objects of a
// catalog file chosen by catalog number or by file name, and on request
// lists every object of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_channel.hpp"
#include "catalog/object_table.hpp"
#include "platform/console.hpp"

namespace cx {

struct Session;

// The dialog as the main menu calls it.
void change_catalog(Session& session);

// The same on its parts: all lines go to `console`; the chosen file stays
// open in `channel` for paging and for the next listing.
void change_catalog(Console& console, ObjectTable& table, CatalogChannel& channel);

// The loading steps on their own, from opening the file (looked up as
// catalog_path does) to the count of objects in memory, every line a
// message. The caller has set table.header.catalog_number. False when the
// file or its header failed.
bool load_catalog(Console& console, ObjectTable& table, CatalogChannel& channel, const std::string& file_name);
// The steps after the opening, for a file already opened in `candidate`
// (the command line opens a name with its bytes as given); file_name
// (CP437) is the name the messages give.
bool load_opened_catalog(Console& console, ObjectTable& table, CatalogChannel& channel, CatalogChannel candidate,
                         const std::string& file_name);

// The catalog number an answer selects (1..10, or 99 for a file name) and
// the 16-character file name to open, as the dialog decides them.
struct CatalogChoice {
  std::int16_t catalog_number = 99;
  std::string file_name;  // 16 characters, blank-padded
};
CatalogChoice choose_catalog(std::string_view answer16);

}  // namespace cx
