// Scenario: a new game on the shipped world with the fixture's market hall in the Klang centre, played by keys: the
// player rests the team at the carer, buys a Potion at the clerk's stall through the script's shop and leaves it back
// into the conversation, sells that Potion back through the script's sale list and leaves it too, and talks to the
// content's nurse, who rests the team through the same service. End state: a healed team, one rest flag naming the
// centre, as many Potions as before and 150 less money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/items/items_feature.h"
#include "game/script/hearth_player.h"
#include "game/script/script_feature.h"

namespace yorl {
namespace {

using test::HearthPlayer;

// A player in the Klang centre with a hurt team of two and 1000 in cash.
HearthPlayer& atTheMarket(HearthPlayer& player) {
  test::PlayedGame& game = player.played;
  game.state.map = "klang_center";
  game.state.money = 1000;
  game.state.party.clear();
  for (const std::int32_t species : {16, 19}) {
    Zevuduz member = createZevuduz(*game.database, species, 8, nullptr, kContentTrainerId);
    member.hp = 1;
    game.state.party.push_back(member);
  }
  game.state.flags.insert("rest:home");
  return player;
}

bool fullyHealed(const test::PlayedGame& game) {
  return std::all_of(game.state.party.begin(), game.state.party.end(), [&game](const Zevuduz& member) {
    return member.hp == zevuduzStat(game.database->species.at(member.species), member, 0);
  });
}

std::vector<std::string> restFlags(const test::PlayedGame& game) {
  std::vector<std::string> found;
  for (const std::string& flag : game.state.flags) {
    if (flag.starts_with("rest:")) found.push_back(flag);
  }
  return found;
}

TEST(MarketHall, ThePlayerRestsAtTheCarerAndBuysAtTheClerksStallByKeys) {
  HearthPlayer player("en");
  test::PlayedGame& game = atTheMarket(player).played;

  player.walkUpTo("Carer Frieda");
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{"Welcome to the market hall. Shall your team rest?"});
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "script:care");
  const std::vector<std::string> rested = player.say(Action::Confirm);
  ASSERT_FALSE(rested.empty());
  EXPECT_EQ(rested[0], "All rested. Companions cared for: 2.");
  EXPECT_TRUE(fullyHealed(game));
  EXPECT_EQ(restFlags(game), std::vector<std::string>{"rest:klang_center"});

  player.walkUpTo("Clerk Anton");
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{"Fresh supplies at the stall today."});
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "script:counter");
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "shop");
  EXPECT_TRUE(player.scripts().scriptInteractionActive());
  ASSERT_EQ(game.findFeature<ItemsFeature>()->inventoryList, (std::vector<std::string>{"awakening", "potion"}));
  (void)player.press(Action::Down);
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "purchaseconfirm");
  const std::int32_t potions = game.state.inventory["potion"];
  const std::vector<std::string> receipt = player.say(Action::Confirm);
  ASSERT_FALSE(receipt.empty());
  EXPECT_EQ(receipt.back(), "Bought 1 × Potion. Total price: 300 Riredorided. Balance: 700 Riredorided.");
  EXPECT_EQ(game.state.inventory["potion"], potions + 1);
  EXPECT_EQ(game.menus().current(), "shop");
  EXPECT_TRUE(player.scripts().scriptInteractionActive()) << "buying keeps the conversation";
  ASSERT_TRUE(player.scripts().pendingScriptShop().has_value());
  EXPECT_EQ(player.scripts().pendingScriptShop()->commerceSequence, 1u);

  // Leaving the stall goes back into the conversation with what the shop did.
  const std::vector<std::string> left = player.say(Action::Back);
  EXPECT_EQ(left, std::vector<std::string>{"Shop buy: closed. Anything else?"});
  (void)player.press(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "script:counter");
  EXPECT_FALSE(player.scripts().scriptShopPending());

  // Selling opens the Bag's sale list without the shop root; one Potion goes back for half its price.
  (void)player.press(Action::Down);
  const std::vector<std::string> sellList = player.say(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "sell");
  ASSERT_FALSE(sellList.empty());
  EXPECT_EQ(sellList[0], "Potion, in your Bag: 4, sells for 150 Riredorided each. 1 of 2");
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "saleqty");
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "saleconfirm");
  (void)player.press(Action::Down);
  const std::vector<std::string> sold = player.say(Action::Confirm);
  ASSERT_FALSE(sold.empty());
  EXPECT_EQ(sold.back(), "Sold 1 × Potion. Received 150 Riredorided. Money: 850 Riredorided.");
  EXPECT_EQ(game.state.inventory["potion"], potions);
  EXPECT_EQ(game.menus().current(), "sell");
  EXPECT_EQ(player.say(Action::Back), std::vector<std::string>{"Shop sell: closed. Anything else?"});
  (void)player.press(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "script:counter");
  EXPECT_TRUE(player.scripts().scriptInteractionActive());
}

TEST(MarketHall, TheNurseOfTheCentreRestsTheTeamThroughTheSameServiceButNotDuringTheLeague) {
  HearthPlayer player("en");
  test::PlayedGame& game = atTheMarket(player).played;

  player.walkUpTo("Nurse Hilde");
  const std::vector<std::string> healed = player.say(Action::Confirm);
  ASSERT_FALSE(healed.empty());
  EXPECT_EQ(healed[0],
            "Nurse Hilde: Welcome! Let your team rest for a moment. Your team is healed. HP and PP are "
            "restored.");
  EXPECT_TRUE(fullyHealed(game));
  EXPECT_EQ(restFlags(game), std::vector<std::string>{"rest:klang_center"});

  HearthPlayer challenger("en");
  test::PlayedGame& league = atTheMarket(challenger).played;
  league.state.flags.insert("league:active");
  challenger.walkUpTo("Nurse Hilde");
  const std::vector<std::string> greeted = challenger.say(Action::Confirm);
  ASSERT_FALSE(greeted.empty());
  EXPECT_EQ(greeted[0], "Nurse Hilde: Welcome! Let your team rest for a moment.");
  EXPECT_FALSE(fullyHealed(league));
  EXPECT_EQ(restFlags(league), std::vector<std::string>{"rest:home"});
}

}  // namespace
}  // namespace yorl
