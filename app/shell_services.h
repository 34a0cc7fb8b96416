// The services of later subsystems that the main window owns, reached through small interfaces.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/action.h"

namespace yorl::shell {

// Each service is used on the user-interface thread only. Until a subsystem is part of the build
// the window holds its inert form: it answers "nothing open, nothing pending" and refuses every
// request of the player with a localized error that the window speaks as "Action unavailable: …".

// The online account and link battles.
class OnlineAccount {
 public:
  virtual ~OnlineAccount() = default;
  virtual bool isOpen() const = 0;
  virtual void open(int mode) = 0;
  virtual void action(Action action) = 0;
  virtual void poll() = 0;
  virtual void setReleaseText(const std::string& text) = 0;
  virtual bool linkBattleActive() const = 0;
  virtual bool narrationHasCue() const = 0;
};

// The Trade Center screens.
class TradeScreens {
 public:
  virtual ~TradeScreens() = default;
  virtual bool isOpen() const = 0;
  virtual void open() = 0;
  virtual void action(Action action) = 0;
  virtual void poll() = 0;
};

// Multiplayer rooms and chat.
class MultiplayerRooms {
 public:
  virtual ~MultiplayerRooms() = default;
  virtual bool isOpen() const = 0;
  // An open text prompt takes the next action.
  virtual bool wantsAction() const = 0;
  virtual void action(Action action) = 0;
  virtual void runDeferredOpen() = 0;
  virtual std::optional<std::string> recentChatMessage(int n) const = 0;
  virtual void editText(int code) = 0;
  virtual void insertText(const std::string& text) = 0;
  virtual void poll() = 0;
  // Stops and joins the room connection.
  virtual void closeConnection() = 0;
};

// The online save slots.
class OnlineSaves {
 public:
  virtual ~OnlineSaves() = default;
  virtual bool isOpen() const = 0;
  virtual void open(const std::string& menu) = 0;
  virtual void back() = 0;
  virtual void repeatFocusedRow() = 0;
  virtual void requestSelectedSlot(bool purpose) = 0;
  virtual void choose(int row) = 0;
  virtual bool hasBoundSave() const = 0;
  virtual void saveToBoundSlot(bool quick) = 0;
  virtual bool hasUnconfirmedTransfer() const = 0;
  virtual void unbindLoadedSave() = 0;
  virtual void poll() = 0;
};

// The OneDrive screens.
class CloudSaves {
 public:
  virtual ~CloudSaves() = default;
  virtual bool isInstalling() const = 0;
  virtual bool hasUnsyncedSaves() const = 0;
  virtual void poll() = 0;
  virtual void show() = 0;
  virtual void select(int row) = 0;
  virtual void back() = 0;
  virtual void rename(bool playerName) = 0;
  // Lets the player choose where a load or a new game comes from and calls the matching callback.
  virtual void chooseSource(bool newGame, const std::function<void()>& local, const std::function<void()>& online,
                            bool offerOneDrive) = 0;
  virtual void noteSaved(const std::filesystem::path& path) = 0;
};

// The check for a newer release.
class UpdateCheck {
 public:
  virtual ~UpdateCheck() = default;
  virtual void start() = 0;
};

// The start report sent once per normal run.
class StartReport {
 public:
  virtual ~StartReport() = default;
  virtual void start(bool skip) = 0;
  virtual void stop() = 0;
};

std::unique_ptr<OnlineAccount> makeInertOnlineAccount();
std::unique_ptr<TradeScreens> makeInertTradeScreens();
std::unique_ptr<MultiplayerRooms> makeInertMultiplayerRooms();
std::unique_ptr<OnlineSaves> makeInertOnlineSaves();
std::unique_ptr<CloudSaves> makeInertCloudSaves();
std::unique_ptr<UpdateCheck> makeInertUpdateCheck();
std::unique_ptr<StartReport> makeInertStartReport();

}  // namespace yorl::shell
