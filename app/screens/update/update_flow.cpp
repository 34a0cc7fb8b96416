// The update check's notices, questions and progress loop, shown through the window's presenter.
#include "app/screens/update/update_flow.h"

#include <thread>

#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "app/screens/screen_host.h"
#include "app/screens/update/update_screen.h"

namespace yorl {

namespace {

using Icon = UpdatePresenter::Icon;

long iconStyle(Icon icon) {
  switch (icon) {
    case Icon::warning:
      return wxICON_WARNING;
    case Icon::error:
      return wxICON_ERROR;
    case Icon::question:
      return wxICON_QUESTION;
    default:
      return wxICON_INFORMATION;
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
  presenter_.announce(message);
  if (result != kUpdateAvailable) {
    presenter_.messageBox(message, title, result == kUpdateCurrent ? Icon::information : Icon::warning);
    return true;
  }
  if (presenter_.question(message, title, Icon::information,
                          presenter_.text("windows.update.install", "Download and install update"),
                          presenter_.text("windows.update.later", "Later"))) {
    downloadAndOffer();
  }
  return true;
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
  // A cancelled download fails on its own and removes its temporary file; the player hears nothing.
  if (!finished) return;
  if (result != 1) {
    presenter_.messageBox(presenter_.text("windows.update.download_failed",
                                          "The installer could not be downloaded and verified. Your current "
                                          "installation is unchanged. Please try again later."),
                          title, Icon::error);
    return;
  }
  if (presenter_.question(presenter_.text("windows.update.ready",
                                          "The installer is ready. Close the game and start installation? Unsaved "
                                          "progress will be lost. Choose Later if you need to save first."),
                          title, Icon::question, presenter_.text("windows.update.close_install", "Close and install"),
                          presenter_.text("windows.update.later", "Later"))) {
    presenter_.closeForInstaller(destination);
  }
}

bool UpdateFlow::startVerifiedInstaller(const std::filesystem::path& installer) {
  return yorl::startVerifiedInstaller(installer, check_.releaseText(), launcher);
}

std::unique_ptr<shell::UpdateCheck> makeUpdateFlow(UpdateScreen& screen, ScreenHost& host, wxWindow& window) {
  UpdatePresenter presenter;
  presenter.text = [&host](const std::string& key, const std::string& english) { return host.text(key, english); };
  presenter.announce = [&host](const std::string& text) { host.announce(text); };
  presenter.messageBox = [&window](const std::string& message, const std::string& title, Icon icon) {
    wxMessageBox(wxString::FromUTF8(message), wxString::FromUTF8(title), wxOK | iconStyle(icon), &window);
  };
  presenter.question = [&window](const std::string& message, const std::string& title, Icon icon,
                                 const std::string& first, const std::string& second) {
    wxMessageDialog dialog(&window, wxString::FromUTF8(message), wxString::FromUTF8(title),
                           wxYES_NO | wxNO_DEFAULT | iconStyle(icon));
    dialog.SetYesNoLabels(wxString::FromUTF8(first), wxString::FromUTF8(second));
    return dialog.ShowModal() == wxID_YES;
  };
  presenter.progress = [&window](const std::string& title, const std::string& message,
                                 const std::function<int(bool)>& step) {
    wxProgressDialog dialog(wxString::FromUTF8(title), wxString::FromUTF8(message), 100, &window,
                            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    while (true) {
      const int percent = step(false);
      if (percent < 0) return true;
      if (!dialog.Update(percent)) {
        step(true);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
  presenter.closeForInstaller = [&screen, &window](const std::filesystem::path& installer) {
    screen.setPendingInstaller(installer);
    window.Close(false);
  };
  presenter.userFolder = [&host] { return host.userFolder(); };
  return std::make_unique<UpdateFlow>(std::move(presenter));
}

}  // namespace yorl
