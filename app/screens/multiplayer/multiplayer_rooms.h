// The window's multiplayer rooms over the multiplayer session: the session and its driver, polled by the window's
// tick, with the window's dialog for the session's one-line prompts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "shell/shell_services.h"

namespace yorl::shell {

class SessionMultiplayerRooms final : public MultiplayerRooms {
 public:
  // refresh redraws the window; it runs after a poll that changed something or left outputs to speak. neighbours
  // reach the window's other sessions (the Trade Center a confirmed trade encounter opens).
  SessionMultiplayerRooms(Game& game, OnlineSession& online, MultiplayerDriverHooks hooks,
                          std::function<void()> refresh, MultiplayerNeighbours neighbours = {});

  bool isOpen() const override { return session_.isOpen(); }
  bool wantsAction() const override { return session_.wantsAction(); }
  void action(Action action) override { session_.action(action); }
  // The multiplayer command while the screen is closed: continue a waiting connection or open the root menu.
  void runDeferredOpen() override { session_.runDeferredOpen(); }
  std::optional<std::string> recentChatMessage(int n) const override { return session_.recentChatMessage(n); }
  std::string recentChatAnswer(int n) const override { return session_.recentChatAnswer(n); }
  void editText(int code) override { session_.editText(code); }
  void insertText(const std::string& text) override { session_.insertText(text); }
  void poll() override;
  void closeConnection() override { driver_.closeConnection(); }
  // The window says the new channel's name itself.
  void switchChatChannel() override { session_.changeChatChannel(); }
  bool chatChannelIsRoom() const override { return session_.chatChannel() == ChatChannel::room; }

  MultiplayerSession& session() { return session_; }

 private:
  Game& game_;
  MultiplayerSession session_;
  MultiplayerDriver driver_;
  std::function<void()> refresh_;
};

}  // namespace yorl::shell
