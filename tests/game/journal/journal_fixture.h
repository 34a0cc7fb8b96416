// A whole game over the journal town (journal_town.h), for the journal tests that play it through the game object:
// the back actions and the talks the core dispatches. The tests that ask the journal alone use journal_bench.h.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/journal/journal_town.h"
#include "game/journal/research_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

class JournalTown : public SmallWorld {
 protected:
  JournalTown() {
    fillJournalTown(database, messages);
    game->localization = database.localization;
    game->feature<WorldOperations>().indexActors();
    game->state.inventory.clear();
    game->state.money = 0;
    game->state.map = "lab";
  }

  // The quest giver stands in the forest as well; the actor index, which refuses such content, is not asked again.
  void questGiverInTwoRooms() { placeQuestGiverInForest(database); }

  const Actor& actor(const std::string& id) const { return journalTownActor(database, id); }

  JournalFeature& journal() { return *game->findFeature<JournalFeature>(); }
  ResearchFeature& research() { return *game->findFeature<ResearchFeature>(); }

  // Talks to the character and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) { return talkWith(actor(id)); }

  // The help of the row of the open menu; every text said.
  std::vector<std::string> helpOf(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return texts();
  }

  // The ids of one journal list.
  std::vector<std::string> listed(JournalCategory category) { return listedJournalIds(journal(), category); }

  Messages messages = worldMessages();
};

}  // namespace yorl::test
