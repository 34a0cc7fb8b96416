// The few calls of the smoke checks that need the whole game: its save members (which live in the save layer), the
// save services it was made with, and a second game of a check's own. The game's whole header stays in this one
// source; the checks otherwise see only the game's parts.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "game/base/mersenne_random.h"
#include "game/game_services.h"

namespace yorl {
class Database;
class Game;
class GameParts;
}  // namespace yorl

namespace yorl::smoke {

// The game's own save calls; their refusals and read errors pass through.
void writeGameSave(const Game& game, std::ostream& out);
void readGameSave(Game& game, std::istream& in);
void readGameSaveFile(Game& game, const std::filesystem::path& file);
// The save services the game was made with.
const GameServices& gameServices(const Game& game);

// A game over the window's content for the checks that read saves back or write changed ones: it draws nothing and
// has no clocks; the services give the save format it reads and writes.
class ScratchGame {
 public:
  ScratchGame(const Database& database, GameServices services);
  ~ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  GameParts& parts() { return *parts_; }
  Game& whole() { return *game_; }

 private:
  MersenneRandom random_{0};
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameParts> parts_;
};

}  // namespace yorl::smoke
