// The one smoke source that builds a game and calls its save members.
#include "app/smoke/whole_game.h"

#include <utility>

#include "game/game.h"
#include "game/game_parts.h"

namespace yorl::smoke {

void writeGameSave(const Game& game, std::ostream& out) { game.writeSave(out); }

void readGameSave(Game& game, std::istream& in) { game.readSave(in); }

void readGameSaveFile(Game& game, const std::filesystem::path& file) { game.readSaveFromFile(file); }

const GameServices& gameServices(const Game& game) { return game.services; }

ScratchGame::ScratchGame(const Database& database, GameServices services)
    : game_(std::make_unique<Game>(database, random_, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{},
                                   nullptr, std::move(services))),
      parts_(std::make_unique<GameParts>(*game_)) {}

ScratchGame::~ScratchGame() = default;

}  // namespace yorl::smoke
