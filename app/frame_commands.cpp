// The window's own commands of the action road (quit, the vibration test, the destination and name entries), then the
// game.
#include <stdexcept>

#include "app/game_frame.h"
#include "core/localized_text.h"
#include "game/base/output_queue.h"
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

void GameFrame::guardDialogue(const std::string& command) {
  GameParts& game = *parts_;
  if (game.screen().atStartScreen) {
    if (command == "load")
      fire(Action::Load, InputSource::Keyboard);
    else if (command == "quit")
      fire(Action::Quit, InputSource::Keyboard);
    else if (command == "new")
      fire(Action::NewGame, InputSource::Keyboard);
    return;
  }
  if (game.outputQueue().waiting()) {
    announce(text("windows.dialog.open", "The current dialogue is still open."));
    return;
  }
  // Loading is the window's own slot command: it needs no game menu on the way.
  if (command == "load") {
    fire(Action::Load, InputSource::Keyboard);
    return;
  }
  try {
    game.startScreen().chooseMainMenuEntry(command);
  } catch (const std::exception& error) {
    refuseUnavailable(failureText(error));
  }
  refresh();
}

}  // namespace yorl
