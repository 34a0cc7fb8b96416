// The window's input: the toolkit's keys and characters translated into the game's actions, the menu bar and
// activation events, and the one walk every action takes, a key's or a request's (app/action_walk.h).
#include <algorithm>
#include <cwctype>
#include <iterator>
#include <optional>
#include <stdexcept>

#include <wx/event.h>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "app/session_log.h"
#include "app/toolkit_keys.h"
#include "core/localized_text.h"
#include "core/utf8.h"
#include "game/base/feature_groups.h"
#include "game/base/key_table.h"
#include "game/base/output_queue.h"
#include "game/fresh_journey.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/session/session_feature.h"
#include "platform/tick_count.h"

namespace yorl {

namespace {

bool isTypedLetter(char32_t c) {
  switch (c) {
    case U'\u00C4':
    case U'\u00D6':
    case U'\u00DC':
    case U'\u00DF':
    case U'\u00E4':
    case U'\u00F6':
    case U'\u00FC':
    case U'\u1E9E':
      return true;
    default:
      return c <= 0x10FFFF && std::iswalpha(static_cast<wint_t>(c)) != 0;
  }
}

std::string toUtf8(char32_t c) {
  std::string out;
  appendUtf8(out, c);
  return out;
}

// What a key does in the room's text prompt: a key with an edit of its own in the key table makes it; a typed
// character passes on (it arrives as a character); any other key, and every chord, says the prompt again, where the
// player stands, as it would reach nothing in the game behind it. A held key does nothing more, but for a key whose
// edit goes on (the caret, deleting, saying the line again).
struct PromptPress {
  bool passOn = false;
  std::optional<PromptEdit> edit;
};

PromptPress promptPress(const KeyPress& press, const KeyBinding* binding) {
  if (binding != nullptr && binding->promptEdit) {
    const PromptEdit edit = *binding->promptEdit;
    if (press.repeat && (edit == PromptEdit::Send || edit == PromptEdit::Close)) return {};
    return {.edit = edit};
  }
  const bool chord = press.ctrl() || press.alt() || press.meta();
  const bool typing = press.character >= 32 || press.code == key::kSpace || (press.code >= 'A' && press.code <= 'Z') ||
                      (press.code >= '0' && press.code <= '9');
  if (!chord && typing) return {.passOn = true, .edit = std::nullopt};
  if (press.repeat) return {};
  return {.edit = PromptEdit::SayAgain};
}

bool isModifierOnly(int code) {
  switch (code) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_MENU:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
      return true;
    default:
      return false;
  }
}

KeyPress keyPressFromToolkit(const wxKeyEvent& event, bool repeat) {
  KeyPress press;
  press.code = keyCodeFromToolkit(event.GetKeyCode());
  press.modifiers = modifiersFromToolkit(event.GetModifiers());
  press.repeat = repeat;
  const wxChar character = event.GetUnicodeKey();
  if (character != WXK_NONE) {
    char32_t typed = static_cast<char32_t>(character);
    // A key-down event names the key, not the case typed: the Shift state decides.
    if (std::iswalpha(static_cast<wint_t>(typed))) {
      typed = static_cast<char32_t>(press.shift() ? std::towupper(static_cast<wint_t>(typed))
                                                  : std::towlower(static_cast<wint_t>(typed)));
    }
    press.character = typed;
  }
  return press;
}

}  // namespace

bool GameFrame::handleKey(const KeyPress& press) {
  if (busy_) return false;
  // The player's own key may cut off what the window is saying, failure words too.
  failureHeld_ = false;
  GameParts& game = run_.parts();
  MultiplayerScreen& rooms = screens_->multiplayer();
  const KeyBinding* binding = keyBinding(press.code, press.modifiers);
  if (rooms.promptOpen() && (binding == nullptr || !binding->passesPrompt)) {
    const PromptPress edit = promptPress(press, binding);
    if (edit.passOn) return false;
    if (edit.edit) rooms.editPrompt(*edit.edit);
    return true;
  }
  // A typed letter goes to the menu's letter search first, one the table has no row for (Ä, ß) too.
  const bool plain = !press.ctrl() && !press.alt() && !press.meta();
  const bool letter = binding == nullptr || binding->handing == KeyHanding::Letter;
  if (plain && letter && press.character != 0 && isTypedLetter(press.character) &&
      game.keys().menuLetterShortcut(toUtf8(press.character), press.shift(), press.repeat)) {
    presses_.forget();
    presses_.forgetGuidance();
    controller_->resetPresses();
    refresh();
    return true;
  }
  if (binding == nullptr || (binding->handing == KeyHanding::Letter && !binding->action)) return false;
  if (press.repeat && binding->repeat != KeyRepeat::Again) {
    if (binding->repeat == KeyRepeat::Sideways && game.keys().menuUsesHorizontalKeys())
      fire(*binding->action, InputSource::Keyboard);
    return true;
  }
  switch (binding->handing) {
    case KeyHanding::Action:
    case KeyHanding::Letter:
      fire(*binding->action, InputSource::Keyboard);
      return true;
    case KeyHanding::Load:
      guardDialogue("load");
      return true;
    case KeyHanding::ChatWindow:
      openChatWindow();
      return true;
    case KeyHanding::ChatSwitch:
      // Without the chat window shown the key has no use here, and answers as such a key does.
      if (rooms.chatShown()) {
        openChatWindow();
      } else {
        playNoEffect();
      }
      return true;
    case KeyHanding::Feedback:
      menuBar_->sendFeedback();
      return true;
    case KeyHanding::NoEffect:
      playNoEffect();
      return true;
  }
  return false;
}

bool GameFrame::handleChar(char32_t character) {
  if (busy_ || !screens_->multiplayer().promptOpen()) return false;
  failureHeld_ = false;
  if (character < 32) return true;
  screens_->multiplayer().typeIntoPrompt(toUtf8(character));
  return true;
}

void GameFrame::openChatWindow() {
  if (!screens_->multiplayer().openChat()) {
    refuseUnavailable(text("windows.unavailable.multiplayer", "Multiplayer is not available in this version."));
  }
}

void GameFrame::onCharHook(wxKeyEvent& event) {
  // The toolkit's own repeat flag is not used: the held keys decide.
  const bool repeat = presses_.held().press(hardwareKey(event)) ||
                      (screens_ && screens_->multiplayer().heldFromChat(event.GetKeyCode()));
  // A modifier alone is no key of the game's: it only changes the next one.
  if (isModifierOnly(event.GetKeyCode())) {
    event.Skip();
    return;
  }
  if (!handleKey(keyPressFromToolkit(event, repeat))) event.Skip();
}

void GameFrame::onKeyUp(wxKeyEvent& event) {
  presses_.held().release(hardwareKey(event));
  if (screens_) screens_->multiplayer().releasedKey(event.GetKeyCode());
  event.Skip();
}

void GameFrame::onFocusLost(wxFocusEvent& event) {
  presses_.held().clear();
  event.Skip();
}

void GameFrame::onChar(wxKeyEvent& event) {
  const wxChar character = event.GetUnicodeKey();
  if (character == WXK_NONE || !handleChar(static_cast<char32_t>(character))) event.Skip();
}

void GameFrame::onMenuOpen(wxMenuEvent& event) {
  speech_->espeak().cancel();
  controller_->resetPresses();
  presses_.held().clear();
  busy_ = true;
  if (menuBar_ && started()) menuBar_->menuOpened(event.GetMenu());
  event.Skip();
}

void GameFrame::onMenuHighlight(wxMenuEvent& event) {
  if (menuBar_ && started()) menuBar_->itemHighlighted(event.GetMenuId());
  event.Skip();
}

void GameFrame::onMenuClose(wxMenuEvent& event) {
  presses_.held().clear();
  // A submenu closes while its menu stays open: the window is free again only once the whole bar has closed.
  if (menuBar_ && started()) menuBar_->menuClosed(event.GetMenu());
  busy_ = menuBar_ && started() && menuBar_->open();
  event.Skip();
}

void GameFrame::onActivate(wxActivateEvent& event) {
  // What the window says depends on the toolkit telling these: the session log keeps them to explain a silent return.
  SessionLog::write(std::string("FOCUS ") + (event.GetActive() ? "in" : "out") + (busy_ ? " busy" : ""));
  if (!event.GetActive()) {
    // Our own dialogs and menus take the focus while busy; the player going elsewhere does not.
    if (!busy_) record_.leftByPlayer();
    presses_.held().clear();
    speech_->espeak().cancel();
    controller_->stopVibration();
    audio_->setActive(false);
  } else if (!handFocusToOpenDialog()) {
    if (screens_ && screens_->multiplayer().focusReturned()) {
      speakReturnFromChat();
    } else if (!returnWaits_) {
      // The toolkit may tell one return more than once as the focus settles (in, out and in again as a closed dialog
      // hands it back, the "out" looking like the player leaving): the return is said once the pending events ran.
      returnWaits_ = true;
      CallAfter([this] {
        returnWaits_ = false;
        speakOnReturn();
      });
    }
  }
  event.Skip();
}

void GameFrame::fire(Action action, InputSource source) {
  failureHeld_ = false;
  if (source == InputSource::Keyboard) controller_->resetPresses();
  try {
    walk(action, ActionOrigin::key);
  } catch (const std::exception& error) {
    reportActionError(error);
  }
}

void GameFrame::reportActionError(const std::exception& error) {
  if (run_.parts().feature<ScriptOperations>().continueScriptAfterSave()) refresh();
  SessionLog::write(std::string("ACTION ERROR: ") + error.what());
  announceFailure(text("windows.action.failed", "Action unavailable: {error}", {{"error", failureText(error)}}));
}

void GameFrame::refuseUnavailable(const std::string& reason) {
  SessionLog::write("ACTION ERROR: " + reason);
  announceFailure(text("windows.action.failed", "Action unavailable: {error}", {{"error", reason}}));
}

// An action on its walk: where it came from, what it has become so far, and the moment of the press.
struct WalkedAction {
  Action action;
  ActionOrigin origin;
  std::uint64_t now;
  // A key that speaks a text: once the walk is over, the press is remembered on that text for a second press.
  bool rememberPress = false;
};

// The stops in their one order, those of the action's origin only, until one takes the action. A stop that refuses
// throws; `fire` and `answerRequests` speak the refusal.
void GameFrame::walk(Action action, ActionOrigin origin) {
  WalkedAction walked{action, origin, platform::tickCountMs()};
  for (const WalkStop& stop : kActionWalk) {
    if (stop.passedBy(origin) && stopAt(stop.stop, walked)) break;
  }
  if (walked.rememberPress) presses_.remember(walked.action, platform::tickCountMs(), record_.lastText());
}

bool GameFrame::stopAt(ActionStop stop, WalkedAction& walked) {
  switch (stop) {
    case ActionStop::firstScreens:
      return screens_->takeFirst(walked.action, walked.origin);
    case ActionStop::tableView:
      return routeTableView(walked.action);
    case ActionStop::screensAhead:
      return screens_->takeAction(walked.action, ScreenRoad::ahead, walked.origin);
    case ActionStop::cloudInstallGuard:
      refuseWhileCloudInstalls(walked.action);
      return false;
    case ActionStop::voiceCut:
      speech_->espeak().cancel();
      return false;
    case ActionStop::guidanceToAtlas:
      walked.action = guidanceOrAtlas(walked.action, walked.now);
      return false;
    case ActionStop::saveForm:
      walked.action = saveForm(walked.action);
      return false;
    case ActionStop::repeatedPress:
      return copySecondPress(walked);
    case ActionStop::inputLog:
      logInput(walked.action);
      return false;
    case ActionStop::onlineScreens:
      return screens_->takeAction(walked.action, ScreenRoad::beforeCommands, walked.origin);
    case ActionStop::repeat:
      return routeRepeat(walked.action);
    case ActionStop::windowCommands:
      return runWindowCommand(walked.action);
    case ActionStop::screensBeforeGame:
      return screens_->takeAction(walked.action, ScreenRoad::beforeGame, walked.origin);
    case ActionStop::game:
      run_.parts().action(walked.action);
      refresh();
      return true;
  }
  return false;
}

// The table view takes every action as it is.
bool GameFrame::routeTableView(Action action) {
  GameParts& game = run_.parts();
  if (!game.table().tableViewOpen() || game.menus().current() != "details") return false;
  game.action(action);
  refresh();
  return true;
}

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
  return action == Action::Save && run_.parts().feature<Preferences>().quickSaveEnabled() ? Action::QuickSave : action;
}

// Route guidance pressed twice in a row opens the atlas instead.
Action GameFrame::guidanceOrAtlas(Action action, std::uint64_t now) {
  const GameParts& game = run_.parts();
  if (action != Action::Guidance || screens_->account().isOpen() || game.battleRunning() ||
      game.outputQueue().waiting()) {
    presses_.forgetGuidance();
    return action;
  }
  return presses_.guidanceTwice(now) ? Action::Atlas : action;
}

void GameFrame::logInput(Action action) const {
  const GameParts& game = run_.parts();
  SessionLog::write(
      "INPUT " + std::to_string(actionValue(action)) + " room=" + game.state.map +
      " battle=" + (game.battleRunning() ? "1" : "0") + " own=" + std::to_string(game.battle.playerActive) +
      " foe=" + std::to_string(game.battle.opponentActive) + " waiting=" + (game.outputQueue().waiting() ? "1" : "0") +
      " menu=" + (game.menus().current().empty() ? "0" : "1"));
}

// Outside the game's own screens "repeat" speaks the last screen again.
bool GameFrame::routeRepeat(Action action) {
  const GameParts& game = run_.parts();
  if (action != Action::Repeat || game.table().tableViewOpen() || game.battleRunning() || game.outputQueue().waiting())
    return false;
  speak(record_.lastItems(), true, false, "");
  return true;
}

// Pressed twice at once, these copy what they said; any other key forgets the press before.
bool GameFrame::copySecondPress(WalkedAction& walked) {
  const Action action = walked.action;
  const bool copyCandidate =
      action == Action::DescribeLocation || action == Action::Repeat ||
      (action == Action::Guidance && (battleSnapshot().inBattle || run_.parts().outputQueue().waiting()));
  if (!copyCandidate) {
    presses_.forget();
    return false;
  }
  if (copyRepeatedPress(action, walked.now, record_.lastText())) return true;
  walked.rememberPress = true;
  return false;
}

bool GameFrame::runWindowCommand(Action action) {
  switch (action) {
    case Action::Quit:
      quitRequested();
      return true;
    case Action::SettingsCommand:
      announce(text(controller_->armVibrationTest()));
      return true;
    case Action::PersonalDestination:
      askDestinationName();
      return true;
    case Action::NameEntry:
      askGameName();
      return true;
    default:
      return false;
  }
}

void GameFrame::quitRequested() { close_.quitByPlayer(); }

void GameFrame::startNewJourney() {
  // The window always shows or hides the OneDrive entry: an undecided one is hidden for the new journey.
  GameParts& game = run_.parts();
  game.screen().oneDriveVisible = game.screen().oneDriveVisible.value_or(false);
  startJourneyKeepingSettings(game, onlineAccount()->userName());
}

void GameFrame::guardDialogue(const std::string& command) {
  failureHeld_ = false;
  GameParts& game = run_.parts();
  if (game.screen().atStartScreen) {
    if (command == "load")
      fire(Action::Load, InputSource::Keyboard);
    else if (command == "quit")
      fire(Action::Quit, InputSource::Keyboard);
    else if (command == "new")
      fire(Action::NewGame, InputSource::Keyboard);
    return;
  }
  if (game.outputQueue().waiting()) {
    announce(text("windows.dialog.open", "The current dialogue is still open."));
    return;
  }
  // Loading is the window's own slot command: it needs no game menu on the way.
  if (command == "load") {
    fire(Action::Load, InputSource::Keyboard);
    return;
  }
  try {
    game.startScreen().chooseMainMenuEntry(command);
  } catch (const std::exception& error) {
    SessionLog::write(std::string("ACTION ERROR: ") + error.what());
    announceFailure(text("windows.action.failed", "Action unavailable: {error}", {{"error", failureText(error)}}));
  }
  refresh();
}

}  // namespace yorl
