// Saving durably over an occupied slot (backup and pruning included) and listing five slots with progress previews.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_write.h"
#include "support/temp_folder.h"

namespace {

// A JSON save of about the given size: a journey with many progress flags.
std::string jsonSaveOfSize(std::size_t bytes, int variant) {
  std::string flags;
  for (int flag = 0; flags.size() < bytes; ++flag) {
    flags += (flags.empty() ? "\"" : ",\"") + std::string("progress:") + std::to_string(variant) + ":" +
             std::to_string(100000 + flag) + "\"";
  }
  const std::string section = R"({"requires":{"read":[],"write":[]},"version":1,"data":)";
  return R"({"format":"yorl-save","generation":10,"requires":{"read":["save.core/1"],"write":["save.core/1"]},)"
         R"("sections":{"journey":)" + section + R"({"map":"fork","flags":[)" + flags + R"(]}},"player":)" + section +
         R"({"saveName":"Bench"}}},"worldRevision":1,"writer":"orvane"})";
}

void durableSaveOverOccupiedSlot(benchmark::State& state) {
  const yorl::test::TempFolder folder;
  const std::filesystem::path slot = yorl::saveSlotPath(yorl::SaveSlots{folder.root()}, 1);
  const std::string saves[2] = {jsonSaveOfSize(200 * 1024, 0), jsonSaveOfSize(200 * 1024, 1)};
  yorl::SaveFileVersion current{};
  // Fill the backups to ten first, so that every measured save also prunes one.
  for (int warm = 0; warm < 11; ++warm) {
    yorl::writeSlotSave(slot, saves[warm % 2], current);
    current = {true, saves[warm % 2]};
  }
  int turn = 1;
  for (auto _ : state) {
    const std::string& next = saves[turn++ % 2];
    yorl::writeSlotSave(slot, next, current);
    current = {true, next};
  }
}
BENCHMARK(durableSaveOverOccupiedSlot)->Unit(benchmark::kMillisecond);

void listFiveSlotsWithPreviews(benchmark::State& state) {
  const yorl::test::TempFolder folder;
  const yorl::SaveSlots slots{folder.root()};
  for (unsigned slot = 0; slot < 5; ++slot) {
    yorl::writeSlotSave(yorl::saveSlotPath(slots, slot), jsonSaveOfSize(200 * 1024, static_cast<int>(slot)), {});
  }
  yorl::Database database;
  database.maps["fork"].id = "fork";
  yorl::Localization localization;
  localization.loadCatalogs(std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "locales");
  for (auto _ : state) {
    benchmark::DoNotOptimize(yorl::saveSlotCaptions(slots, localization, 0, &database));
  }
}
BENCHMARK(listFiveSlotsWithPreviews)->Unit(benchmark::kMillisecond);

}  // namespace
