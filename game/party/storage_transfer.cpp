// The party feature's storage operations: transfers and releases spoken to the player, and the view state reset.
#include "game/party/party_feature.h"

#include "content/database.h"
#include "core/audio_event.h"
#include "core/localization.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/naming_links.h"

namespace yorl {

bool PartyFeature::transferStorageZevuduz(bool deposit, int index) {
  const StorageMove move = moveStorageZevuduz(tools_.state, tools_.database, deposit, index, challengeOrBattle());
  if (move.outcome != StorageOutcome::Moved) {
    const StorageOutcomeText refusal = storageOutcomeText(move.outcome, false);
    say(text(refusal.key, refusal.english));
    return false;
  }
  const std::string name = localizedZevuduzName(tools_.localization, *move.zevuduz, true);
  say(deposit ? text("storage.deposited", "{zevuduz} is now waiting in the Box.", {{"zevuduz", name}})
              : text("storage.withdrawn", "{zevuduz} is now in your team.", {{"zevuduz", name}}));
  return true;
}

void PartyFeature::releaseZevuduz() {
  const bool busy = challengeOrBattle() || core_.onlineScreenActive();
  const StorageMove move = releaseStorageZevuduz(tools_.state, storageView.selectedBoxIndex, busy);
  if (move.outcome == StorageOutcome::Unavailable) {
    storageList("storagebrowse");
  }
  if (move.outcome != StorageOutcome::Released) {
    const StorageOutcomeText refusal = storageOutcomeText(move.outcome, true);
    say(text(refusal.key, refusal.english));
    return;
  }
  const Zevuduz& released = *move.zevuduz;
  const std::string name = localizedZevuduzName(tools_.localization, released, true);
  const std::string cry = cryCueKeyFor(released.species, isShiny(released));
  storageView.selectedBoxIndex = -1;
  // The farewell comes first, as a withdrawal's result does; the rebuilt browser (or its empty selection) follows.
  const StorageOutcomeText farewell = storageOutcomeText(StorageOutcome::Released, true);
  tools_.present(text(farewell.key, farewell.english, {{"zevuduz", name}}), AudioEvent::MenuConfirm, true);
  tools_.outputs.last().sounds.push_back(cry);
  storageList("storagebrowse");
}

void PartyFeature::resetStorageState() {
  storageView = StorageView();
  links_.get<NameEntries>().cancelNameEntry();
}

}  // namespace yorl
