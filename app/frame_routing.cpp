// The road of every input action: online layers, copy of repeated presses, the input line, window commands, the game.
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/session_log.h"
#include "core/localized_text.h"
#include "game/base/feature_groups.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/settings_links.h"
#include "platform/tick_count.h"

namespace yorl {

namespace {

constexpr std::uint64_t kGuidanceDoublePressMs = 451;

}  // namespace

void GameFrame::fire(Action action, InputSource source) {
  if (source == InputSource::Keyboard) controller_->resetPresses();
  try {
    fireGuarded(action, source);
  } catch (const std::exception& error) {
    reportActionError(error);
  }
}

void GameFrame::reportActionError(const std::exception& error) {
  if (parts_->feature<ScriptOperations>().continueScriptAfterSave()) refresh();
  SessionLog::write(std::string("ACTION ERROR: ") + error.what());
  announce(text("windows.action.failed", "Action unavailable: {error}", {{"error", failureText(error)}}));
}

void GameFrame::refuseUnavailable(const std::string& reason) {
  SessionLog::write("ACTION ERROR: " + reason);
  announce(text("windows.action.failed", "Action unavailable: {error}", {{"error", reason}}));
}

// The layers of the window that may take an action before the game does, in their fixed order, after the screens
// that take theirs first (the chat keys, the Trade Center): each answers whether it took the action. A layer that
// refuses throws; `fire` speaks the refusal.
void GameFrame::fireGuarded(Action action, InputSource) {
  if (screens_->takeFirst(action)) return;
  using Layer = bool (GameFrame::*)(Action);
  static constexpr Layer kLayersBeforeGame[] = {&GameFrame::routeTableView, &GameFrame::routeScreensAhead};
  for (const Layer layer : kLayersBeforeGame) {
    if ((this->*layer)(action)) return;
  }
  refuseWhileCloudInstalls(action);
  speech_->espeak().cancel();
  routeToGame(action);
}

// The table view takes every action as it is.
bool GameFrame::routeTableView(Action action) {
  GameParts& game = *parts_;
  if (!game.table().tableViewOpen() || game.menus().current() != "details") return false;
  game.action(action);
  refresh();
  return true;
}

bool GameFrame::routeScreensAhead(Action action) { return screens_->takeAction(action, ScreenRoad::ahead); }

// While a confirmed cloud save is installed, nothing that reads or writes saves may start.
void GameFrame::refuseWhileCloudInstalls(Action action) {
  static constexpr Action kSaveActions[] = {
      Action::AccountMenu, Action::Save,          Action::Load,       Action::NewGame,
      Action::Backups,     Action::RestoreBackup, Action::RenameSlot, Action::ChooseSlot,
      Action::ConfirmSlot, Action::ImportSlot,    Action::ExportSlot, Action::QuickSave,
  };
  if (!screens_->cloud().installing()) return;
  if (std::find(std::begin(kSaveActions), std::end(kSaveActions), action) != std::end(kSaveActions)) {
    refuse(*this, "windows.cloud.confirmed_busy", "A confirmed cloud save is being installed. Please wait a moment.");
  }
}

Action GameFrame::saveForm(Action action) const {
  return action == Action::Save && parts_->feature<Preferences>().quickSaveEnabled() ? Action::QuickSave : action;
}

// Route guidance pressed twice in a row opens the atlas instead.
Action GameFrame::guidanceOrAtlas(Action action, std::uint64_t now) {
  const GameParts& game = *parts_;
  if (action != Action::Guidance || screens_->account().isOpen() || game.battleRunning() ||
      game.outputQueue().waiting()) {
    guidancePressSet_ = false;
    return action;
  }
  if (guidancePressSet_ && now >= guidancePressTime_ && now - guidancePressTime_ < kGuidanceDoublePressMs) {
    guidancePressSet_ = false;
    return Action::Atlas;
  }
  guidancePressTime_ = now;
  guidancePressSet_ = true;
  return action;
}

void GameFrame::logInput(Action action) const {
  const GameParts& game = *parts_;
  SessionLog::write(
      "INPUT " + std::to_string(actionValue(action)) + " room=" + game.state.map +
      " battle=" + (game.battleRunning() ? "1" : "0") + " own=" + std::to_string(game.battle.playerActive) +
      " foe=" + std::to_string(game.battle.opponentActive) + " waiting=" + (game.outputQueue().waiting() ? "1" : "0") +
      " menu=" + (game.menus().current().empty() ? "0" : "1"));
}

// The online account, then the multiplayer rooms: their menu command opens or leaves them, and while one is open
// it takes every action.
bool GameFrame::routeOnlineScreens(Action action) { return screens_->takeAction(action, ScreenRoad::beforeCommands); }

// Outside the game's own screens "repeat" speaks the last screen again.
bool GameFrame::routeRepeat(Action action) {
  const GameParts& game = *parts_;
  if (action != Action::Repeat || game.table().tableViewOpen() || game.battleRunning() || game.outputQueue().waiting())
    return false;
  speak(lastSpokenItems_, true, false, "");
  return true;
}

void GameFrame::routeToGame(Action action) {
  const GameParts& game = *parts_;
  const std::uint64_t now = platform::tickCountMs();
  const BattleSnapshot battle = battleSnapshot();
  action = saveForm(guidanceOrAtlas(action, now));

  // Pressed twice at once, these copy what they said.
  const bool copyCandidate = action == Action::DescribeLocation || action == Action::Repeat ||
                             (action == Action::Guidance && (battle.inBattle || game.outputQueue().waiting()));
  if (copyCandidate) {
    if (copyRepeatedPress(action, now, lastSpokenText_)) return;
  } else {
    pressRecord_ = RepeatedPress{};
  }
  logInput(action);
  if (!routeOnlineScreens(action) && !routeRepeat(action)) runWindowAction(action);
  if (copyCandidate) pressRecord_ = RepeatedPress{actionValue(action), true, platform::tickCountMs(), lastSpokenText_};
}

}  // namespace yorl
