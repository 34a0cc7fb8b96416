// Saves around the journey's first steps on the shipped data: a save after the first partner and the duel brings back
// the partner, the start package's record of the choice and the duel's flag, and Ziva gives nothing twice; a game
// saved while her choice is open and then closed loads to before the choice, with nothing lost or doubled.
#include <gtest/gtest.h>

#include <string>

#include "game/played_harness.h"
#include "game/script/first_steps_player.h"
#include "game/script/personal_state.h"
#include "game/script/script_feature.h"
#include "running_save_game.h"
#include "script/packages/package_registry.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::FirstStepsPlayer;

// The start package's record of the player, as its module reads it.
PersonalScriptState startRecord(const test::PlayedGame& game) {
  const scriptPackages::PersonalStateDeclaration* declared =
      game.findFeature<ScriptFeature>()->packageRegistry().findPersonalState("first_steps");
  if (declared == nullptr) throw std::logic_error("no start package");
  return readPersonalScriptState(game.state, *declared);
}

TEST(FirstStepsSave, ASaveAfterTheChoiceBringsBackThePartnerTheRecordAndTheFlag) {
  test::TempFolder folder;
  {
    FirstStepsPlayer player("en", test::shippedWorld(), test::fakeSave10Services());
    player.chooseAndDuel(1);
    ASSERT_TRUE(player.played.isSafePoint());
    ASSERT_NO_THROW(test::writeSaveFile(player.game, folder.path() / "slot.sav"));
  }
  FirstStepsPlayer later("en", test::shippedWorld(), test::fakeSave10Services());
  test::readSaveFromFile(later.game, folder.path() / "slot.sav");
  ASSERT_EQ(later.played.state.party.size(), 1U);
  EXPECT_EQ(later.played.state.party.front().species, 4);
  EXPECT_EQ(later.played.state.party.front().caughtPlace, "lab");
  EXPECT_TRUE(later.played.state.flags.contains("intro_rival:done"));
  const PersonalScriptState record = startRecord(later.played);
  EXPECT_EQ(record.values.at("partner_chosen"), ScriptStateValue(true));
  EXPECT_EQ(record.values.at("partner"), ScriptStateValue(std::string("emberkit")));
  EXPECT_EQ(record.values.at("intro_rival_done"), ScriptStateValue(true));

  // Ziva remembers: no second partner.
  later.talkToZiva();
  later.confirmPending();
  EXPECT_EQ(later.played.state.party.size(), 1U);
  EXPECT_TRUE(later.played.menus().current().empty());
}

TEST(FirstStepsSave, AGameClosedDuringTheChoiceLoadsToBeforeIt) {
  test::TempFolder folder;
  {
    FirstStepsPlayer player("de", test::shippedWorld(), test::fakeSave10Services());
    player.walkToTheLab();
    player.openTheChoice();
    // A save while the choice is open holds what was before it; the window then closes.
    ASSERT_TRUE(player.played.isSafePoint());
    ASSERT_NO_THROW(test::writeSaveFile(player.game, folder.path() / "slot.sav"));
  }
  FirstStepsPlayer later("de", test::shippedWorld(), test::fakeSave10Services());
  test::readSaveFromFile(later.game, folder.path() / "slot.sav");
  EXPECT_EQ(later.played.state.map, "lab");
  EXPECT_TRUE(later.played.state.party.empty());
  EXPECT_EQ(startRecord(later.played).values.at("partner_chosen"), ScriptStateValue(false));

  // The choice is offered again and gives exactly one partner.
  later.openTheChoice();
  later.played.menus().select(2);
  later.press(FirstStepsPlayer::kSpace);
  ASSERT_EQ(later.played.state.party.size(), 1U);
  EXPECT_EQ(later.played.state.party.front().species, 7);
  EXPECT_EQ(later.played.state.storage.size(), 0U);
}

}  // namespace
}  // namespace yorl
