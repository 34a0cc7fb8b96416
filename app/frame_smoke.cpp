// The main window's side of the built-in smoke test: the new journey it begins in place of the player.
#include "app/game_frame.h"

namespace yorl {

void GameFrame::reapplyPreferences() {
  startNewJourney();
  applyGameSpeechSettings();
  applyAudioSettings();
  applyControllerSettings();
}

}  // namespace yorl
