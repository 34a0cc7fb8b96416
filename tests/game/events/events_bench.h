// The events tests' world (events_world.h) on a feature bench with every group of the game, for the events tests
// that ask the events feature and the world directly or talk to its people; the day and the random draws are set by
// each test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/calendar/calendar_days.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/events/events_feature.h"
#include "game/events/events_world.h"
#include "game/world/world_bench.h"

namespace yorl::test {

class EventBench : public SmallWorldBench {
 protected:
  EventBench() {
    addEventWorld(database);
    feature<WorldOperations>().indexActors();
    addEventTexts(bench.editLocalization());
  }

  EventsFeature& events() { return bench.feature<EventsFeature>(); }
  Localization& localization() { return bench.editLocalization(); }

  void setDay(std::int32_t year, std::int32_t month, std::int32_t date) { day = makeCalendarDay(year, month, date); }

  // Confirms the row of the open menu and runs what it queued; every text said.
  std::vector<std::string> choose(int row) { return pick(row); }

  // Talks to the character of the room as the game does and runs what the talk queued; every text said.
  std::vector<std::string> talk(const std::string& room, const std::string& id) {
    bench.texts();
    for (const Actor& actor : database.maps.at(room).actors) {
      if (actor.id == id) core.interact(actor);
    }
    runSteps();
    return texts();
  }
};

}  // namespace yorl::test
