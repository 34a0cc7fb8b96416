// A running game over the small save database, ready to be saved, and the paths of a save folder's slots.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/game_test_support.h"
#include "save_fixture.h"
#include "saves/slot_files.h"

namespace yorl::test {

// The small save database with the catalog texts of its rooms, which a game names when a save is installed.
inline const Database& savingDatabase() {
  static const Database database = [] {
    Database built;
    fillSaveDatabase(built);
    Messages english = englishMessages();
    english["world.room.road.name"] = "Road";
    Messages german = germanMessages();
    german["world.room.road.name"] = "Weg";
    built.localization = catalogLocalization(english, german);
    return built;
  }();
  return database;
}

// A new game in play (not at the start menu, nothing queued) with one party member.
struct SavingGame {
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit SavingGame(bool save10 = true) {
    random.values = {0x1234, 0xABCD};
    GameServices services;
    if (save10) services = fakeSave10Services("Europe/Berlin");
    game = std::make_unique<Game>(
        savingDatabase(), random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, nullptr,
        std::move(services));
    game->newGame();
    game->takeOutputs();
    game->state.party.push_back(sampleZevuduz(1));
  }

  // The running game as save bytes.
  std::string bytes() const {
    std::ostringstream out;
    game->writeSave(out);
    return out.str();
  }
};

inline std::filesystem::path slotIn(const std::filesystem::path& root, unsigned slot) {
  return saveSlotPath(SaveSlots{root}, slot);
}

}  // namespace yorl::test
