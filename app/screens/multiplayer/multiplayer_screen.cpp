// The multiplayer rooms' screen: the chat keys before the window's own layers, the rooms' command and screen, the
// chat window and the keys it hands back.
#include "app/screens/multiplayer/multiplayer_screen.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/screens/multiplayer/chat_window.h"
#include "app/screens/screen_host.h"
#include "io/controller/window_controller.h"
#include "io/speech/speech_output.h"
#include "platform/tick_count.h"

namespace yorl {

MultiplayerScreen::MultiplayerScreen(ScreenHost& host) : host_(host) {}

MultiplayerScreen::~MultiplayerScreen() = default;

void MultiplayerScreen::install(std::unique_ptr<shell::MultiplayerRooms> rooms, ChatWindowMaker makeChatWindow) {
  rooms_ = std::move(rooms);
  makeChatWindow_ = std::move(makeChatWindow);
}

void MultiplayerScreen::close() {
  // The chat window reads the multiplayer session: it goes first.
  chatWindow_.reset();
  if (rooms_) rooms_->closeConnection();
  rooms_.reset();
}

bool MultiplayerScreen::takeFirst(Action action) {
  if (!rooms_) return false;
  // Alt+digit: the n-th latest chat message; a second press at once copies it.
  if (inRange(action, Action::AltDigit1, Action::AltDigit9)) {
    const int n = actionValue(action) - actionValue(Action::AltArrow);
    const std::optional<std::string> message = rooms_->recentChatMessage(n);
    if (message && host_.copyRepeatedPress(action, platform::tickCountMs(), *message)) return true;
    rooms_->action(action);
    host_.refresh();
    if (message)
      host_.rememberPress(action, platform::tickCountMs(), *message);
    else
      host_.forgetPress();
    return true;
  }
  // The chat commands, and every action while the chat prompt is open.
  const bool chatCommand = inRange(action, Action::AltArrow, Action::ShiftCopy) ||
                           inRange(action, Action::F4Command, Action::TogglePlayerList);
  if (!chatCommand && !rooms_->wantsAction()) return false;
  host_.forgetPress();
  rooms_->action(action);
  host_.refresh();
  return true;
}

bool MultiplayerScreen::takeAction(Action action) {
  if (!rooms_ || (action != Action::Multiplayer && !rooms_->isOpen())) return false;
  // The command leaves an open screen as Back does, and otherwise opens it (or continues a waiting connection).
  if (action != Action::Multiplayer)
    rooms_->action(action);
  else if (rooms_->isOpen())
    rooms_->action(Action::Back);
  else
    rooms_->runDeferredOpen();
  host_.refresh();
  return true;
}

void MultiplayerScreen::refresh() {
  if (chatWindow_) chatWindow_->refresh();
}

void MultiplayerScreen::tick(bool) {
  if (rooms_) rooms_->poll();
  refresh();
}

void MultiplayerScreen::editPrompt(PromptEdit edit) {
  host_.forgetPress();
  rooms_->editText(promptEditCode(edit));
  host_.refresh();
}

void MultiplayerScreen::typeIntoPrompt(const std::string& text) {
  host_.forgetPress();
  rooms_->insertText(text);
  host_.refresh();
}

bool MultiplayerScreen::openChat() {
  if (!chatWindow_) {
    if (!rooms_ || !makeChatWindow_) return false;
    shell::ChatCallbacks callbacks;
    callbacks.text = [this](const std::string& key, const std::string& english) { return host_.text(key, english); };
    callbacks.action = [this](Action action) { chatAction(action); };
    callbacks.refresh = [this] { host_.refresh(); };
    callbacks.returnToGame = [this] {
      returningFromChat_ = true;
      host_.raise();
      keysHeldFromChat_ = chatKeysDownNow();
    };
    callbacks.say = [this](const std::string& line) { host_.dialogVoice().say(line); };
    callbacks.counted = [this](const std::string& key, const std::string& singular, const std::string& plural,
                               std::size_t count) { return host_.dialogVoice().counted(key, singular, plural, count); };
    callbacks.words = [this](const std::string& key, const std::string& english,
                             std::map<std::string, std::string> arguments) {
      return host_.text(key, english, std::move(arguments));
    };
    // Rooms without a multiplayer session behind them have no chat to show.
    chatWindow_ = makeChatWindow_(*rooms_, std::move(callbacks));
    if (!chatWindow_) return false;
  }
  host_.speech().espeak().cancel();
  host_.controller().stopVibration();
  chatWindow_->present();
  return true;
}

bool MultiplayerScreen::heldFromChat(int keyCode) const {
  return std::find(keysHeldFromChat_.begin(), keysHeldFromChat_.end(), keyCode) != keysHeldFromChat_.end();
}

void MultiplayerScreen::releasedKey(int keyCode) { std::erase(keysHeldFromChat_, keyCode); }

bool MultiplayerScreen::focusReturned() {
  keepChatKeysStillDown(keysHeldFromChat_);
  return std::exchange(returningFromChat_, false);
}

void MultiplayerScreen::chatAction(Action action) {
  // Alt with a digit recalls that many lines back.
  const int back = actionValue(action) - actionValue(Action::AltDigit1) + 1;
  if (action == Action::AltArrow) {
    rooms_->switchChatChannel();
    host_.speech().speakToScreenReader(rooms_->chatChannelIsRoom()
                                           ? host_.text("multiplayer.channel.room", "Current room")
                                           : host_.text("multiplayer.channel.general", "General"));
  } else if (action == Action::F4Command) {
    rooms_->action(action);
  } else if (!inRange(action, Action::AltDigit1, Action::AltDigit9)) {
    return;
  } else if (const std::optional<std::string> message = rooms_->recentChatMessage(back)) {
    const std::uint64_t now = platform::tickCountMs();
    if (!host_.copyRepeatedPress(action, now, *message)) {
      host_.speech().speakToScreenReader(*message);
      host_.rememberPress(action, now, *message);
    }
  } else {
    // No such message: the window says why (no room yet, or no message that far back in the channel).
    host_.forgetPress();
    host_.speech().speakToScreenReader(rooms_->recentChatAnswer(back));
  }
  host_.refresh();
}

}  // namespace yorl
