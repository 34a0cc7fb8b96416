// A new journey that keeps the player's own settings: sound, vibration, clock, mix, the caught hint, quick save and
// the OneDrive entry outlive the old game, everything else starts afresh.
#pragma once

#include <string>

namespace yorl {

class Game;
class GameParts;

// Resets to a new game and opens the name entry proposing the name (see NameEntries::startJourney). The kept
// settings come back even when the journey's introduction fails; its error then reaches the caller.
void startJourneyKeepingSettings(GameParts& game, const std::string& proposedName);
void startJourneyKeepingSettings(Game& game, const std::string& proposedName);

}  // namespace yorl
