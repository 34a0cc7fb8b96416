// A second game of a smoke check's own, and the save over a file through a game's parts. The game's whole header stays
// in this one source; the checks otherwise see only the game's parts.
#pragma once

#include <filesystem>
#include <memory>

#include "game/base/mersenne_random.h"
#include "game/game_services.h"

namespace yorl {
class Database;
class Game;
class GameParts;
}  // namespace yorl

namespace yorl::smoke {

// Writes the game as a save over the file as a slot save does: refused away from a safe point, and in place of the
// bytes the file holds now (a file not there yet is made).
void saveToFile(const std::filesystem::path& file, const GameParts& game);

// A game over the window's content for the checks that read saves back or write changed ones: it draws nothing and
// has no clocks; the services give the save format it reads and writes.
class ScratchGame {
 public:
  ScratchGame(const Database& database, GameServices services);
  ~ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  GameParts& parts() { return *parts_; }

 private:
  MersenneRandom random_{0};
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameParts> parts_;
};

}  // namespace yorl::smoke
