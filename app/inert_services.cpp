// The inert forms of the later subsystems' services: nothing open or pending, every request refused.
#include <stdexcept>

#include "app/shell_services.h"
#include "core/localized_text.h"

namespace yorl::shell {

namespace {

[[noreturn]] void refuse(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

[[noreturn]] void refuseAccount() {
  refuse("windows.unavailable.account", "Online accounts are not available in this version.");
}
[[noreturn]] void refuseTrade() { refuse("windows.unavailable.trade", "Trading is not available in this version."); }
[[noreturn]] void refuseMultiplayer() {
  refuse("windows.unavailable.multiplayer", "Multiplayer is not available in this version.");
}
[[noreturn]] void refuseOnlineSaves() {
  refuse("windows.unavailable.database", "Online saves are not available in this version.");
}
[[noreturn]] void refuseOneDrive() {
  refuse("windows.unavailable.onedrive", "OneDrive saves are not available in this version.");
}

class InertOnlineAccount final : public OnlineAccount {
 public:
  bool isOpen() const override { return false; }
  void open(int) override { refuseAccount(); }
  void action(Action) override { refuseAccount(); }
  void poll() override {}
  void setReleaseText(const std::string&) override {}
  bool linkBattleActive() const override { return false; }
  bool narrationHasCue() const override { return false; }
};

class InertTradeScreens final : public TradeScreens {
 public:
  bool isOpen() const override { return false; }
  void open() override { refuseTrade(); }
  void action(Action) override { refuseTrade(); }
  void poll() override {}
};

class InertMultiplayerRooms final : public MultiplayerRooms {
 public:
  bool isOpen() const override { return false; }
  bool wantsAction() const override { return false; }
  void action(Action) override { refuseMultiplayer(); }
  void runDeferredOpen() override { refuseMultiplayer(); }
  std::optional<std::string> recentChatMessage(int) const override { return std::nullopt; }
  void editText(int) override {}
  void insertText(const std::string&) override {}
  void poll() override {}
  void closeConnection() override {}
};

class InertOnlineSaves final : public OnlineSaves {
 public:
  bool isOpen() const override { return false; }
  void open(const std::string&) override { refuseOnlineSaves(); }
  void back() override {}
  void repeatFocusedRow() override {}
  void requestSelectedSlot(bool) override { refuseOnlineSaves(); }
  void choose(int) override { refuseOnlineSaves(); }
  bool hasBoundSave() const override { return false; }
  void saveToBoundSlot(bool) override { refuseOnlineSaves(); }
  bool hasUnconfirmedTransfer() const override { return false; }
  void unbindLoadedSave() override {}
  void poll() override {}
};

class InertCloudSaves final : public CloudSaves {
 public:
  bool isInstalling() const override { return false; }
  bool hasUnsyncedSaves() const override { return false; }
  void poll() override {}
  void show() override { refuseOneDrive(); }
  void select(int) override { refuseOneDrive(); }
  void back() override {}
  void rename(bool) override { refuseOneDrive(); }
  // Without OneDrive and online saves the device itself is the only source: no question to ask.
  void chooseSource(bool, const std::function<void()>& local, const std::function<void()>&, bool) override { local(); }
  void noteSaved(const std::filesystem::path&) override {}
};

class InertUpdateCheck final : public UpdateCheck {
 public:
  void start() override {}
};

class InertStartReport final : public StartReport {
 public:
  void start(bool) override {}
  void stop() override {}
};

}  // namespace

std::unique_ptr<OnlineAccount> makeInertOnlineAccount() { return std::make_unique<InertOnlineAccount>(); }
std::unique_ptr<TradeScreens> makeInertTradeScreens() { return std::make_unique<InertTradeScreens>(); }
std::unique_ptr<MultiplayerRooms> makeInertMultiplayerRooms() { return std::make_unique<InertMultiplayerRooms>(); }
std::unique_ptr<OnlineSaves> makeInertOnlineSaves() { return std::make_unique<InertOnlineSaves>(); }
std::unique_ptr<CloudSaves> makeInertCloudSaves() { return std::make_unique<InertCloudSaves>(); }
std::unique_ptr<UpdateCheck> makeInertUpdateCheck() { return std::make_unique<InertUpdateCheck>(); }
std::unique_ptr<StartReport> makeInertStartReport() { return std::make_unique<InertStartReport>(); }

}  // namespace yorl::shell
