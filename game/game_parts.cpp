// The parts of a running game, each forwarded to the game that owns it.
#include "game/game_parts.h"

#include <utility>

#include "game/game.h"

namespace yorl {

GameParts::GameParts(Game& game)
    : state(game.state),
      battle(game.battle),
      random(game.random),
      localization(game.localization),
      database(game.database),
      debugMode(game.debugMode),
      game_(game) {}

MenuStack& GameParts::menus() { return game_.menus(); }
const MenuStack& GameParts::menus() const { return game_.menus(); }
OutputQueue& GameParts::outputQueue() { return game_.outputQueue(); }
const OutputQueue& GameParts::outputQueue() const { return game_.outputQueue(); }
FeatureContext& GameParts::featureContext() { return game_.featureContext(); }
Toolbox GameParts::toolbox() { return game_.toolbox(); }
const GameClock& GameParts::clock() const { return game_.clock(); }
ActionFlow& GameParts::flow() { return game_.flow(); }
ScreenState& GameParts::screen() { return game_.screen(); }
const ScreenState& GameParts::screen() const { return game_.screen(); }
ClockFeeds& GameParts::clockFeeds() { return game_.clockFeeds(); }
StartScreen& GameParts::startScreen() { return game_.startScreen(); }
KeyInput& GameParts::keys() { return game_.keys(); }
MenuLanguage& GameParts::language() { return game_.language(); }
TableScreen& GameParts::table() { return game_.table(); }
const TableScreen& GameParts::table() const { return game_.table(); }

std::vector<GameOutput> GameParts::takeOutputs() { return game_.takeOutputs(); }
void GameParts::action(Action action) { game_.action(action); }
bool GameParts::back() { return game_.back(); }
void GameParts::choose() { game_.choose(); }
bool GameParts::menuEntryHelp() { return game_.menuEntryHelp(); }
void GameParts::newGame() { game_.newGame(); }
void GameParts::restoreState(const State& loaded) { game_.restoreState(loaded); }
void GameParts::setCurrentRoom(const std::string& room) { game_.setCurrentRoom(room); }
std::string GameParts::playerName() const { return game_.playerName(); }
std::string GameParts::currentRoomName() const { return game_.currentRoomName(); }
bool GameParts::battleRunning() const { return game_.battleRunning(); }
bool GameParts::isSafePoint() const { return game_.isSafePoint(); }
std::string GameParts::localize(const std::string& key, const std::string& english,
                                std::map<std::string, std::string> arguments) const {
  return game_.localize(key, english, std::move(arguments));
}
bool GameParts::ambientTick(std::uint64_t now, std::int32_t speechState) { return game_.ambientTick(now, speechState); }
std::vector<Feature*> GameParts::features() const { return game_.featuresWith<Feature>(); }

}  // namespace yorl
