// The main window's side of the online saves: the step of its tick, the running game's save file as the step sees
// it, and the hand-off of a finished trade checkpoint.
#include <stdexcept>
#include <utility>

#include "app/game_frame.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "cloud/cloud_front.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/trade_save_route.h"
#include "platform/tick_count.h"
#include "saves/slot_write.h"

namespace yorl {

// The window's own members of the active save, read and written by the step's local work.
class GameFrame::ActiveSaveSeat final : public ActiveSaveFile {
 public:
  explicit ActiveSaveSeat(GameFrame& frame) : frame_(frame) {}

  // Every getter asks activeSave() afresh, so the seat follows the slots screen's current record
  // and holds no copy that could go stale.
  std::filesystem::path file() const override { return frame_.activeSave().file; }
  int slot() const override { return frame_.activeSave().slot; }
  bool playsCloudCopy() const override { return frame_.activeSave().cloudCopy; }
  SaveFileVersion fileVersion() const override { return frame_.activeSave().known; }
  std::optional<SaveFileVersion> loadedBaseline() const override { return frame_.activeSave().loaded; }
  // Replaces both versions together; an empty baseline clears the one held before.
  void setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& baseline) override {
    frame_.activeSave().known = fileVersion;
    frame_.activeSave().loaded = baseline;
  }
  // Drops the baseline and raises the flag that makes storeLocally in tradeSaveTargets refuse to
  // write, so a finished trade cannot overwrite the replaced file. bind lowers the flag again.
  void markReplaced() override {
    frame_.activeSave().loaded.reset();
    frame_.activeSave().changedOutside = true;
  }
  // Makes a local file the active save and resets the whole record with it: no cloud copy, a new
  // backup timer, no announced backup failure and no outside change. Leaving one of these behind
  // would apply the previous save's state to the new file.
  void bind(const std::filesystem::path& file, int slot) override {
    frame_.activeSave().cloudCopy = false;
    frame_.activeSave().slot = slot;
    frame_.activeSave().file = file;
    // The interval counts from the moment of binding, and the timer carries the path it was made
    // for, which backupFile reports.
    frame_.activeSave().backupTimer = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    frame_.activeSave().backupFailureAnnounced = false;
    frame_.activeSave().known = readSaveFileIfPresent(file);
    // Baseline and file version start out equal, both from the single read above, so a fresh
    // binding shows no difference between them.
    frame_.activeSave().loaded = frame_.activeSave().known;
    frame_.activeSave().changedOutside = false;
  }
  // An empty path means that no backup timer is set.
  std::filesystem::path backupFile() const override {
    return frame_.activeSave().backupTimer ? frame_.activeSave().backupTimer->saveFile : std::filesystem::path();
  }

 private:
  GameFrame& frame_;
};

// Stores only a reference to the window, so the seat may be made before the screen list exists;
// its methods need that list, because activeSave() goes through it.
std::unique_ptr<ActiveSaveFile> GameFrame::makeActiveSaveSeat() { return std::make_unique<ActiveSaveSeat>(*this); }

void GameFrame::pollDatabase() {
  if (saves_) saves_->poll();
}

bool GameFrame::finishTradeCheckpoint(
    const std::function<void(const std::string&, bool, const LocalizedText&)>& report) {
  // The targets are built anew for each outcome asked for, so a change of saves service or cloud
  // front between two calls is seen.
  const auto takeOutcome = [this](int target) { return takeTradeSaveOutcome(tradeSaveTargets(), target); };
  // The yorl:: prefix is needed: without it the name would find this member function, which hides
  // the free function of the same name.
  return yorl::finishTradeCheckpoint(pendingCheckpoint_, takeOutcome, parts_->localization, report);
}

// Mixes two kinds of values: the online and cloud pointers are fetched now, while the lambdas read
// the window's state when they are called. The lambdas capture the window, so the result must not
// outlive it.
TradeSaveTargets GameFrame::tradeSaveTargets() {
  TradeSaveTargets targets;
  // Null when there is no saves service or when it is of another kind than DatabaseSaves.
  targets.online = dynamic_cast<DatabaseSaves*>(saves_.get());
  targets.onlineRefusal = [this] { return onlineSavesRefusal_; };
  targets.cloud = screens_->cloud().front();
  targets.playsCloudCopy = [this] { return activeSave().cloudCopy; };
  targets.saveFile = [this] { return activeSave().file; };
  targets.storeLocally = [this](const std::string& bytes) {
    // Checked before anything is written, so a refusal leaves the file, the known version and the
    // timer as they were.
    if (activeSave().changedOutside) {
      throw LocalizedError<std::runtime_error>(localizedText(
          "windows.save.imported", "This slot was replaced by an import. Please load the corresponding save.", {}));
    }
    writeSlotSave(activeSave().file, bytes, activeSave().known);
    // Read back after the write, so that the next call hands writeSlotSave the version this one
    // left behind and not the one before it.
    activeSave().known = readSaveFileIfPresent(activeSave().file);
    activeSave().backupTimer = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{activeSave().file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    // Comes last: if the write throws, no upload is marked as due.
    if (activeSave().cloudCopy) screens_->cloud().markUploadDue();
  };
  return targets;
}

}  // namespace yorl
