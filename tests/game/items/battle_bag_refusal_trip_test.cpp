// Items refused in a trainer battle of the shipped game, in English and German. A ball: the refusal is said once, the
// arrows then move in the Bag's list instead of repeating it, and Escape leads back through the Bag to the battle
// menu's Item row, saying where the player is at each step; nothing is used up. A Revive on a member that stands:
// the refusal leads to the battle menu, Item opens the whole Bag again on the Revive, and Escape goes back to Item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

class BattleBagRefusalTrip : public ::testing::TestWithParam<std::string> {};

std::string joined(const std::vector<test::Heard>& heard) {
  std::string all;
  for (const test::Heard& line : heard) all += line.text + "\n";
  return all;
}

TEST_P(BattleBagRefusalTrip, EscapeAfterTheRefusalLeadsBackToTheBattleMenu) {
  test::ShippedPlayer trip(GetParam());
  test::PlayedGame& game = trip.played;
  // The words as the player's language has them.
  const std::string ballRow = localizedItemName(game.localization, "ball");
  const std::string refusal = game.localize("capture.wild_only", "You can only catch wild Dizirud.");
  if (GetParam() == "en") {
    ASSERT_EQ(ballRow, "Zire Ball");
    ASSERT_EQ(refusal, "You can only catch wild Dizirud.");
  }
  game.state.party = {createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId)};
  game.state.inventory = {{"ball", 5}, {"potion", 2}};
  game.feature<WorldOperations>().startBattle({createZevuduz(*game.database, 25, 5, nullptr, kContentTrainerId)}, false,
                                              "", "", gen4::EncounterOrigin::OnFoot);
  (void)game.takeOutputs();
  // Return through the opening texts until the battle menu is open.
  for (int press = 0; press < 10 && game.menus().current().empty(); ++press) (void)trip.press(Action::Confirm);
  ASSERT_FALSE(game.menus().current().empty());
  const std::string battleMenu = game.menus().current();
  // The battle menu's third row opens the Bag.
  std::string said = joined(trip.chooseAt(2));
  // The Bag may show its groups first: the first group holds the balls.
  if (game.menus().current() == "itemgroups") said = joined(trip.chooseAt(0));
  ASSERT_EQ(game.menus().current(), "inventory") << said;
  said = joined(trip.choose(ballRow));
  said += joined(test::confirmWaiting(game));
  EXPECT_NE(said.find(refusal), std::string::npos) << said;
  EXPECT_EQ(trip.count("ball"), 5);

  const std::string moved = joined(trip.press(Action::Down)) + joined(trip.press(Action::Up));
  EXPECT_EQ(moved.find(refusal), std::string::npos) << "the arrows move in the list: " << moved;
  EXPECT_EQ(game.menus().current(), "inventory");

  for (int press = 0; press < 3 && game.menus().current() != battleMenu; ++press) {
    const std::string back = joined(trip.press(Action::Back));
    EXPECT_FALSE(back.empty()) << "Escape is answered in " << game.menus().current();
    EXPECT_EQ(back.find(refusal), std::string::npos) << back;
  }
  EXPECT_EQ(game.menus().current(), battleMenu);
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_TRUE(game.battle.running);
  EXPECT_EQ(trip.count("ball"), 5);
}

TEST_P(BattleBagRefusalTrip, AfterARefusedReviveTheBagOpensWhollyAndEscapeGoesBackToItem) {
  test::ShippedPlayer trip(GetParam());
  test::PlayedGame& game = trip.played;
  const std::string reviveRow = localizedItemName(game.localization, "revive") + ":";
  const std::string refusal = game.localize("item_use.not_fainted", "This Dizirud has not fainted.");
  game.state.party = {createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId)};
  game.state.inventory = {{"revive", 3}, {"potion", 2}, {"antidote", 1}, {"ball", 4}};
  game.feature<WorldOperations>().startBattle({createZevuduz(*game.database, 25, 5, nullptr, kContentTrainerId)}, false,
                                              "", "", gen4::EncounterOrigin::OnFoot);
  (void)game.takeOutputs();
  for (int press = 0; press < 10 && game.menus().current().empty(); ++press) (void)trip.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "battle");
  (void)trip.chooseAt(2);
  ASSERT_EQ(game.menus().current(), "inventory");
  const std::size_t wholeBag = game.menus().rows().size();
  (void)trip.choose(reviveRow);
  ASSERT_TRUE(game.menus().current().starts_with("itemtarget:"));
  std::string said = joined(trip.chooseAt(0));
  EXPECT_NE(said.find(refusal), std::string::npos) << said;
  (void)test::confirmWaiting(game);
  ASSERT_EQ(game.menus().current(), "battle");

  said = joined(trip.chooseAt(2));
  ASSERT_EQ(game.menus().current(), "inventory");
  EXPECT_EQ(game.menus().rows().size(), wholeBag);
  EXPECT_TRUE(said.starts_with(reviveRow)) << said;
  said = joined(trip.press(Action::Back));
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_EQ(said, game.localize("menu.position", "{entry}. {position} of {total}",
                                {{"entry", game.menus().rows().at(2)}, {"position", "3"}, {"total", "4"}}) +
                      "\n");
  EXPECT_EQ(trip.count("revive"), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleBagRefusalTrip, ::testing::Values("en", "de"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace yorl
