// The party feature's storage operations: transfers and releases spoken to the player, and the view state reset.
#include "game/party/party_feature.h"

#include "core/audio_event.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/neighbour_rules.h"
#include "game/terms.h"

namespace yorl {

bool PartyFeature::transferStorageZevuduz(bool deposit, int index) {
  const StorageMove move = moveStorageZevuduz(game_.state, *game_.database, deposit, index, challengeOrBattle());
  if (move.outcome != StorageOutcome::Moved) {
    const StorageOutcomeText refusal = storageOutcomeText(move.outcome, false);
    say(text(refusal.key, refusal.english));
    return false;
  }
  const std::string name = localizedZevuduzName(game_.localization, *move.zevuduz, true);
  say(deposit ? text("storage.deposited", "{zevuduz} is now waiting in the Box.", {{"zevuduz", name}})
              : text("storage.withdrawn", "{zevuduz} is now in your team.", {{"zevuduz", name}}));
  return true;
}

void PartyFeature::releaseZevuduz() {
  const bool busy = challengeOrBattle() || game_.onlineScreenActive;
  const StorageMove move = releaseStorageZevuduz(game_.state, storageView.selectedBoxIndex, busy);
  if (move.outcome == StorageOutcome::Unavailable) {
    storageList("storagebrowse");
  }
  if (move.outcome != StorageOutcome::Released) {
    const StorageOutcomeText refusal = storageOutcomeText(move.outcome, true);
    say(text(refusal.key, refusal.english));
    return;
  }
  const Zevuduz& released = *move.zevuduz;
  const std::string name = localizedZevuduzName(game_.localization, released, true);
  const std::string cry = cryCueKeyFor(released.species, isShiny(released));
  storageView.selectedBoxIndex = -1;
  storageList("storagebrowse");
  const StorageOutcomeText farewell = storageOutcomeText(StorageOutcome::Released, true);
  game_.present(text(farewell.key, farewell.english, {{"zevuduz", name}}), AudioEvent::MenuConfirm, true);
  game_.outputQueue().outputs.back().sounds.push_back(cry);
}

void PartyFeature::resetStorageState() {
  storageView = StorageView();
  game_.nameEntry().reset();
}

}  // namespace yorl
