// The window's input: the toolkit's keys and characters translated into the game's actions, the menu bar and
// activation events, and the one walk every action takes, a key's or a request's (app/action_walk.h).
#include <algorithm>
#include <cwctype>
#include <iterator>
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

// The letters that reach the game keys with Ctrl held.
bool isGameLetter(int code) {
  switch (code) {
    case 'E':
    case 'G':
    case 'H':
    case 'I':
    case 'J':
    case 'K':
    case 'M':
    case 'N':
    case 'O':
    case 'R':
    case 'T':
    case 'V':
      return true;
    default:
      return false;
  }
}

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

// The editing code of the multiplayer text prompt for a key, or -1.
int editingCode(int code) {
  switch (code) {
    case key::kLeft:
      return 0;
    case key::kRight:
      return 1;
    case key::kHome:
    case key::kPageUp:
      return 2;
    case key::kEnd:
    case key::kPageDown:
      return 3;
    case key::kBack:
      return 4;
    case key::kDelete:
      return 5;
    case key::kReturn:
    case key::kNumpadEnter:
      return 6;
    case key::kEscape:
      return 7;
    case key::kUp:
    case key::kDown:
      return 8;
    default:
      return -1;
  }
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

int keyCodeFromToolkit(int code) {
  switch (code) {
    case WXK_RETURN:
      return key::kReturn;
    case WXK_NUMPAD_ENTER:
      return key::kNumpadEnter;
    case WXK_ESCAPE:
      return key::kEscape;
    case WXK_SPACE:
      return key::kSpace;
    case WXK_BACK:
      return key::kBack;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      return key::kDelete;
    case WXK_HOME:
      return key::kHome;
    case WXK_END:
      return key::kEnd;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      return key::kPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      return key::kPageDown;
    case WXK_LEFT:
      return key::kLeft;
    case WXK_UP:
      return key::kUp;
    case WXK_RIGHT:
      return key::kRight;
    case WXK_DOWN:
      return key::kDown;
    case WXK_TAB:
      return key::kTab;
    default:
      break;
  }
  if (code >= WXK_F1 && code <= WXK_F12) return key::f(code - WXK_F1 + 1);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  return 0;
}

KeyPress keyPressFromToolkit(const wxKeyEvent& event, bool repeat) {
  KeyPress press;
  press.code = keyCodeFromToolkit(event.GetKeyCode());
  const int modifiers = event.GetModifiers();
  if (modifiers & wxMOD_CONTROL) press.modifiers |= kModifierCtrl;
  if (modifiers & wxMOD_SHIFT) press.modifiers |= kModifierShift;
  if (modifiers & wxMOD_ALT) press.modifiers |= kModifierAlt;
  if (modifiers & wxMOD_META) press.modifiers |= kModifierMeta;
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

int hardwareKey(const wxKeyEvent& event) {
  const auto raw = static_cast<int>(event.GetRawKeyFlags());
  return raw != 0 ? raw : event.GetKeyCode();
}

bool GameFrame::handleKey(const KeyPress& press) {
  // The player's own key may cut off what the window is saying, failure words too.
  if (!busy_) failureHeld_ = false;
  GameParts& game = run_.parts();
  const int code = press.code;
  const auto fireOnce = [&](Action action) {
    if (!press.repeat) fire(action, InputSource::Keyboard);
    return true;
  };
  if (busy_) return false;
  if (code == key::f(4) && !press.ctrl() && !press.alt()) return fireOnce(Action::F4Command);
  MultiplayerScreen& rooms = screens_->multiplayer();
  // F6 switches to the chat window only while it is shown; otherwise the key is the game's.
  if ((code == key::f(8) || (code == key::f(6) && rooms.chatShown())) && !press.ctrl() && !press.alt()) {
    if (!press.repeat) openChatWindow();
    return true;
  }
  // In the prompt Ctrl+Home and Ctrl+End go to the ends of the line, as Home and End do.
  const bool lineEnd = press.modifiers == kModifierCtrl && (code == key::kHome || code == key::kEnd);
  if (rooms.promptOpen() && (press.ctrl() || press.alt() || press.meta()) && !lineEnd) {
    // The chat's own keys act on the prompt as everywhere (the history, the channel, writing to a channel); any other
    // key with a modifier says the prompt again, as it would reach nothing in the game behind it.
    const bool altAlone = press.modifiers == kModifierAlt;
    const bool chatKey =
        (altAlone && (code == key::kLeft || code == key::kRight || (code >= '1' && code <= '9'))) ||
        (press.ctrl() && !press.alt() && !press.meta() && (code == key::kReturn || code == key::kNumpadEnter));
    if (!chatKey) {
      if (!press.repeat) rooms.editPrompt(8);
      return true;
    }
  }
  if (rooms.promptOpen() && ((!press.ctrl() && !press.alt() && !press.meta()) || lineEnd)) {
    int editCode = editingCode(code);
    // A typed character reaches the prompt as a character; any other key that is not one of the prompt's own says
    // the prompt again, where the player stands, instead of nothing.
    const bool typing =
        press.character >= 32 || code == key::kSpace || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
    if (editCode < 0 && typing) return false;
    if (editCode < 0) {
      if (press.repeat) return true;
      editCode = 8;
    }
    if (press.repeat && (editCode == 6 || editCode == 7)) return true;
    rooms.editPrompt(editCode);
    return true;
  }
  if (busy_) return false;
  if (code == key::f(1) && press.modifiers == kModifierShift) {
    if (!press.repeat) menuBar_->sendFeedback();
    return true;
  }
  if (press.ctrl() && !press.alt() && !press.meta() && (code == key::kReturn || code == key::kNumpadEnter)) {
    return fireOnce(press.shift() ? Action::ShiftCopy : Action::Copy);
  }
  if (press.modifiers == kModifierAlt) {
    if (code == key::kLeft || code == key::kRight) return fireOnce(Action::AltArrow);
    if (code >= '1' && code <= '9') return fireOnce(static_cast<Action>(51 + (code - '0')));
  }
  if (press.alt() && !press.ctrl() && (code == key::kUp || code == key::kDown)) {
    fire(code == key::kUp ? Action::MoveEarlier : Action::MoveLater, InputSource::Keyboard);
    return true;
  }
  if (press.ctrl() && !press.alt() && !press.meta() && !press.shift() && code == key::f(5)) {
    return fireOnce(Action::QuickSave);
  }
  if (press.modifiers == kModifierCtrl && isGameLetter(code))
    return fireOnce(actionForKey(static_cast<unsigned>(code)));
  // Ctrl+Home and Ctrl+End go where Home and End go, as in a text or a table of other programs.
  if (press.modifiers != 0) {
    if (const std::optional<Action> moved = movementKeyAction(code, press.modifiers)) return fireOnce(*moved);
  }
  // Tab and Shift+Tab have no use in the main window (the card lists them for forms and the chat window): they answer
  // with the no-effect sound, as every key without use does, instead of going on to the toolkit, where they met with
  // silence.
  if (code == key::kTab && (press.modifiers & ~kModifierShift) == 0) {
    if (!press.repeat) playNoEffect();
    return true;
  }
  if (press.ctrl() || press.alt() || press.meta()) return false;

  if (press.character != 0 && isTypedLetter(press.character)) {
    if (game.keys().menuLetterShortcut(toUtf8(press.character), press.shift(), press.repeat)) {
      presses_.forget();
      presses_.forgetGuidance();
      controller_->resetPresses();
      refresh();
      return true;
    }
  }
  if (code == 'C') return fireOnce(press.shift() ? Action::ShiftCopy : Action::Copy);
  if (press.repeat) {
    switch (code) {
      case key::kReturn:
      case key::kNumpadEnter:
      case key::kEscape:
      case key::kSpace:
      case key::kHome:
      case key::kEnd:
      case key::kPageUp:
      case key::kPageDown:
      case 'J':
      case 'N':
      case 'R':
      case 'V':
        return true;
      default:
        break;
    }
    if (code == key::f(2) || code == key::f(3)) return true;
    if (code == key::kLeft || code == key::kRight) {
      if (game.keys().menuUsesHorizontalKeys())
        fire(code == key::kLeft ? Action::KeyLeft : Action::KeyRight, InputSource::Keyboard);
      return true;
    }
  }
  std::optional<Action> action;
  switch (code) {
    case key::kReturn:
    case key::kNumpadEnter:
    case key::kSpace:
      action = Action::Confirm;
      break;
    case key::kEscape:
      action = Action::Back;
      break;
    default:
      action = movementKeyAction(code, 0);
      break;
  }
  if (code == key::f(1)) action = Action::Help;
  if (code == key::f(2)) action = Action::RenameSlot;
  if (code == key::f(3)) action = Action::RenamePlayer;
  if (code == key::f(5)) action = Action::Save;
  if (code == key::f(9)) {
    guardDialogue("load");
    return true;
  }
  if (isGameLetter(code)) action = actionForKey(static_cast<unsigned>(code));
  if (!action) return false;
  fire(*action, InputSource::Keyboard);
  return true;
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
