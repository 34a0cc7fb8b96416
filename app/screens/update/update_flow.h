// The main window's side of the update check: the result notices, the download with its progress, and the installer on
// close.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/screens/update/update_check.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;
class UpdateScreen;

// What the flow needs of the window; every function runs on the UI thread.
struct UpdatePresenter {
  enum class Icon { information, warning, error, question };
  // The text of a key in the player's language (English fallback).
  std::function<std::string(const std::string& key, const std::string& english)> text;
  // A modal box with an OK button.
  std::function<void(const std::string& message, const std::string& title, Icon icon)> messageBox;
  // A modal question whose second button is the default; true for the first.
  std::function<bool(const std::string& message, const std::string& title, Icon icon, const std::string& first,
                     const std::string& second)>
      question;
  // A modal progress dialog with a cancel button: calls `step(false)` every 50 ms, which returns the percentage to
  // show, or -1 when the work has ended; a cancel calls `step(true)` once. Returns false when the player cancelled.
  std::function<bool(const std::string& title, const std::string& message,
                     const std::function<int(bool cancelled)>& step)>
      progress;
  // A dialog of the flow closed and the flow ends there: says that it closed and where the player stands now.
  std::function<void(const std::string& title)> closed;
  // Remembers the verified installer and asks the window to close.
  std::function<void(const std::filesystem::path& installer)> closeForInstaller;
  // The user data folder of this run.
  std::function<std::filesystem::path()> userFolder;
};

class UpdateFlow : public shell::UpdateCheck {
 public:
  explicit UpdateFlow(UpdatePresenter presenter, UpdateAddresses addresses = {});

  void start(const std::filesystem::path& releaseDocument) override;
  bool resultReady() const override;
  bool showResult(bool manual) override;
  bool startVerifiedInstaller(const std::filesystem::path& installer) override;

  // Starts a verified installer; this system has none to run, so it refuses by default.
  InstallerLauncher launcher = refuseInstallerLaunch;

 private:
  void downloadAndOffer();
  void closed(const std::string& title) const;

  UpdatePresenter presenter_;
  UpdateAddresses addresses_;
  WindowsUpdateCheck check_;
  mutable UpdateCheckResult taken_ = kUpdateNone;
};

// The window's side of the flow: its speech and its spoken dialogs over the window; a verified installer waits in the
// screen while the window closes.
UpdatePresenter windowUpdatePresenter(UpdateScreen& screen, ScreenHost& host);

// The flow over the screen's window presenter.
std::unique_ptr<shell::UpdateCheck> makeUpdateFlow(UpdateScreen& screen);

}  // namespace yorl
