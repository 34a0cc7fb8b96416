// The game's answers to what features may ask of the core.
#include "game/core_requests.h"

#include <utility>

#include "game/battle/battle_links.h"
#include "game/game.h"

namespace yorl {

// Passes what features ask of the core on to the game behind game_; these methods keep no state of
// their own, so an answer tells how the game stands at the moment of the call. Two pending actions
// stay apart here: requestedAction, which features set, read and cancel, and deferredFrameAction,
// which has its own cancel and is carried over a new game. Most of the rest is plain forwarding,
// with callbacks and row lists moved along.
void Game::Hooks::requestAction(Action action) { game_.requestedAction = action; }

std::optional<Action> Game::Hooks::requestedAction() const { return game_.requestedAction; }

void Game::Hooks::cancelRequestedAction() { game_.requestedAction.reset(); }

void Game::Hooks::dispatch(Action action) { game_.dispatch(action); }

Activity Game::Hooks::activity() const { return game_.activity(); }

// A running battle holds the player whatever the current activity says; the activity is asked only
// when no battle runs.
bool Game::Hooks::playerHeld() const { return game_.battle.running || game_.activity().holdsPlayer; }

bool Game::Hooks::atStartScreen() const { return game_.atStartScreen; }

bool Game::Hooks::isSafePoint() const { return game_.isSafePoint(); }

std::uint64_t Game::Hooks::stateGeneration() const { return game_.stateGeneration; }

bool Game::Hooks::debugMode() const { return game_.debugMode; }

std::string Game::Hooks::playerName() const { return game_.playerName(); }

void Game::Hooks::setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) {
  game_.setCurrentRoom(room, travel);
}

void Game::Hooks::interact(const Actor& character) { game_.interact(character); }

void Game::Hooks::openTableView(TableProvider provider) { game_.openTableView(std::move(provider)); }

void Game::Hooks::openDetailList(std::function<std::vector<std::string>()> rows, std::function<std::string()> title) {
  game_.openDetailList(std::move(rows), std::move(title));
}

bool Game::Hooks::navigationBack(const std::string& menuId) { return game_.navigationBack(menuId); }

void Game::Hooks::leaveMenu() { game_.leaveMenu(); }

void Game::Hooks::goToReturnTarget(const std::string& menu, bool allowStart) {
  game_.goToReturnTarget(menu, allowStart);
}

void Game::Hooks::menuEntryHelp() { game_.menuEntryHelp(); }

void Game::Hooks::presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) {
  game_.presentZevuduzAt(list, index);
}

void Game::Hooks::setWeekdayOverride(std::int32_t day) { game_.setWeekdayOverride(day); }

void Game::Hooks::setClockMode(std::int32_t mode) { game_.setClockMode(mode); }

std::string Game::Hooks::clockModeText() const { return game_.clockModeText(); }

std::int64_t Game::Hooks::lastActionTime() const { return game_.lastActionTime; }

void Game::Hooks::setLastActionTime(std::int64_t seconds) { game_.lastActionTime = seconds; }
bool Game::Hooks::consumePendingReturn() { return game_.consumePendingReturn(); }

// Clears the action deferred until after the current step. An action set through requestAction is
// untouched; cancelRequestedAction clears that one.
void Game::Hooks::cancelFrameAction() { game_.deferredFrameAction.reset(); }

void Game::Hooks::newGameKeepingFrameAction() {
  // The exchange empties the slot before newGame runs, so the new game starts with no deferred
  // action in place.
  const std::optional<Action> setAside = std::exchange(game_.deferredFrameAction, std::nullopt);
  game_.newGame();
  // Puts the earlier action back last, which overwrites whatever newGame left in the slot. When
  // nothing was deferred before, this leaves the slot empty.
  game_.deferredFrameAction = setAside;
}

void Game::Hooks::openStartMenu() { game_.startMenu(); }

std::string Game::Hooks::reserveZevuduzInstanceId() const { return game_.reserveZevuduzInstanceId(); }

void Game::Hooks::openTimeMenu() { game_.timeMenu(); }

std::optional<bool> Game::Hooks::oneDriveVisible() const { return game_.oneDriveVisible; }

void Game::Hooks::setOneDriveVisible(bool visible) { game_.setOneDriveVisible(visible); }

void Game::Hooks::setLanguage(const std::string& preference) { game_.setLanguage(preference); }

// battle

std::shared_ptr<const BattlePresentationState> Game::Hooks::battlePresentationSnapshot() const {
  return game_.battlePresentationSnapshot();
}

// Replaces the kept rows as a whole. They stay unrendered texts, so a later language change can
// render them again.
void Game::Hooks::keepOnlineMenuLabels(std::vector<LocalizedText> rows) { game_.onlineMenuLabels = std::move(rows); }

// movesFromProfile() hands back the game's own flag, so the assignment writes through to it.
void Game::Hooks::forgetMovesFromProfile() { game_.movesFromProfile() = false; }

}  // namespace yorl
