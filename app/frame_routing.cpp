// The road of every input action: online layers, copy of repeated presses, the input line, window commands, the game.
#include <stdexcept>

#include "app/game_frame.h"
#include "app/session_log.h"
#include "core/localized_text.h"
#include "platform/tick_count.h"

namespace yorl {

namespace {

constexpr std::uint64_t kGuidanceDoublePressMs = 451;

bool between(Action action, std::int32_t first, std::int32_t last) { return actionIn(action, first, last); }

[[noreturn]] void refuse(const GameFrame& frame, const char* key, const char* english) {
  throw std::runtime_error(frame.text(key, english));
}

}  // namespace

void GameFrame::fire(Action action, InputSource source) {
  if (source == InputSource::Keyboard) controller_->resetPresses();
  try {
    fireGuarded(action, source);
  } catch (const std::exception& error) {
    if (game_->scripts().continueScriptAfterSave()) refresh();
    SessionLog::write(std::string("ACTION ERROR: ") + error.what());
    announce(text("windows.action.failed", "Action unavailable: {error}", {{"error", failureText(error)}}));
  }
}

void GameFrame::fireGuarded(Action action, InputSource) {
  Game& game = *game_;
  // Chat messages by number.
  if (multiplayer_ && between(action, 52, 60)) {
    const int n = actionValue(action) - 51;
    const std::optional<std::string> message = multiplayer_->recentChatMessage(n);
    if (message && copyRepeatedPress(action, platform::tickCountMs(), *message)) return;
    multiplayer_->action(action);
    refresh();
    if (message) {
      pressRecord_ = RepeatedPress{actionValue(action), true, platform::tickCountMs(), *message};
    } else {
      pressRecord_ = RepeatedPress{};
    }
    return;
  }
  if (multiplayer_ && (between(action, 51, 62) || between(action, 64, 66) || multiplayer_->wantsAction())) {
    pressRecord_ = RepeatedPress{};
    multiplayer_->action(action);
    refresh();
    return;
  }
  // The table view takes every action as it is.
  if (game.tableViewOpen && game.menuId == "details") {
    game.action(action);
    refresh();
    return;
  }
  if (trade_ && (action == Action::InteractionCommand || trade_->isOpen() ||
                 (action == Action::AccountMenu && game.state.trade))) {
    if (cloud_ && cloud_->isInstalling()) {
      refuse(*this, "windows.cloud.import_busy", "A cloud save is being installed. Please wait a moment.");
    }
    controller_->resetPresses();
    speech_->espeak().cancel();
    if (trade_->isOpen()) trade_->action(action);
    else trade_->open();
    refresh();
    return;
  }
  if (saves_) {
    if (action == Action::OnlineSavesMenu) {
      if (onlineSavesRefusal_) throw LocalizedError<std::runtime_error>(*onlineSavesRefusal_);
      saves_->open("manage");
      refresh();
      return;
    }
    if (saves_->isOpen()) {
      if (actionValue(action) > 63) return;
      const bool toMenuEngine = between(action, 0, 4) || action == Action::Repeat || between(action, 14, 18);
      if (!toMenuEngine) {
        if (action == Action::Back) saves_->back();
        else if (action == Action::Explain) saves_->repeatFocusedRow();
        else if (action == Action::RenameSlot) saves_->requestSelectedSlot(false);
        else if (action == Action::RenamePlayer) saves_->requestSelectedSlot(true);
        else if (action == Action::OnlineSavesChoice) saves_->choose(game.selection);
        else return;
        refresh();
        return;
      }
    } else if (saves_->hasBoundSave() && (action == Action::Save || action == Action::QuickSave)) {
      saves_->saveToBoundSlot(action == Action::QuickSave ? true : game.quickSaveEnabled());
      refresh();
      return;
    }
  }
  if (cloud_ && cloud_->isInstalling()) {
    static constexpr std::int32_t kBusyActions[] = {45, 12, 13, 22, 32, 33, 34, 35, 36, 39, 40, 41};
    for (const std::int32_t busy : kBusyActions) {
      if (actionValue(action) == busy) {
        refuse(*this, "windows.cloud.confirmed_busy", "A confirmed cloud save is being installed. Please wait a moment.");
      }
    }
  }

  speech_->espeak().cancel();
  const std::uint64_t now = platform::tickCountMs();
  const BattleSnapshot battle = battleSnapshot();

  if (action == Action::Guidance && !(online_ && online_->isOpen()) && !game.battle.running && !game.waiting) {
    if (guidancePressSet_ && now >= guidancePressTime_ && now - guidancePressTime_ < kGuidanceDoublePressMs) {
      action = Action::Atlas;
      guidancePressSet_ = false;
    } else {
      guidancePressTime_ = now;
      guidancePressSet_ = true;
    }
  } else {
    guidancePressSet_ = false;
  }
  if (action == Action::Save && game.quickSaveEnabled()) action = Action::QuickSave;

  const bool copyCandidate = action == Action::DescribeLocation || action == Action::Repeat ||
                             (action == Action::Guidance && (battle.inBattle || game.waiting));
  if (copyCandidate) {
    if (copyRepeatedPress(action, now, lastSpokenText_)) return;
  } else {
    pressRecord_ = RepeatedPress{};
  }

  SessionLog::write("INPUT " + std::to_string(actionValue(action)) + " room=" + game.state.map +
                    " battle=" + (game.battle.running ? "1" : "0") +
                    " own=" + std::to_string(game.battle.playerActive) +
                    " foe=" + std::to_string(game.battle.opponentActive) + " waiting=" + (game.waiting ? "1" : "0") +
                    " menu=" + (game.menuId.empty() ? "0" : "1"));

  const auto finish = [&] {
    if (copyCandidate) pressRecord_ = RepeatedPress{actionValue(action), true, platform::tickCountMs(), lastSpokenText_};
  };

  if (online_ && (action == Action::AccountMenu || online_->isOpen())) {
    if (action == Action::AccountMenu) {
      if (online_->isOpen()) online_->action(Action::MainMenu);
      else online_->open(0);
    } else {
      online_->action(action);
    }
    refresh();
    finish();
    return;
  }
  if (multiplayer_ && (action == Action::Multiplayer || multiplayer_->isOpen())) {
    if (action == Action::Multiplayer) {
      if (multiplayer_->isOpen()) multiplayer_->action(Action::Back);
      else multiplayer_->runDeferredOpen();
    } else {
      multiplayer_->action(action);
    }
    refresh();
    finish();
    return;
  }
  if (action == Action::Repeat && !game.tableViewOpen && !game.battle.running && !game.waiting) {
    speak(lastSpokenItems_, true, false, "");
    finish();
    return;
  }
  runWindowAction(action);
  finish();
}

}  // namespace yorl
