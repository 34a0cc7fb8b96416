// Opening the multiplayer chat window and the four callbacks through which it reaches the main window.
#include <algorithm>

#include <wx/event.h>

#include "app/chat_window.h"
#include "app/game_frame.h"
#include "platform/tick_count.h"

namespace yorl {

// The chat window is made at its first opening and kept, so later openings present the same one.
// It reaches the game only through the callbacks, which capture this frame. When focus comes back,
// the keys still down are noted; heldFromChat recognises them until releaseHeldFromChat drops
// them. The refresh and focus queries also work before a chat window exists.
void GameFrame::openChatWindow() {
  if (!chatWindow_) {
    shell::ChatCallbacks callbacks;
    callbacks.text = [this](const std::string& key, const std::string& english) { return text(key, english); };
    callbacks.action = [this](Action action) { chatAction(action); };
    callbacks.refresh = [this] { refresh(); };
    callbacks.returnToGame = [this] {
      Raise();
      SetFocus();
      panel_->SetFocus();
      keysHeldFromChat_ = chatKeysDownNow();
    };
    // Without a factory of the environment the window's own chat window, over the multiplayer session.
    chatWindow_ = environment_.chatWindow ? environment_.chatWindow(this, *multiplayer_, std::move(callbacks))
                                          : makeChatWindow(this, *multiplayer_, std::move(callbacks));
    // The pointer stays empty after a refusal, so the next opening tries again from the start.
    if (!chatWindow_) {
      // Rooms without a multiplayer session behind them have no chat to show.
      refuseUnavailable(text("windows.unavailable.multiplayer", "Multiplayer is not available in this version."));
      return;
    }
  }
  // Running eSpeak speech and vibration end before the chat takes over, so neither carries on
  // behind it.
  speech_->espeak().cancel();
  controller_->stopVibration();
  chatWindow_->present();
}

void GameFrame::refreshChatWindow() {
  if (chatWindow_) chatWindow_->refresh();
}

bool GameFrame::chatWindowHoldsFocus() const { return chatWindow_ && chatWindow_->holdsFocus(); }

bool GameFrame::heldFromChat(const wxKeyEvent& event) const {
  return std::find(keysHeldFromChat_.begin(), keysHeldFromChat_.end(), event.GetKeyCode()) != keysHeldFromChat_.end();
}

// A key that was not noted leaves the list unchanged, so any key-up may be passed in.
void GameFrame::releaseHeldFromChat(const wxKeyEvent& event) { std::erase(keysHeldFromChat_, event.GetKeyCode()); }

void GameFrame::chatAction(Action action) {
  // Number 51 switches the channel and 64 goes to the session as it is. Any other number becomes a
  // message index by subtracting 51, so 52 asks for index 1 and 60 for index 9. When there is no
  // such message nothing is said, but the refresh still runs.
  const int number = actionValue(action);
  if (number == 51) {
    multiplayer_->switchChatChannel();
    speech_->speakToScreenReader(multiplayer_->chatChannelIsRoom() ? text("multiplayer.channel.room", "Current room")
                                                                   : text("multiplayer.channel.general", "General"));
  } else if (number == 64) {
    multiplayer_->action(action);
  } else if (const std::optional<std::string> message = multiplayer_->recentChatMessage(number - 51)) {
    const std::uint64_t now = platform::tickCountMs();
    // A press handled as a repeat is neither spoken nor recorded again. Otherwise the record keeps
    // action, time and text for comparison with the next press.
    if (!copyRepeatedPress(action, now, *message)) {
      speech_->speakToScreenReader(*message);
      pressRecord_ = RepeatedPress{number, true, now, *message};
    }
  }
  refresh();
}

}  // namespace yorl
