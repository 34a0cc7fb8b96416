// The Fly machine the Surf Gym's leader hands over at the end of a won battle, on the shipped world in English and
// German: once into a Bag without it, with its travel service earned; never again while the Bag holds it or its older
// form, and never from another leader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

// Plays won trainer battles on the shipped world and checks the gift text, the Bag and the travel
// flag after each. The fixture starts a game in the language of the test parameter and gives it a
// party of one. Each case then restores a prepared state, starts a battle, ends it as won and runs
// the deferred steps before reading the texts. The expected sentences are complete, so a change in
// wording breaks the match.
const std::string kFlyGiftEnglish =
    "Zezu gives you HM02 Fly. Teach it to a compatible Dizirud to fly back to places you have already visited.";
const std::string kFlyGiftGerman =
    "Zezu überreicht dir VM02 Fliegen. Bringe sie einem passenden Dizirud bei, um zu Orten zurückzufliegen, die du "
    "schon besucht hast.";

class LeaderMachine : public ::testing::TestWithParam<std::string> {
 protected:
  // The language is chosen before the new game starts. The party is added by changing a copy of
  // the state and restoring it, and the outputs so far are dropped.
  LeaderMachine() {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    State partnered = game.state;
    partnered.party = {createZevuduz(*game.database, 16, 30, nullptr, kContentTrainerId)};
    game.restoreState(partnered);
    (void)game.takeOutputs();
  }

  // Wins a battle against the trainer and returns the texts said.
  std::vector<std::string> winAgainst(const std::string& trainer) {
    game.findFeature<WorldFeature>()->startBattle({createZevuduz(*game.database, 19, 5, nullptr, kContentTrainerId)},
                                                  false, trainer, "", gen4::EncounterOrigin::OnFoot);
    if (!game.battleRunning()) throw std::logic_error("The battle did not start");
    (void)game.takeOutputs();
    // The battle is declared won without playing a round. The deferred steps have to run before
    // the texts are collected, since what follows a battle may still be waiting there.
    game.feature<BattleHandOver>().endBattle(true);
    test::runDeferredSteps(game);
    return test::takeSpokenTexts(game);
  }

  // Members are built in this order: kept takes random, and game refers into kept. Moving one
  // ahead of what it uses would bind it to an object not yet built.
  MersenneRandom random{5};
  test::KeptGame kept{test::shippedWorld(), random};
  test::PlayedGame& game = kept.played;
};

TEST_P(LeaderMachine, TheSurfGymLeaderHandsOverFlyOnceAndNoOtherLeaderDoes) {
  const std::string gift = GetParam() == "de" ? kFlyGiftGerman : kFlyGiftEnglish;
  const struct {
    const char* label;
    const char* trainer;
    std::function<void(State&)> bag;
    bool handedOver;
  } cases[] = {
      {"a Bag without the machine", "leader_brisalia", [](State&) {}, true},
      {"a Bag with an empty entry for it", "leader_brisalia", [](State& s) { s.inventory["pt_hm02"] = 0; }, true},
      {"a Bag that holds it", "leader_brisalia", [](State& s) { s.inventory["pt_hm02"] = 1; }, false},
      {"a Bag that holds its older form", "leader_brisalia", [](State& s) { s.inventory["hm02"] = 1; }, false},
      {"another leader", "leader_zaza", [](State&) {}, false},
  };
  for (const auto& c : cases) {
    State prepared = game.state;
    // The game carries over from case to case, so a machine or flag gained earlier has to go
    // before the case fills its own Bag.
    prepared.inventory.erase("pt_hm02");
    prepared.inventory.erase("hm02");
    prepared.flags.erase("fieldtool:earned:fly");
    c.bag(prepared);
    // Counted after the case has filled the Bag: 1 when it holds the machine, 0 when it holds only
    // the older form. Neither count may change.
    const std::int32_t before = prepared.bagCount("pt_hm02");
    game.restoreState(prepared);
    (void)game.takeOutputs();
    const std::vector<std::string> said = winAgainst(c.trainer);
    EXPECT_EQ(std::count(said.begin(), said.end(), gift), c.handedOver ? 1 : 0) << c.label;
    EXPECT_EQ(game.state.bagCount("pt_hm02"), c.handedOver ? 1 : before) << c.label;
    EXPECT_EQ(game.state.flags.contains("fieldtool:earned:fly"), c.handedOver) << c.label;
  }
}

// The language code becomes the end of the test name, so a failure shows which language it came
// from.
INSTANTIATE_TEST_SUITE_P(Languages, LeaderMachine, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace yorl
