// The parts of a running game the outer layers read and drive (the window's checks, the benches, the tests), by the
// names the game gives them, without the game's whole header: a source that only plays the game and reads its state
// includes this instead, so the game's internals can change without rebuilding it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/base/action.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_links.h"
#include "game/base/output.h"
#include "game/base/request_receiver.h"
#include "game/core_records.h"
#include "game/core_screens.h"
#include "game/game_services.h"

namespace yorl {

struct SaveFileVersion;

class Database;
class Preferences;
namespace scriptPackages {
class PackageRegistry;
}  // namespace scriptPackages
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
  GameServices& services;

  MenuStack& menus();
  const MenuStack& menus() const;
  OutputQueue& outputQueue();
  const OutputQueue& outputQueue() const;
  FeatureContext& featureContext();
  const FeatureContext& featureContext() const;
  Toolbox toolbox();
  const GameClock& clock() const;
  // The core's records and services (game/core_records.h, game/core_screens.h).
  ActionFlow& flow();
  const ActionFlow& flow() const;
  // Where the core hands its features' requests over (game/base/request_receiver.h), the game's own receiver that
  // keeps them while no window receives them, and the window's own receiver installed (null: the game's own again).
  RequestReceiver& requests();
  KeptRequests& keptRequests();
  void receiveRequestsIn(RequestReceiver* receiver);
  ScreenState& screen();
  const ScreenState& screen() const;
  ClockFeeds& clockFeeds();
  StartScreen& startScreen();
  KeyInput& keys();
  MenuLanguage& language();
  TableScreen& table();
  const TableScreen& table() const;
  // The settings group's preferences and the features' activities together.
  Preferences& preferences() const;
  Activity activity() const;
  // The running game's saves; the save layer defines these (saves/game_save_stream.cpp), so only a program that
  // links it calls them.
  void writeSave(std::ostream& out) const;
  int readSave(std::istream& in);
  void writeSaveFile(const std::filesystem::path& file) const;
  // Reads the save file into the game; a file that cannot be opened is reported as such.
  void readSaveFile(const std::filesystem::path& file);
  void setPlayerName(const std::string& name);
  void setSaveName(const std::string& name);
  // The durable save over the slot file (refused when the file is no longer the version read) and the automatic
  // backup beside a save file.
  void saveToSlot(const std::filesystem::path& slotFile, const SaveFileVersion& expected) const;
  void backUpBeside(const std::filesystem::path& saveFile) const;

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
  // Why saving and the slot commands are refused at this moment, in the game's language.
  std::string safePointRefusal() const;
  LocalizedText safePointRefusalText() const;
  // What is still open besides the screen shown (a script's conversation or shop, queued words …), each by a short
  // name for a developer; empty when nothing is (Game::leftOpen).
  std::vector<std::string> leftOpen() const;
  // The text of a message in the game's language.
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {}) const;
  // A conversation with a character of the room, as the core runs it; a loaded state applied without the checks.
  bool interact(const Actor& character);
  void applyState(State incoming);
  // The script package view: the content's, a multiplayer room's, or back to the content's.
  void installOfflinePackageView();
  void installOnlinePackageProjection(std::shared_ptr<const scriptPackages::PackageRegistry> registry);
  void dropOnlinePackageProjection();
  // The battle's opening message and the stale ones the online screens drop.
  bool battleMessageWaiting() const;
  bool dropStaleBattleMessages();
  // The occasional observations: their schedule and one tick of the window.
  AmbientSchedule& ambient();
  bool ambientTick(std::uint64_t now, std::int32_t speechState);
  // The feature that owns a menu, and one more feature appended to the list.
  Feature* featureOwning(std::string_view id) const;
  Feature& addFeature(std::unique_ptr<Feature> feature);

  // Every feature of the game, in the order of its list.
  std::vector<Feature*> features() const;
  // The first feature in the list that offers the interface, or nullptr. Only a group's link interface (or one of
  // the core's feature interfaces) may be asked for: a feature class is refused at compile time, as in `Links`.
  template <LinkInterface Interface>
  Interface* findFeature() const {
    for (Feature* feature : features()) {
      if (auto* offered = dynamic_cast<Interface*>(feature)) return offered;
    }
    return nullptr;
  }
  // The first feature that offers the interface; std::logic_error when none does.
  template <LinkInterface Interface>
  Interface& feature() const {
    if (Interface* offered = findFeature<Interface>()) return *offered;
    throw std::logic_error(std::string("No feature offers ") + typeid(Interface).name());
  }

 private:
  Game& game_;
};

}  // namespace yorl
