// The main window's side of the online saves: the step of its tick, the running game's save file as the step sees
// it, and the hand-off of a finished trade checkpoint.
#include <stdexcept>
#include <utility>

#include "app/game_frame.h"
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

  std::filesystem::path file() const override { return frame_.activeSavePath_; }
  int slot() const override { return frame_.activeSlot_; }
  bool playsCloudCopy() const override { return frame_.cloudCopyActive_; }
  SaveFileVersion fileVersion() const override { return frame_.knownSlotContent_; }
  std::optional<SaveFileVersion> loadedBaseline() const override { return frame_.loadedSnapshot_; }
  void setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& baseline) override {
    frame_.knownSlotContent_ = fileVersion;
    frame_.loadedSnapshot_ = baseline;
  }
  void markReplaced() override {
    frame_.loadedSnapshot_.reset();
    frame_.slotChangedOutside_ = true;
  }
  void bind(const std::filesystem::path& file, int slot) override {
    frame_.cloudCopyActive_ = false;
    frame_.activeSlot_ = slot;
    frame_.activeSavePath_ = file;
    frame_.backupTimer_ = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    frame_.autoBackupFailureAnnounced_ = false;
    frame_.knownSlotContent_ = readSaveFileIfPresent(file);
    frame_.loadedSnapshot_ = frame_.knownSlotContent_;
    frame_.slotChangedOutside_ = false;
  }
  std::filesystem::path backupFile() const override {
    return frame_.backupTimer_ ? frame_.backupTimer_->saveFile : std::filesystem::path();
  }

 private:
  GameFrame& frame_;
};

std::unique_ptr<ActiveSaveFile> GameFrame::makeActiveSaveSeat() { return std::make_unique<ActiveSaveSeat>(*this); }

void GameFrame::pollDatabase() {
  if (saves_) saves_->poll();
}

bool GameFrame::finishTradeCheckpoint(
    const std::function<void(const std::string&, bool, const LocalizedText&)>& report) {
  const auto takeOutcome = [this](int target) { return takeTradeSaveOutcome(tradeSaveTargets(), target); };
  return yorl::finishTradeCheckpoint(pendingCheckpoint_, takeOutcome, parts_->localization, report);
}

TradeSaveTargets GameFrame::tradeSaveTargets() {
  TradeSaveTargets targets;
  targets.online = dynamic_cast<DatabaseSaves*>(saves_.get());
  targets.onlineRefusal = [this] { return onlineSavesRefusal_; };
  targets.cloud = cloudFront();
  targets.playsCloudCopy = [this] { return cloudCopyActive_; };
  targets.saveFile = [this] { return activeSavePath_; };
  targets.storeLocally = [this](const std::string& bytes) {
    if (slotChangedOutside_) {
      throw LocalizedError<std::runtime_error>(localizedText(
          "windows.save.imported", "This slot was replaced by an import. Please load the corresponding save.", {}));
    }
    writeSlotSave(activeSavePath_, bytes, knownSlotContent_);
    knownSlotContent_ = readSaveFileIfPresent(activeSavePath_);
    backupTimer_ = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{activeSavePath_, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    if (cloudCopyActive_) cloudUploadPending_ = true;
  };
  return targets;
}

}  // namespace yorl
