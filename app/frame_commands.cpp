// The window's own commands of the action road (quit, the vibration test, the destination and name entries), then the
// game.
#include <stdexcept>

#include "app/game_frame.h"
#include "core/localized_text.h"
#include "game/fresh_journey.h"
#include "game/game_parts.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"

namespace yorl {

void GameFrame::runWindowAction(Action action) {
  if (runWindowCommand(action) || screens_->takeAction(action)) return;
  parts_->action(action);
  refresh();
}

bool GameFrame::runWindowCommand(Action action) {
  switch (action) {
    case Action::Quit:
      quitRequested();
      return true;
    case Action::SettingsCommand:
      announce(text(controller_->armVibrationTest()));
      return true;
    case Action::PersonalDestination:
      askDestinationName();
      return true;
    case Action::NameEntry:
      askGameName();
      return true;
    default:
      return false;
  }
}

void GameFrame::quitRequested() {
  quitByPlayer_ = true;
  if (!Close(false)) quitByPlayer_ = false;
}

void GameFrame::startNewJourney() {
  // The window always shows or hides the OneDrive entry: an undecided one is hidden for the new journey.
  GameParts& game = *parts_;
  game.screen().oneDriveVisible = game.screen().oneDriveVisible.value_or(false);
  startJourneyKeepingSettings(game, onlineAccount()->userName());
}

}  // namespace yorl
