/*
 * Resolves catalog names to paths with two parallel searches that differ in character set. One
 * works in the file system's own bytes and also records the folders tried; the other keeps its
 * paths in CP437 and converts them back only for the stat call. Both try the same places in the
 * same order and stop at the first hit, so a change of the order has to be made in both. Nothing
 * is opened here, so the caller's open can still fail on a path that was found.
 */
#include "catalog/catalog_search.hpp"

#include <cstdlib>
#include <sys/stat.h>

#include "platform/locale_charset.hpp"

#ifndef CX_DATA_DIR
#define CX_DATA_DIR "/usr/local/share/caelumbrinetta"
#endif

namespace cx {
namespace {

// Names here are CP437, as typed; the file system holds them in the
// locale's character set.
bool is_file(const std::string& cp437_path) {
  struct stat st {};
  return ::stat(system_charset().from_cp437(cp437_path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A folder named by the system (the environment, the build) joined to a
// CP437 name.
std::string in_folder(std::string_view system_folder, const std::string& name) {
  std::string path = system_charset().to_cp437(system_folder);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + name;
}

// A folder named by the system joined to a name in the system's bytes.
std::string joined(std::string_view folder, const std::string& name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + name;
}

bool is_system_file(const std::string& path) {
  struct stat st {};
  // Anything but a folder passes, a FIFO or a device included; CatalogChannel refuses those when
  // it opens the path.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The folders of CAELUMBRINETTA_PATH, empty entries left out.
std::vector<std::string> path_folders() {
  std::vector<std::string> folders;
  const char* list = std::getenv("CAELUMBRINETTA_PATH");
  if (list == nullptr) return folders;
  std::string_view rest(list);
  while (!rest.empty()) {
    // "a::b" gives "a" and "b"; without a colon, substr takes the whole rest and the loop ends.
    const auto colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

}  // namespace

CatalogLookup find_catalog_file(const std::string& system_name) {
  CatalogLookup lookup;
  if (system_name.empty()) return lookup;
  // A slash skips the search, so the list of folders stays empty even when the file is missing.
  if (system_name.find('/') != std::string::npos) {
    if (is_system_file(system_name)) lookup.path = system_name;
    return lookup;
  }
  std::vector<std::string> folders{"."};
  for (std::string& folder : path_folders()) folders.push_back(std::move(folder));
  folders.emplace_back(installed_data_folder());
  for (const std::string& folder : folders) {
    // Noted before the test, so after a hit the list ends with the folder that had the file.
    lookup.folders.push_back(folder);
    const std::string path = joined(folder, system_name);
    if (is_system_file(path)) {
      lookup.path = path;
      return lookup;
    }
  }
  return lookup;
}

const char* installed_data_folder() { return CX_DATA_DIR; }

std::string catalog_path(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  const std::string trimmed(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
  // The is_file test is the current-folder step, as a name without a slash is relative to it.
  if (trimmed.empty() || trimmed.find('/') != std::string::npos || is_file(trimmed)) return trimmed;
  if (const char* list = std::getenv("CAELUMBRINETTA_PATH")) {
    std::string_view folders(list);
    while (!folders.empty()) {
      const auto colon = folders.find(':');
      const std::string_view folder = folders.substr(0, colon);
      if (!folder.empty() && is_file(in_folder(folder, trimmed))) return in_folder(folder, trimmed);
      if (colon == std::string_view::npos) break;
      folders.remove_prefix(colon + 1);
    }
  }
  const std::string installed = in_folder(installed_data_folder(), trimmed);
  if (is_file(installed)) return installed;
  return trimmed;
}

}  // namespace cx
