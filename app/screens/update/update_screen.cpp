// The update check's steps in the window: its start, its result and the installer at close.
#include "app/screens/update/update_screen.h"

#include <utility>

#include "app/screens/screen_host.h"

namespace yorl {

UpdateScreen::UpdateScreen(ScreenHost& host) : host_(host) {}

void UpdateScreen::install(std::unique_ptr<shell::UpdateCheck> check, std::filesystem::path releaseDocument) {
  check_ = std::move(check);
  releaseDocument_ = std::move(releaseDocument);
}

void UpdateScreen::startCheck() { check_->start(releaseDocument_); }

void UpdateScreen::checkNow() {
  manual_ = true;
  check_->start(releaseDocument_);
  host_.announce(host_.text("windows.update.checking", "Checking for updates\xE2\x80\xA6"));
}

bool UpdateScreen::showFinishedCheck(bool attentive) {
  if (!attentive || host_.voiceSpeaking() || !check_->resultReady()) return false;
  const bool manual = std::exchange(manual_, false);
  return host_.runModal([this, manual] { return check_->showResult(manual); });
}

bool UpdateScreen::startPendingInstaller() {
  if (!pendingInstaller_) return true;
  const std::filesystem::path installer = std::move(*pendingInstaller_);
  pendingInstaller_.reset();
  if (check_->startVerifiedInstaller(installer)) return true;
  host_.announce(host_.text("windows.update.launch_failed",
                            "The installer could not be started. Please download it from the Help menu."));
  return false;
}

}  // namespace yorl
