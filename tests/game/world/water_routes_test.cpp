// The water routes that Surf, Whirlpool and Waterfall name from the field-move menu: which connections each move
// keeps, the direction words, the text when there is none, and the League challenge's refusal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/base/feature_groups.h"
#include "game/party/party_feature.h"
#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

class WaterRoutes : public SmallWorldBench {
 protected:
  WaterRoutes() {
    //            far
    //             | whirlpool
    //   shore ~ lake ~ island
    //             | waterfall up
    //           attic
    link("lake", kNorth, "far");
    link("lake", kSouth, "attic");
    database.waterConnections[{"lake", "far"}] = "whirlpool";
    database.waterConnections[{"lake", "attic"}] = "waterfall_up";
    // A step that needs no move is never offered as a route.
    database.waterConnections[{"shore", "cave"}] = "shore";
    Messages messages = worldMessages();
    for (const char* move : {"surf", "whirlpool", "waterfall", "dig"})
      messages[std::string("terms.move.") + move] = move;
    database.localization = catalogLocalization(messages);
    bench.setLocalization(database.localization);
    Zevuduz swimmer = member(30);
    swimmer.moves = {{"tackle", 35, 0, {}}, {"surf", 15, 0, {}}, {"whirlpool", 15, 0, {}}, {"waterfall", 15, 0, {}}};
    state().party = {swimmer};
    // The machines of the three moves were in the Bag once: the moves are usable on the journey.
    for (const char* move : {"surf", "whirlpool", "waterfall"}) {
      state().flags.insert(std::string("fieldtool:earned:") + move);
    }
  }

  // Chooses the move at the row of the lead's field-move menu and returns what was said.
  std::vector<std::string> useFieldMove(int row) {
    feature<PartyOperations>().fieldMenu(0);
    menus().select(row);
    takeOutputs();
    choose();
    return texts();
  }
};

TEST_F(WaterRoutes, EachMoveNamesItsOwnConnections) {
  const std::string whirlpool = "Up: Cross the swirling channel with Whirlpool to far name.";
  const std::string waterfall = "Down: Climb the waterfall with Waterfall to attic name.";
  const std::string ashore = "Left: Go ashore to shore name. Right: Go ashore to island name.";
  const std::string head = " Head in the corresponding direction.";
  const std::string none = "There is no suitable water route here. Look for a shallow entry point along the shore.";
  struct Case {
    std::string room;
    int row;  // 0 Surf, 1 Whirlpool, 2 Waterfall
    std::string said;
    bool machines = true;  // the moves' machines were in the Bag
  };
  const std::vector<Case> cases = {
      {"lake", 0, whirlpool + " " + waterfall + " " + ashore + head},
      {"lake", 1, whirlpool + head},
      {"lake", 2, waterfall + head},
      {"shore", 0, "Right: Set off with Surf to lake name." + head},
      {"shore", 1, none},
      {"shore", 2, none},
      {"town", 0, none},
      // Knowing the move is not enough on the journey: where a route waits, the missing machine is named.
      {"shore", 0, "To use surf on your journey, you need the HM for it in your Bag.", false},
      {"lake", 1, "To use whirlpool on your journey, you need the HM for it in your Bag.", false},
      {"town", 0, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room + " " + std::to_string(c.row));
    state().map = c.room;
    if (!c.machines) {
      for (const char* move : {"surf", "whirlpool", "waterfall"}) {
        state().flags.erase(std::string("fieldtool:earned:") + move);
      }
    }
    EXPECT_EQ(useFieldMove(c.row), std::vector<std::string>{c.said});
    EXPECT_TRUE(menus().current().empty());
    EXPECT_TRUE(menus().rows().empty());
    EXPECT_EQ(state().map, c.room);
  }
}

TEST_F(WaterRoutes, TheRoutesAreSpokenWithoutAnAudioEvent) {
  state().map = "shore";
  feature<PartyOperations>().fieldMenu(0);
  takeOutputs();
  choose();
  const std::vector<GameOutput> outputs = takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_TRUE(outputs[0].cues.empty());
  EXPECT_FALSE(outputs[0].interrupt);
}

TEST_F(WaterRoutes, TheLeagueChallengeRefusesDigAndTheWaterMoves) {
  database.maps["cave"].areaKind = "cave";
  state().party[0].moves.push_back({"dig", 10, 0, {}});
  state().flags.insert("league:active");
  for (const std::string room : {"lake", "cave"}) {
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(room + " " + std::to_string(row));
      state().map = room;
      EXPECT_EQ(useFieldMove(row), std::vector<std::string>{"You cannot use a field move to leave the halls during "
                                                            "the League challenge."});
      EXPECT_EQ(menus().current(), "fieldmove");
      EXPECT_EQ(state().map, room);
    }
  }
}

}  // namespace
}  // namespace yorl::test
