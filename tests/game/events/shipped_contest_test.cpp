// The catching contest on the shipped world: entered at the judge, a lent Park Ball thrown until the catch, the
// score announced and the lent balls taken back, in English and German.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "game/battle/battle_feature.h"
#include "game/battle/battle_state.h"
#include "game/events/events_feature.h"
#include "game/game.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

class ShippedContest : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedContest() : player(GetParam()) {}
  test::ShippedPlayer player;
};

TEST_P(ShippedContest, AParkBallCatchIsScoredAndTheLentBallsGoBack) {
  Game& game = player.game;
  game.state.party = {createWildZevuduzDefault(*game.database, 25, 20, player.random, 1)};
  game.state.inventory["park_ball"] = 5;
  game.setWeekdayOverride(2);  // Tuesday, a contest day.
  game.setCurrentRoom("fork");
  EventsFeature& events = *game.findFeature<EventsFeature>();
  events.openEventEntryMenu("route1_bug_judge");
  EXPECT_TRUE(events.eventChoice("event:route1_bug_judge", 0));
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(player.count("park_ball"), 20);
  std::vector<std::string> said;
  BattleFeature& battle = *game.findFeature<BattleFeature>();
  for (int throwN = 0; throwN < 20 && game.battleRunning() && game.battle.contestEntry == "route1_bug_judge";
       ++throwN) {
    (void)game.takeOutputs();
    battle.throwBallFromBag("park_ball", true);
    for (const GameOutput& output : game.takeOutputs()) said.push_back(output.text);
    while (!game.outputQueue().deferredSteps.empty()) {
      auto step = std::move(game.outputQueue().deferredSteps.front());
      game.outputQueue().deferredSteps.pop_front();
      step();
    }
  }
  const std::string results = std::string(GetParam()) == "de" ? "Die Ergebnisse stehen fest: " : "The results are in: ";
  ASSERT_FALSE(game.battleRunning());
  EXPECT_EQ(game.state.party.size(), 2u);
  EXPECT_NE(std::find_if(said.begin(), said.end(),
                         [&results](const std::string& text) { return text.starts_with(results); }),
            said.end());
  EXPECT_EQ(player.count("park_ball"), 0);
  EXPECT_TRUE(game.festivalUsedToday("route1_bug_judge"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedContest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
