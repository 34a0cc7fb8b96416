// Action dispatch and back handling: pick prompts, the partner contest, reordering, vibration strength,
// the start screen, the recorded return targets and the confirmed-row dispatch.
#include <gtest/gtest.h>

#include <deque>

#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/game_test_support.h"
#include "game/links/battle_links.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/party/party_feature.h"
#include "game/session/session_feature.h"
#include "game/settings/system_menu_origin.h"

namespace yorl {
namespace {

using test::kUnavailable;

// Drives a Game built by the harness, mostly through the core's dispatch, and judges it by its
// menus, its kept requests and the outputs it leaves in the queue.
class Dispatch : public ::testing::Test {
 protected:
  test::GameHarness harness;
  // Members are initialized in declaration order, so the harness has to stay above this reference,
  // which binds to the game the harness owns.
  Game& game = *harness.game;

  // Takes away whatever building the game put out, so the first expectation of a test sees only
  // what the test caused.
  void SetUp() override { game.takeOutputs(); }
  // Taking the texts also empties the queue, so each expectation lists exactly what was said since
  // the one before it.
  std::vector<std::string> texts() { return harness.takeTexts(); }
};

TEST_F(Dispatch, APickPromptMapsGuidanceAndQuickActionAndRefusesTheRest) {
  // The flag alone puts the game into the pick prompt. No menu is open and no battle is marked as
  // running.
  game.battle.attackSwitchPending = true;
  game.outputQueue().present("The foe switched.", AudioEvent::MenuMove, false);
  game.takeOutputs();
  // Guidance says the last message again. It is still known here although takeOutputs has already
  // emptied the queue.
  game.featureContext().core.dispatch(Action::Guidance);
  EXPECT_EQ(texts(), std::vector<std::string>{"The foe switched."});
  // QuickAction gets past the prompt to its own handler. That answers that there is no battle,
  // because battle.running was never set.
  game.featureContext().core.dispatch(Action::QuickAction);
  EXPECT_EQ(texts(), std::vector<std::string>{"No battle is in progress."});
  game.featureContext().core.dispatch(Action::Party);
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud to continue the battle."});
  // A bare number cast to Action meets the same refusal as the named action Party.
  game.featureContext().core.dispatch(static_cast<Action>(40));
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud to continue the battle."});
}

TEST_F(Dispatch, APartnerContestEndsWithBackAndRefusesOtherScreens) {
  // Setting the round by hand is enough to make the contest count as under way. A round of -1,
  // checked below, means there is none.
  game.feature<EventsFeature>().partnerContest().round = 2;
  game.menus().open("partnerround", {"Sing"});
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::MainMenu);
  EXPECT_EQ(texts(), std::vector<std::string>{"Finish or cancel the partner contest first."});
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(game.feature<EventsFeature>().partnerContest().round, -1);
  EXPECT_TRUE(game.menus().current().empty());
  // The outputs are taken once and checked whole. Calling texts() first would empty the queue and
  // lose the cue.
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "The partner contest is over. No score is recorded.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
}

TEST_F(Dispatch, ForcedPicksRefuseBackAndStayOpen) {
  game.menus().open("forcedpick", {"Sparkmouse"});
  game.takeOutputs();
  // Back is refused on two paths with different texts: through dispatch here, and through
  // game.back() below. The latter returns true because it has dealt with the key, and neither path
  // closes the menu.
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Choose a Dizirud that can battle."});
  EXPECT_EQ(game.menus().current(), "forcedpick");
  ASSERT_TRUE(game.back());
  EXPECT_EQ(texts(), std::vector<std::string>{"Confirm the required battle choice."});
  EXPECT_EQ(game.menus().current(), "forcedpick");
}

TEST_F(Dispatch, TeamOrderMovesMembersAndStopsAtTheEdges) {
  // Row and party index must agree, so three members stand behind the three rows of the menu.
  game.state.party.resize(3);
  game.state.party[0].species = 25;
  game.state.party[0].nickname = "Zap";
  game.state.party[1].species = 1;
  game.menus().open("teamorder", {"Zap", "Seedling", "Egg"});
  game.takeOutputs();
  // Left means one place earlier. The focus is on row 0, so there is no place to move to and the
  // order stays as it is.
  game.featureContext().core.dispatch(Action::Left);
  EXPECT_EQ(texts(), std::vector<std::string>{"Already at the end of the list."});
  // Members 0 and 1 change places and the focus follows the moved one to index 1. The spoken
  // position counts from one, so index 1 is heard as position 2.
  game.featureContext().core.dispatch(Action::MoveLater);
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(game.state.party[1].nickname, "Zap");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Seedling", "Zap", "Egg"}));
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Zap moved to position 2.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});

  // Zap now stands at index 1 and could move up, so the refusal comes from the battle and not from
  // the edge of the list.
  game.battle.running = true;
  game.featureContext().core.dispatch(Action::MoveEarlier);
  EXPECT_EQ(texts(),
            std::vector<std::string>{"You cannot change the party order during a battle or a Tower challenge."});
  // The battle has to be over before this step, or its refusal would hide the answer for a missing
  // menu.
  game.battle.running = false;
  game.menus().close();
  game.featureContext().core.dispatch(Action::MoveEarlier);
  EXPECT_EQ(texts(), std::vector<std::string>{"Open a move list or the party sorting menu first."});
}

TEST_F(Dispatch, MoveListsReorderUnlessAStruggleRowIsShown) {
  // The rebuilt rows further down read the maximum PP from these entries, which gives their "out
  // of 35".
  for (const char* id : {"tackle", "growl"}) {
    harness.database.moves[id].identifier = id;
    harness.database.moves[id].pp = 35;
  }
  game.state.party.resize(1);
  // Growl holds 40 PP against a maximum of 35. The rebuilt row shows the number as stored, "PP 40
  // out of 35", without lowering it.
  game.state.party[0].moves = {{"tackle", 35, 0, std::nullopt}, {"growl", 40, 0, std::nullopt}};
  game.menus().open("moves:0", {"Tackle", "Growl", "Struggle"});
  game.takeOutputs();
  // The focus is on Tackle, not on Struggle. The presence of the Struggle row is enough to block
  // moving any row of this list.
  game.featureContext().core.dispatch(Action::Right);
  EXPECT_EQ(texts(), std::vector<std::string>{"Struggle cannot be moved."});
  game.menus().replaceRows({"Tackle", "Growl"});
  // Row 1 is the last of the two remaining rows, so moving right from it meets the end of the
  // list.
  game.menus().select(1);
  game.featureContext().core.dispatch(Action::Right);
  EXPECT_EQ(texts(), std::vector<std::string>{"Already at the end of the list."});
  // Reordering builds the list again, and this mark of where the list was opened from has to
  // survive that.
  game.feature<PartyFeature>().movesFromProfile = true;
  game.featureContext().core.dispatch(Action::Left);
  EXPECT_EQ(game.state.party[0].moves[0].id, "growl");
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_TRUE(game.feature<PartyFeature>().movesFromProfile);
  // The list is built again in its new order.
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Growl, PP 40 out of 35", "Tackle, PP 35 out of 35"}));
  // The silent rebuild of the list leaves nothing behind but the confirmation.
  std::vector<GameOutput> outputs = game.takeOutputs();
  // A second output here would mean that the rebuild had announced the focused row as well as the
  // move.
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Moved Growl to position 1.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
}

TEST_F(Dispatch, VibrationStrengthOpensOnTheCurrentStrength) {
  game.featureContext().core.dispatch(Action::VibrationStrength);
  EXPECT_EQ(game.menus().current(), "vibrationstrength");
  // The rows go from 0 to 100 percent in steps of ten, which makes 11. A strength of 70 is
  // therefore row 7, and the spoken position is one higher: 8 of 11.
  ASSERT_EQ(game.menus().rows().size(), 11u);
  EXPECT_EQ(game.menus().rows()[0], "0 percent");
  EXPECT_EQ(game.menus().rows()[7], "70 percent, current");
  EXPECT_EQ(game.menus().selection(), 7);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "70 percent, current. 8 of 11");
  // A stored strength beyond the scale still opens the menu, with the focus on the last row, index
  // 10.
  game.state.vibrationStrength = 250;
  game.featureContext().core.dispatch(Action::VibrationStrength);
  EXPECT_EQ(game.menus().selection(), 10);
}

TEST_F(Dispatch, TheStartScreenShowsTheStartMenuAndForwardsFrameActions) {
  game.screen().atStartScreen = true;
  game.featureContext().core.dispatch(Action::Up);
  EXPECT_EQ(game.menus().current(), "start");
  // Load is not carried out by dispatch. It is kept as a request that stays pending until it is
  // withdrawn.
  game.featureContext().core.dispatch(Action::Load);
  EXPECT_EQ(game.keptRequests().pending(), Action::Load);
  game.featureContext().core.dispatch(Action::NewGame);
  // Requests queue up in the order they came, so a later NewGame does not replace the Load before
  // it.
  EXPECT_EQ(game.keptRequests().all(), (std::deque<Action>{Action::Load, Action::NewGame}));
  // One withdrawal for each of the two requests. The checks below need an empty queue to show that
  // nothing new was kept.
  game.keptRequests().withdraw();
  game.keptRequests().withdraw();
  // Even with debug mode on, DebugMenu leaves no kept request at the start screen, and neither
  // does Party.
  game.debugMode = true;
  game.featureContext().core.dispatch(Action::DebugMenu);
  EXPECT_FALSE(game.keptRequests().pending().has_value());
  game.featureContext().core.dispatch(Action::Party);
  EXPECT_FALSE(game.keptRequests().pending().has_value());
}

TEST_F(Dispatch, FrameActionsOutsideTheStartScreenNeedASafePoint) {
  // With no battle running, the request is kept outside the start screen too.
  game.featureContext().core.dispatch(Action::Backups);
  EXPECT_EQ(game.keptRequests().pending(), Action::Backups);
  game.keptRequests().withdraw();
  // During a battle the request is dropped with an explanation, not held back until the battle
  // ends.
  game.battle.running = true;
  game.featureContext().core.dispatch(Action::ExportSlot);
  EXPECT_FALSE(game.keptRequests().pending().has_value());
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "Saving and the save slots are not available during a battle. Finish the battle first."});
  game.battle.running = false;
  // With the battle over, TimeMenu meets no refusal, and nothing is put out in its place.
  game.featureContext().core.dispatch(Action::TimeMenu);
  EXPECT_TRUE(game.takeOutputs().empty());
}

TEST_F(Dispatch, ConfirmWithoutAMenuShowsTheRoomAndTheEmptyPartyIsNamed) {
  game.featureContext().core.dispatch(Action::Confirm);
  // The empty home room is only heard.
  EXPECT_EQ(game.outputQueue().last().cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  // The output checked above carries a cue but no text, so the list of texts stays empty.
  EXPECT_TRUE(texts().empty());
  game.featureContext().core.dispatch(Action::Party);
  EXPECT_EQ(texts(), std::vector<std::string>{"You have no Dizirud yet."});
}

TEST_F(Dispatch, BackWithoutAnOwnerClosesTheMenu) {
  // No return target leads on from this menu, so Back closes it and says so with the cancel cue.
  game.menus().open("room", {"Door"});
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Back.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
}

TEST_F(Dispatch, ReturnTargetsFollowHowARootMenuWasReached) {
  game.menus().open("main", {"Party"});
  // The flag counts at the moment the team menu opens, so it is set just before and cleared just
  // after. The recorded target "main" outlives it.
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = true;
  game.menus().open("team", {"Zap"});
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = false;
  EXPECT_EQ(game.menus().returnTargets().at("team"), "main");
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(game.menus().current(), "main");
  // The main menu was opened above with a single row but comes back with 11, so Back builds it
  // again instead of restoring the old rows.
  EXPECT_EQ(texts(), std::vector<std::string>{"Zariviv. 1 of 11"});

  game.menus().close();
  game.menus().open("room", {"Door"});
  // Opened over the room menu without the flag, team gets a new record that replaces "main". Back
  // then closes the menu instead of leading anywhere.
  game.menus().open("team", {"Zap"});
  EXPECT_EQ(game.menus().returnTargets().at("team"), "");
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Back."});

  game.menus().open("itemgroups", {"Medicine"});
  game.menus().open("inventory", {"Potion"});
  // The inventory records the item groups as its target without any flag being set.
  EXPECT_EQ(game.menus().returnTargets().at("inventory"), "itemgroups");
}

TEST_F(Dispatch, BackupsReturnToTheirConfirmationThenToTheSlots) {
  // The slots menu opens with row 1 focused. The last check of this test relies on that row being
  // found again after two steps back.
  game.startScreen().openSlotsMenu({"Slot 1", "Slot 2"}, 1, "Restore");
  game.startScreen().openBackupsMenu({"Monday", "Tuesday"});
  EXPECT_EQ(game.menus().returnTargets().at("backups"), "slots");
  // Row 1 is Tuesday. The confirmation repeats its name, and the index is stored in chosenBackup,
  // because the confirmation's own rows no longer tell which backup was meant.
  game.menus().select(1);
  game.choose();
  EXPECT_EQ(game.menus().current(), "restoreconfirm");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Cancel", "Restore backup: Tuesday"}));
  EXPECT_EQ(game.feature<SessionMenuRecord>().menus().chosenBackup, 1);
  game.takeOutputs();
  // The way back runs through both recorded targets, from the confirmation to the backups and from
  // there to the slots.
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "backups");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "slots");
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(game.outputQueue().last().text, "Choose save slot. Slot 2. 2 of 2");
}

TEST_F(Dispatch, SlotsReachedThroughAConfirmationReturnWhereTheConfirmationCameFrom) {
  game.menus().open("more", {"New"});
  game.menus().open("newconfirm", {"Cancel", "Start"});
  EXPECT_EQ(game.menus().returnTargets().at("newconfirm"), "more");
  // Slots opened from a confirmation take over that confirmation's own target, "more". Back
  // therefore skips the question that has already been answered.
  game.startScreen().openSlotsMenu({"Slot 1"}, 0, "");
  EXPECT_EQ(game.menus().returnTargets().at("slots"), "more");

  // While back navigation is on, opening a menu records no target. Otherwise going back would
  // itself leave a new trail. The switch must be turned off again afterwards.
  game.menus().setBackNavigation(true);
  game.menus().open("cloud", {"Cloud 1"});
  game.menus().setBackNavigation(false);
  EXPECT_EQ(game.menus().returnTargets().count("cloud"), 0u);
}

TEST_F(Dispatch, ChooseRefusesAStaleRowAndIgnoresUnknownMenus) {
  // Confirm without a menu puts out the room, which is cleared away so that the silence of
  // choose() can be checked by itself.
  game.featureContext().core.dispatch(Action::Confirm);
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(game.outputQueue().outputs().empty());

  // No handler knows this id. Choosing a valid row in it says nothing and leaves the menu open.
  game.menus().open("somewhere", {"a", "b", "c"});
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(game.outputQueue().outputs().empty());
  EXPECT_EQ(game.menus().current(), "somewhere");

  // The rows are 0 to 2, so 3 is one past the end. The selection keeps that value, and choose() is
  // what refuses it.
  game.menus().select(3);
  try {
    game.choose();
    // Reached only if choose() returns normally, so a missing exception fails the test.
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "This selection is no longer available. Open the menu again.");
    // The text is checked twice: as the plain what() and as rendered through the game's
    // localization.
    EXPECT_EQ(exceptionText(error).render(game.localization),
              "This selection is no longer available. Open the menu again.");
  }

  game.menus().open("time", {"Local"});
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
       "Letter A. This shape has not been added through a catch or a Glyphet you already own. The book records A to "
       "Z; sightings alone are not catches."},
  };
  for (const Case& c : cases) {
    // The single row is a placeholder. The menu id and row index 0 decide the answer, as with
    // vibrationstrength, where row 0 stands for 0 percent.
    game.menus().open(c.id, {"row"});
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(texts(), std::vector<std::string>{c.text}) << c.id;
  }
}

}  // namespace
}  // namespace yorl
