// The update check: started with a normal run or from the Help menu, its result shown while the player is at the
// window, and the downloaded installer started when the window closes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/screens/screen.h"
#include "app/screens/update/update_flow.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;

class UpdateScreen : public Screen {
 public:
  explicit UpdateScreen(ScreenHost& host);

  // The check owns no action and no menu: its notices and questions are dialogs of their own.
  std::span<const std::string_view> menuIds() const override { return {}; }
  bool takeAction(Action) override { return false; }
  void rowChosen(std::string_view, int) override {}
  void refresh() override {}
  // A finished check is shown at its own step of the window's tick (showFinishedCheck), which it may end.
  void tick(bool) override {}

  // The window's speech and spoken dialogs, through which the flow made for this screen shows its notices, questions
  // and download.
  UpdatePresenter windowPresenter() { return windowUpdatePresenter(*this, host_); }
  // The check the window made for this screen and the release document beside the program it compares.
  void install(std::unique_ptr<shell::UpdateCheck> check, std::filesystem::path releaseDocument);
  // The check of a normal run's start: only a found update is shown.
  void startCheck();
  // The Help menu's check: says that it runs, and every result is shown.
  void checkNow();
  // Shows a finished check's result while the player is at the window and the window's own voice is silent; true
  // when it was shown (the window's tick ends there).
  bool showFinishedCheck(bool attentive);

  // The verified installer the check downloaded, started when the window closes.
  void setPendingInstaller(std::filesystem::path installer) { pendingInstaller_ = std::move(installer); }
  const std::optional<std::filesystem::path>& pendingInstaller() const { return pendingInstaller_; }
  // A game kept open at its close never starts the installer at a later one.
  void dropPendingInstaller() { pendingInstaller_.reset(); }
  // Starts the waiting installer, once; false when it could not be started (the player hears so) and the window
  // stays open.
  bool startPendingInstaller();

 private:
  ScreenHost& host_;
  std::unique_ptr<shell::UpdateCheck> check_;
  std::filesystem::path releaseDocument_;
  // The running check was asked for by the player.
  bool manual_ = false;
  std::optional<std::filesystem::path> pendingInstaller_;
};

}  // namespace yorl
