// The single entry for input: the guards that hold on every screen, waiting narration and per-action bookkeeping.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/links/phone_links.h"
#include "game/links/settings_links.h"
#include "game/links/zevuduz_links.h"
#include "game/naming/name_entry.h"
#include "game/settings/system_menu_origin.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

namespace {

bool isNavigation(Action a) { return isMenuArrow(a) || isArrowKey(a); }

// The actions that keep a running conversation: navigation, confirm, back, repeat, help and explain.
bool keepsConversation(Action a) {
  return isMenuPick(a) || a == Action::Back || a == Action::Repeat || isReadingAction(a);
}

// The keys the name entry lets through: its own, and the help key, which opens the controls card over it as on every
// screen (the first screen of a journey, where a new player most needs the keys).
bool passesNameEntry(Action a) {
  return isMenuPick(a) || isArrowKey(a) ||
         actionOneOf(a, {Action::Back, Action::Repeat, Action::Explain, Action::Help, Action::Quit, Action::NameEntry});
}

// The actions a pending trade leaves to the main window.
bool passesPendingTrade(Action a) {
  return actionOneOf(a, {Action::Load, Action::Quit, Action::AccountMenu, Action::InteractionCommand});
}

}  // namespace

void Game::queueNoEffect() {
  GameOutput output;
  output.cues = {AudioEvent::EmptyRoom};
  output.positionAnnouncement = true;
  outputQueue_.push(std::move(output));
}

void Game::action(Action a) {
  // What the action hands the window is answered once it is over.
  const RequestHandOver::Scope handing(requests_);
  // A screen the action opens knows whether a key of its own or a row opened it.
  const ScopeRestore<bool> acting(flow_.acting, true);
  flow_.commandKey = !keepsConversation(a);
  if (a == Action::Cry) {
    keys_.focusedEntryHelpOrCry(true);
    return;
  }
  if (!outputQueue_.waiting()) flow_.battleMessagesWaiting = false;
  if (outputQueue_.waiting() && !table_.tableViewOpen() &&
      keys_.rereadWaitingMessage(a, outputQueue_.waitingText(), outputQueue_.waitingLanguage()))
    return;
  if (keys_.consumeHorizontalKey(a)) return;

  const auto restoreHelpMode = outputQueue_.helpModeWhile(a == Action::Explain ? 1 : 0);
  const auto restoreBackNavigation = menus_.backNavigationWhile(menus_.backNavigation());
  ++flow_.actionCount;
  scripts().refreshPersonalView();

  refreshOpenMenu(MenuRefresh::Action);
  if (refuseWhileBlocked(a)) return;
  if (nameEntry().entersPlayerName() && !passesNameEntry(a)) {
    // The entry keeps every key for itself; one it has no use for answers as such a key does everywhere.
    queueNoEffect();
    return;
  }
  if (a == Action::Back) menus_.setBackNavigation(true);

  if (table_.tableAction(a)) return;
  dropTransientOutputs();
  if (holdForTrade(a)) return;

  if (outputQueue_.waiting() || battleRunning()) {
    // Outside a battle the way to a message that waits is the message itself, read as N reads it.
    if (a == Action::Guidance)
      a = outputQueue_.waiting() && !battleRunning() ? Action::DescribeLocation : Action::Repeat;
    if (a == Action::QuickAction) a = Action::Status;
  }
  if (outputQueue_.waiting()) {
    answerWhileWaiting(a);
    return;
  }

  keepScreenBelowGameMenu(a);
  forgetScreenBelowLeftScreen();
  if (menus_.current().empty() || !keepsConversation(a)) outputQueue_.endConversation();
  forgetReturnTargetOf(a);
  const bool escaped = a == Action::Back;
  if (a == Action::Back && menus_.current() == "battle" && battleRunning() && battle.wild) {
    // Back in a wild battle's menu is its last row: running away.
    a = Action::Confirm;
    menus_.select(3);
  }

  const bool battleBefore = battleRunning();
  const bool menuBefore = !menus_.current().empty();
  // A row that took the player elsewhere (a new journey, a flight) is told by the arrival itself.
  const std::string mapBefore = state.map;
  const bool startBefore = screen_.atStartScreen || nameEntry().entersPlayerName();
  const std::size_t before = outputQueue_.outputs().size();
  dispatch(a);
  finishAction(a, battleBefore, before);
  // Escape that closed what was open (running from a wild battle too), the answer to a question and a row whose
  // choice closed the menu (an item used from the Bag, a destination chosen) tell where the player stands now.
  const bool closedInPlace = a == Action::Confirm && state.map == mapBefore && !startBefore;
  if ((escaped || closedInPlace) && menuBefore) sayPlaceAfterLeaving(before);
}

// While the multiplayer session or a remote request holds the game, only repeat and explain pass.
bool Game::refuseWhileBlocked(Action a) {
  MultiplayerQuestions* room = multiplayerQuestions();
  const bool remoteBusy = room != nullptr && room->remoteWaiting();
  const bool localBlocked = room != nullptr && !room->multiplayerSettled();
  if (!(localBlocked || remoteBusy) || a == Action::Repeat || a == Action::Explain) return false;
  if (!(remoteBusy && room->remoteWaitingNotice())) {
    present(localize("account.request.wait", "The request is still running. Please wait a moment."),
            AudioEvent::MenuMove, false);
  }
  return true;
}

// A trade that is not completed holds every screen but the trade's own until the main window finishes it.
bool Game::holdForTrade(Action a) {
  const bool tradeScreen = screen_.onlineScreenActive && (menus_.current() == "trade" || menus_.current() == "online");
  if (tradeScreen || !state.trade || screen_.atStartScreen) return false;
  if (passesPendingTrade(a)) {
    setRequestedAction(a);
  } else {
    present(localize("final_visible.trade.pending",
                     "Your trade must be completed first. Reconnect to the online service to finish it."),
            AudioEvent::MenuMove, false);
  }
  return true;
}

// A message was closed and nothing spoken came after it: the player hears where the keys act now, the focused row
// of the open menu or else the place, instead of a silence that only the next key would end. A screen the window
// opens next for the game's request says itself: the place said before it would only be spoken over.
void Game::sayFocusAfterMessage(std::size_t outputsBefore) {
  const std::vector<GameOutput>& outputs = outputQueue_.outputs();
  const bool spoken =
      std::any_of(outputs.begin() + static_cast<std::ptrdiff_t>(std::min(outputsBefore, outputs.size())), outputs.end(),
                  [](const GameOutput& output) { return !output.text.empty(); });
  if (spoken || requests_.handedOver() || outputQueue_.waiting() || table_.tableViewOpen()) return;
  if (!menus_.current().empty()) {
    if (!menus_.rows().empty()) menus_.announceFocused(std::nullopt, {});
    return;
  }
  // A battle that a message from a menu interrupted goes on with its turn, as Enter would bring it next.
  if (battleRunning()) {
    battleFlow().presentBattleTurn();
    return;
  }
  sayPlaceAfterLeaving(outputsBefore);
}

// A way out that left the player in the room, with no menu, message, table or battle screen after it, ends with the
// place's name, unless what it said since outputsBefore named the place already.
void Game::sayPlaceAfterLeaving(std::size_t outputsBefore) {
  if (requests_.handedOver() || outputQueue_.waiting() || table_.tableViewOpen() || !menus_.current().empty()) return;
  if (!outputQueue_.deferredSteps().empty() || !outputQueue_.pendingOutputs().empty()) return;
  // A battle without a menu goes on with the battle's own next screen.
  if (battleRunning() || screen_.atStartScreen || state.map.empty()) return;
  std::string room;
  try {
    room = localizedRoomName(localization, state.map);
  } catch (const std::invalid_argument&) {
    // A room without a name of its own: nothing names the place better than what was said.
    return;
  }
  const std::vector<GameOutput>& outputs = outputQueue_.outputs();
  if (std::any_of(outputs.begin() + static_cast<std::ptrdiff_t>(std::min(outputsBefore, outputs.size())), outputs.end(),
                  [&room](const GameOutput& output) { return output.text.find(room) != std::string::npos; }))
    return;
  outputQueue_.presentPersistent(room + ".", AudioEvent::MenuMove, false);
  outputQueue_.last().interrupt = true;
}

// The answers while a message waits: its continuation, releasing it, rereading it, or no effect.
void Game::answerWhileWaiting(Action a) {
  const std::size_t before = outputQueue_.outputs().size();
  if ((a == Action::Confirm || a == Action::Back) && outputQueue_.waitingContinuation()) {
    std::function<void(bool)> continuation = outputQueue_.takeWaitingContinuation();
    outputQueue_.setWaiting(false);
    continuation(a == Action::Confirm);
    outputQueue_.deferAfter(before);
    outputQueue_.releasePending();
    sayFocusAfterMessage(before);
    return;
  }
  switch (a) {
    case Action::Back:
      if (!screen_.onlineScreenActive && dropStaleBattleMessages()) {
        clearInteractionState();
        present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
        sayFocusAfterMessage(outputQueue_.outputs().size());
      } else if (!screen_.onlineScreenActive && (battleRunning() || flow_.battleMessagesWaiting)) {
        // A battle's messages are heard in turn, the last turn's too: Escape says how they go on instead of
        // skipping them.
        present(localize("battle.back.messages", "Escape cannot skip the battle's messages. Press Enter to go on."),
                AudioEvent::MenuMove, false);
      } else {
        refuseWhileWaiting();
      }
      return;
    case Action::Confirm:
      outputQueue_.setWaiting(false);
      outputQueue_.releasePending();
      sayFocusAfterMessage(before);
      return;
    case Action::StatusAlt:
    case Action::Status:
    case Action::BattleStatus:
      if (battleRunning()) {
        present(featureContext_->links.get<ZevuduzTexts>().activeBattleStatusText(), AudioEvent::MenuMove, false);
      } else {
        outputQueue_.presentInLanguage(outputQueue_.waitingText(), outputQueue_.waitingLanguage());
      }
      return;
    case Action::DescribeLocation:
    case Action::Explain:
      if (a == Action::Explain && battleRunning()) {
        present(battleFlow().describeFoe(), AudioEvent::MenuMove, false);
      } else {
        outputQueue_.presentInLanguage(outputQueue_.waitingText(), outputQueue_.waitingLanguage());
      }
      outputQueue_.last().interrupt = true;
      // A key that would describe the place reads the message instead: alone, that would sound like a key that did
      // nothing, as an arrow's reading would.
      if (a == Action::DescribeLocation && !battleRunning()) {
        present(localize("ui.waiting.go_on", "Press Enter to go on."), AudioEvent::MenuMove, false);
      }
      return;
    case Action::Repeat:
      if (battleRunning()) {
        present(featureContext_->links.get<ZevuduzWording>().battleOverviewText(), AudioEvent::MenuMove, false);
      } else {
        outputQueue_.presentInLanguage(outputQueue_.waitingText(), outputQueue_.waitingLanguage());
      }
      return;
    case Action::Help:
      table_.openControlsHelp();
      return;
    default:
      refuseWhileWaiting();
      return;
  }
}

// A key the waiting message does not take: the player hears why nothing else happens, not a silence like a hang's.
void Game::refuseWhileWaiting() {
  present(localize("ui.waiting.refused", "A message is waiting. Press Enter to go on."), AudioEvent::MenuMove, false);
}

// A menu key opens its menu fresh: the return target recorded by an earlier opening no longer holds.
void Game::forgetReturnTargetOf(Action a) {
  switch (a) {
    case Action::Party:
      menus_.forgetReturnTarget("team");
      break;
    case Action::Bag:
      menus_.forgetReturnTarget("inventory");
      menus_.forgetReturnTarget("itemgroups");
      break;
    case Action::VibrationStrength:
      menus_.forgetReturnTarget("vibrationstrength");
      menuOrigins_->menuOrigin().settingsReturnMenu.clear();
      break;
    case Action::Atlas:
      menus_.forgetReturnTarget("atlas");
      break;
    case Action::TimeMenu:
      menus_.forgetReturnTarget("time");
      menuOrigins_->menuOrigin().settingsReturnMenu.clear();
      break;
    case Action::DebugMenu:
      menus_.forgetReturnTarget("debug");
      break;
    default:
      break;
  }
}

// The bookkeeping after a dispatched action: the phone's steps, the no-effect cue and the battle narration.
void Game::finishAction(Action a, bool battleBefore, std::size_t outputsBefore) {
  PhoneCalls* phone = findFeature<PhoneCalls>();
  // Where the narration held back by this action begins: a call that rang on a step is held alone, so that the step
  // is heard and the call with it, instead of the call waiting behind the step's own words.
  std::size_t heldFrom = outputsBefore;
  if (!battleBefore && isNavigation(a) && phone != nullptr) {
    const std::size_t beforeCall = outputQueue_.outputs().size();
    const bool stepsBefore = !outputQueue_.deferredSteps().empty();
    phone->phoneTick();
    if (!stepsBefore && outputQueue_.outputs().size() > beforeCall) heldFrom = beforeCall;
  } else {
    flow_.lastActionTime = clock_.unixTime();
  }
  state.dropStaleApproachPaths();
  world().checkWaterTripShore();

  const bool handedToWindow = std::exchange(flow_.rowHandedToWindow, false);
  if (outputQueue_.outputs().size() == outputsBefore && !requests_.handedOver() && !handedToWindow &&
      a != Action::Explain && outputQueue_.deferredSteps().empty()) {
    queueNoEffect();
  }
  const bool battleBegan = !battleBefore && battleRunning();
  const bool narration = battleBefore || battleRunning() || !outputQueue_.deferredSteps().empty();
  if (narration && (a == Action::Confirm || !outputQueue_.deferredSteps().empty() || battleBegan)) {
    outputQueue_.deferAfter(battleBefore || battleRunning() ? outputsBefore : heldFrom);
    outputQueue_.releasePending();
  }
  flow_.battleMessagesWaiting = (battleBefore || battleRunning()) && outputQueue_.waiting();
}

}  // namespace yorl
