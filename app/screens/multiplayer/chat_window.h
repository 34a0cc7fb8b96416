// The multiplayer chat window: a top-level window beside the main window in which the player reads and writes chat
// with a screen reader. It holds no chat of its own: every refresh reads the multiplayer session's chat view, and every
// edit goes straight to the session. It tells the session where the keyboard focus is, because the session composes
// and narrates chat differently while the player works here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/weakref.h>

#include "app/key_input.h"
#include "app/spoken_form.h"
#include "game/base/action.h"
#include "online/multiplayer_chat_view.h"
#include "shell/shell_services.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxKeyEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace yorl {

class MultiplayerSession;

class WindowsChatWindow final : public wxFrame {
 public:
  // (message key, English text) -> the text in the player's language; used only while the window is built, so the
  // title and labels keep the language of that moment.
  using TextLookup = std::function<std::string(const std::string& key, const std::string& english)>;

  // The session is not owned and outlives the window. `voice` says the focused control and the typed characters while
  // the window holds the focus, `action` hands a game action to the main window, `messageSent` runs after each send,
  // `backToGame` moves the player back to the main window. Built hidden.
  WindowsChatWindow(wxWindow* parent, MultiplayerSession& session, const TextLookup& text, FormVoice voice,
                    std::function<void(Action)> action, std::function<void()> messageSent,
                    std::function<void()> backToGame);
  ~WindowsChatWindow() override;

  // Restores, shows and raises the window, reports the focus inside it and puts the focus on the message field; the
  // focus arriving there says the window's name and the focused control.
  void present();
  // Brings the controls in line with the session's chat view; nothing while the window is hidden.
  void refresh();

  // Where the keyboard focus was when the window last looked.
  ChatWindowState focusState() const { return focusState_; }

  // ---- read by tests ----
  MultiplayerSession& session() { return session_; }
  wxChoice* channelChoice() const { return channel_; }
  wxTextCtrl* historyField() const { return history_; }
  wxTextCtrl* messageField() const { return message_; }
  wxStaticText* statusText() const { return status_; }
  wxButton* sendButton() const { return send_; }
  wxButton* draftButton() const { return draft_; }
  wxCheckBox* readAutomaticallyBox() const { return readAutomatically_; }

 private:
  ChatWindowState computeFocusState() const;
  // Recomputes the focus state and tells the session only when it changed.
  void reportFocusState();
  void hide();
  void send();
  void goBackToGame();
  void showLatestMessages();
  void rebuildHistory(int channel, const std::vector<std::string>& lines);
  // The frame's key hook: true when the key was one of the window's own keys (used or swallowed as a repeat).
  bool handleOwnKey(const wxKeyEvent& event, bool repeat);
  void onCharHook(wxKeyEvent& event);
  void onKeyUp(wxKeyEvent& event);
  // Every control of the window reports its key-ups, which do not travel up to the frame.
  void watchKeyUps(wxWindow* window);

  MultiplayerSession& session_;
  std::function<void(Action)> action_;
  std::function<void()> messageSent_;
  std::function<void()> backToGame_;
  wxPanel* panel_ = nullptr;
  wxChoice* channel_ = nullptr;
  wxTextCtrl* history_ = nullptr;
  wxTextCtrl* message_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxButton* send_ = nullptr;
  wxButton* draft_ = nullptr;
  wxCheckBox* readAutomatically_ = nullptr;
  // The focus as last reported to the session.
  ChatWindowState focusState_ = ChatWindowState::hidden;
  bool updating_ = false;
  int historyShownChannel_ = 0;
  bool historyFilled_ = false;
  // Set while the window is being destroyed: the controls' last events change nothing.
  bool destroying_ = false;
  // The keys held down in this window, by their hardware code: a key-down of a held key is the toolkit's repeat.
  HeldKeys heldKeys_;
  // The window's own keys that were already down when it was presented (the F8 that opened it): their key-downs are
  // repeats until the key is released, though this window never saw them pressed.
  std::vector<int> heldAtPresent_;
  // The window said as the game's dialogs are.
  std::unique_ptr<SpokenForm> spoken_;
  // How many keys the window took for itself (see handleOwnKey), shared with its voice's count of lines heard.
  std::shared_ptr<std::uint64_t> ownKeysTaken_ = std::make_shared<std::uint64_t>(0);
  // Says a line of the window's own while it holds the focus.
  std::function<void(const std::string&)> say_;
};

// The main window's hold on its chat window. The frame belongs to the toolkit's window tree: a close that cannot be
// vetoed destroys it on its own, so the hold follows it through a weak reference, builds it again when it is gone
// and destroys it only while it still exists.
class ChatWindowHold final : public shell::ChatWindow {
 public:
  explicit ChatWindowHold(std::function<WindowsChatWindow*()> make);
  ~ChatWindowHold() override;
  ChatWindowHold(const ChatWindowHold&) = delete;
  ChatWindowHold& operator=(const ChatWindowHold&) = delete;

  void present() override;
  void refresh() override;
  bool holdsFocus() const override;
  bool isShown() const override;
  // The window, or null while none exists.
  WindowsChatWindow* window() const { return window_.get(); }

 private:
  std::function<WindowsChatWindow*()> make_;
  wxWeakRef<WindowsChatWindow> window_;
};

// The keys of the chat window (by the toolkit's key codes) that are down now. A window taking the focus from the other
// takes their next key-downs for repeats of a press the other window acted on.
std::vector<int> chatKeysDownNow();
// Drops from such a record the keys that are up now. A window regaining the focus calls it: the key-ups of keys let go
// meanwhile went to another window. Losing the focus forgets none of them, because handing the focus over moves it
// about (in, out, in again) before it settles while the key is still held, and its next key-down is still a repeat.
void keepChatKeysStillDown(std::vector<int>& keys);

// The chat window over the window's multiplayer rooms: null when the rooms have no multiplayer session behind them.
std::unique_ptr<shell::ChatWindow> makeChatWindow(wxWindow* parent, shell::MultiplayerRooms& rooms,
                                                  shell::ChatCallbacks callbacks);

}  // namespace yorl
