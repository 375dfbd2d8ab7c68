// Where a catalog file is found: a name without a folder is looked for in
// the current folder, then in each folder of CAELUMBRINETTA_PATH (colon
// separated), then in the folder the shipped catalogs are installed in, so
// that an installed program opens them from anywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cx {

// The path to open for a catalog name (CP437 as typed; trailing blanks do
// not count), in CP437 as CatalogChannel::open takes it. A name with a
// slash, or one found nowhere, comes back as it is.
std::string catalog_path(std::string_view name);

// The same search for a name in the file system's own bytes (a name given
// on the command line, taken exactly as given): the path found, or "" and
// the folders looked in, in order ("." for the current folder).
struct CatalogLookup {
  std::string path;                  // the file's path, in the system's bytes; "" when not found
  std::vector<std::string> folders;  // where it was looked for
};
CatalogLookup find_catalog_file(const std::string& system_name);

// The folder of the installed data, fixed when the program is built.
const char* installed_data_folder();

}  // namespace cx
