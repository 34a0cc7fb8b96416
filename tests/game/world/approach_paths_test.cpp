// The approach key: one key per step into a watched room naming the real origin, stairs steps included, none after
// leaving; and the strict check that accepts a stairs link like a neighbour.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/world/played_world_fixture.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

class ApproachKeys : public PlayedSmallWorld {
 protected:
  ApproachKeys() {
    // A watcher on route1 and in the attic asks where the player came from.
    ExplorationOption option;
    option.label = "Watch";
    option.approachOrigin = "town";
    database.explorationActions["watcher"] = {option};
    database.maps["route1"].actors.push_back(character("watcher", "", "Watcher"));
    database.maps["attic"].actors.push_back(character("watcher", "", "Watcher"));
    // A character without such an option leaves the cave unwatched.
    database.explorationActions["miner"] = {ExplorationOption{}};
    database.maps["cave"].actors.push_back(character("miner", "", "Miner"));
    database.maps["house"].exits[kEast] = "forest";
    database.maps["forest"].exits[kWest] = "house";
    game->state.flags.insert("story:forest");
  }

  std::vector<std::string> approachKeys() const {
    std::vector<std::string> keys;
    for (const std::string& flag : game->state.flags) {
      if (flag.starts_with("approach:")) keys.push_back(flag);
    }
    return keys;
  }
};

TEST_F(ApproachKeys, EachStepIntoAWatchedRoomLeavesOneKeyWithTheRealOrigin) {
  struct Step {
    std::string from;
    std::function<void(PlayedGame&)> act;
    std::string room;
    std::vector<std::string> keys;
  };
  const auto arrow = [](Action action) { return [action](PlayedGame& game) { game.action(action); }; };
  const std::vector<Step> steps = {
      {"town", arrow(Action::Right), "route1", {"approach:town>route1"}},
      // Not the option's origin: still recorded, the option decides.
      {"cave", arrow(Action::Up), "route1", {"approach:cave>route1"}},
      {"route1", arrow(Action::Down), "cave", {}},
      {"house",
       [](PlayedGame& game) { game.feature<WorldOperations>().takeStairs(Stairs::up); },
       "attic",
       {"approach:house>attic"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.from + " to " + step.room);
    game->state.map = step.from;
    game->state.flags.insert("approach:forest>house");
    step.act(*game);
    EXPECT_EQ(game->state.map, step.room);
    EXPECT_EQ(approachKeys(), step.keys);
    // The key recorded for a stairs step passes the checks of a save and a load.
    EXPECT_NO_THROW(validateApproachPaths(database, game->state));
  }
  // Leaving the attic by any way drops the key after the next action.
  game->state.map = "house";
  game->action(Action::Explain);
  EXPECT_TRUE(approachKeys().empty());
}

TEST_F(ApproachKeys, TheStrictCheckAcceptsNeighboursAndStairsOnly) {
  struct Case {
    std::string key;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"approach:town>route1", ""},
      {"approach:house>attic", ""},
      {"approach:attic>house", ""},
      {"approach:town>attic", "Ungültiger gespeicherter Annäherungsweg."},
      {"approach:town>town", "Ungültiger gespeicherter Annäherungsweg."},
      {"approach:town>nowhere", "Unbekannter gespeicherter Annäherungsweg."},
  };
  for (const Case& c : cases) {
    State state;
    state.flags = {c.key};
    std::string error;
    try {
      validateApproachPaths(database, state);
    } catch (const std::runtime_error& failure) {
      error = failure.what();
    }
    EXPECT_EQ(error, c.error) << c.key;
  }
  State state;
  state.flags = {"approach:town>route1", "approach:here>there"};
  state.eraseApproachPaths();
  EXPECT_TRUE(state.flags.empty());
}

}  // namespace
}  // namespace yorl::test
