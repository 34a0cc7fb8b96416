// Benchmark of the bounded JSON reader against nlohmann json's own parse on the same document, and of reading the
// shipped message catalogs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/localization.h"
#include "core/sha256.h"

namespace {

// About 1 MB of save-like data that the default policy accepts: integers only, unique keys.
const std::string& document() {
  static const std::string text = [] {
    nlohmann::json items = nlohmann::json::array();
    std::size_t size = 0;
    for (int i = 0; size < 1000000; ++i) {
      nlohmann::json item = {{"id", i},
                             {"name", "Zevuduz n\xC2\xB0" + std::to_string(i) + " \"quoted\"\n"},
                             {"level", i % 100},
                             {"experience", -i * 1013},
                             {"moves", {{{"id", "tackle"}, {"pp", 35}}, {{"id", "growl"}, {"pp", 40}}}},
                             {"stats", {{"hp", 45}, {"attack", 49}, {"defense", 49}, {"speed", 45}}},
                             {"shiny", i % 7 == 0},
                             {"heldItem", nullptr}};
      // Indented by one blank per level inside the items array, as dump(1) writes it.
      size += item.dump(1).size() + 40;
      items.push_back(std::move(item));
    }
    return nlohmann::json({{"format", "bench"}, {"items", items}}).dump(1);
  }();
  return text;
}

void BM_LibraryParse(benchmark::State& state) {
  const auto& text = document();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMillisecond);

void BM_BoundedParse(benchmark::State& state) {
  const auto& text = document();
  const yorl::JsonInputPolicy policy;
  for (auto _ : state) benchmark::DoNotOptimize(yorl::parseBoundedJson(text.begin(), text.end(), policy));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BoundedParse)->Unit(benchmark::kMillisecond);

void BM_Sha256(benchmark::State& state) {
  const auto& text = document();
  for (auto _ : state) benchmark::DoNotOptimize(yorl::sha256Hex(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond);

// The whole catalog load of the start-up, helper threads included (hence real time).
void BM_LoadShippedLocales(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::path(ORVANE_DATA_DIR) / "locales";
  for (auto _ : state) {
    yorl::Localization localization;
    localization.loadCatalogs(folder);
    benchmark::DoNotOptimize(localization.catalogs());
  }
}
BENCHMARK(BM_LoadShippedLocales)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every shipped catalog file read and checked on one thread, each into a set of its own: the work of the load
// without the merge and the threads.
void BM_ReadShippedLocaleFiles(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  for (const auto& item :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(ORVANE_DATA_DIR) / "locales")) {
    if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  std::int64_t bytes = 0;
  for (const auto& file : files) bytes += static_cast<std::int64_t>(std::filesystem::file_size(file));
  for (auto _ : state) {
    for (const auto& file : files) {
      yorl::Localization localization;
      localization.loadCatalogFile(file);
      benchmark::DoNotOptimize(localization.catalogs());
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadShippedLocaleFiles)->Unit(benchmark::kMillisecond);

// Prints the usual table, then how many times slower the bounded reader is than the library.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
  }
  void printRatio() const {
    const auto library = times_.find("BM_LibraryParse");
    const auto bounded = times_.find("BM_BoundedParse");
    if (library == times_.end() || bounded == times_.end() || library->second <= 0) return;
    std::printf("Bounded reader / library parse: %.2fx (document %zu bytes)\n", bounded->second / library->second,
                document().size());
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
