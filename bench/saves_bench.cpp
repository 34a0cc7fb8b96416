// Writing and reading a mid-game Save10 document: 6 in the party, 300 in storage, 2000 progress flags.
#include <benchmark/benchmark.h>

#include <string>

#include "content/database.h"
#include "game/state.h"
#include "saves/save10_document.h"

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

}  // namespace
