// Route permission reasons in their order, the destination marker, the guidance status and the route text.
#include <gtest/gtest.h>

#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

using Guidance = SmallWorldBench;

// The rows also fix which reason wins when more than one applies. From the shore, a player with
// neither a party nor Surf hears about the missing Dizirud, not about Surf. From the cave, a
// player without Surf hears that there is nowhere to land.
TEST_F(Guidance, BlockReasonsInOrder) {
  // An empty reason means that the way is open.
  struct Case {
    const char* from;
    const char* to;
    bool emptyParty;
    bool towerRun;
    const char* reason;
  };
  // The block depends on the room left as well as on the one entered: the forest is closed from
  // town but open from the lab.
  const std::vector<Case> cases{
      {"shore", "lake", false, false,
       "Surf will take you across the water. You need to have obtained the HM and have a suitable companion or use "
       "the travel service."},
      {"shore", "lake", true, false, "You need a Dizirud fit for battle to make the crossing."},
      {"cave", "lake", false, false, "There is nowhere to land here."},
      {"port", "far", false, false, "The ferry is not running."},
      {"town", "forest", false, false, "The forest is closed."},
      {"lab", "forest", false, false, ""},
      {"route1", "meadow", false, false, "This path is still closed."},
      {"town", "route1", true, false, "Visit Professor Ziva first. From Dawnvale, go right to the lab."},
      {"cave", "route1", true, false, "Visit Professor Ziva first. From Dawnvale, go right to the lab."},
      {"town", "route1", false, false, ""},
      {"tower_floor3", "tower_floor4", false, false, "Tower Host Rivu: Please sign up at reception first."},
      {"tower_floor3", "tower_floor4", false, true, ""},
      {"tower_floor4", "tower_floor5", false, true, "Complete the challenge on this floor first."},
  };
  // Three wins are set once for all rows. With a run active they open the stairs from floor 3 but
  // not from floor 4; without an active run even floor 3 stays shut.
  bench.feature<TowerFeature>().run().wins = 3;
  for (const Case& c : cases) {
    // Party and run are both set anew for each row, so no row inherits them from the one before.
    state().party = c.emptyParty ? std::vector<Zevuduz>{} : std::vector<Zevuduz>{member()};
    bench.feature<TowerFeature>().run().active = c.towerRun;
    EXPECT_EQ(world().routeBlockReason(database.maps.at(c.from), database.maps.at(c.to), {}), c.reason)
        << c.from << " to " << c.to;
  }
  // The three ways refused in the table open once their conditions are met. The loop's last row
  // has left a party of one and the tower run active.
  state().flags.insert("ferry_open");
  state().flags.insert("story:forest");
  state().defeated.insert("ranger");
  for (const auto& [from, to] :
       std::vector<std::pair<const char*, const char*>>{{"port", "far"}, {"town", "forest"}, {"route1", "meadow"}}) {
    EXPECT_EQ(world().routeBlockReason(database.maps.at(from), database.maps.at(to), {}), "") << from;
  }
}

// The steps share one state and build on each other, so their order matters. The marker is a flag,
// "nav:" followed by the room's id, and texts() returns just what was said since its last call.
TEST_F(Guidance, MarkerAndStatus) {
  EXPECT_EQ(world().navigationStatus(), "No destination is selected.");
  world().setNavigationTarget("town");
  EXPECT_EQ(texts(), std::vector<std::string>{"You are already at your destination."});
  EXPECT_EQ(world().navigationTarget(), "");
  // Two markers are planted by hand to show that one is read, and that choosing a new destination
  // below removes the other.
  state().flags.insert("nav:lab");
  state().flags.insert("nav:meadow");
  EXPECT_EQ(world().navigationTarget(), "lab");
  EXPECT_EQ(world().navigationStatus(), "1 down.");
  // The ranger must be beaten first, because the path from route1 to the meadow is closed until
  // then.
  state().defeated.insert("ranger");
  world().setNavigationTarget("meadow");
  EXPECT_EQ(texts(), std::vector<std::string>{"Destination: meadow name. 2 right."});
  EXPECT_EQ(std::count_if(state().flags.begin(), state().flags.end(),
                          [](const std::string& flag) { return flag.starts_with("nav:"); }),
            1);
  state().map = "meadow";
  EXPECT_EQ(world().navigationStatus(), "Destination reached.");
  state().map = "town";
  // An active run replaces the directions but keeps the marker: it is still the meadow at the end
  // of the test.
  bench.feature<TowerFeature>().run().active = true;
  EXPECT_EQ(world().navigationStatus(), "Guidance will be available again after your Vodara Zozuv challenge.");
  bench.feature<TowerFeature>().run().active = false;
  // An unknown room is refused and the earlier destination stays.
  world().setNavigationTarget("atlantis");
  EXPECT_EQ(texts(), std::vector<std::string>{"This destination is no longer on the map."});
  EXPECT_EQ(world().navigationTarget(), "meadow");
}

TEST_F(Guidance, RouteTexts) {
  struct Case {
    const char* from;
    const char* to;
    const char* text;
  };
  // With the ranger beaten the meadow can be reached, while the ferry and the water stay closed
  // for the rows that name a block.
  state().defeated.insert("ranger");
  database.cities.insert("attic");
  // Segments count rooms walked, and steps in the same direction join into one section: town to
  // meadow is 2 segments but one section, "2 right". A blocked route counts only up to the block,
  // so town to far is 1 segment here and 2 once the ferry runs.
  const std::vector<Case> cases{
      {"town", "town", "You are already at your destination."},
      {"town", "meadow", "On foot: 2 path segments. Next section: 2 right to meadow name. Travel regions: South."},
      {"town", "lab", "On foot: 1 path segment. Next section: 1 down to lab name."},
      // A block further on is told after the way to it.
      {"town", "far",
       "On foot: 1 path segment. Next section: 1 up to port name. port name: the route on from there is still "
       "blocked. The ferry is not running."},
      {"town", "house",
       "No path on foot or over water leads to this destination. Travel there from the game menu or with Fly."},
      {"town", "tower_floor3", "There is no connected route to this destination on the map."},
      {"town", "atlantis", "There is no connected route to this destination on the map."},
      {"town", "island",
       "On foot: 3 path segments. Next section: 1 right to route1 name. shore name: the route on from there is still "
       "blocked. Surf will take you across the water. You need to have obtained the HM and have a suitable companion "
       "or use the travel service."},
      {"port", "far", "The route is still blocked. The ferry is not running."},
      {"house", "attic", "On foot: 1 path segment. Next section: Stairs up: attic name."},
  };
  for (const Case& c : cases) {
    state().map = c.from;
    // The target is passed in, so no marker is needed; only the player's room changes between
    // rows.
    EXPECT_EQ(world().routeGuidance(c.to), c.text) << c.from << " to " << c.to;
  }
}

TEST_F(Guidance, TrainWaterAndWaitingTrainers) {
  state().flags.insert("ferry_open");
  EXPECT_EQ(world().routeGuidance("far"), "By ferry: 2 path segments. Next section: 1 up to port name.");
  state().map = "port";
  EXPECT_EQ(world().routeGuidance("far"), "By ferry: 1 path segment. Next section: Board the Island Ferry here.");
  state().map = "shore";
  // The flag and the Travel Radio together lift the Surf block between shore and lake.
  state().flags.insert("fieldtool:earned:surf");
  state().inventory["travel_radio"] = 1;
  EXPECT_EQ(world().routeGuidance("island"),
            "By water: 2 path segments. Next section: 1 right to lake name. Set off with Surf.");
  state().flags.insert("nav:island");
  EXPECT_EQ(world().navigationStatus(), "1 right. Set off with Surf.");
  // A section ends in the first room where a trainer waits; in the trainer's own room the status names it.
  state().map = "town";
  state().defeated.insert("ranger");
  Actor trainer = character("hiker", "", "Hiker");
  trainer.team = {member()};
  trainer.trainerOptions.automatic = true;
  // The waiting trainer shortens the next section from "2 right" to "1 right"; the route still
  // counts 2 segments.
  database.maps["route1"].actors = {trainer};
  EXPECT_EQ(world().routeGuidance("meadow"),
            "On foot: 2 path segments. Next section: 1 right to route1 name. Travel regions: South.");
  state().map = "route1";
  // Clearing removes the island marker, so that the meadow is the only destination. The ranger's
  // defeat is kept outside the flags and still holds the path open.
  state().flags.clear();
  state().flags.insert("nav:meadow");
  EXPECT_EQ(world().navigationStatus(), "Hiker is waiting to battle you.");
  // A trainer who battles only when talked to neither ends a section nor holds up the guidance.
  database.maps["route1"].actors[0].trainerOptions.automatic = false;
  EXPECT_EQ(world().navigationStatus(), "1 right.");
  state().map = "town";
  EXPECT_EQ(world().routeGuidance("meadow"),
            "On foot: 2 path segments. Next section: 2 right to meadow name. Travel regions: South.");
}

}  // namespace
}  // namespace yorl::test
