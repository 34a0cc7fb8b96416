// The window's online account: the online session and its poll behind the shell's account interface.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/online_poll.h"
#include "online/online_session.h"
#include "shell/shell_services.h"

namespace yorl {
class Game;
}

namespace yorl::shell {

class SessionOnlineAccount : public OnlineAccount {
 public:
  // The hooks carry the window's dialog, notices, browser and sign-in store; refresh redraws the window.
  SessionOnlineAccount(Game& game, std::string endpoint, OnlinePollHooks hooks, std::function<void()> refresh);

  bool isOpen() const override { return session_.isOpen(); }
  void open(int mode) override { session_.open(mode); }
  void action(Action action) override { session_.action(action); }
  void poll() override;
  void setReleaseText(const std::string& text) override;
  void restoreSignIn(const std::string& credentials) override;
  std::string credentialsJson() const override { return session_.credentialsJson(); }
  std::string userName() const override { return session_.username(); }
  bool linkBattleActive() const override { return session_.linkBattleActive(); }
  bool narrationHasCue() const override { return session_.narrationHasCue(); }
  bool formCommand(const std::string& form) override { return session_.formCommand(form); }
  bool requestRunning() const override { return session_.isBusy(); }
  std::string clientMetadata(const std::string& language) const override;

  OnlineSession& session() { return session_; }

 private:
  OnlineSession session_;
  std::optional<std::string> release_;
  OnlinePoll poll_;
  std::function<void()> refresh_;
};

// The sign-in file of this device (an AES-256-GCM file and its private key beside it).
class FileSignInStore : public SignInStore {
 public:
  explicit FileSignInStore(const std::filesystem::path& file);
  std::optional<std::string> load() override;
  void save(const std::string& credentials) override;
  void remove() override;

 private:
  std::filesystem::path file_;
};

}  // namespace yorl::shell
