// The OneDrive saves: the cloud menu and its answers, where a load or a new game comes from, and playing and saving
// a cloud working copy.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/screens/screen.h"
#include "saves/slot_transaction.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;
class SlotsScreen;
class WindowsCloudUi;

class CloudScreen : public Screen {
 public:
  CloudScreen(ScreenHost& host, SlotsScreen& slots);

  std::span<const std::string_view> menuIds() const override;
  bool takeAction(Action action) override;
  void rowChosen(std::string_view menu, int row) override;
  void refresh() override;
  void tick(bool attentive) override;

  // The OneDrive front the window made for this screen (its inert form in a window without one).
  void install(std::unique_ptr<shell::CloudSaves> cloud) { cloud_ = std::move(cloud); }
  // Hands back the installed front and puts `next` in its place.
  std::unique_ptr<shell::CloudSaves> exchange(std::unique_ptr<shell::CloudSaves> next);
  // Ends the front; the window does so before the sessions it reads go.
  void close() { cloud_.reset(); }
  // The OneDrive front when the window has the real one (tests point it at their stand-ins).
  WindowsCloudUi* front();

  // A confirmed cloud save is being installed.
  bool installing() const { return cloud_ && cloud_->isInstalling(); }
  // A save of a working copy waits for its upload.
  bool savesPending() const;
  // The sync state of a working copy changed; the running game's copy marks its upload as due or done.
  void syncStateChanged(const std::filesystem::path& file, bool synced);
  // The running game's working copy was written outside this screen (a trade's save): its upload is due.
  void markUploadDue() { uploadPending_ = true; }
  // Plays a cloud working copy whose content the player chose: loads it, or starts a new game saved there.
  void playCloudSave(const std::filesystem::path& file, int slot, const SaveFileVersion& expected, bool newGame);
  // The quick save of a cloud working copy: it stays the active save and its upload becomes due.
  void quickSaveCloudCopy();
  // Saving a cloud game asks into which OneDrive slot it goes; the chosen working copy becomes the active save.
  void chooseCloudSaveSlot();
  // Says that another writer changed the working copy since the game knew it, when it did; true when refused.
  bool refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected);

 private:
  // Asks where a load or a new game comes from: the local slots, OneDrive or the online saves.
  void chooseSource(Action action);

  ScreenHost& host_;
  SlotsScreen& slots_;
  std::unique_ptr<shell::CloudSaves> cloud_;
  bool uploadPending_ = false;
  // A row of the cloud menu was chosen; answered when the window refreshes.
  bool rowPending_ = false;
};

}  // namespace yorl
