// The running game and what it stands on: the loaded content, the one random source, the game with its parts, the
// user folder its settings and saves go to, and the one set of trade payload formats bound to the content and the
// game's clock.
#pragma once

#include <filesystem>
#include <memory>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "saves/trade_payloads.h"

namespace yorl {

// The window owns the game object; a source that reaches into it includes game/game.h.
class Game;
class GameParts;

class GameRun {
 public:
  GameRun();
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Takes the loaded content and builds the game over it, with a random source seeded by the system.
  void start(Database content, bool debug);
  // Whether the game is built.
  bool started() const { return game_ != nullptr; }

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }
  GameParts& parts() { return *parts_; }
  const GameParts& parts() const { return *parts_; }
  // The loaded content; the built-in smoke run edits it in memory.
  Database& content() { return *content_; }
  const Database& content() const { return *content_; }

  const std::filesystem::path& userFolder() const { return userFolder_; }
  void setUserFolder(std::filesystem::path folder) { userFolder_ = std::move(folder); }

  // The one set of the game's trade payload formats: every conversion of an older save that the window starts (slot
  // load, recovery, import, export, online saves, OneDrive) proves a stored link trade with it. Made on first use,
  // on the user-interface thread; its hour is read from the game's clock service when a trade arrives.
  const TradePayloads& tradePayloads();

 private:
  std::filesystem::path userFolder_;
  std::unique_ptr<Database> content_;
  std::unique_ptr<MersenneRandom> random_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameParts> parts_;
  std::unique_ptr<TradePayloads> tradePayloads_;
};

}  // namespace yorl
