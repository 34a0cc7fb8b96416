// Champion Voduz answers the first partner the player chose in the laboratory, as he did in their first duel: the
// team he fields at the League is the one led to its end by the partner strong against the player's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/script/personal_state.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "script/packages/package_registry.h"

namespace yorl::test {
namespace {

class FirstRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t) override { return lo; }
};

class RivalTeam : public ::testing::Test {
 protected:
  RivalTeam() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference("en");
    game.newGame();
    (void)game.takeOutputs();
  }

  // Records the choice the start package's laboratory writes: the partner chosen and claimed.
  void choosePartner(const std::string& partner) {
    const scriptPackages::PersonalStateDeclaration* personal =
        game.findFeature<ScriptFeature>()->packageRegistry().findPersonalState("first_steps");
    ASSERT_NE(personal, nullptr);
    PersonalTransaction transaction;
    transaction.writes["partner_chosen"] = true;
    transaction.writes["partner"] = partner;
    transaction.zevuduzReward = partner;
    transaction.expectedRevision = readPersonalScriptState(game.state, *personal).revision;
    const PlacePersonalReward ignore = [](State&, const scriptPackages::ZevuduzRewardDeclaration&) {};
    ASSERT_EQ(applyPersonalScriptTransaction(game.state, *game.database, *personal, transaction, ignore).kind,
              PersonalTransactionOutcome::Kind::applied);
  }

  // Stands before Voduz in a League challenge with the Elite Four beaten and one strong partner, and talks to him
  // until his battle runs.
  void challengeVoduz() {
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 6, 100, nullptr, 65535)};
    state.flags.insert("league:active");
    for (const char* beaten : {"trainer_league1", "trainer_league2", "trainer_league3", "trainer_champion"}) {
      state.flags.insert(std::string("league:won:") + beaten);
    }
    state.map = "champion_final";
    state.x = 3;
    state.y = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "room");
    const std::string name = game.localization.text("world.actor.trainer_league_voduz.name", "");
    const std::vector<std::string>& rows = game.menus().rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(name); });
    ASSERT_NE(row, rows.end());
    game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
    std::string heard;
    for (int guard = 0; guard < 20 && !game.battle.running; ++guard) {
      game.action(Action::Confirm);
      for (const GameOutput& output : game.takeOutputs()) heard += output.text + " | ";
    }
    ASSERT_TRUE(game.battle.running) << heard;
  }

  FirstRandom random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_F(RivalTeam, VoduzLeadsWithTheLineStrongAgainstThePlayersPartner) {
  struct Case {
    const char* partner;
    std::int32_t ace;
  };
  // Without a choice (a journey begun elsewhere) he keeps his first team, the one of his usual fire partner.
  const Case cases[] = {{"", 6}, {"seedlet", 6}, {"emberkit", 9}, {"shellpup", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner);
    game.newGame();
    (void)game.takeOutputs();
    if (*c.partner != '\0') choosePartner(c.partner);
    challengeVoduz();
    ASSERT_EQ(game.battle.opponents.size(), 5U);
    EXPECT_EQ(game.battle.opponents.back().species, c.ace);
    EXPECT_EQ(game.battle.opponents.back().level, 60);
    const std::int32_t others = static_cast<std::int32_t>(std::count_if(
        game.battle.opponents.begin(), game.battle.opponents.end(),
        [](const Zevuduz& member) { return member.species == 3 || member.species == 6 || member.species == 9; }));
    EXPECT_EQ(others, 1) << "one partner line in the team";
  }
}

}  // namespace
}  // namespace yorl::test
