// A new journey that keeps the player's own settings: sound, vibration, clock, mix, the caught hint, quick save and
// the OneDrive entry outlive the old game, everything else starts afresh.
#pragma once

#include <string>

namespace yorl {

class Game;

// Resets to a new game and opens the name entry proposing the name (see NameEntryFeature::startJourney). The kept
// settings come back even when the journey's introduction fails; its error then reaches the caller.
void startJourneyKeepingSettings(Game& game, const std::string& proposedName);

}  // namespace yorl
