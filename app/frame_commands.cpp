// The window's own commands of the action road: quit, the vibration test, OneDrive and the routing of the slot
// commands.
#include <stdexcept>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "core/localized_text.h"
#include "game/naming/name_entry.h"
#include "game/session/session_feature.h"
#include "game/session/session_links.h"
#include "game/settings/settings_links.h"

namespace yorl {

void GameFrame::runWindowAction(Action action) {
  Game& game = *game_;
  switch (action) {
    case Action::Back:
      if (game.startScreen().isCloudMenuShown()) {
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
    case Action::QuickSave:
      quickSave();
      return;
    case Action::RenameSlot:
      if (game.startScreen().isCloudMenuShown()) {
        cloud_->rename(false);
        return;
      }
      startSlotCommand(action);
      return;
    case Action::Save:
    case Action::Backups:
    case Action::ImportSlot:
    case Action::ExportSlot:
      startSlotCommand(action);
      return;
    case Action::ChooseSlot:
      slotChosen();
      return;
    case Action::ConfirmSlot:
      confirmSlot();
      return;
    case Action::RestoreBackup:
      restoreBackup();
      return;
    case Action::RenamePlayer:
      if (game.startScreen().isCloudMenuShown()) {
        cloud_->rename(true);
        return;
      }
      if (game.startScreen().selectedSlot()) {
        startSlotCommand(action);
        return;
      }
      break;
    case Action::SettingsCommand:
      announce(text(controller_->armVibrationTest()));
      return;
    case Action::OneDriveMenu:
      if (game.screen().oneDriveVisible.value_or(false)) cloud_->show();
      return;
    case Action::OneDriveChoice:
      cloud_->select(game.feature<SessionMenuRecord>().menus().cloudRow);
      return;
    case Action::PersonalDestination:
      askDestinationName();
      return;
    case Action::NameEntry:
      askGameName();
      return;
    default:
      break;
  }
  game.action(action);
  refresh();
}

void GameFrame::quitRequested() {
  quitByPlayer_ = true;
  if (!Close(false)) quitByPlayer_ = false;
}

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
        game.screen().oneDriveVisible.value_or(false));
    return;
  }
  startSlotCommand(action);
}

void GameFrame::startNewJourney() {
  Game& game = *game_;
  const State kept = game.state;
  const bool caughtHint = game.feature<Preferences>().caughtHintEnabled();
  const bool quickSave = game.feature<Preferences>().quickSaveEnabled();
  const bool oneDriveVisible = game.screen().oneDriveVisible.value_or(false);
  const auto restoreKept = [&] {
    State& state = game.state;
    game.screen().oneDriveVisible = oneDriveVisible;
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
    game.feature<Preferences>().setCaughtHint(caughtHint);
    game.feature<Preferences>().setQuickSave(quickSave);
  };
  try {
    game.feature<NameEntryFeature>().startJourney(online_->userName());
  } catch (...) {
    // A failing journey introduction leaves the reset game at the start menu: the settings come back all the same
    // and the caller speaks the failure.
    restoreKept();
    throw;
  }
  restoreKept();
}

}  // namespace yorl
