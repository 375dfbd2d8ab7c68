// find_object over the whole of STAR1.CAT loaded as catalog 2 (9 096
// records, 46 blocks): the worst cases, a name that matches nothing (every
// block read from the file and searched) and the last record number.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "session/change_catalog.hpp"
#include "catalog/find_object.hpp"
#include "platform/console.hpp"
#include "platform/headless.hpp"

namespace {

struct LoadedStar1 {
  cx::HeadlessBackend keys;
  cx::Console console{keys};
  cx::ObjectTable table = cx::ObjectTable::built_in();
  cx::CatalogChannel channel;

  LoadedStar1() {
    // The shipped catalogs sit beside this file's folder.
    const auto catalogs = std::filesystem::path(__FILE__).parent_path().parent_path() / "catalogs";
    if (chdir(catalogs.c_str()) != 0) std::abort();
    keys.line("2").line("N");
    cx::change_catalog(console, table, channel);
    if (table.header.last_record != 9096) std::abort();
  }
};

LoadedStar1& star1() {
  static LoadedStar1 loaded;
  return loaded;
}

void BM_FindObjectNameNotFound(benchmark::State& state) {
  LoadedStar1& s = star1();
  for (auto _ : state) {
    const cx::FoundObject found = cx::find_object(s.table, s.channel, s.console, "NOSUCHST");
    benchmark::DoNotOptimize(found.number);
  }
}
BENCHMARK(BM_FindObjectNameNotFound)->Unit(benchmark::kMillisecond);

void BM_FindObjectLastRecordNumber(benchmark::State& state) {
  LoadedStar1& s = star1();
  for (auto _ : state) {
    // From the block left by the last search, paging round to the last block.
    cx::find_object(s.table, s.channel, s.console, "1");
    const cx::FoundObject found = cx::find_object(s.table, s.channel, s.console, "9096");
    benchmark::DoNotOptimize(found.number);
  }
}
BENCHMARK(BM_FindObjectLastRecordNumber)->Unit(benchmark::kMillisecond);

void BM_FindObjectBuiltInTableNotFound(benchmark::State& state) {
  cx::ObjectTable table = cx::ObjectTable::built_in();
  cx::CatalogChannel channel;
  cx::SilentSink sink;
  for (auto _ : state) {
    const cx::FoundObject found = cx::find_object(table, channel, sink, "NOSUCHST");
    benchmark::DoNotOptimize(found.number);
  }
}
BENCHMARK(BM_FindObjectBuiltInTableNotFound)->Unit(benchmark::kMicrosecond);

}  // namespace
