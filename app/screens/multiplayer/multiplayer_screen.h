// The multiplayer rooms and their chat: the rooms' screen, the chat prompt on the game screen, the recall of recent
// chat lines and the chat window beside the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/screen.h"
#include "game/base/key_table.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;

class MultiplayerScreen : public Screen {
 public:
  // Makes the chat window over the rooms and the callbacks through which it reaches this screen; null when the
  // rooms have no chat behind them.
  using ChatWindowMaker =
      std::function<std::unique_ptr<shell::ChatWindow>(shell::MultiplayerRooms&, shell::ChatCallbacks)>;

  explicit MultiplayerScreen(ScreenHost& host);
  ~MultiplayerScreen() override;

  // The rooms' menus are the session's own: while the screen is open it takes every key, their rows among them.
  std::span<const std::string_view> menuIds() const override { return {}; }
  // The recall of recent chat lines, the chat commands, and every action while the chat prompt is open.
  bool takeFirst(Action action) override;
  // The multiplayer command, and every action while the rooms' screen is open.
  bool takeAction(Action action) override;
  void rowChosen(std::string_view, int) override {}
  // The chat window follows the chat.
  void refresh() override;
  // The rooms' poll; the chat window follows it.
  void tick(bool attentive) override;

  // The rooms the window made for this screen and the maker of their chat window.
  void install(std::unique_ptr<shell::MultiplayerRooms> rooms, ChatWindowMaker makeChatWindow);
  // Ends the chat window, then the room connection and the rooms; the window does so before the sessions they read
  // go.
  void close();
  // The installed rooms; null before the window installed them and after the close.
  shell::MultiplayerRooms* rooms() { return rooms_.get(); }

  // ---- the chat prompt on the game screen ----
  // An open prompt takes every key.
  bool promptOpen() const { return rooms_ && rooms_->wantsAction(); }
  // An edit of the key table's and typed text.
  void editPrompt(PromptEdit edit);
  void typeIntoPrompt(const std::string& text);

  // ---- the chat window ----
  // Shows the chat window, made on first use; false when the rooms have no chat to show.
  bool openChat();
  // The chat window once it was opened; null before.
  shell::ChatWindow* chatWindow() { return chatWindow_.get(); }
  bool chatShown() const { return chatWindow_ && chatWindow_->isShown(); }
  // While the chat window holds the keyboard focus, the game's speech goes on there.
  bool chatHoldsFocus() const { return chatWindow_ && chatWindow_->holdsFocus(); }
  // A key held down since the chat window handed the focus back: its key-downs in the main window repeat the press
  // the chat window acted on until it is released, however the focus moves about meanwhile.
  bool heldFromChat(int keyCode) const;
  void releasedKey(int keyCode);
  // The main window has the focus again: the keys let go meanwhile are no longer held. True when the chat window's
  // own keys handed it back, so that the window says where the focus went.
  bool focusReturned();

 private:
  // An action of the chat window: a channel switch, a recall of a line, the player list.
  void chatAction(Action action);

  ScreenHost& host_;
  std::unique_ptr<shell::MultiplayerRooms> rooms_;
  ChatWindowMaker makeChatWindow_;
  std::unique_ptr<shell::ChatWindow> chatWindow_;
  std::vector<int> keysHeldFromChat_;
  // The chat window handed the focus back to the main window, which has not taken it yet.
  bool returningFromChat_ = false;
};

}  // namespace yorl
