// The online saves: their menu and commands, the save to the bound online slot, the running game's save file as they
// see it, and where the save a trade asks for goes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/screens/screen.h"
#include "core/localized_text.h"
#include "online/online_save_requests.h"
#include "online/online_working_copies.h"
#include "shell/shell_services.h"

namespace yorl {

class CloudScreen;
class ScreenHost;
class SlotsScreen;
struct TradeSaveTargets;

class OnlineSavesScreen : public Screen {
 public:
  OnlineSavesScreen(ScreenHost& host, SlotsScreen& slots, CloudScreen& cloud);
  ~OnlineSavesScreen() override;

  std::span<const std::string_view> menuIds() const override;
  bool takeAction(Action action) override;
  void rowChosen(std::string_view menu, int row) override;
  void refresh() override;
  void tick(bool) override { poll(); }

  // The online saves the window made for this screen, and the user folder their transfer journal lies in: a pending
  // transfer is taken up, and a journal that cannot be read keeps the online saves closed for the run (said now).
  void install(std::unique_ptr<shell::OnlineSaves> saves, const std::filesystem::path& userFolder);
  // Ends the online saves; the window does so before the sessions and the trade payloads they read go.
  void close() { saves_.reset(); }
  // The online saves the window made (the smoke run and the tests read the session behind them).
  shell::OnlineSaves* saves() { return saves_.get(); }
  // The running game's save file as the online saves see it: the slots screen's active save.
  ActiveSaveFile& activeSaveFile() { return *activeSaveFile_; }

  // One step of theirs: a finished reply, one local work order, the next request.
  void poll() {
    if (saves_) saves_->poll();
  }
  // Opens the online saves for a new game or a load.
  void open(bool newGame);
  bool isOpen() const { return saves_ && saves_->isOpen(); }
  // The running game belongs to a bound online save.
  bool playsBoundSave() const { return saves_ && saves_->hasBoundSave(); }
  void unbindSave();
  // A save waits on this device for its online transfer to be confirmed.
  bool transferPending() const { return saves_ && saves_->hasUnconfirmedTransfer(); }

  // ---- the save a trade asks for ----
  // Starts it where the running game lives; true when its target confirms it later (see beginTradeSave).
  bool beginTradeCheckpoint(const std::string& bytes);
  // Hands a finished trade checkpoint's outcome on through `report`; true when one was handed on (the caller
  // refreshes the screen then). The trade and multiplayer polls call it every tick.
  bool finishTradeCheckpoint(
      const std::function<void(const std::string& digest, bool saved, const LocalizedText& outcome)>& report);

 private:
  class ActiveSaveSeat;
  TradeSaveTargets tradeSaveTargets();

  ScreenHost& host_;
  SlotsScreen& slots_;
  CloudScreen& cloud_;
  std::unique_ptr<ActiveSaveFile> activeSaveFile_;
  std::unique_ptr<shell::OnlineSaves> saves_;
  // Set when the online saves' storage failed at start: opening them refuses with it.
  std::optional<LocalizedText> refusal_;
  // The trade checkpoint being saved, until its target finished.
  std::optional<PendingCheckpoint> pendingCheckpoint_;
  // A row of the online saves' menu was chosen; answered when the window refreshes.
  std::optional<int> chosenRow_;
};

}  // namespace yorl
