// Saves: durable writes over an occupied slot, listing five slots with previews, and writing and reading a
// mid-game document (6 in the party, 300 in storage, 2000 progress flags), and converting the same game's older
// text save, alone and as a slot load with every durable commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "saves/legacy_conversion.h"
#include "saves/legacy_save.h"
#include "saves/migration_journal.h"
#include "saves/save10_document.h"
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
         R"("sections":{"journey":)" +
         section + R"({"map":"fork","flags":[)" + flags + R"(]}},"player":)" + section +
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

namespace {

const yorl::Database& benchDatabase() {
  static const yorl::Database database = [] {
    yorl::Database built;
    for (const std::int32_t number : {1, 25}) built.species[number].number = number;
    built.moves["tackle"].pp = 35;
    built.moves["growl"].pp = 40;
    for (const char* item : {"ball", "potion"}) built.items[item].identifier = item;
    built.maps["home"].width = 8;
    built.maps["home"].height = 6;
    return built;
  }();
  return database;
}

yorl::Zevuduz benchZevuduz(int number) {
  yorl::Zevuduz zevuduz;
  const std::string digits = std::to_string(number);
  zevuduz.instanceId = "p1:" + std::string(64 - digits.size(), '0') + digits;
  zevuduz.species = number % 2 == 0 ? 25 : 1;
  zevuduz.level = 5 + number % 40;
  zevuduz.hp = 10;
  zevuduz.personality = static_cast<std::uint32_t>(number) * 2654435761u;
  zevuduz.nickname = "Pal " + digits;
  zevuduz.originalTrainer = "Mira";
  zevuduz.caughtBall = "ball";
  zevuduz.metDate = "20240517";
  zevuduz.moves = {{"tackle", 30, 1, std::nullopt}, {"growl", 40, 0, std::nullopt}};
  return zevuduz;
}

yorl::State midGameState() {
  yorl::State state;
  state.dailyZone = "Europe/Berlin";
  state.playerName = "Mira";
  for (int i = 0; i < 6; ++i) state.party.push_back(benchZevuduz(i));
  for (int i = 6; i < 306; ++i) state.storage.push_back(benchZevuduz(i));
  for (int i = 0; i < 2000; ++i) state.flags.insert("story:step:" + std::to_string(i));
  state.caught = {1, 25};
  return state;
}

void WriteMidGameDocument(benchmark::State& bench) {
  const yorl::State state = midGameState();
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const std::string text = yorl::writeSave10Document(benchDatabase(), state, "orvane", 31);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteMidGameDocument)->Unit(benchmark::kMillisecond);

void ReadMidGameDocument(benchmark::State& bench) {
  const std::string text = yorl::writeSave10Document(benchDatabase(), midGameState(), "orvane", 31);
  for (auto _ : bench) {
    yorl::State state = yorl::readSave10Document(benchDatabase(), text);
    benchmark::DoNotOptimize(state.storage.data());
  }
}
BENCHMARK(ReadMidGameDocument)->Unit(benchmark::kMillisecond);

// The mid-game state as an older text save: no zone, no identifiers.
std::string midGameTextSave() {
  yorl::State state = midGameState();
  state.dailyZone.clear();
  for (auto* list : {&state.party, &state.storage}) {
    for (yorl::Zevuduz& zevuduz : *list) zevuduz.instanceId.clear();
  }
  std::ostringstream out;
  yorl::writeLegacySave(benchDatabase(), state, out);
  return out.str();
}

void ConvertMidGameTextSave(benchmark::State& bench) {
  const std::string text = midGameTextSave();
  for (auto _ : bench) {
    yorl::SaveConversion conversion = yorl::convertLegacySave(benchDatabase(), yorl::migrationSource(text),
                                                              "Europe/Berlin", "orvane", 31, std::nullopt);
    benchmark::DoNotOptimize(conversion.candidateBytes.data());
  }
  bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ConvertMidGameTextSave)->Unit(benchmark::kMillisecond);

void LoadSlotNeedingConversion(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const std::filesystem::path slot = yorl::saveSlotPath(yorl::SaveSlots{folder.root()}, 1);
  const std::string text = midGameTextSave();
  for (auto _ : bench) {
    bench.PauseTiming();
    std::filesystem::create_directories(slot.parent_path());
    std::ofstream(slot, std::ios::binary | std::ios::trunc) << text;
    bench.ResumeTiming();
    const yorl::SaveFileVersion loaded =
        yorl::loadSlotSave(slot, benchDatabase(), {true, text}, "Europe/Berlin", "orvane", 31, {});
    benchmark::DoNotOptimize(loaded.bytes.data());
  }
}
BENCHMARK(LoadSlotNeedingConversion)->Unit(benchmark::kMillisecond);

}  // namespace
