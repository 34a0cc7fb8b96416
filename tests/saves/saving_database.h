// The small save database with its rooms' catalog texts, and the paths of a save folder's slots: what the save tests
// share without a running game.
#pragma once

#include <filesystem>

#include "game/support/test_content.h"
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

inline std::filesystem::path slotIn(const std::filesystem::path& root, unsigned slot) {
  return saveSlotPath(SaveSlots{root}, slot);
}

}  // namespace yorl::test
