// A battler that faints must be replaced, on the shipped world by keys in English and German: after "fainted!" the
// party list opens with the question of what is being chosen, on the first partner still standing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

// Every draw gives its upper bound: a move that never misses hits with its highest damage, and no hit is critical.
class FaintDrawsHigh final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

class FaintedReplacement : public ::testing::TestWithParam<std::string> {
 protected:
  FaintedReplacement() {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    State partnered = game.state;
    // A weak lead on its last HP, then a fainted partner the question passes over, then the one who can go in.
    Zevuduz lead = createZevuduz(*game.database, 16, 5, nullptr, kContentTrainerId);
    lead.hp = 1;
    Zevuduz fainted = createZevuduz(*game.database, 19, 20, nullptr, kContentTrainerId);
    fainted.hp = 0;
    partnered.party = {lead, fainted, createZevuduz(*game.database, 6, 60, nullptr, kContentTrainerId)};
    game.restoreState(partnered);
    (void)game.takeOutputs();
  }

  bool german() const { return GetParam() == "de"; }

  std::vector<std::string> press(Action action) {
    game.action(action);
    return test::takeSpokenTexts(game);
  }

  FaintDrawsHigh random;
  test::KeptGame kept{test::shippedWorld(), random};
  test::PlayedGame& game = kept.played;
};

TEST_P(FaintedReplacement, TheQuestionComesBeforeTheFirstPartnerThatCanBattle) {
  // A fast wild opponent whose Swift never misses.
  Zevuduz wild = createZevuduz(*game.database, 65, 80, nullptr, kContentTrainerId);
  wild.moves = {ZevuduzMove{"swift", 20, 0, std::nullopt}};
  game.findFeature<WorldFeature>()->startBattle({wild}, true, "", "", gen4::EncounterOrigin::OnFoot);
  ASSERT_TRUE(game.battleRunning());
  std::vector<std::string> heard;
  for (int guard = 0; guard < 20 && game.menus().current() != "battle"; ++guard) heard = press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "battle");
  // Fight, then the lead's first move.
  game.menus().select(0);
  (void)press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "attack");
  game.menus().select(0);
  heard = press(Action::Confirm);
  for (int guard = 0; guard < 20 && game.menus().current() != "forcedpick"; ++guard) {
    const std::vector<std::string> more = press(Action::Confirm);
    heard.insert(heard.end(), more.begin(), more.end());
  }
  ASSERT_EQ(game.menus().current(), "forcedpick") << ::testing::PrintToString(heard);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), german() ? "Dein Spatzling ist kampfunfähig!" : "Your Sparrit fainted!");
  // Return after the faint: the question, then the first partner that can battle, said once.
  std::vector<std::string> asked;
  for (int guard = 0; guard < 5 && game.outputQueue().waiting(); ++guard) {
    const std::vector<std::string> more = press(Action::Confirm);
    asked.insert(asked.end(), more.begin(), more.end());
  }
  EXPECT_EQ(game.menus().current(), "forcedpick");
  EXPECT_EQ(game.menus().selection(), 2);
  const std::vector<std::string>& rows = game.menus().rows();
  ASSERT_EQ(rows.size(), 3U);
  const std::string question = german() ? "Wähle das Dizirud, das du als Nächstes in den Kampf schickst."
                                        : "Choose the Dizirud to send out next.";
  EXPECT_EQ(asked, std::vector<std::string>{question + " " + rows[2] + (german() ? ". 3 von 3" : ". 3 of 3")});

  // Back does not leave the choice; the partner chosen goes in.
  (void)press(Action::Back);
  EXPECT_EQ(game.menus().current(), "forcedpick");
  heard = press(Action::Confirm);
  EXPECT_EQ(game.battle.playerActive, 2);
  EXPECT_TRUE(game.battleRunning());
}

INSTANTIATE_TEST_SUITE_P(Languages, FaintedReplacement, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace yorl
