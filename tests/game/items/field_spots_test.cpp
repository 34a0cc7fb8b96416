// Field-move spots: who or what opens one (the travel help's scene first, else the last party member that knows
// the move, never an Egg), the refusals that leave the spot unexplored, and the ways the player reaches a spot:
// the room list and a member's field moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/items/bag_bench.h"
#include "game/links/party_links.h"
#include "game/support/playing_core.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

// Both spots share kind, name, text and item, so the id is all that tells them apart. An explored
// spot is remembered as the flag "object:" plus that id, such as "object:copse_thicket".
WorldObject cutSpot(const std::string& id) {
  WorldObject spot;
  spot.id = id;
  spot.kind = "hm_cut";
  spot.name = LocalizedText("Thicket");
  spot.text = LocalizedText("Thorny branches hide a hollow.");
  spot.item = "potion";
  return spot;
}

// A forest room "copse" with two Cut spots; the Bag is empty.
struct SpotGame {
  // Holds the player as the game does: during a battle or a challenge.
  test::PlayingCore core;
  // Members are built in the order they are declared: the harness takes the core in its
  // constructor, and game refers into the harness. Moving one above what it depends on would use
  // it before it exists.
  PartyMenuBench harness;
  BenchGame& game = harness.game;

  // The core is attached in the body because its bench belongs to the harness, which has to be
  // built first. The Bag is emptied so that a test decides alone which tools, machines and finds
  // are in it.
  explicit SpotGame(const std::string& language = "en") : harness(language, core) {
    core.attach(harness.bench);
    Map& copse = harness.database.maps["copse"];
    copse.id = "copse";
    copse.terrain = "forest";
    copse.objects = {cutSpot("copse_thicket"), cutSpot("copse_hedge")};
    game.state.map = "copse";
    game.state.inventory.clear();
  }

  // Hands out a reference into the database, so it holds only until the room's objects are
  // assigned anew. An index past the two spots throws.
  const WorldObject& spot(std::size_t index) const { return harness.database.maps.at("copse").objects.at(index); }

  // Calls the feature directly, without a menu. Output still waiting from the setup is dropped
  // first, so the returned texts come from this attempt alone.
  std::vector<std::string> explore(std::size_t index = 0) {
    game.takeOutputs();
    harness.items().exploreFieldMoveSpot(spot(index));
    return harness.takeTexts();
  }
};

// Starts with a space because it is joined to the opener's sentence, as in "Ada uses Cut." plus
// this text.
const std::string kFound = " Thorny branches hide a hollow. You find Potion.";

TEST(FieldSpots, TheTravelHelpOrTheLastMemberThatKnowsTheMoveOpensTheSpot) {
  struct Case {
    std::string name;
    std::vector<Zevuduz> party;
    bool shears;
    std::string said;
  };
  // Nonzero eggSteps make this an Egg. It knows Cut and stands last in its parties, so it would be
  // named if Eggs counted.
  Zevuduz egg = PartyMenuBench::memberKnowing("Egg", {"cut"});
  egg.eggSteps = 500;
  const Case cases[] = {
      {"the shears speak their scene though a member knows Cut",
       {PartyMenuBench::memberKnowing("Ada", {"cut"})},
       true,
       "You position the hedge shears and trim back the branches in your way." + kFound},
      {"the later of two members is named",
       {PartyMenuBench::memberKnowing("Ada", {"cut"}), PartyMenuBench::memberKnowing("Bo", {"tackle"}),
        PartyMenuBench::memberKnowing("Cy", {"growl", "cut"})},
       false,
       "Cy uses Cut." + kFound},
      {"an Egg does not count", {PartyMenuBench::memberKnowing("Ada", {"cut"}), egg}, false, "Ada uses Cut." + kFound},
      {"nobody and no help",
       {PartyMenuBench::memberKnowing("Ada", {"tackle"}), egg},
       false,
       "Thorny branches hide a hollow. A Dizirud with Cut, or the matching travel help, could help here. The nurses "
       "will give you the travel help once you have obtained its HM or TM."},
  };
  for (const Case& c : cases) {
    SpotGame spots;
    spots.game.state.party = c.party;
    // The shears need both the tool in the Bag and the earned right; the next test takes away one
    // at a time.
    if (c.shears) {
      spots.game.state.inventory["hedge_shears"] = 1;
      spots.game.state.flags.insert("fieldtool:earned:cut");
    }
    // A room menu is faked as open so that the last check of the loop can see whether the attempt
    // closed it.
    spots.game.menus().markOpen("room");
    spots.game.menus().replaceRows({"Thicket", "Thicket"});
    EXPECT_EQ(spots.explore(), std::vector<std::string>{c.said}) << c.name;
    // The expected text decides the other results as well: a case that ends with the find must set
    // the flag, add the Potion and close the menu, and the refusal must do none of these.
    const bool found = c.said.ends_with(kFound);
    EXPECT_EQ(spots.game.state.flags.contains("object:copse_thicket"), found) << c.name;
    EXPECT_EQ(spots.game.state.inventory.contains("potion"), found) << c.name;
    EXPECT_EQ(spots.game.menus().current().empty(), found) << c.name;
  }
}

TEST(FieldSpots, ShearsWithoutTheEarnedRightOrOutOfTheBagDoNotWork) {
  // With earned true the flag is set but the shears are missing; with false the shears are there
  // without the flag. Ada knows only Tackle, so no member can open the spot instead.
  for (const bool earned : {false, true}) {
    SpotGame spots;
    spots.game.state.party = {PartyMenuBench::memberKnowing("Ada", {"tackle"})};
    if (earned) {
      spots.game.state.flags.insert("fieldtool:earned:cut");
    } else {
      spots.game.state.inventory["hedge_shears"] = 1;
    }
    const std::vector<std::string> said = spots.explore();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("Thorny branches hide a hollow. A Dizirud with Cut")) << earned;
    EXPECT_FALSE(spots.game.state.flags.contains("object:copse_thicket")) << earned;
  }
  // A Cut machine in the Bag grants the right without the earned flag.
  SpotGame machine;
  machine.game.state.inventory = {{"hedge_shears", 1}, {"hm01", 1}};
  machine.game.state.party = {PartyMenuBench::memberKnowing("Ada", {"tackle"})};
  EXPECT_EQ(machine.explore(),
            std::vector<std::string>{"You position the hedge shears and trim back the branches in your way." + kFound});
}

TEST(FieldSpots, AFullBagABusyMomentAndAnExploredSpotChangeNothing) {
  const std::string full = "Make room in your Bag before collecting this find. The spot will remain unexplored.";
  SpotGame spots;
  BenchGame& game = spots.game;
  game.state.party = {PartyMenuBench::memberKnowing("Ada", {"cut"})};
  // 9999 is the most the Bag takes of this item: at 9999 the find is refused, while at 9998 it
  // fits and fills the stack again.
  game.state.inventory["potion"] = 9999;
  // Ada could open the spot, yet the refusal is the whole text: her move is not announced when the
  // find has no room.
  EXPECT_EQ(spots.explore(), std::vector<std::string>{full});
  EXPECT_FALSE(game.state.flags.contains("object:copse_thicket"));
  EXPECT_EQ(game.state.inventory.at("potion"), 9999);
  // After one is gone the spot can be explored.
  game.state.inventory["potion"] = 9998;
  EXPECT_EQ(spots.explore(), std::vector<std::string>{"Ada uses Cut." + kFound});
  EXPECT_EQ(game.state.inventory.at("potion"), 9999);
  // The stack is back at 9999 here, so both refusals would apply. The explored one is given, which
  // means it is decided before the room in the Bag.
  EXPECT_EQ(spots.explore(), std::vector<std::string>{"You have already explored everything here."});
  EXPECT_EQ(game.state.inventory.at("potion"), 9999);

  // A Bag of 10,000 kinds without the find has no room either.
  SpotGame kinds;
  kinds.game.state.party = {PartyMenuBench::memberKnowing("Ada", {"cut"})};
  // One of each kind keeps every stack small, so it is the number of kinds that leaves no place
  // for a new entry.
  for (int kind = 0; kind < 10000; ++kind) kinds.game.state.inventory["kind" + std::to_string(kind)] = 1;
  EXPECT_EQ(kinds.explore(), std::vector<std::string>{full});
  EXPECT_FALSE(kinds.game.state.inventory.contains("potion"));

  SpotGame busy;
  busy.game.state.party = {PartyMenuBench::memberKnowing("Ada", {"cut"})};
  // An active tower run counts as a challenge. The game notices it through the core attached in
  // SpotGame.
  busy.game.findFeature<TowerFeature>()->run().active = true;
  EXPECT_EQ(busy.explore(), std::vector<std::string>{"Explore this spot outside battles and challenges."});
  EXPECT_FALSE(busy.game.state.flags.contains("object:copse_thicket"));
}

TEST(FieldSpots, TheRoomListAndTheFieldMovesReachTheSpots) {
  SpotGame spots;
  BenchGame& game = spots.game;
  game.state.party = {PartyMenuBench::memberKnowing("Ada", {"cut"})};
  // The room list: the second spot chosen by its row.
  game.feature<WorldOperations>().showRoom();
  ASSERT_EQ(game.menus().current(), "room");
  ASSERT_EQ(game.menus().rows().size(), 2u);
  // Both rows read the same, so the row index has to lead to the right object: row 1 is
  // copse_hedge, not copse_thicket.
  game.menus().select(1);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(spots.harness.takeTexts(), std::vector<std::string>{"Ada uses Cut." + kFound});
  EXPECT_TRUE(game.state.flags.contains("object:copse_hedge"));
  EXPECT_TRUE(game.menus().current().empty());
  // An explored spot stays listed and says so.
  game.feature<WorldOperations>().showRoom();
  ASSERT_EQ(game.menus().rows().size(), 2u);
  game.menus().select(1);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(spots.harness.takeTexts(), std::vector<std::string>{"You have already explored everything here."});

  // Cut from the field moves takes the first spot not explored, then finds none.
  spots.harness.party().fieldMenu(0);
  // Drops what opening the menu put out. The choice then takes the row already selected, which is
  // Ada's Cut.
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(spots.harness.takeTexts(), std::vector<std::string>{"Ada uses Cut." + kFound});
  // The hedge was explored through the room list above, so the thicket is the one left.
  EXPECT_TRUE(game.state.flags.contains("object:copse_thicket"));
  // One Potion from the hedge and one from the thicket.
  EXPECT_EQ(game.state.inventory.at("potion"), 2);
  spots.harness.party().fieldMenu(0);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(spots.harness.takeTexts(), std::vector<std::string>{"There is no suitable spot to use Cut here."});
  EXPECT_EQ(game.state.inventory.at("potion"), 2);
}

TEST(FieldSpots, TheFindIsToldInGerman) {
  SpotGame spots("de");
  // The spot's own text was given in one language and is spoken unchanged; the move, the item and
  // the sentences around them are German.
  spots.game.state.party = {PartyMenuBench::memberKnowing("Ada", {"cut"})};
  EXPECT_EQ(spots.explore(),
            std::vector<std::string>{"Ada setzt Zerschneider ein. Thorny branches hide a hollow. Du findest Trank."});
}

}  // namespace
}  // namespace yorl
