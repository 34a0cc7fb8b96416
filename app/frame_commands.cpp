// The window's own commands of the action road: quit, new game, the vibration test, OneDrive and the slot commands.
#include <stdexcept>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "core/localized_text.h"

namespace yorl {

namespace {

[[noreturn]] void refuseSafePoint(const GameFrame& frame) {
  refuse(frame, "windows.save.safe_point",
         "Please start the game first and finish the battle, dialogue, or Vodara Zozuv challenge.");
}

// The save slot files are written and read by the save layer, which this build does not have.
[[noreturn]] void refuseSlots(const GameFrame& frame) {
  refuse(frame, "windows.unavailable.saves", "Save slots are not available in this version.");
}

}  // namespace

void GameFrame::runWindowAction(Action action) {
  Game& game = *game_;
  switch (action) {
    case Action::Back:
      if (game.isCloudMenuShown()) {
        cloud_->back();
        return;
      }
      break;
    case Action::Quit:
      quitRequested();
      return;
    case Action::Load:
    case Action::NewGame:
      newGameOrLoad(action);
      return;
    case Action::Save:
    case Action::QuickSave:
      if (game.atStartScreen || !game.isSafePoint()) refuseSafePoint(*this);
      refuseSlots(*this);
    case Action::Backups:
    case Action::RenameSlot:
    case Action::ImportSlot:
    case Action::ExportSlot:
    case Action::ChooseSlot:
    case Action::ConfirmSlot:
    case Action::RestoreBackup:
      if (action == Action::RenameSlot && game.isCloudMenuShown()) {
        cloud_->rename(false);
        return;
      }
      if (!game.atStartScreen && !game.isSafePoint()) refuseSafePoint(*this);
      refuseSlots(*this);
    case Action::RenamePlayer:
      if (game.isCloudMenuShown()) {
        cloud_->rename(true);
        return;
      }
      if (game.selectedSlot()) refuseSlots(*this);
      break;
    case Action::SettingsCommand:
      announce(text(controller_->armVibrationTest()));
      return;
    case Action::OneDriveMenu:
      if (game.oneDriveVisible.value_or(false)) cloud_->show();
      return;
    case Action::OneDriveChoice:
      cloud_->select(game.cloudRow);
      return;
    default:
      break;
  }
  game.action(action);
  refresh();
}

void GameFrame::quitRequested() { Close(false); }

void GameFrame::newGameOrLoad(Action action) {
  Game& game = *game_;
  if (!localSourceChosen_) {
    const bool newGame = action == Action::NewGame;
    cloud_->chooseSource(
        newGame,
        [this, action] {
          localSourceChosen_ = true;
          try {
            fire(action, InputSource::Keyboard);
          } catch (...) {
            localSourceChosen_ = false;
            throw;
          }
          localSourceChosen_ = false;
        },
        [this, newGame] {
          saves_->open(newGame ? "new" : "load");
          refresh();
        },
        game.oneDriveVisible.value_or(false));
    return;
  }
  if (!game.atStartScreen && !game.isSafePoint()) refuseSafePoint(*this);
  if (action == Action::Load) refuseSlots(*this);
  // Without the save layer there is no slot menu to choose from: the new journey starts in the
  // active slot, whose file stays untouched until the player saves.
  startNewJourney();
  selectSlot(activeSlot_, false);
  refresh();
}

void GameFrame::startNewJourney() {
  Game& game = *game_;
  const State kept = game.state;
  const bool noCaughtHint = kept.flags.count("option:no_caught_hint") > 0;
  const bool quickSave = kept.flags.count("setting:quick-save") > 0;
  const bool oneDriveVisible = game.oneDriveVisible.value_or(false);
  game.newGame();
  State& state = game.state;
  game.oneDriveVisible = oneDriveVisible;
  state.audio = kept.audio;
  state.vibration = kept.vibration;
  state.stereo = kept.stereo;
  state.music = kept.music;
  state.volume = kept.volume;
  state.vibrationStrength = kept.vibrationStrength;
  state.clockMode = kept.clockMode;
  state.mix = kept.mix;
  state.mixRetained = kept.mixRetained;
  state.settingsRetained = kept.settingsRetained;
  if (noCaughtHint)
    state.flags.insert("option:no_caught_hint");
  else
    state.flags.erase("option:no_caught_hint");
  if (quickSave)
    state.flags.insert("setting:quick-save");
  else
    state.flags.erase("setting:quick-save");
}

}  // namespace yorl
