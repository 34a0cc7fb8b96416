// The online saves' commands and menu rows, their step of the tick, the running game's save file as their local work
// sees it, and the hand-off of a trade's save.
#include "app/screens/online_saves/online_saves_screen.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_host.h"
#include "app/screens/slots/slots_screen.h"
#include "app/session_log.h"
#include "cloud/cloud_front.h"
#include "core/localized_text.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "online/database_saves.h"
#include "online/trade_save_route.h"
#include "platform/tick_count.h"
#include "saves/slot_write.h"

namespace yorl {

namespace {

constexpr std::array<std::string_view, 1> kOnlineSavesMenus{"database"};

}  // namespace

// The slots screen's active save, read and written by the online saves' local work.
class OnlineSavesScreen::ActiveSaveSeat final : public ActiveSaveFile {
 public:
  explicit ActiveSaveSeat(SlotsScreen& slots) : slots_(slots) {}

  std::filesystem::path file() const override { return active().file; }
  int slot() const override { return active().slot; }
  bool playsCloudCopy() const override { return active().cloudCopy; }
  SaveFileVersion fileVersion() const override { return active().known; }
  std::optional<SaveFileVersion> loadedBaseline() const override { return active().loaded; }
  void setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& baseline) override {
    active().known = fileVersion;
    active().loaded = baseline;
  }
  void markReplaced() override {
    active().loaded.reset();
    active().changedOutside = true;
  }
  void bind(const std::filesystem::path& file, int slot) override {
    ActiveSave& save = active();
    save.cloudCopy = false;
    save.slot = slot;
    save.file = file;
    save.backupTimer = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    save.backupFailureAnnounced = false;
    save.known = readSaveFileIfPresent(file);
    save.loaded = save.known;
    save.changedOutside = false;
  }
  std::filesystem::path backupFile() const override {
    return active().backupTimer ? active().backupTimer->saveFile : std::filesystem::path();
  }

 private:
  ActiveSave& active() const { return slots_.active(); }

  SlotsScreen& slots_;
};

OnlineSavesScreen::OnlineSavesScreen(ScreenHost& host, SlotsScreen& slots, CloudScreen& cloud)
    : host_(host), slots_(slots), cloud_(cloud), activeSaveFile_(std::make_unique<ActiveSaveSeat>(slots)) {}

OnlineSavesScreen::~OnlineSavesScreen() = default;

std::span<const std::string_view> OnlineSavesScreen::menuIds() const { return kOnlineSavesMenus; }

void OnlineSavesScreen::install(std::unique_ptr<shell::OnlineSaves> saves, const std::filesystem::path& userFolder) {
  saves_ = std::move(saves);
  try {
    saves_->restorePendingTransfer(userFolder / "online-saves" / "pending.json");
  } catch (const std::exception& error) {
    // The journal's own reader and the file system word their failures for the session log, not for the player.
    SessionLog::write(std::string("ONLINE SAVES ERROR: ") + error.what());
    const LocalizedText reason = dynamic_cast<const LocalizedErrorInfo*>(&error) != nullptr
                                     ? exceptionText(error)
                                     : localizedText("windows.database.journal_unreadable",
                                                     "The record of an unfinished transfer could not be read.", {});
    refusal_ = localizedText("windows.database.storage_unavailable",
                             "Online saves are unavailable on this device: {error}", {{"error", reason}});
    host_.announce(refusal_->render(host_.parts().localization));
  }
}

// Their own commands; the menu keys go on to the game's menu engine.
bool OnlineSavesScreen::takeAction(Action action) {
  if (!saves_) return false;
  if (action == Action::OnlineSavesMenu) {
    if (refusal_) throw LocalizedError<std::runtime_error>(*refusal_);
    saves_->open("manage");
    host_.refresh();
    return true;
  }
  if (!saves_->isOpen()) {
    if (!saves_->hasBoundSave() || (action != Action::Save && action != Action::QuickSave)) return false;
    saves_->saveToBoundSlot(action == Action::QuickSave ? true
                                                        : host_.parts().feature<Preferences>().quickSaveEnabled());
    host_.refresh();
    return true;
  }
  // Home and End move in the screens' menus; other actions past the last one the screens know have no use here and
  // answer with the no-effect sound.
  if (isMenuJump(action)) return false;
  if (actionValue(action) > actionValue(Action::RenamePlayer)) {
    host_.noEffect();
    return true;
  }
  const bool toMenuEngine = inRange(action, Action::Up, Action::Confirm) || action == Action::Repeat ||
                            inRange(action, Action::Help, Action::KeyRight);
  if (toMenuEngine) return false;
  switch (action) {
    case Action::Back:
      saves_->back();
      break;
    case Action::Explain:
      saves_->repeatFocusedRow();
      break;
    case Action::RenameSlot:
    case Action::RenamePlayer:
      // Outside the slot list, or while a request runs, the rename keys have no use.
      if (!saves_->requestSelectedSlot(action == Action::RenamePlayer)) host_.noEffect();
      break;
    case Action::OnlineSavesChoice:
      saves_->choose(host_.parts().menus().selection());
      break;
    default:
      host_.noEffect();
      return true;
  }
  host_.refresh();
  return true;
}

void OnlineSavesScreen::rowChosen(std::string_view, int row) { chosenRow_ = row; }

void OnlineSavesScreen::refresh() {
  const std::optional<int> row = std::exchange(chosenRow_, std::nullopt);
  if (!row || !isOpen()) return;
  saves_->choose(*row);
  host_.refresh();
}

void OnlineSavesScreen::open(bool newGame) {
  try {
    saves_->open(newGame ? "new" : "load");
  } catch (const std::exception& error) {
    // A refused list (signed out) leaves the player on the online saves' own menu: the refusal ends with where they
    // now stand.
    if (!isOpen()) throw;
    SessionLog::write(std::string("ACTION ERROR: ") + error.what());
    host_.parts().outputQueue().clearOutputs();
    host_.sayWithGameFocus(host_.text("windows.action.failed", "Action unavailable: {error}",
                                      {{"error", exceptionText(error).render(host_.parts().localization)}}));
    return;
  }
  host_.refresh();
}

void OnlineSavesScreen::unbindSave() {
  if (saves_) saves_->unbindLoadedSave();
}

bool OnlineSavesScreen::beginTradeCheckpoint(const std::string& bytes) {
  return beginTradeSave(tradeSaveTargets(), bytes, pendingCheckpoint_);
}

bool OnlineSavesScreen::finishTradeCheckpoint(
    const std::function<void(const std::string&, bool, const LocalizedText&)>& report) {
  const auto takeOutcome = [this](int target) { return takeTradeSaveOutcome(tradeSaveTargets(), target); };
  return yorl::finishTradeCheckpoint(pendingCheckpoint_, takeOutcome, host_.parts().localization, report);
}

// Where a trade's save goes: the bound online slot, the OneDrive working copy played, or the local slot.
TradeSaveTargets OnlineSavesScreen::tradeSaveTargets() {
  TradeSaveTargets targets;
  targets.online = dynamic_cast<DatabaseSaves*>(saves_.get());
  targets.onlineRefusal = [this] { return refusal_; };
  targets.cloud = cloud_.front();
  targets.playsCloudCopy = [this] { return slots_.active().cloudCopy; };
  targets.saveFile = [this] { return slots_.active().file; };
  targets.storeLocally = [this](const std::string& bytes) {
    ActiveSave& active = slots_.active();
    if (active.changedOutside) {
      throw LocalizedError<std::runtime_error>(localizedText(
          "windows.save.imported", "This slot was replaced by an import. Please load the corresponding save.", {}));
    }
    writeSlotSave(active.file, bytes, active.known);
    active.known = readSaveFileIfPresent(active.file);
    active.backupTimer = std::make_unique<AutomaticBackupTimer>(
        AutomaticBackupTimer{active.file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
    if (active.cloudCopy) cloud_.markUploadDue();
  };
  return targets;
}

}  // namespace yorl
