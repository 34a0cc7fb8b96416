// Growing stronger on the shipped world by keys alone: a won wild battle on the Dawn Path brings a level-up move to
// a partner with four moves, which learns it at once and whose full training values stay full; with five moves the
// player replaces one through the replacement menu and its confirmation; then the partner is given an Oran Berry to
// hold and every held item is taken back. In English and German.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_creation.h"
#include "game/base/terms.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::Heard;

// A water species of the roster that learns Bite at level 16 and evolves only at 36.
constexpr std::int32_t kPartnerSpecies = 8;

bool heardText(const std::vector<Heard>& heard, const std::string& text) {
  for (const Heard& line : heard) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

class GrowthTrip : public ::testing::TestWithParam<const char*> {
 protected:
  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  std::vector<Heard> heard;

  // The partner at level 15, one experience point short of 16, with the given moves, on the Dawn Path.
  void startWith(const std::vector<std::string>& moves, const std::array<std::int32_t, 6>& training) {
    State state = game.state;
    const Species& species = test::shippedWorld().species.at(kPartnerSpecies);
    Zevuduz partner = createZevuduz(test::shippedWorld(), kPartnerSpecies, 15, nullptr, 65535);
    partner.experience = experienceForLevel(species, 16) - 1;
    partner.moves.clear();
    for (const std::string& move : moves) {
      partner.moves.push_back(ZevuduzMove{move, test::shippedWorld().moves.at(move).pp, 0, std::nullopt});
    }
    partner.ev = training;
    partner.appliedEV = training;
    state.party = {partner};
    state.map = "morgenau";
    state.x = 3;
    state.y = 2;
    state.clockMode = 2;
    state.inventory["oran_berry"] = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // Walks until a wild Zevuduz appears and takes the first row of every battle menu until the battle ends or the
  // replacement menu opens; then confirms the texts that wait. Everything heard on the way is kept.
  void winAWildBattle() {
    heard.clear();
    for (int step = 0; step < 400 && !game.battle.running; ++step) {
      (void)player.press(step % 2 == 0 ? Action::Down : Action::Up);
      while (game.outputQueue().waiting() && !game.battle.running) (void)player.press(Action::Confirm);
    }
    ASSERT_TRUE(game.battle.running) << "no wild Zevuduz in 400 steps";
    const auto replacing = [this] { return game.menus().current().starts_with("replace:"); };
    for (int guard = 0; guard < 3000 && game.battle.running && !replacing(); ++guard) {
      std::vector<Heard> said;
      if (!game.outputQueue().waiting() && game.menus().current().empty()) {
        said = player.press(Action::Down);
      } else {
        if (!game.outputQueue().waiting()) game.menus().select(0);
        said = player.press(Action::Confirm);
      }
      heard.insert(heard.end(), said.begin(), said.end());
    }
    for (int guard = 0; guard < 50 && game.outputQueue().waiting() && !replacing(); ++guard) {
      const std::vector<Heard> said = player.press(Action::Confirm);
      heard.insert(heard.end(), said.begin(), said.end());
    }
  }

  std::string name() const { return localizedZevuduzName(game.localization, game.state.party.at(0), true); }
  std::string move(const std::string& id) const { return localizedMoveName(game.localization, id); }
};

TEST_P(GrowthTrip, FourMovesLearnAtOnceAndTheTrainingValuesStayWithinTheirTotal) {
  startWith({"earthquake", "tackle", "growl", "watergun"}, {255, 255, 0, 0, 0, 0});
  winAWildBattle();
  const Zevuduz& partner = game.state.party.at(0);
  ASSERT_EQ(partner.level, 16);
  ASSERT_EQ(partner.moves.size(), 5u);
  EXPECT_EQ(partner.moves.back().id, "bite");
  EXPECT_TRUE(heardText(heard, game.localize("learning.learned", "{zevuduz} learns {move}.",
                                             {{"zevuduz", name()}, {"move", move("bite")}})));
  // Every foe leaves some training value; with 510 earned nothing more fits, and the stats wait for recalculation.
  EXPECT_EQ(partner.ev, (std::array<std::int32_t, 6>{255, 255, 0, 0, 0, 0}));
  EXPECT_EQ(partner.appliedEV, (std::array<std::int32_t, 6>{255, 255, 0, 0, 0, 0}));
}

TEST_P(GrowthTrip, FiveMovesGoThroughTheReplacementMenuByKeys) {
  startWith({"earthquake", "tackle", "growl", "watergun", "tailwhip"}, {0, 0, 0, 0, 0, 0});
  winAWildBattle();
  ASSERT_EQ(game.menus().current(), "replace:0");
  // The texts of the battle's end that still wait are heard first; the menu waits behind them.
  for (int guard = 0; guard < 50 && game.outputQueue().waiting(); ++guard) (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "replace:0");
  ASSERT_EQ(game.menus().rows().size(), 7u);
  EXPECT_EQ(game.menus().selection(), 5) << "the menu opens on the preview";
  EXPECT_EQ(game.state.party.at(0).pendingMove, "bite");
  EXPECT_GT(game.state.party.at(0).ev[0] + game.state.party.at(0).ev[1] + game.state.party.at(0).ev[2] +
                game.state.party.at(0).ev[3] + game.state.party.at(0).ev[4] + game.state.party.at(0).ev[5],
            0)
      << "the defeated foe left training values";

  // The preview speaks its details and the menu stays.
  const std::vector<Heard> preview = player.press(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "replace:0");
  ASSERT_FALSE(preview.empty());
  EXPECT_TRUE(preview.front().text.find(move("bite")) != std::string::npos) << preview.front().text;

  // Tackle, in slot 1, is replaced after the confirmation.
  for (int press = 0; press < 4; ++press) (void)player.press(Action::Up);
  ASSERT_EQ(game.menus().selection(), 1);
  const std::vector<Heard> asked = player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "replace:0:1");
  ASSERT_FALSE(asked.empty());
  // The question comes before the focused row, keeping Tackle.
  EXPECT_EQ(asked.front().text,
            game.localize("learning.confirm_replacement", "Should {zevuduz} forget {old} and learn {move}?",
                          {{"zevuduz", name()}, {"old", move("tackle")}, {"move", move("bite")}}) +
                " " +
                game.localize("menu.position", "{entry}. {position} of {total}",
                              {{"entry", game.menus().rows().at(0)}, {"position", "1"}, {"total", "2"}}));
  (void)player.press(Action::Down);
  const std::vector<Heard> replaced = player.press(Action::Confirm);
  EXPECT_TRUE(
      heardText(replaced, game.localize("learning.replaced", "{zevuduz} forgets {old} and learns {move}.",
                                        {{"zevuduz", name()}, {"old", move("tackle")}, {"move", move("bite")}})));
  EXPECT_EQ(game.state.party.at(0).moves.at(1).id, "bite");
  EXPECT_TRUE(game.state.party.at(0).pendingMove.empty());
  EXPECT_FALSE(game.menus().current().starts_with("replace:"));
}

TEST_P(GrowthTrip, AnOranBerryIsGivenToHoldAndTakenBackWithTheOthers) {
  startWith({"earthquake", "tackle"}, {0, 0, 0, 0, 0, 0});
  player.leaveMenus();
  (void)player.press(Action::Party);
  ASSERT_EQ(game.menus().current(), "team");
  (void)player.chooseAt(1);  // the row after the party: held items
  ASSERT_EQ(game.menus().current(), "heldoverview");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "heldone:0");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "heldselect:0");
  const std::vector<Heard> given = player.choose(localizedItemName(game.localization, "oran_berry"));
  EXPECT_EQ(game.state.party.at(0).heldItem, "oran_berry");
  EXPECT_EQ(player.count("oran_berry"), 1);
  ASSERT_EQ(game.menus().current(), "heldoverview");
  EXPECT_TRUE(heardText(
      given, game.localize("held_management.given", "{zevuduz} is now holding {item}. {returned}{description}",
                           {{"zevuduz", localizedZevuduzName(game.localization, game.state.party.at(0), false)},
                            {"item", localizedItemName(game.localization, "oran_berry")},
                            {"returned", ""},
                            {"description", localizedItemDescription(game.localization, "oran_berry")}})));

  (void)player.chooseAt(1);  // take all held items
  ASSERT_EQ(game.menus().current(), "heldall");
  const std::vector<Heard> returned = player.chooseAt(1);
  EXPECT_TRUE(heardText(returned, game.localize("held_management.all_returned_one", "The item is back in your Bag.")));
  EXPECT_TRUE(game.state.party.at(0).heldItem.empty());
  EXPECT_EQ(player.count("oran_berry"), 2);
  EXPECT_EQ(game.menus().current(), "heldoverview");
  (void)player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "team");
}

INSTANTIATE_TEST_SUITE_P(Languages, GrowthTrip, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
