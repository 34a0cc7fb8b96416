// The single entry for input: the guards that hold on every screen, waiting narration and per-action bookkeeping.
#include <chrono>

#include "core/scope_restore.h"
#include "game/game.h"

namespace yorl {

namespace {

bool isNavigation(Action a) { return actionIn(a, 0, 3) || actionIn(a, 15, 18); }

// The actions that keep a running conversation: navigation, confirm, back, repeat, help and explain.
bool keepsConversation(Action a) { return actionIn(a, 0, 5) || a == Action::Repeat || actionIn(a, 14, 19); }

bool passesNameEntry(Action a) {
  return actionIn(a, 0, 5) || a == Action::Repeat || actionIn(a, 15, 19) || a == Action::Quit ||
         a == Action::NameEntry;
}

}  // namespace

std::int64_t Game::currentUnixTime() const {
  if (secondsClock) return secondsClock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Game::queueNoEffect(bool positionAnnouncement) {
  GameOutput output;
  output.cues = {AudioEvent::EmptyRoom};
  output.positionAnnouncement = positionAnnouncement;
  outputs.push_back(std::move(output));
}

void Game::action(Action a) {
  if (a == Action::Cry) {
    focusedEntryHelpOrCry(true);
    return;
  }
  if (waiting && !tableViewOpen && rereadWaitingMessage(a, waitingText, waitingLanguage)) return;
  if (consumeHorizontalKey(a)) return;

  ScopeRestore<int> restoreHelpMode(helpMode);
  ScopeRestore<bool> restoreBackNavigation(backNavigation);
  helpMode = a == Action::Explain ? 1 : 0;
  ++actionCount;
  refreshPersonalView();

  if (menuId == "calendar") rows = bindLocalizedMenu("calendar", eventCalendarEntries());

  const bool remoteBusy = remoteRequestRunning && remoteRequestRunning();
  const bool localBlocked = localPlayAllowed && !localPlayAllowed();
  if ((localBlocked || remoteBusy) && a != Action::Repeat && a != Action::Explain) {
    if (remoteBusy && showRemoteWaiting) {
      showRemoteWaiting();
    } else {
      present(localize("account.request.wait", "The request is still running. Please wait a moment."),
              AudioEvent::MenuMove, false);
    }
    return;
  }

  if (nameEntryKind != 0 && !passesNameEntry(a)) return;
  if (a == Action::Back) backNavigation = true;

  if (tableAction(a)) return;
  pruneMenuStack();

  const bool tradeScreen = onlineScreenActive && (menuId == "trade" || menuId == "online");
  if (!tradeScreen && state.trade && !atStartScreen) {
    if (a == Action::Load || a == Action::Quit || a == Action::AccountMenu || a == Action::InteractionCommand) {
      setPendingFrameAction(a);
    } else {
      present(localize("final_visible.trade.pending",
                       "Your trade must be completed first. Reconnect to the online service to finish it."),
              AudioEvent::MenuMove, false);
    }
    return;
  }

  if (waiting || battle.running) {
    if (a == Action::Guidance) a = Action::Repeat;
    if (a == Action::QuickAction) a = Action::Status;
  }

  if (waiting) {
    if ((a == Action::Confirm || a == Action::Back) && waitingContinuation) {
      std::function<void(bool)> continuation = std::move(waitingContinuation);
      waitingContinuation = nullptr;
      waiting = false;
      const std::size_t before = outputs.size();
      continuation(a == Action::Confirm);
      truncateOutputs(before);
      releasePendingOutputs();
      return;
    }
    switch (a) {
      case Action::Back:
        if (!onlineScreenActive && dropStaleBattleMessages()) {
          clearInteractionState();
          present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
        } else {
          queueNoEffect(false);
        }
        return;
      case Action::Confirm:
        waiting = false;
        releasePendingOutputs();
        return;
      case Action::StatusAlt:
      case Action::Status:
      case Action::BattleStatus:
        if (battle.running) {
          present(activeBattleStatusText(), AudioEvent::MenuMove, false);
        } else {
          presentInLanguage(waitingText, waitingLanguage);
        }
        return;
      case Action::DescribeLocation:
      case Action::Explain:
        if (a == Action::Explain && battle.running) {
          present(describeFoe(), AudioEvent::MenuMove, false);
        } else {
          presentInLanguage(waitingText, waitingLanguage);
        }
        outputs.back().interrupt = true;
        return;
      case Action::Repeat:
        if (battle.running) {
          present(battleOverviewText(), AudioEvent::MenuMove, false);
        } else {
          presentInLanguage(waitingText, waitingLanguage);
        }
        return;
      case Action::Help:
        openControlsHelp();
        return;
      default:
        queueNoEffect(false);
        return;
    }
  }

  if (menuId.empty() || !keepsConversation(a)) conversationActive = false;
  switch (a) {
    case Action::Party:
      returnTargets.erase("team");
      break;
    case Action::Bag:
      returnTargets.erase("inventory");
      returnTargets.erase("itemgroups");
      break;
    case Action::VibrationStrength:
      returnTargets.erase("vibrationstrength");
      settingsOrigin.clear();
      break;
    case Action::Atlas:
      returnTargets.erase("atlas");
      break;
    case Action::TimeMenu:
      returnTargets.erase("time");
      settingsOrigin.clear();
      break;
    case Action::DebugMenu:
      returnTargets.erase("debug");
      break;
    default:
      break;
  }
  if (a == Action::Back && menuId == "battle" && battle.running && battle.wild) {
    a = Action::Confirm;
    selection = 3;
  }

  const bool battleBefore = battle.running;
  const std::size_t before = outputs.size();
  dispatch(a);

  if (!battleBefore && isNavigation(a)) {
    phoneTick();
  } else {
    lastActionTime = currentUnixTime();
  }
  state.dropStaleApproachPaths();
  checkWaterTripShore();

  if (outputs.size() == before && !pendingFrameAction && a != Action::Explain && deferredSteps.empty()) {
    queueNoEffect(true);
  }
  const bool battleBegan = !battleBefore && battle.running;
  const bool narration = battleBefore || battle.running || !deferredSteps.empty();
  if (narration && (a == Action::Confirm || !deferredSteps.empty() || battleBegan)) {
    truncateOutputs(before);
    releasePendingOutputs();
  }
}

}  // namespace yorl
