// The Bag's own item handler: Repels, the Bicycle and valuables in the field, PP items through the move list, the
// medicines with their own rules, and what a battle refuses. (The Escape Rope, which changes the room through the
// game, is walked in the Bag scenario.)
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/items/bag_bench.h"
#include "game/links/battle_links.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

struct BagHandlerGame {
  PartyMenuBench harness;
  BenchGame& game = harness.game;

  explicit BagHandlerGame(std::vector<Zevuduz> party = {PartyMenuBench::member(test::kPartyForty, 40)}) {
    game.state.party = std::move(party);
    game.state.inventory.clear();
  }

  std::vector<std::string> use(const std::string& item, int target = -1) {
    game.takeOutputs();
    harness.items().useItem(item, target);
    return harness.takeTexts();
  }
};

TEST(BagItemHandler, RepelStepsAreSetOnlyWhenTheLastOneWoreOff) {
  struct Case {
    const char* item;
    std::int32_t stepsBefore;
    std::vector<std::string> said;
    std::int32_t stepsAfter;
    std::int32_t left;
  };
  const Case cases[] = {
      {"repel", 0, {"Used Repel."}, 100, 1},
      {"max_repel", 0, {"Used Max Repel."}, 250, 1},
      {"repel", 5, {"The Repel will last for another 5 steps."}, 5, 2},
      {"repel", 1, {"The Repel will last for another 1 step."}, 1, 2},
  };
  for (const Case& c : cases) {
    BagHandlerGame bag;
    bag.game.state.inventory[c.item] = 2;
    bag.game.state.repel = c.stepsBefore;
    EXPECT_EQ(bag.use(c.item), c.said) << c.item;
    EXPECT_EQ(bag.game.state.repel, c.stepsAfter) << c.item;
    EXPECT_EQ(bag.game.state.inventory.at(c.item), c.left) << c.item;
  }
}

TEST(BagItemHandler, TheCraftingListTurnsTheChosenHusknutIntoItsBallAtTheWorkshop) {
  struct Case {
    bool workshop;
    int row;
    std::string said;
    std::map<std::string, std::int32_t> bag;
  };
  const Case cases[] = {
      {true,
       1,
       "The Ball Workshop turns your Husknut into a Heavy Ball.",
       {{"husknut_black", 1}, {"husknut_blue", 2}, {"heavy_ball", 1}}},
      {true,
       0,
       "The Ball Workshop turns your Husknut into a Lure Ball.",
       {{"husknut_black", 2}, {"husknut_blue", 1}, {"lure_ball", 1}}},
      {false,
       0,
       "Tobin makes Husknuts into Zire Balls at his travelling workshop by the Berry Cottage.",
       {{"husknut_black", 2}, {"husknut_blue", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    BagHandlerGame bag;
    if (c.workshop) {
      Actor crafter;
      crafter.id = "tobin";
      crafter.role = "craft";
      bag.harness.database.maps["home"].actors.push_back(crafter);
    }
    bag.game.state.map = "home";
    bag.game.state.inventory = {{"husknut_blue", 2}, {"husknut_black", 2}};
    bag.harness.items().inventoryList = {"husknut_blue", "husknut_black"};
    bag.game.menus().openLocalized("craft", {LocalizedText("Blue Husknut"), LocalizedText("Black Husknut")});
    bag.game.menus().select(c.row);
    bag.game.takeOutputs();
    bag.game.choose();
    EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{c.said});
    EXPECT_EQ(bag.game.state.inventory, c.bag);
    EXPECT_TRUE(bag.game.menus().current().empty());
  }
  BagHandlerGame bag;
  bag.harness.items().inventoryList = {"husknut_blue"};
  EXPECT_THROW(bag.harness.items().choose("craft", 1), std::out_of_range);
}

TEST(BagItemHandler, FieldItemsThatAreNotUsedUp) {
  BagHandlerGame bag;
  bag.game.state.inventory = {{"nugget", 1}, {"bicycle", 1}};
  EXPECT_EQ(bag.use("nugget"),
            std::vector<std::string>{"Nugget. A shop will buy one for 5000 Riredorided. Choose Sell at the shop."});
  EXPECT_EQ(bag.use("bicycle"), std::vector<std::string>{"You get on your Bicycle."});
  EXPECT_TRUE(bag.game.state.flags.contains("cycling"));
  EXPECT_EQ(bag.use("bicycle"), std::vector<std::string>{"You get off your Bicycle."});
  EXPECT_FALSE(bag.game.state.flags.contains("cycling"));
  EXPECT_EQ(bag.game.state.inventory, (std::map<std::string, std::int32_t>{{"bicycle", 1}, {"nugget", 1}}));
  // On the water the Bicycle stays as it was, ridden or not.
  bag.harness.database.maps["home"].terrain = "water";
  for (const bool riding : {false, true}) {
    if (riding) bag.game.state.flags.insert("cycling");
    EXPECT_EQ(bag.use("bicycle"),
              std::vector<std::string>{"Stay with your surfing helper while you are on the water."});
    EXPECT_EQ(bag.game.state.flags.contains("cycling"), riding);
  }
}

TEST(BagItemHandler, AnEtherRestoresThePpOfTheChosenMove) {
  BagHandlerGame bag;
  BenchGame& game = bag.game;
  game.state.party[0].moves = {{"tackle", 30, 0, {}}, {"growl", 40, 0, {}}};
  game.state.inventory["ether"] = 2;
  bag.use("ether", 0);
  ASSERT_EQ(game.menus().current(), "itemmove:ether:0");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Tackle, PP 30 out of 35", "Growl, PP 40 out of 40"}));

  struct Case {
    int row;
    std::vector<std::string> said;
    std::int32_t tacklePp;
    std::int32_t left;
  };
  const Case cases[] = {
      {0, {"Used Ether. PP was restored."}, 35, 1},
      {1, {"This item has no effect right now."}, 35, 1},
  };
  for (const Case& c : cases) {
    bag.use("ether", 0);
    game.menus().select(c.row);
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(bag.harness.takeTexts(), c.said) << c.row;
    EXPECT_EQ(game.state.party[0].moves[0].pp, c.tacklePp) << c.row;
    EXPECT_EQ(game.state.inventory.at("ether"), c.left) << c.row;
  }
  // A move slot the member does not have.
  game.takeOutputs();
  EXPECT_TRUE(bag.harness.items().extraItem("ether", 0, 5));
  EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{"This item has no effect right now."});
}

TEST(BagItemHandler, AnElixirRaisesEveryMoveOnlyWhenOneLacksPp) {
  BagHandlerGame bag;
  Zevuduz& member = bag.game.state.party[0];
  bag.game.state.inventory["elixir"] = 2;
  member.moves = {{"tackle", 35, 0, {}}, {"growl", 40, 0, {}}};
  EXPECT_EQ(bag.use("elixir", 0), std::vector<std::string>{"This item has no effect right now."});
  member.moves = {{"tackle", 20, 0, {}}, {"growl", 35, 0, {}}};
  EXPECT_EQ(bag.use("elixir", 0), std::vector<std::string>{"Used Elixir. PP was restored."});
  EXPECT_EQ(member.moves[0].pp, 30);
  EXPECT_EQ(member.moves[1].pp, 40);
  EXPECT_EQ(bag.game.state.inventory.at("elixir"), 1);
}

TEST(BagItemHandler, APpUpNeedsRoomAndAMoveWithMoreThanFourPp) {
  BagHandlerGame bag;
  Zevuduz& member = bag.game.state.party[0];
  bag.game.state.inventory["pp_up"] = 2;
  member.friendship = 70;
  member.moves = {{"tackle", 30, 0, {}}, {"growl", 40, 3, {}}};
  bag.use("pp_up", 0);
  bag.game.menus().select(1);
  bag.game.choose();
  EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{"This item has no effect right now."});
  bag.use("pp_up", 0);
  bag.game.menus().select(0);
  bag.game.choose();
  EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{"Used PP Up."});
  EXPECT_EQ(member.moves[0].ppUps, 1);
  EXPECT_EQ(member.moves[0].pp, 37);
  EXPECT_EQ(member.friendship, 75);
  EXPECT_EQ(bag.game.state.inventory.at("pp_up"), 1);
  // A move of at most four base PP takes no PP Up.
  member.moves = {{"sketch", 1, 0, {}}};
  bag.use("pp_up", 0);
  bag.game.menus().select(0);
  bag.game.choose();
  EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{"This item has no effect right now."});
  EXPECT_EQ(member.moves[0].ppUps, 0);
  EXPECT_EQ(bag.game.state.inventory.at("pp_up"), 1);
}

TEST(BagItemHandler, MedicinesWithTheirOwnRules) {
  struct Case {
    const char* item;
    std::int32_t hp;
    std::int32_t status;
    std::vector<std::string> said;
    std::int32_t hpAfter;
    std::int32_t friendshipAfter;
    std::int32_t left;
  };
  const Case cases[] = {
      {"maxrevive", 10, 0, {"This item has no effect right now."}, 10, 100, 1},
      {"maxrevive", 0, 0, {"Used Max Revive. Ada: Gained 40 HP. HP: 40 out of 40."}, 40, 100, 0},
      {"revival_herb", 0, 0, {"Used Revival Herb. Ada: Gained 40 HP. HP: 40 out of 40."}, 40, 85, 0},
      {"fullrestore", 0, 0, {"Ada has fainted. Use a Revive first."}, 0, 100, 1},
      {"fullrestore", 40, 0, {"Full Restore has no effect on Ada."}, 40, 100, 1},
      {"fullrestore", 40, 3, {"Used Full Restore."}, 40, 100, 0},
      {"fullrestore", 30, 1, {"Used Full Restore. Ada: Gained 10 HP. HP: 40 out of 40."}, 40, 100, 0},
      {"energy_powder", 10, 0, {"Used Energy Powder. Ada: Gained 30 HP. HP: 40 out of 40."}, 40, 95, 0},
      {"energy_root", 10, 0, {"Used Energy Root. Ada: Gained 30 HP. HP: 40 out of 40."}, 40, 90, 0},
      {"energy_powder", 40, 0, {"This item has no effect right now."}, 40, 100, 1},
      {"energy_powder", 0, 0, {"This item has no effect right now."}, 0, 100, 1},
  };
  for (const Case& c : cases) {
    BagHandlerGame bag;
    Zevuduz& member = bag.game.state.party[0];
    member.nickname = "Ada";
    member.hp = c.hp;
    member.status = c.status;
    member.friendship = 100;
    bag.game.state.inventory[c.item] = 1;
    EXPECT_EQ(bag.use(c.item, 0), c.said) << c.item << " " << c.hp;
    EXPECT_EQ(member.hp, c.hpAfter) << c.item;
    EXPECT_EQ(member.friendship, c.friendshipAfter) << c.item;
    EXPECT_EQ(bag.game.state.inventory.at(c.item), c.left) << c.item;
    if (c.left == 0) {
      EXPECT_EQ(member.status, 0) << c.item;
    }
  }
}

TEST(BagItemHandler, BitterMedicinesCostFriendshipByAmountAndBand) {
  struct Case {
    const char* item;
    std::int32_t friendship;
    std::int32_t after;
  };
  // Energy Powder heals 50, Energy Root 200.
  const Case cases[] = {{"energy_powder", 99, 94}, {"energy_powder", 199, 194}, {"energy_powder", 200, 190},
                        {"energy_root", 99, 89},   {"energy_root", 150, 140},   {"energy_root", 255, 240},
                        {"energy_root", 5, 0}};
  for (const Case& c : cases) {
    BagHandlerGame bag;
    Zevuduz& member = bag.game.state.party[0];
    member.hp = 10;
    member.friendship = c.friendship;
    bag.game.state.inventory[c.item] = 1;
    bag.use(c.item, 0);
    EXPECT_EQ(member.friendship, c.after) << c.item << " " << c.friendship;
  }
}

TEST(BagItemHandler, PartyHealingRevivesOnlyFaintedMembersThatAreNoEggs) {
  std::vector<Zevuduz> party = {PartyMenuBench::member(test::kPartyForty, 0),
                                PartyMenuBench::member(test::kPartyFortyOne, 5),
                                PartyMenuBench::member(test::kPartyForty, 0)};
  party[2].eggSteps = 100;
  BagHandlerGame bag(party);
  bag.game.state.inventory["sacred_ash"] = 1;
  EXPECT_EQ(bag.use("sacred_ash"), std::vector<std::string>{"Used Sacred Ash."});
  EXPECT_EQ(bag.game.state.party[0].hp, 40);
  EXPECT_EQ(bag.game.state.party[1].hp, 5);
  EXPECT_EQ(bag.game.state.party[2].hp, 0);
  bag.game.state.inventory["sacred_ash"] = 1;
  EXPECT_EQ(bag.use("sacred_ash"), std::vector<std::string>{"This item has no effect right now."});
  EXPECT_EQ(bag.game.state.inventory.at("sacred_ash"), 1);
}

TEST(BagItemHandler, ABattleRefusesFieldItemsAndThoseThatNeedRest) {
  struct Case {
    const char* item;
    std::string said;
  };
  const Case cases[] = {
      {"repel", "You can do that outside battle."},
      {"bicycle", "You can do that outside battle."},
      {"pp_up", "You need some peace outside battle for that."},
      {"rare_candy", "You need some peace outside battle for that."},
      {"hp_up", "You need some peace outside battle for that."},
      {"pt_tm06", "You need some peace outside battle for that."},
      {"firestone", "You need some peace outside battle for that."},
      {"itemfinder", "You can do that outside battle."},
      {"zire_doll", "This item has no effect right now."},
  };
  for (const Case& c : cases) {
    BagHandlerGame bag;
    bag.game.battle.running = true;
    bag.game.battle.wild = false;
    bag.game.state.inventory[c.item] = 1;
    EXPECT_EQ(bag.use(c.item, 0), std::vector<std::string>{c.said}) << c.item;
    EXPECT_EQ(bag.game.state.inventory.at(c.item), 1) << c.item;
  }
}

TEST(BagItemHandler, AnEggTakesNoItem) {
  BagHandlerGame bag;
  bag.game.state.party[0].eggSteps = 500;
  bag.game.state.inventory["ether"] = 1;
  EXPECT_EQ(bag.use("ether", 0), std::vector<std::string>{"An Egg needs warmth and time; items have no effect."});
}

}  // namespace
}  // namespace yorl
