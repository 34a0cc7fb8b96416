// A whole game over the events tests' world (events_world.h), for the events tests that play it through the game
// object; the day and the random draws are set by each test.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/calendar/calendar_days.h"
#include "game/base/feature_groups.h"
#include "game/events/events_feature.h"
#include "game/events/events_world.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

// Adds texts the world fixture's catalog does not hold, in English.
inline void addTexts(Game& game, const std::map<std::string, std::string>& texts) {
  addTexts(game.localization, texts);
}

class EventWorld : public SmallWorld {
 protected:
  EventWorld() {
    addEventWorld(database);
    game->feature<WorldOperations>().indexActors();
    addEventTexts(game->localization);
  }

  EventsFeature& events() { return *game->findFeature<EventsFeature>(); }

  void setDay(std::int32_t year, std::int32_t month, std::int32_t date) { day = makeCalendarDay(year, month, date); }

  // Runs the deferred steps the last action queued.
  void runSteps() { runDeferredSteps(*game); }

  std::vector<std::string> choose(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->choose();
    runSteps();
    return texts();
  }

  std::vector<std::string> talk(const std::string& room, const std::string& id) {
    game->takeOutputs();
    for (const Actor& actor : database.maps.at(room).actors) {
      if (actor.id == id) game->interact(actor);
    }
    runSteps();
    return texts();
  }

  std::vector<std::string> helpAt(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return texts();
  }
};

}  // namespace yorl::test
