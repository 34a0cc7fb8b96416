// The one smoke source that builds a game.
#include "app/smoke/whole_game.h"

#include <utility>

#include "game/game.h"
#include "game/game_parts.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

// Saves a game's parts over a file, handing on what the file holds now, and builds the scratch
// game in member order: random_ exists before game_ takes it, and parts_ is made over the finished
// game.
void saveToFile(const std::filesystem::path& file, const GameParts& game) {
  game.saveToSlot(file, readSaveFileIfPresent(file));
}

ScratchGame::ScratchGame(const Database& database, GameServices services)
    : game_(std::make_unique<Game>(database, random_, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{},
                                   nullptr, std::move(services))),
      parts_(std::make_unique<GameParts>(*game_)) {}

ScratchGame::~ScratchGame() = default;

}  // namespace yorl::smoke
