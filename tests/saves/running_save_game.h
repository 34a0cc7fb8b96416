// A running game for the save tests, made in its own source file: a test that hands a game to the save code, takes
// its state and bytes, or plays it through its parts holds these and does not compile the whole game. The save
// calls of the game (defined by the save layer) are reached here too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/calendar/calendar_day.h"
#include "core/random.h"
#include "game/base/feature.h"
#include "game/base/state.h"
#include "game/game_services.h"
#include "game/heard.h"

namespace yorl {
class Database;
class Game;
}  // namespace yorl

namespace yorl::test {

struct SavingGame;

class RunningSaveGame {
 public:
  explicit RunningSaveGame(bool save10 = true);
  ~RunningSaveGame();
  RunningSaveGame(const RunningSaveGame&) = delete;
  RunningSaveGame& operator=(const RunningSaveGame&) = delete;

  Game& game() const;
  // The running game through its parts.
  PlayedGame& played() const;
  State& state() const;
  // The running game as save bytes.
  std::string bytes() const;
  // Loads the save bytes into the running game; the load's result code.
  int readSave(const std::string& bytes);

 private:
  std::unique_ptr<SavingGame> saving_;
  std::unique_ptr<PlayedGame> played_;
};

// Owns the whole game ahead of the parts that are played through it.
class GameOwner {
 protected:
  explicit GameOwner(std::unique_ptr<Game> game);
  ~GameOwner();
  GameOwner(const GameOwner&) = delete;
  GameOwner& operator=(const GameOwner&) = delete;

  std::unique_ptr<Game> owned_;
};

// A whole game over the caller's content, random source, clocks and services (an empty clock leaves the reading to
// the game), played through its parts.
class HeldGame : private GameOwner, public PlayedGame {
 public:
  HeldGame(const Database& database, Random& random, std::function<int()> hourClock,
           std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock, GameServices services);
  ~HeldGame();
};

// The game's save calls.
void writeSave(const Game& game, std::ostream& out);
int readSave(Game& game, std::istream& in);
void writeSaveFile(const Game& game, const std::filesystem::path& file);
void readSaveFromFile(Game& game, const std::filesystem::path& file);
void setSaveName(Game& game, const std::string& name);
void setPlayerName(Game& game, const std::string& name);
// Plugs a group into the game's list of features, as the game's own groups are.
void addFeature(Game& game, std::unique_ptr<Feature> feature);

}  // namespace yorl::test
