// The game's answers to what features may ask of the core, and the clock modes: choosing one, the sentence that names
// it and the debug clock menu.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "content/battle_time.h"
#include "game/base/core_requests.h"
#include "game/calendar/weekday_flags.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/settings/clock_menu.h"
#include "game/world/atlas_feature.h"

namespace yorl {

// Answers features' requests by passing each Hooks call on to the game or to one of its parts, so
// that a feature acts on the core without touching the game's private members. Changes made this
// way land in the game's own state, screen and flow records, not in copies. The clock functions
// form a chain: the time menu shows one row per mode, setClockMode checks and stores a mode, and
// clockModeText builds the sentence that is then presented.
void Game::receiveRequestsIn(RequestReceiver* receiver) { requests_.handTo(receiver); }

// Goes into the request hand-over, whereas dispatch below calls the game's dispatch directly.
void Game::Hooks::requestAction(Action action) { game_.requests_.receive(action); }

bool Game::Hooks::requestHandedOver() const { return game_.requests_.handedOver(); }

void Game::Hooks::dispatch(Action action) { game_.dispatch(action); }

Activity Game::Hooks::activity() const { return game_.activity(); }

// A running battle is tested first and holds the player whatever the features report.
bool Game::Hooks::playerHeld() const { return game_.battle.running || game_.activity().holdsPlayer; }

bool Game::Hooks::atStartScreen() const { return game_.screen_.atStartScreen; }

bool Game::Hooks::isSafePoint() const { return game_.isSafePoint(); }

// The number rises by one with each new game and each applied state, so a caller that kept an
// earlier value can tell that the state has been replaced since.
std::uint64_t Game::Hooks::stateGeneration() const { return game_.flow_.stateGeneration; }

bool Game::Hooks::debugMode() const { return game_.debugMode; }

std::string Game::Hooks::playerName() const { return game_.playerName(); }

void Game::Hooks::setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) {
  game_.setCurrentRoom(room, travel);
}

void Game::Hooks::interact(const Actor& character) { game_.interact(character); }

void Game::Hooks::openTableView(TableProvider provider) { game_.table_.openTableView(std::move(provider)); }

void Game::Hooks::openDetailList(std::function<std::vector<std::string>()> rows, std::function<std::string()> title) {
  game_.table_.openDetailList(std::move(rows), std::move(title));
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

// The flag is written before the weekday is read, so the sentence follows the change. Any day
// above 0 is announced as fixed; 0 or less is announced as following the local calendar.
void Game::Hooks::setWeekdayOverride(std::int32_t day) {
  setWeekdayTestFlag(game_.state, day);
  const std::string name = weekdayName(game_.localization, game_.clock_.currentWeekday());
  game_.present(day > 0 ? game_.localize("events.weekday.fixed", "Weekday: {day}, fixed.", {{"day", name}})
                        : game_.localize("events.weekday.local", "Weekday: {day}, following the local calendar.",
                                         {{"day", name}}),
                AudioEvent::MenuMove, false);
}

void Game::Hooks::setClockMode(std::int32_t mode) { game_.setClockMode(mode); }

std::string Game::Hooks::clockModeText() const { return game_.clockModeText(); }

std::int64_t Game::Hooks::lastActionTime() const { return game_.flow_.lastActionTime; }

void Game::Hooks::setLastActionTime(std::int64_t seconds) { game_.flow_.lastActionTime = seconds; }
bool Game::Hooks::consumePendingReturn() { return game_.consumePendingReturn(); }

void Game::Hooks::cancelFrameAction() { game_.flow_.deferredFrameAction.reset(); }

// The deferred action is taken out before the new game starts and put back after it. The field is
// therefore empty while newGame runs, and the caller's action survives whatever newGame does to
// that field.
void Game::Hooks::newGameKeepingFrameAction() {
  const std::optional<Action> setAside = std::exchange(game_.flow_.deferredFrameAction, std::nullopt);
  game_.newGame();
  game_.flow_.deferredFrameAction = setAside;
}

void Game::Hooks::openStartMenu() { game_.startScreen_.startMenu(); }

void Game::Hooks::showStartMenu() { game_.startScreen_.showStartMenu(); }

std::string Game::Hooks::reserveZevuduzInstanceId() const { return game_.reserveZevuduzInstanceId(); }

void Game::Hooks::openTimeMenu() { game_.timeMenu(); }

// Can be empty: the constructor clears the value after its first new game, and a later new game or
// applied state fills it in if it is still empty.
std::optional<bool> Game::Hooks::oneDriveVisible() const { return game_.screen_.oneDriveVisible; }

void Game::Hooks::setOneDriveVisible(bool visible) { game_.startScreen_.setOneDriveVisible(visible); }

void Game::Hooks::setLanguage(const std::string& preference) { game_.language_.setLanguage(preference); }

// ---- the party and the Bag ----
void Game::Hooks::chooseFocusedRow() { game_.choose(); }

bool Game::Hooks::onlineScreenActive() const { return game_.screen_.onlineScreenActive; }

// Null when no feature offers a MultiplayerSeat, so callers test the pointer before asking
// anything of it.
MultiplayerQuestions* Game::multiplayerQuestions() const {
  const auto* seat = findFeature<MultiplayerSeat>();
  return seat != nullptr ? seat->multiplayerQuestions() : nullptr;
}

// ---- what the script, not-built and debug groups ask of the core ----

void Game::Hooks::clearBattleRecord() { game_.battle = BattleState{}; }

bool Game::Hooks::sessionChoice(const std::string& menuId, int row) {
  return game_.startScreen_.sessionChoice(menuId, row);
}

void Game::Hooks::openSlotsAgain() { game_.startScreen_.openSlotsAgain(); }

void Game::Hooks::openBackupsMenu(std::vector<std::string> labels) {
  game_.startScreen_.openBackupsMenu(std::move(labels));
}

// battle

std::shared_ptr<const BattlePresentationState> Game::Hooks::battlePresentationSnapshot() const {
  return game_.battlePresentationSnapshot();
}

void Game::Hooks::keepOnlineMenuLabels(std::vector<LocalizedText> rows) {
  game_.screen_.onlineMenuLabels = std::move(rows);
}

void Game::Hooks::forgetMovesFromProfile() { game_.movesFromProfile() = false; }

// script

TableViewState* Game::Hooks::openTable() const { return game_.screen_.tableView ? &*game_.screen_.tableView : nullptr; }

void Game::Hooks::renderTable() { game_.table_.renderTableView(); }

// This destroys the view that openTable points at, so a pointer taken earlier must not be used
// afterwards.
void Game::Hooks::closeTable() { game_.screen_.tableView.reset(); }

namespace {

struct ClockModeRow {
  const char* key;
  const char* english;
};

// Row i of the time menu selects clock mode i.
constexpr std::array<ClockModeRow, 4> kClockModeRows{{
    {"time.menu.local", "Use the local clock"},
    {"time.menu.morning", "Set morning"},
    {"time.menu.day", "Set daytime"},
    {"time.menu.night", "Set night"},
}};

}  // namespace

// A refused mode throws before anything is stored or spoken. Mode 0 follows the local clock, and
// the menu rows offer 0 to 3.
void Game::setClockMode(std::int32_t mode) {
  // A negative mode would read as a fixed night; refuse it like any other unknown mode.
  if (mode < 0 || mode > kLastClockMode) throw std::invalid_argument("Invalid clock mode");
  // Stored before presenting, because clockModeText reads state.clockMode to choose its wording.
  state.clockMode = mode;
  present(clockModeText(), AudioEvent::MenuMove, false);
}

// Five times of day are spoken as three words: evening counts as day and late night as night. In
// the evening, with mode 0 and no online phase, the result is "Time of day: day, using the local
// clock."
std::string Game::clockModeText() const {
  std::string period;
  switch (battleTimeOfDay(static_cast<std::uint32_t>(clock_.hour()))) {
    case gen4::TimeOfDay::Morning:
      period = localize("time.morning", "morning");
      break;
    case gen4::TimeOfDay::Day:
    case gen4::TimeOfDay::Evening:
      period = localize("time.day", "day");
      break;
    case gen4::TimeOfDay::Night:
    case gen4::TimeOfDay::LateNight:
      period = localize("time.night", "night");
      break;
  }
  // Tested before the stored mode, so with an online phase present even mode 2 is described as
  // synchronized, not as fixed.
  if (worldPhaseSource_()) {
    return localize("time.online_result", "Time of day: {period}, synchronized online. Each phase lasts three hours.",
                    {{"period", period}});
  }
  if (state.clockMode != 0) return localize("time.fixed_result", "Time of day: {period}, fixed.", {{"period", period}});
  return localize("time.local_result", "Time of day: {period}, using the local clock.", {{"period", period}});
}

void Game::timeMenu() {
  if (!debugMode) return;
  const std::int32_t current = state.clockMode;
  std::vector<LocalizedText> labels;
  for (std::size_t row = 0; row < kClockModeRows.size(); ++row) {
    const ClockModeRow entry = kClockModeRows[row];
    const bool selected = static_cast<std::int32_t>(row) == current;
    // The row and its selected mark are captured by value because the label function outlives this
    // loop pass. It looks its text up in the Localization it is given, so the same label can be
    // rendered in another language. With mode 2 stored, row 2 reads "Set daytime, selected".
    labels.emplace_back([entry, selected](const Localization& l) {
      std::string text = l.text(entry.key, entry.english);
      return selected ? l.text("settings.entry.selected", "{entry}, selected", {{"entry", text}}) : text;
    });
  }
  std::vector<std::string> rendered = bindLocalizedMenu("time", std::move(labels));
  openMenu("time", std::move(rendered), AudioEvent::MenuMove);
  // The first thing spoken is the active mode, not the top row that opening the menu announced.
  menus_.select(std::clamp<std::int32_t>(current, 0, kLastClockMode));
  // Has to stand between openMenu and focusedEntryText: dropped later, the output lost would be
  // the active mode's and the top row's would stay.
  outputQueue_.dropLast();
  focusedEntryText(AudioEvent::MenuMove, {});
}

}  // namespace yorl
