// The journal town (journal_town.h) on a feature bench with every group built over it, for the journal tests that ask
// the journal and research features, set the state and talk to the people: the game-shaped view of the bench keeps
// the names a game object gives them.
#pragma once

#include <string>
#include <vector>

#include "content/database.h"
#include "game/journal/journal_feature.h"
#include "game/journal/journal_town.h"
#include "game/journal/research_feature.h"
#include "game/support/bench_game.h"
#include "game/world/world_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {

class JournalTownBench : public SmallWorldBench {
 protected:
  JournalTownBench() {
    fillJournalTown(database, messages);
    bench.setLocalization(database.localization);
    world().indexActors();
    state().inventory.clear();
    state().money = 0;
    state().map = "lab";
    bench.texts();
  }

  // The quest giver stands in the forest as well; the actor index, which refuses such content, is not asked again.
  void questGiverInTwoRooms() { placeQuestGiverInForest(database); }

  const Actor& actor(const std::string& id) const { return journalTownActor(database, id); }

  JournalFeature& journal() { return bench.feature<JournalFeature>(); }
  ResearchFeature& research() { return bench.feature<ResearchFeature>(); }

  // Talks to the character as the game does and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) {
    bench.texts();
    core.interact(actor(id));
    runSteps();
    return texts();
  }

  // The ids of one journal list.
  std::vector<std::string> listed(JournalCategory category) { return listedJournalIds(journal(), category); }

  Messages messages = worldMessages();
  // The bench seen through the names of a game object.
  BenchGame view{bench};
  BenchGame* const game = &view;
};

}  // namespace yorl::test
