// Saves: durable writes over an occupied slot, listing five slots with previews, and writing and reading a
// mid-game document (6 in the party, 300 in storage, 2000 progress flags), and converting the same game's older
// text save, alone and as a slot load with every durable commit. The roads a player waits on are measured at four
// sizes (300 stored as mid-game, 540 as 18 full boxes of 30, 1,000 and 10,000, each with 2,000 flags) beside their
// anchors in the same program: the JSON library's parse of the same bytes, one Save10 read and write, and a plain
// write, fsync and rename of the same bytes. Aims: the window's load road within 1.3 Save10 reads, the durable save
// within 3 plain durable writes and one Save10 write, the mid-game write under 5 ms, five slots listed far below
// five whole reads.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/content_identity.h"
#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "saves/backup_writes.h"
#include "saves/legacy_conversion.h"
#include "saves/legacy_save.h"
#include "saves/migration_journal.h"
#include "saves/save10_document.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_load.h"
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

// Durable writes of ready bytes over an occupied slot, the two texts in turn. The backups are filled to ten first, so
// that every measured save also prunes one.
void alternatingDurableSlotWrites(benchmark::State& bench, const std::string (&saves)[2]) {
  const yorl::test::TempFolder folder;
  const std::filesystem::path slot = yorl::saveSlotPath(yorl::SaveSlots{folder.root()}, 1);
  // What the caller saw of the slot before each save, made once: copying a save's bytes into a new version on every
  // save would be measured as part of the write.
  const yorl::SaveFileVersion versions[2] = {{true, saves[0]}, {true, saves[1]}};
  yorl::writeSlotSave(slot, saves[0], {});
  for (int warm = 1; warm < 11; ++warm) yorl::writeSlotSave(slot, saves[warm % 2], versions[(warm + 1) % 2]);
  int turn = 11;
  for (auto _ : bench) {
    yorl::writeSlotSave(slot, saves[turn % 2], versions[(turn + 1) % 2]);
    ++turn;
  }
}

void durableSaveOverOccupiedSlot(benchmark::State& state) {
  const std::string saves[2] = {jsonSaveOfSize(200 * 1024, 0), jsonSaveOfSize(200 * 1024, 1)};
  alternatingDurableSlotWrites(state, saves);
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

yorl::State storedState(int stored) {
  yorl::State state;
  state.dailyZone = "Europe/Berlin";
  state.playerName = "Mira";
  for (int i = 0; i < 6; ++i) state.party.push_back(benchZevuduz(i));
  for (int i = 6; i < 6 + stored; ++i) state.storage.push_back(benchZevuduz(i));
  for (int i = 0; i < 2000; ++i) state.flags.insert("story:step:" + std::to_string(i));
  state.caught = {1, 25};
  return state;
}

yorl::State midGameState() { return storedState(300); }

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

namespace {

// The sizes every road below is measured at: stored Zevuduz beside 2,000 flags.
void storedSizes(benchmark::internal::Benchmark* bench) {
  for (const int stored : {300, 540, 1000, 10000}) bench->Arg(stored);
  bench->Unit(benchmark::kMillisecond);
}

std::string storedSave(int stored) {
  return yorl::writeSave10Document(benchDatabase(), storedState(stored), "orvane", 31);
}

// The game and the same game one step on, as consecutive saves of it find it.
std::array<yorl::State, 2> statesOneStepApart(int stored) {
  std::array<yorl::State, 2> states = {storedState(stored), storedState(stored)};
  states[1].steps += 1;
  return states;
}

// The same game one step on: a save that differs from the other in a few bytes, as consecutive saves do.
std::string storedSaveOneStepOn(int stored) {
  yorl::State state = storedState(stored);
  state.steps += 1;
  return yorl::writeSave10Document(benchDatabase(), state, "orvane", 31);
}

void JsonLibraryParse(benchmark::State& bench) {
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(JsonLibraryParse)->Apply(storedSizes);

void Save10Read(benchmark::State& bench) {
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    yorl::State state = yorl::readSave10Document(benchDatabase(), text);
    benchmark::DoNotOptimize(state.storage.data());
  }
}
BENCHMARK(Save10Read)->Apply(storedSizes);

void Save10Write(benchmark::State& bench) {
  const yorl::State state = storedState(static_cast<int>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(yorl::writeSave10Document(benchDatabase(), state, "orvane", 31));
}
BENCHMARK(Save10Write)->Apply(storedSizes);

// The window's load road as far as the save layer goes: the slot read and checked, loaded (a current document
// stays as it is), its State handed over, and the slot's label for the spoken confirmation.
void WindowLoadRoad(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const yorl::SaveSlots slots{folder.root()};
  const std::filesystem::path slot = yorl::saveSlotPath(slots, 1);
  yorl::writeSlotSave(slot, storedSave(static_cast<int>(bench.range(0))), {});
  for (auto _ : bench) {
    yorl::SlotLoad load = yorl::loadReadSlot(slot, benchDatabase(), yorl::readSlotForLoad(slot, benchDatabase()),
                                             "Europe/Berlin", "orvane", 31, {});
    benchmark::DoNotOptimize(load.state.storage.data());
    benchmark::DoNotOptimize(yorl::slotDisplayName(slots, 1));
  }
}
BENCHMARK(WindowLoadRoad)->Apply(storedSizes);

// Writes the whole text into a new file and flushes it to the disk; whether all of that worked.
bool writeFlushedFile(const std::filesystem::path& path, const std::string& text) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::size_t written = 0;
  while (file >= 0 && written < text.size()) {
    const ssize_t step = ::write(file, text.data() + written, text.size() - written);
    if (step <= 0) break;
    written += static_cast<std::size_t>(step);
  }
  if (file < 0) return false;
  const bool flushed = written == text.size() && ::fsync(file) == 0;
  return ::close(file) == 0 && flushed;
}

// The anchor of a durable save: the bytes written to a new file, flushed to the disk and renamed over the old.
bool plainDurableWrite(const std::filesystem::path& folder, const std::string& text) {
  const std::filesystem::path target = folder / "save.yorl";
  const std::filesystem::path temporary = folder / "save.yorl.tmp";
  return writeFlushedFile(temporary, text) && ::rename(temporary.c_str(), target.c_str()) == 0;
}

void PlainDurableWrite(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    if (!plainDurableWrite(folder.root(), text)) {
      bench.SkipWithError("the plain durable write failed");
      return;
    }
  }
}
BENCHMARK(PlainDurableWrite)->Apply(storedSizes);

// The same bytes stored through the save layer's one replacement (lock file, staging folder, flushed move, folder
// flush) without a backup or any check of what the file held: the part of every slot write that the replacement
// itself costs above the plain write.
void TransactionDurableWrite(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (auto _ : bench) yorl::storeFileDurably(folder.root() / "save.yorl", text);
}
BENCHMARK(TransactionDurableWrite)->Apply(storedSizes);

// Whether the file holds exactly the bytes, read in chunks as the slot write compares them.
bool fileHolds(const std::filesystem::path& path, const std::string& bytes) {
  const int file = ::open(path.c_str(), O_RDONLY);
  if (file < 0) return false;
  char chunk[65536];
  std::size_t at = 0;
  bool same = true;
  for (ssize_t count; same && (count = ::read(file, chunk, sizeof chunk)) > 0; at += static_cast<std::size_t>(count)) {
    same = static_cast<std::size_t>(count) <= bytes.size() - at &&
           std::memcmp(chunk, bytes.data() + at, static_cast<std::size_t>(count)) == 0;
  }
  ::close(file);
  return same && at == bytes.size();
}

// One durable save over an occupied slot as the platform layer's bare calls, in the slot write's order and with
// nothing it could leave out: the lock file taken, the staging folder made, the payload written and flushed, the slot
// compared with what the caller saw, the old file kept as a backup under a second name and the backups folder
// flushed, the move over the slot and the slot folder flushed, the staging folder and lock file removed, and the
// backups listed and the oldest beyond ten removed. No path checks, no sweep for leftovers, no name files: the floor
// that the file system sets for the slot write, against the three plain durable writes it is measured by.
bool bareDurableSave(const std::filesystem::path& folder, const std::string& old, const std::string& text, int number) {
  const std::filesystem::path slot = folder / "save.yorl";
  const std::filesystem::path lockPath = folder / "save.yorl.lock";
  const std::filesystem::path staging = folder / "save.yorl.tmp";
  const std::filesystem::path backups = folder / "backups";
  yorl::platform::FileLock lock;
  if (lock.acquire(lockPath) != yorl::platform::FileLock::Outcome::locked) return false;
  bool done = !yorl::platform::makeFolder(staging);
  const std::filesystem::path payload = staging / "payload";
  done = done && writeFlushedFile(payload, text) && fileHolds(slot, old);
  const std::filesystem::path backup = backups / ("before-save-" + std::to_string(number));
  done = done && !yorl::platform::addFlushedName(slot, backup);
  done = done && !yorl::platform::moveFlushedFile(payload, slot);
  yorl::platform::removeFolder(staging);
  lock.release();
  std::size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(backups)) kept += entry.is_regular_file() ? 1 : 0;
  if (kept > 10) yorl::platform::removeFile(backups / ("before-save-" + std::to_string(number - 10)));
  return done;
}

// Bare saves over a slot that first holds the given bytes, `save` (folder, number) making save number `number` there.
// The backups are filled to ten first, so that every measured save also prunes one.
template <typename Save>
void measureBareSaves(benchmark::State& bench, const std::string& first, const Save& save) {
  const yorl::test::TempFolder folder;
  std::filesystem::create_directories(folder.root() / "backups");
  if (!writeFlushedFile(folder.root() / "save.yorl", first)) {
    bench.SkipWithError("the first slot file could not be written");
    return;
  }
  int number = 1;
  for (; number <= 11; ++number) save(folder.root(), number);
  for (auto _ : bench) {
    if (!save(folder.root(), number)) {
      bench.SkipWithError("the bare durable save failed");
      return;
    }
    ++number;
  }
}

void BareDurableSave(benchmark::State& bench) {
  const int stored = static_cast<int>(bench.range(0));
  const std::string saves[2] = {storedSave(stored), storedSaveOneStepOn(stored)};
  measureBareSaves(bench, saves[0], [&saves](const std::filesystem::path& folder, int number) {
    return bareDurableSave(folder, saves[(number + 1) % 2], saves[number % 2], number);
  });
}
BENCHMARK(BareDurableSave)->Apply(storedSizes);

// The floor of a save of the running game: the Save10 write, then the bare durable save of its text over the slot.
// Against the three plain durable writes and one Save10 write this tells whether any save made by these steps can
// keep within that figure on this file system, with the two halves evicting each other's working sets as they do in
// play.
void BareDurableSaveOfGame(benchmark::State& bench) {
  const std::array<yorl::State, 2> states = statesOneStepApart(static_cast<int>(bench.range(0)));
  std::string current = yorl::writeSave10Document(benchDatabase(), states[0], "orvane", 31);
  measureBareSaves(bench, current, [&states, &current](const std::filesystem::path& folder, int number) {
    std::string bytes = yorl::writeSave10Document(benchDatabase(), states[number % 2], "orvane", 31);
    const bool done = bareDurableSave(folder, current, bytes, number);
    current = std::move(bytes);
    return done;
  });
}
BENCHMARK(BareDurableSaveOfGame)->Apply(storedSizes);

// The anchors together as a save of the running game does them: the Save10 write, then the plain durable write of
// its text. A thread that waited for the disk builds the next document from cold caches, which a Save10 write
// measured alone never does; this is the part of a durable save that no slot write can remove.
void PlainDurableSaveOfGame(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const int stored = static_cast<int>(bench.range(0));
  const std::array<yorl::State, 2> states = statesOneStepApart(stored);
  int turn = 1;
  for (auto _ : bench) {
    const std::string bytes = yorl::writeSave10Document(benchDatabase(), states[turn++ % 2], "orvane", 31);
    if (!plainDurableWrite(folder.root(), bytes)) {
      bench.SkipWithError("the plain durable write failed");
      return;
    }
  }
}
BENCHMARK(PlainDurableSaveOfGame)->Apply(storedSizes);

// A durable save of the running game over an occupied slot: the Save10 write, then the slot's durable write with
// the before-save backup of what it held (named from that save) and the pruning of old backups.
void DurableSaveOfGame(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const std::filesystem::path slot = yorl::saveSlotPath(yorl::SaveSlots{folder.root()}, 1);
  const int stored = static_cast<int>(bench.range(0));
  const std::array<yorl::State, 2> states = statesOneStepApart(stored);
  yorl::SaveFileVersion current{};
  for (int warm = 0; warm < 11; ++warm) {
    std::string bytes = yorl::writeSave10Document(benchDatabase(), states[warm % 2], "orvane", 31);
    yorl::writeSlotSave(slot, bytes, current);
    current = {true, std::move(bytes)};
  }
  int turn = 1;
  for (auto _ : bench) {
    std::string bytes = yorl::writeSave10Document(benchDatabase(), states[turn++ % 2], "orvane", 31);
    yorl::writeSlotSave(slot, bytes, current);
    current = {true, std::move(bytes)};
  }
}
BENCHMARK(DurableSaveOfGame)->Apply(storedSizes);

// The slot's durable write alone, of ready bytes, over an occupied slot.
void DurableSlotWrite(benchmark::State& bench) {
  const int stored = static_cast<int>(bench.range(0));
  const std::string saves[2] = {storedSave(stored), storedSaveOneStepOn(stored)};
  alternatingDurableSlotWrites(bench, saves);
}
BENCHMARK(DurableSlotWrite)->Apply(storedSizes);

// The window's slot listing with previews over five slots of that size, against five of the library's parses.
void ListFiveSlots(benchmark::State& bench) {
  const yorl::test::TempFolder folder;
  const yorl::SaveSlots slots{folder.root()};
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (unsigned slot = 0; slot < 5; ++slot) yorl::writeSlotSave(yorl::saveSlotPath(slots, slot), text, {});
  yorl::Localization localization;
  localization.loadCatalogs(std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "locales");
  for (auto _ : bench) benchmark::DoNotOptimize(yorl::saveSlotCaptions(slots, localization, 0, &benchDatabase()));
}
BENCHMARK(ListFiveSlots)->Apply(storedSizes);

void JsonLibraryParseFive(benchmark::State& bench) {
  const std::string text = storedSave(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    for (int slot = 0; slot < 5; ++slot) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  }
}
BENCHMARK(JsonLibraryParseFive)->Apply(storedSizes);

}  // namespace

namespace {

// What naming the shipped content costs its load: the digest of the data folder (taken on a thread beside the load)
// and the two walks of the folder that bracket it.
void ContentIdentityOfShippedData(benchmark::State& bench) {
  const std::filesystem::path data = std::filesystem::path(ORVANE_SOURCE_DIR) / "data";
  for (auto _ : bench) benchmark::DoNotOptimize(yorl::loadWithContentIdentity(data, [] {}));
}
BENCHMARK(ContentIdentityOfShippedData)->Unit(benchmark::kMillisecond);

}  // namespace
