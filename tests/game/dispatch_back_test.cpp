// Action dispatch and back handling: pick prompts, the partner contest, reordering, vibration strength,
// the start screen, the recorded return targets and the confirmed-row dispatch.
#include <gtest/gtest.h>

#include "game/battle/battle_links.h"
#include "game/events/partner_contest.h"
#include "game/game_test_support.h"
#include "game/session/session_feature.h"
#include "game/settings/settings_links.h"
#include "game/settings/system_menu_origin.h"

namespace yorl {
namespace {

using test::kUnavailable;

class Dispatch : public ::testing::Test {
 protected:
  test::GameHarness harness;
  Game& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }
  std::vector<std::string> texts() { return harness.takeTexts(); }
};

TEST_F(Dispatch, APickPromptMapsGuidanceAndQuickActionAndRefusesTheRest) {
  game.battle.attackSwitchPending = true;
  game.present("The foe switched.", AudioEvent::MenuMove, false);
  game.takeOutputs();
  game.dispatch(Action::Guidance);
  EXPECT_EQ(texts(), std::vector<std::string>{"The foe switched."});
  game.dispatch(Action::QuickAction);
  EXPECT_EQ(texts(), std::vector<std::string>{"No battle is in progress."});
  game.dispatch(Action::Party);
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud to continue the battle."});
  game.dispatch(static_cast<Action>(40));
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud to continue the battle."});
}

TEST_F(Dispatch, APartnerContestEndsWithBackAndRefusesOtherScreens) {
  game.partnerContest().round = 2;
  game.openMenu("partnerround", {"Sing"});
  game.takeOutputs();
  game.dispatch(Action::MainMenu);
  EXPECT_EQ(texts(), std::vector<std::string>{"Finish or cancel the partner contest first."});
  game.dispatch(Action::Back);
  EXPECT_EQ(game.partnerContest().round, -1);
  EXPECT_TRUE(game.menus().current().empty());
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "The partner contest is over. No score is recorded.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
}

TEST_F(Dispatch, ForcedPicksRefuseBackAndStayOpen) {
  game.openMenu("forcedpick", {"Sparkmouse"});
  game.takeOutputs();
  game.dispatch(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud that can battle."});
  EXPECT_EQ(game.menus().current(), "forcedpick");
  ASSERT_TRUE(game.back());
  EXPECT_EQ(texts(), std::vector<std::string>{"Confirm the required battle choice."});
  EXPECT_EQ(game.menus().current(), "forcedpick");
}

TEST_F(Dispatch, TeamOrderMovesMembersAndStopsAtTheEdges) {
  game.state.party.resize(3);
  game.state.party[0].species = 25;
  game.state.party[0].nickname = "Zap";
  game.state.party[1].species = 1;
  game.openMenu("teamorder", {"Zap", "Seedling", "Egg"});
  game.takeOutputs();
  game.dispatch(Action::Left);
  EXPECT_EQ(texts(), std::vector<std::string>{"Already at the end of the list."});
  game.dispatch(Action::MoveLater);
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(game.state.party[1].nickname, "Zap");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Seedling", "Zap", "Egg"}));
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Zap moved to position 2.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});

  game.battle.running = true;
  game.dispatch(Action::MoveEarlier);
  EXPECT_EQ(texts(),
            std::vector<std::string>{"You cannot change the party order during a battle or a Tower challenge."});
  game.battle.running = false;
  game.menus().close();
  game.dispatch(Action::MoveEarlier);
  EXPECT_EQ(texts(), std::vector<std::string>{"Open a move list or the party sorting menu first."});
}

TEST_F(Dispatch, MoveListsReorderUnlessAStruggleRowIsShown) {
  for (const char* id : {"tackle", "growl"}) {
    harness.database.moves[id].identifier = id;
    harness.database.moves[id].pp = 35;
  }
  game.state.party.resize(1);
  game.state.party[0].moves = {{"tackle", 35, 0, std::nullopt}, {"growl", 40, 0, std::nullopt}};
  game.openMenu("moves:0", {"Tackle", "Growl", "Struggle"});
  game.takeOutputs();
  game.dispatch(Action::Right);
  EXPECT_EQ(texts(), std::vector<std::string>{"Struggle cannot be moved."});
  game.menus().replaceRows({"Tackle", "Growl"});
  game.menus().select(1);
  game.dispatch(Action::Right);
  EXPECT_EQ(texts(), std::vector<std::string>{"Already at the end of the list."});
  game.movesFromProfile() = true;
  game.dispatch(Action::Left);
  EXPECT_EQ(game.state.party[0].moves[0].id, "growl");
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_TRUE(game.movesFromProfile());
  // The list is built again in its new order.
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Growl, PP 40 out of 35", "Tackle, PP 35 out of 35"}));
  // The silent rebuild of the list leaves nothing behind but the confirmation.
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Moved Growl to position 1.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
}

TEST_F(Dispatch, VibrationStrengthOpensOnTheCurrentStrength) {
  game.dispatch(Action::VibrationStrength);
  EXPECT_EQ(game.menus().current(), "vibrationstrength");
  ASSERT_EQ(game.menus().rows().size(), 11u);
  EXPECT_EQ(game.menus().rows()[0], "0 percent");
  EXPECT_EQ(game.menus().rows()[7], "70 percent, current");
  EXPECT_EQ(game.menus().selection(), 7);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "70 percent, current. 8 of 11");
  game.state.vibrationStrength = 250;
  game.dispatch(Action::VibrationStrength);
  EXPECT_EQ(game.menus().selection(), 10);
}

TEST_F(Dispatch, TheStartScreenShowsTheStartMenuAndForwardsFrameActions) {
  game.atStartScreen = true;
  game.dispatch(Action::Up);
  EXPECT_EQ(game.menus().current(), "start");
  game.dispatch(Action::Load);
  EXPECT_EQ(game.requestedAction, Action::Load);
  game.dispatch(Action::NewGame);
  EXPECT_EQ(game.requestedAction, Action::NewGame);
  game.requestedAction.reset();
  game.debugMode = true;
  game.dispatch(Action::DebugMenu);
  EXPECT_FALSE(game.requestedAction.has_value());
  game.dispatch(Action::Party);
  EXPECT_FALSE(game.requestedAction.has_value());
}

TEST_F(Dispatch, FrameActionsOutsideTheStartScreenNeedASafePoint) {
  game.dispatch(Action::Backups);
  EXPECT_EQ(game.requestedAction, Action::Backups);
  game.requestedAction.reset();
  game.battle.running = true;
  game.dispatch(Action::ExportSlot);
  EXPECT_FALSE(game.requestedAction.has_value());
  EXPECT_EQ(texts(), std::vector<std::string>{"Finish the battle, conversation or Vodara Zozuv challenge first."});
  game.battle.running = false;
  game.dispatch(Action::TimeMenu);
  EXPECT_TRUE(game.takeOutputs().empty());
}

TEST_F(Dispatch, ConfirmWithoutAMenuShowsTheRoomAndTheEmptyPartyIsNamed) {
  game.dispatch(Action::Confirm);
  // The empty home room is only heard.
  EXPECT_EQ(game.outputQueue().last().cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  EXPECT_TRUE(texts().empty());
  game.dispatch(Action::Party);
  EXPECT_EQ(texts(), std::vector<std::string>{"You have no Dizirud yet."});
}

TEST_F(Dispatch, BackWithoutAnOwnerClosesTheMenu) {
  game.openMenu("room", {"Door"});
  game.takeOutputs();
  game.dispatch(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Back.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
}

TEST_F(Dispatch, ReturnTargetsFollowHowARootMenuWasReached) {
  game.openMenu("main", {"Party"});
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = true;
  game.openMenu("team", {"Zap"});
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = false;
  EXPECT_EQ(game.menus().returnTargets().at("team"), "main");
  game.takeOutputs();
  game.dispatch(Action::Back);
  EXPECT_EQ(game.menus().current(), "main");
  EXPECT_EQ(texts(), std::vector<std::string>{"Zariviv. 1 of 11"});

  game.menus().close();
  game.openMenu("room", {"Door"});
  game.openMenu("team", {"Zap"});
  EXPECT_EQ(game.menus().returnTargets().at("team"), "");
  game.takeOutputs();
  game.dispatch(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Back."});

  game.openMenu("itemgroups", {"Medicine"});
  game.openMenu("inventory", {"Potion"});
  EXPECT_EQ(game.menus().returnTargets().at("inventory"), "itemgroups");
}

TEST_F(Dispatch, BackupsReturnToTheirConfirmationThenToTheSlots) {
  game.openSlotsMenu({"Slot 1", "Slot 2"}, 1, "Restore");
  game.openBackupsMenu({"Monday", "Tuesday"});
  EXPECT_EQ(game.menus().returnTargets().at("backups"), "slots");
  game.menus().select(1);
  game.choose();
  EXPECT_EQ(game.menus().current(), "restoreconfirm");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Cancel", "Restore backup: Tuesday"}));
  EXPECT_EQ(game.sessionMenus().chosenBackup, 1);
  game.takeOutputs();
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "backups");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "slots");
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(game.outputQueue().last().text, "Choose save slot. Slot 2. 2 of 2");
}

TEST_F(Dispatch, SlotsReachedThroughAConfirmationReturnWhereTheConfirmationCameFrom) {
  game.openMenu("more", {"New"});
  game.openMenu("newconfirm", {"Cancel", "Start"});
  EXPECT_EQ(game.menus().returnTargets().at("newconfirm"), "more");
  game.openSlotsMenu({"Slot 1"}, 0, "");
  EXPECT_EQ(game.menus().returnTargets().at("slots"), "more");

  game.menus().setBackNavigation(true);
  game.openMenu("cloud", {"Cloud 1"});
  game.menus().setBackNavigation(false);
  EXPECT_EQ(game.menus().returnTargets().count("cloud"), 0u);
}

TEST_F(Dispatch, ChooseRefusesAStaleRowAndIgnoresUnknownMenus) {
  game.dispatch(Action::Confirm);
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(game.outputQueue().outputs().empty());

  game.openMenu("somewhere", {"a", "b", "c"});
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(game.outputQueue().outputs().empty());
  EXPECT_EQ(game.menus().current(), "somewhere");

  game.menus().select(3);
  try {
    game.choose();
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "This selection is no longer available. Open the menu again.");
    EXPECT_EQ(exceptionText(error).render(game.localization),
              "This selection is no longer available. Open the menu again.");
  }

  game.openMenu("time", {"Local"});
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(game.outputQueue().outputs().empty());
}

TEST_F(Dispatch, ChooseOffersTheFeatureHandlersBeforeTheCoreMenus) {
  struct Case {
    const char* id;
    std::string text;
  };
  const Case cases[] = {
      {"hallrecords",
       "Alma: We keep the names of winning teams here. We have no entry for your team yet. After your next League "
       "victory, I will record who was by your side."},
      {"mirror", "Davu is waiting for your next practice battle at the Trainer House."},
      {"vibrationstrength", "Vibration strength: 0 percent."},
      {"atlas", "Nearest Dizirud Center. 1 of 4"},
      {"glyphet_book",
       "Letter A. This shape has not been added through a catch or an Glyphet you already own. The book records A to "
       "Z; sightings alone are not catches."},
  };
  for (const Case& c : cases) {
    game.openMenu(c.id, {"row"});
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(texts(), std::vector<std::string>{c.text}) << c.id;
  }
}

}  // namespace
}  // namespace yorl
