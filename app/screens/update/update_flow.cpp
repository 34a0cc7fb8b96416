// The update check's notices, questions and progress loop, shown through the window's presenter.
#include "app/screens/update/update_flow.h"

#include <wx/artprov.h>
#include <wx/window.h>

#include "app/screens/screen_host.h"
#include "app/screens/update/update_screen.h"
#include "app/spoken_dialogs.h"
#include "app/spoken_progress_dialog.h"

namespace yorl {

namespace {

using Icon = UpdatePresenter::Icon;

wxArtID iconArt(Icon icon) {
  switch (icon) {
    case Icon::warning:
      return wxART_WARNING;
    case Icon::error:
      return wxART_ERROR;
    case Icon::question:
      return wxART_QUESTION;
    default:
      return wxART_INFORMATION;
  }
}

}  // namespace

UpdateFlow::UpdateFlow(UpdatePresenter presenter, UpdateAddresses addresses)
    : presenter_(std::move(presenter)), addresses_(addresses), check_(std::move(addresses)) {}

void UpdateFlow::start(const std::filesystem::path& releaseDocument) { check_.start(releaseDocument); }

bool UpdateFlow::resultReady() const {
  if (taken_ == kUpdateNone) taken_ = const_cast<WindowsUpdateCheck&>(check_).takeResult();
  return taken_ != kUpdateNone;
}

bool UpdateFlow::showResult(bool manual) {
  resultReady();
  const UpdateCheckResult result = std::exchange(taken_, kUpdateNone);
  if (result == kUpdateNone) return false;
  if (result != kUpdateAvailable && !manual) return false;
  const std::string title = presenter_.text("windows.update.title", "Update check");
  std::string message;
  if (result == kUpdateAvailable) {
    message = presenter_.text("windows.update.available", "A new Windows version is available on the game website.");
  } else if (result == kUpdateCurrent) {
    message = presenter_.text("windows.update.current", "You are using the latest available version.");
  } else {
    message = presenter_.text("windows.update.failed",
                              "The update check could not be completed. Check your connection and try again. You "
                              "can also download the current version from the Help menu.");
  }
  // The box says its message as it opens: the result is heard once.
  if (result != kUpdateAvailable) {
    presenter_.messageBox(message, title, result == kUpdateCurrent ? Icon::information : Icon::warning);
    closed(title);
    return true;
  }
  if (presenter_.question(message, title, Icon::information,
                          presenter_.text("windows.update.install", "Download and install update"),
                          presenter_.text("windows.update.later", "Later"))) {
    downloadAndOffer();
  } else {
    closed(title);
  }
  return true;
}

void UpdateFlow::closed(const std::string& title) const {
  if (presenter_.closed) presenter_.closed(title);
}

void UpdateFlow::downloadAndOffer() {
  const std::string title = presenter_.text("windows.update.title", "Update check");
  const std::filesystem::path destination = presenter_.userFolder() / "updates" / "Orvane-Setup.exe";
  WindowsInstallerDownload download(addresses_);
  download.start(check_.releaseText(), destination);
  std::int32_t result = 0;
  const bool finished = presenter_.progress(
      title, presenter_.text("windows.update.downloading", "Downloading and checking the installer…"),
      [&](bool cancelled) {
        if (cancelled) {
          download.cancel();
          return -1;
        }
        result = download.takeResult();
        return result == 0 ? static_cast<int>(download.progress()) : -1;
      });
  // A cancelled download fails on its own and removes its temporary file.
  if (!finished) {
    closed(title);
    return;
  }
  if (result != 1) {
    presenter_.messageBox(presenter_.text("windows.update.download_failed",
                                          "The installer could not be downloaded and verified. Your current "
                                          "installation is unchanged. Please try again later."),
                          title, Icon::error);
    closed(title);
    return;
  }
  if (presenter_.question(presenter_.text("windows.update.ready",
                                          "The installer is ready. Close the game and start installation? Unsaved "
                                          "progress will be lost. Choose Later if you need to save first."),
                          title, Icon::question, presenter_.text("windows.update.close_install", "Close and install"),
                          presenter_.text("windows.update.later", "Later"))) {
    presenter_.closeForInstaller(destination);
  } else {
    closed(title);
  }
}

bool UpdateFlow::startVerifiedInstaller(const std::filesystem::path& installer) {
  return yorl::startVerifiedInstaller(installer, check_.releaseText(), launcher);
}

UpdatePresenter windowUpdatePresenter(UpdateScreen& screen, ScreenHost& host) {
  UpdatePresenter presenter;
  presenter.text = [&host](const std::string& key, const std::string& english) { return host.text(key, english); };
  // The toolkit's own boxes would be silent for a player without a screen reader: the game's speech says these.
  presenter.messageBox = [&host](const std::string& message, const std::string& title, Icon icon) {
    showSpokenMessage(&host.window(), host.dialogIntroduction(), title, message,
                      {{wxID_OK, host.text("windows.dialog.ok", "OK")}}, wxID_OK, wxID_OK, iconArt(icon));
  };
  presenter.question = [&host](const std::string& message, const std::string& title, Icon icon,
                               const std::string& first, const std::string& second) {
    return showSpokenMessage(&host.window(), host.dialogIntroduction(), title, message,
                             {{wxID_YES, first}, {wxID_NO, second}}, wxID_NO, wxID_NO, iconArt(icon)) == wxID_YES;
  };
  presenter.progress = [&host](const std::string& title, const std::string& message,
                               const std::function<int(bool)>& step) {
    return showSpokenProgress(&host.window(), host.dialogIntroduction(), title, message,
                              host.text("windows.dialog.cancel", "Cancel"), step);
  };
  presenter.closed = [&host](const std::string& title) {
    host.sayWithGameFocus(host.text("windows.dialog.closed", "{title} closed.", {{"title", title}}));
  };
  presenter.closeForInstaller = [&screen, &host](const std::filesystem::path& installer) {
    screen.setPendingInstaller(installer);
    host.window().Close(false);
  };
  presenter.userFolder = [&host] { return host.userFolder(); };
  return presenter;
}

std::unique_ptr<shell::UpdateCheck> makeUpdateFlow(UpdateScreen& screen) {
  return std::make_unique<UpdateFlow>(screen.windowPresenter());
}

}  // namespace yorl
