// The inert forms of the later subsystems' services: nothing open or pending, every request refused.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/shell_services.h"

namespace yorl::shell {

// Refusals are LocalizedError<std::runtime_error> with "windows.unavailable.*" texts. The classes
// are open so that a test can replace one answer and keep the rest.

class InertOnlineAccount : public OnlineAccount {
 public:
  bool isOpen() const override { return false; }
  void open(int mode) override;
  void action(Action action) override;
  void poll() override {}
  // Keeps the first text it is given; one over 4096 bytes is kept as an empty text.
  void setReleaseText(const std::string& text) override;
  void restoreSignIn(const std::string& credentials) override;
  std::string credentialsJson() const override { return {}; }
  // Never signed in.
  std::string userName() const override { return {}; }
  bool linkBattleActive() const override { return false; }
  bool narrationHasCue() const override { return false; }
  bool formCommand(const std::string&) override { return false; }
  bool requestRunning() const override { return false; }
  std::string clientMetadata(const std::string& language) const override;

 private:
  std::optional<std::string> releaseText_;
};

// Reads nothing: without the online account there is no sign-in to restore.
class InertSignInStore : public SignInStore {
 public:
  std::optional<std::string> load() override { return std::nullopt; }
};

class InertTradeScreens : public TradeScreens {
 public:
  bool isOpen() const override { return false; }
  void open() override;
  void action(Action action) override;
  void poll() override {}
};

class InertMultiplayerRooms : public MultiplayerRooms {
 public:
  bool isOpen() const override { return false; }
  bool wantsAction() const override { return false; }
  void action(Action action) override;
  void runDeferredOpen() override;
  std::optional<std::string> recentChatMessage(int) const override { return std::nullopt; }
  std::string recentChatAnswer(int) const override { return {}; }
  void editText(int) override {}
  void insertText(const std::string&) override {}
  void poll() override {}
  void closeConnection() override {}
  void switchChatChannel() override {}
  bool chatChannelIsRoom() const override { return false; }
};

class InertOnlineSaves : public OnlineSaves {
 public:
  // No journal is read: nothing was ever transferred by this build.
  void restorePendingTransfer(const std::filesystem::path&) override {}
  bool isOpen() const override { return false; }
  void open(const std::string& menu) override;
  void back() override {}
  void repeatFocusedRow() override {}
  bool requestSelectedSlot(bool purpose) override;
  void choose(int row) override;
  bool hasBoundSave() const override { return false; }
  void saveToBoundSlot(bool quick) override;
  bool hasUnconfirmedTransfer() const override { return false; }
  void unbindLoadedSave() override {}
  void poll() override {}
};

class InertCloudSaves : public CloudSaves {
 public:
  bool isInstalling() const override { return false; }
  bool hasUnsyncedSaves() const override { return false; }
  void poll() override {}
  void show() override;
  void select(int row) override;
  void back() override {}
  bool rename(bool playerName) override;
  // Without OneDrive and online saves the device itself is the only source: no question to ask.
  void chooseSource(bool, const std::function<void()>& local, const std::function<void()>&, bool) override { local(); }
  void noteSaved(const std::filesystem::path&) override {}
};

// Never checks, so there is never a result or an installer.
class InertUpdateCheck : public UpdateCheck {
 public:
  void start(const std::filesystem::path&) override {}
  bool resultReady() const override { return false; }
  bool showResult(bool) override { return false; }
  bool startVerifiedInstaller(const std::filesystem::path&) override { return false; }
};

class InertStartReport : public StartReport {
 public:
  void start(bool) override {}
  void stop() override {}
};

// Moves nothing; the start-up goes on as if no legacy folder existed.
class InertLegacyMigration : public LegacyMigration {
 public:
  bool migrate(const std::filesystem::path&, const std::filesystem::path&) override { return false; }
};

}  // namespace yorl::shell
