// A new journey that keeps the player's own settings.
#include "game/fresh_journey.h"

#include <optional>

#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"
#include "game/links/settings_links.h"

namespace yorl {

void startJourneyKeepingSettings(GameParts& game, const std::string& proposedName) {
  const State kept = game.state;
  Preferences& preferences = game.preferences();
  const bool caughtHint = preferences.caughtHintEnabled();
  const bool quickSave = preferences.quickSaveEnabled();
  const std::optional<bool> oneDriveVisible = game.screen().oneDriveVisible;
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
    preferences.setCaughtHint(caughtHint);
    preferences.setQuickSave(quickSave);
  };
  try {
    game.feature<NameEntries>().startJourney(proposedName);
  } catch (...) {
    // A failing journey introduction leaves the reset game at the start menu: the settings come back all the same.
    restoreKept();
    throw;
  }
  restoreKept();
}

void startJourneyKeepingSettings(Game& game, const std::string& proposedName) {
  GameParts parts(game);
  startJourneyKeepingSettings(parts, proposedName);
}

}  // namespace yorl
