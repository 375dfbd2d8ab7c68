// catalog_compiler: turns tab-separated object lists into a catalog file of
// 68-byte records (a header with the object count and a 60-character ID,
// then one record per object) that F9 Change Catalog reads.
//
//   catalog_compiler --id "CATALOG ID" [--merge] [--match-arcsec S] OUT.CAT IN.tsv [IN2.tsv ...]
//
// The objects are written in input order. With --merge the first input's
// objects come first, and each of them leaves out the one object of the
// later inputs that repeats it: the nearest one within S arcseconds
// (default 30) that has one of its names in the same name field.
// A malformed row stops the compiler with the file, line and reason and
// exit code 1; a usage error gives exit code 2.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog_record.hpp"
#include "tools/catalog_compiler/tsv_catalog.hpp"

namespace {

using cx::CatalogObject;
using cx::tools::SourceObject;

constexpr long kMaxObjects = 32767;  // the header count is a signed 16-bit number

int usage(const std::string& why) {
  std::cerr << "catalog_compiler: " << why << "\n"
            << "usage: catalog_compiler --id \"CATALOG ID\" [--merge] [--match-arcsec S] OUT.CAT IN.tsv [IN2.tsv ...]\n";
  return 2;
}

bool blank(const std::array<char, 8>& name) {
  for (char c : name) {
    if (c != ' ') return false;
  }
  return true;
}

bool share_a_name(const CatalogObject& a, const CatalogObject& b) {
  return (!blank(a.name1) && a.name1 == b.name1) || (!blank(a.name2) && a.name2 == b.name2) ||
         (!blank(a.name3) && a.name3 == b.name3);
}

std::string name_text(const CatalogObject& o) {
  return std::string(o.name1.data(), 8) + "|" + std::string(o.name2.data(), 8) + "|" + std::string(o.name3.data(), 8);
}

// Leaves out of `later` the repeats of the objects of `first`.
std::vector<SourceObject> drop_repeats(const std::vector<SourceObject>& first, const std::vector<SourceObject>& later,
                                       double match_arcsec, long& dropped) {
  std::vector<bool> gone(later.size(), false);
  dropped = 0;
  for (const SourceObject& f : first) {
    long best = -1;
    double best_sep = match_arcsec;
    for (std::size_t i = 0; i < later.size(); ++i) {
      if (gone[i] || !share_a_name(f.object, later[i].object)) continue;
      const double sep = cx::tools::separation_arcsec(f.object, later[i].object);
      if (sep <= best_sep) {
        best_sep = sep;
        best = static_cast<long>(i);
      }
    }
    if (best < 0) {
      std::cerr << "catalog_compiler: note: " << f.file << ":" << f.line << " (" << name_text(f.object)
                << ") repeats no object of the later inputs\n";
      continue;
    }
    gone[static_cast<std::size_t>(best)] = true;
    ++dropped;
  }
  std::vector<SourceObject> kept;
  for (std::size_t i = 0; i < later.size(); ++i) {
    if (!gone[i]) kept.push_back(later[i]);
  }
  return kept;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string id;
  bool merge = false;
  double match_arcsec = 30.0;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--id" && i + 1 < argc) {
      id = argv[++i];
    } else if (arg == "--merge") {
      merge = true;
    } else if (arg == "--match-arcsec" && i + 1 < argc) {
      char* end = nullptr;
      match_arcsec = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(match_arcsec > 0.0)) return usage("--match-arcsec wants a positive number");
    } else if (arg.rfind("--", 0) == 0) {
      return usage("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() < 2) return usage("an output file and at least one input are needed");
  if (id.find_first_not_of(' ') == std::string::npos) return usage("the catalog ID must not be blank");
  if (id.size() > cx::kCatalogIdBytes) return usage("the catalog ID is longer than 60 characters");

  std::vector<SourceObject> objects;
  try {
    std::vector<std::vector<SourceObject>> inputs;
    for (std::size_t i = 1; i < paths.size(); ++i) inputs.push_back(cx::tools::parse_tsv_catalog(read_file(paths[i]), paths[i]));
    objects = inputs[0];
    std::vector<SourceObject> later;
    for (std::size_t i = 1; i < inputs.size(); ++i) later.insert(later.end(), inputs[i].begin(), inputs[i].end());
    long dropped = 0;
    if (merge) later = drop_repeats(inputs[0], later, match_arcsec, dropped);
    objects.insert(objects.end(), later.begin(), later.end());
    if (merge) std::cerr << "catalog_compiler: " << dropped << " repeats left out\n";
  } catch (const std::exception& e) {
    std::cerr << "catalog_compiler: " << e.what() << "\n";
    return 1;
  }
  if (static_cast<long>(objects.size()) > kMaxObjects) {
    std::cerr << "catalog_compiler: " << objects.size() << " objects; a catalog holds at most " << kMaxObjects << "\n";
    return 1;
  }

  char count[24];
  std::snprintf(count, sizeof count, "%8ld", static_cast<long>(objects.size()));
  std::string bytes;
  auto append = [&bytes](const cx::CatalogRecordBytes& r) { bytes.append(reinterpret_cast<const char*>(r.data()), r.size()); };
  append(cx::encode_header_record(count, id));
  for (const SourceObject& o : objects) append(cx::encode_object_record(o.object));

  const std::string& out_path = paths[0];
  const std::string temporary = out_path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "catalog_compiler: " << temporary << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), out_path.c_str()) != 0) {
    std::cerr << "catalog_compiler: " << out_path << ": cannot be written\n";
    return 1;
  }
  std::cerr << "catalog_compiler: wrote " << objects.size() << " objects to " << out_path << "\n";
  return 0;
}
