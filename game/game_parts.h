// The parts of a running game the outer layers read and drive (the window's checks, the benches, the tests), by the
// names the game gives them, without the game's whole header: a source that only plays the game and reads its state
// includes this instead, so the game's internals can change without rebuilding it.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/base/action.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/output.h"
#include "game/core_records.h"
#include "game/core_screens.h"

namespace yorl {

class Database;
class Game;
class GameClock;
class Localization;
class MenuStack;
class OutputQueue;
class RandomSeat;
class State;
struct BattleState;

class GameParts {
 public:
  explicit GameParts(Game& game);
  GameParts(const GameParts&) = delete;
  GameParts& operator=(const GameParts&) = delete;

  State& state;
  BattleState& battle;
  RandomSeat& random;
  Localization& localization;
  const Database* database;
  bool& debugMode;

  MenuStack& menus();
  const MenuStack& menus() const;
  OutputQueue& outputQueue();
  const OutputQueue& outputQueue() const;
  FeatureContext& featureContext();
  Toolbox toolbox();
  const GameClock& clock() const;
  // The core's records and services (game/core_records.h, game/core_screens.h).
  ActionFlow& flow();
  ScreenState& screen();
  const ScreenState& screen() const;
  ClockFeeds& clockFeeds();
  StartScreen& startScreen();
  KeyInput& keys();
  MenuLanguage& language();
  TableScreen& table();
  const TableScreen& table() const;

  // The player's actions, as the game takes them.
  std::vector<GameOutput> takeOutputs();
  void action(Action action);
  bool back();
  void choose();
  // Speaks the help of the focused row; false when the caller speaks it itself.
  bool menuEntryHelp();
  void newGame();
  void restoreState(const State& loaded);
  void setCurrentRoom(const std::string& room);
  std::string playerName() const;
  std::string currentRoomName() const;
  bool battleRunning() const;
  bool isSafePoint() const;
  // The text of a message in the game's language.
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {}) const;
  bool ambientTick(std::uint64_t now, std::int32_t speechState);

  // Every feature of the game, in the order of its list.
  std::vector<Feature*> features() const;
  // The first feature in the list that offers the interface, or nullptr.
  template <class Interface>
  Interface* findFeature() const {
    for (Feature* feature : features()) {
      if (auto* offered = dynamic_cast<Interface*>(feature)) return offered;
    }
    return nullptr;
  }
  // The first feature that offers the interface; std::logic_error when none does.
  template <class Interface>
  Interface& feature() const {
    if (Interface* offered = findFeature<Interface>()) return *offered;
    throw std::logic_error(std::string("No feature offers ") + typeid(Interface).name());
  }

  // The game itself, for the calls that hand it on (the sessions, the save layer).
  Game& whole() { return game_; }

 private:
  Game& game_;
};

}  // namespace yorl
