// The parts of a running game, each forwarded to the game that owns it.
#include "game/game_parts.h"

#include <utility>

#include "game/game.h"

namespace yorl {

// Presents a running game to other code through one object whose methods pass their calls,
// arguments and results on to the Game it was built from. It keeps a reference to that game and
// adds no rules of its own, so checks, exceptions and side effects are those of the Game methods.
// The game must outlive this object, and the references its accessors return lead into the game
// itself.
GameParts::GameParts(Game& game)
    : state(game.state),
      battle(game.battle),
      random(game.random),
      localization(game.localization),
      database(game.database),
      debugMode(game.debugMode),
      services(game.services),
      game_(game) {}

MenuStack& GameParts::menus() { return game_.menus(); }
const MenuStack& GameParts::menus() const { return game_.menus(); }
OutputQueue& GameParts::outputQueue() { return game_.outputQueue(); }
const OutputQueue& GameParts::outputQueue() const { return game_.outputQueue(); }
FeatureContext& GameParts::featureContext() { return game_.featureContext(); }
const FeatureContext& GameParts::featureContext() const { return game_.featureContext(); }
Toolbox GameParts::toolbox() { return game_.toolbox(); }
const GameClock& GameParts::clock() const { return game_.clock(); }
ActionFlow& GameParts::flow() { return game_.flow(); }
const ActionFlow& GameParts::flow() const { return game_.flow(); }
RequestReceiver& GameParts::requests() { return game_.requests(); }
KeptRequests& GameParts::keptRequests() { return game_.keptRequests(); }
void GameParts::receiveRequestsIn(RequestReceiver* receiver) { game_.receiveRequestsIn(receiver); }
ScreenState& GameParts::screen() { return game_.screen(); }
const ScreenState& GameParts::screen() const { return game_.screen(); }
ClockFeeds& GameParts::clockFeeds() { return game_.clockFeeds(); }
StartScreen& GameParts::startScreen() { return game_.startScreen(); }
KeyInput& GameParts::keys() { return game_.keys(); }
MenuLanguage& GameParts::language() { return game_.language(); }
TableScreen& GameParts::table() { return game_.table(); }
const TableScreen& GameParts::table() const { return game_.table(); }
Preferences& GameParts::preferences() const { return game_.preferences(); }
Activity GameParts::activity() const { return game_.activity(); }
// The registry arrives by value and is moved on, so no extra share in its ownership stays behind
// here.
void GameParts::installOnlinePackageProjection(std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  game_.installOnlinePackageProjection(std::move(registry));
}
void GameParts::dropOnlinePackageProjection() { game_.dropOnlinePackageProjection(); }
// Acts only when a conversation is open with no battle running and no activity holding the player;
// true means that the pending messages were discarded and the menus closed.
bool GameParts::dropStaleBattleMessages() { return game_.dropStaleBattleMessages(); }

std::vector<GameOutput> GameParts::takeOutputs() { return game_.takeOutputs(); }
void GameParts::action(Action action) { game_.action(action); }
bool GameParts::back() { return game_.back(); }
void GameParts::choose() { game_.choose(); }
bool GameParts::menuEntryHelp() { return game_.menuEntryHelp(); }
// Throws while a remote script question is waiting, as restoreState and applyState do, and the
// current game then goes on unchanged.
void GameParts::newGame() { game_.newGame(); }
void GameParts::restoreState(const State& loaded) { game_.restoreState(loaded); }
void GameParts::setCurrentRoom(const std::string& room) { game_.setCurrentRoom(room); }
std::string GameParts::playerName() const { return game_.playerName(); }
std::string GameParts::currentRoomName() const { return game_.currentRoomName(); }
bool GameParts::battleRunning() const { return game_.battleRunning(); }
bool GameParts::isSafePoint() const { return game_.isSafePoint(); }
// Rendered at once in the current language; safePointRefusalText below returns the text still
// unrendered.
std::string GameParts::safePointRefusal() const { return game_.safePointRefusal(); }
LocalizedText GameParts::safePointRefusalText() const { return game_.safePointRefusalText(); }
std::vector<std::string> GameParts::leftOpen() const { return game_.leftOpen(); }
std::string GameParts::localize(const std::string& key, const std::string& english,
                                std::map<std::string, std::string> arguments) const {
  return game_.localize(key, english, std::move(arguments));
}
void GameParts::installOfflinePackageView() { game_.installOfflinePackageView(); }
bool GameParts::interact(const Actor& character) { return game_.interact(character); }
AmbientSchedule& GameParts::ambient() { return game_.ambient(); }
// Installs the state without the checks that restoreState makes, so the caller must already have
// validated it.
void GameParts::applyState(State incoming) { game_.applyState(std::move(incoming)); }
// The script environment gets its turn before ambient observations, and a true result from it ends
// the tick. An active multiplayer session also rules out an ambient observation.
bool GameParts::ambientTick(std::uint64_t now, std::int32_t speechState) { return game_.ambientTick(now, speechState); }
std::vector<Feature*> GameParts::features() const { return game_.featuresWith<Feature>(); }
Feature* GameParts::featureOwning(std::string_view id) const { return game_.featureOwning(id); }
// Ownership passes to the game; the returned reference is only lent.
Feature& GameParts::addFeature(std::unique_ptr<Feature> feature) { return game_.addFeature(std::move(feature)); }
bool GameParts::battleMessageWaiting() const { return game_.battleMessageWaiting(); }

}  // namespace yorl
