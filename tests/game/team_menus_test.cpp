// The party screen's rows and binder, a member's menu, the vibration strength menu and the session confirmations.
#include <gtest/gtest.h>

#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/played_harness.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

// Every test plays through a whole game made by the harness. The harness is declared before the
// reference because members are initialised in declaration order and the reference is bound to the
// harness's game.
class TeamMenus : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;

  // Drops whatever building the game queued, so the first takeTexts in a test returns only what
  // that test caused.
  void SetUp() override { game.takeOutputs(); }

  // With eggSteps at 0 the member is a hatched Zevuduz. A value above 0 makes it an egg, and the
  // number also selects the hatch hint the tests expect.
  Zevuduz member(std::int32_t species, std::int32_t level, std::int32_t hp, std::int32_t eggSteps = 0) {
    Zevuduz z;
    z.species = species;
    z.level = level;
    z.hp = hp;
    z.eggSteps = eggSteps;
    return z;
  }

  // Renders the labels in row order. With membersOnly the action rows after the party are left
  // out, so the result has one row per party member.
  std::vector<std::string> rendered(bool membersOnly) {
    std::vector<std::string> rows;
    for (const LocalizedText& text : game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(membersOnly))
      rows.push_back(text.render(game.localization));
    return rows;
  }
};

TEST_F(TeamMenus, PartyScreenRowsFollowThePartyBattleAndChallenge) {
  game.state.party = {member(25, 12, 30)};
  EXPECT_EQ(rendered(false),
            (std::vector<std::string>{"Sparkmouse, level 12, HP 30 of 34", "Held items", "Compare party stats"}));
  // Six members and three actions make nine rows: 0 to 5 are members, 6 is held items, 7 is
  // sorting and 8 is comparing. The party of one above had only three rows, because sorting is not
  // offered for a single member.
  game.state.party.assign(6, member(1, 5, 20));
  EXPECT_EQ(rendered(false).size(), 9u);
  EXPECT_EQ(rendered(false)[7], "Sort party");
  EXPECT_EQ(rendered(true), std::vector<std::string>(6, "Seedling, level 5, HP 20 of 20"));
  // A running battle takes the sort row away, so comparing moves up from index 7 + 1 to index 7.
  game.battle.running = true;
  EXPECT_EQ(rendered(false).size(), 8u);
  EXPECT_EQ(rendered(false)[7], "Compare party stats");
  // The battle is switched off first so that the missing row below can only come from the active
  // challenge.
  game.battle.running = false;
  game.findFeature<TowerFeature>()->run().active = true;
  EXPECT_EQ(rendered(false).size(), 8u);
}

TEST_F(TeamMenus, EggsShowTheirHatchHintAndRowsKeepTheMemberAsItWas) {
  // The two eggs differ only in their steps, 5 and 50, which fall on different sides of a hint
  // boundary.
  game.state.party = {member(25, 12, 30), member(1, 1, 10, 5), member(1, 1, 10, 50)};
  const std::vector<LocalizedText> labels = game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(true);
  // Changed after the labels were built. The first label still says 30, so a label carries the
  // values from when it was made and does not read the party while rendering.
  game.state.party[0].hp = 1;
  EXPECT_EQ(labels[0].render(game.localization), "Sparkmouse, level 12, HP 30 of 34");
  EXPECT_EQ(labels[1].render(game.localization),
            "Dizirud Egg. Its pale shell is covered with irregular spots. Sounds can be heard coming from inside! It "
            "will hatch soon!");
  EXPECT_EQ(labels[2].render(game.localization),
            "Dizirud Egg. Its pale shell is covered with irregular spots. It looks like this Egg will take a long "
            "time to hatch.");
}

TEST_F(TeamMenus, TheBinderAcceptsOnlyItsMenusAndMarksPartyMembers) {
  game.state.party = {member(25, 12, 30), member(1, 1, 10, 5)};
  // The bare id teamchoice is refused although teamchoice:anything passes further down: the colon
  // is part of the accepted prefix.
  for (const std::string id : {"teamchoice", "room", "", "debug_friendship_actions"}) {
    EXPECT_THROW(game.featureContext().links.get<ZevuduzTexts>().teamMenuRows(id, {LocalizedText("Row")}),
                 std::invalid_argument)
        << id;
  }
  try {
    game.featureContext().links.get<ZevuduzTexts>().teamMenuRows("other", {});
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid team presentation menu");
  }
  // A known menu id is not enough; an empty row list is refused as well.
  EXPECT_THROW(game.featureContext().links.get<ZevuduzTexts>().teamMenuRows("team", {}), std::invalid_argument);
  EXPECT_EQ(game.featureContext().links.get<ZevuduzTexts>().teamMenuRows("teamchoice:anything", {LocalizedText("Row")}),
            std::vector<std::string>{"Row"});

  // Members and the actions after them are counted apart, as the player hears them.
  game.featureContext().links.get<ZevuduzTexts>().openPartyMenu();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Sparkmouse, level 12, HP 30 of 34. Dizirud 1 of 2"});
  // With two members, rows 2 to 4 are the three actions. Row 3 is therefore counted as 3 - 2 + 1,
  // action 2 of 3.
  game.menus().select(3);
  game.menus().announceFocused(AudioEvent::MenuMove, {});
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Sort party. Action 2 of 3"});
  game.menus().select(0);
  ASSERT_TRUE(game.keys().focusedZevuduzEntry().has_value());
  EXPECT_EQ(game.keys().focusedZevuduzEntry()->species, 25u);
  game.menus().select(1);
  EXPECT_TRUE(game.keys().focusedZevuduzEntry()->egg);
  // Row 2 is the first row past the two members, so there is no party entry behind it.
  game.menus().select(2);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());

  game.featureContext().core.dispatch(Action::VibrationStrength);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value()) << "the strength rows are not party members";
}

TEST_F(TeamMenus, AMemberMenuHasSixRows) {
  game.state.party = {member(25, 12, 30)};
  // The argument is a party index and becomes the suffix of the menu id, which is how the later
  // choice knows its member.
  game.featureContext().links.get<ZevuduzTexts>().openTeamChoiceMenu(0);
  EXPECT_EQ(game.menus().current(), "teamchoice:0");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Summary", "Move to the head of the party", "Sort moves", "Give a held item",
                                      "Take the held item", "Use a field move"}));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Summary. 1 of 6"});
}

TEST_F(TeamMenus, ChoosingAVibrationStrengthSetsItAndShowsItOnTheController) {
  // Rows stand for steps of ten from 0 to 100, eleven in all. The strength of 70 is row 7 and is
  // announced as 8 of 11.
  game.action(Action::VibrationStrength);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"70 percent, current. 8 of 11"});
  // Both ends of the range and one value between them, each chosen while the previous choice is
  // still in force.
  for (int row : {0, 10, 3}) {
    game.menus().select(row);
    game.action(Action::Confirm);
    EXPECT_EQ(game.state.vibrationStrength, row * 10);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    // Confirming gives one output that carries both the words and the vibration. The menu stays
    // open on the same row without announcing itself again.
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].text, "Vibration strength: " + std::to_string(row * 10) + " percent.");
    EXPECT_EQ(outputs[0].vibrations, std::vector<std::int32_t>{0});
    EXPECT_TRUE(outputs[0].cues.empty());
    EXPECT_EQ(game.menus().current(), "vibrationstrength");
    EXPECT_EQ(game.menus().selection(), row);
    // Checks all eleven rows, so the mark has to leave the old strength as well as appear on the
    // new one.
    for (int other = 0; other <= 10; ++other) {
      const std::string value = std::to_string(other * 10);
      EXPECT_EQ(game.menus().rows()[static_cast<std::size_t>(other)],
                other == row ? value + " percent, current" : value + " percent");
    }
  }
}

TEST_F(TeamMenus, ConfirmationsLeaveAFrameActionOrGoBack) {
  struct Case {
    std::string menu;
    Action action;
  };
  for (const Case& c : std::vector<Case>{
           {"newconfirm", Action::NewGame}, {"loadconfirm", Action::Load}, {"quitconfirm", Action::Quit}}) {
    // Opened directly with no menu beneath it, which is why Cancel further down has nowhere to
    // return to.
    game.menus().open(c.menu, {"Cancel", "Yes"});
    game.takeOutputs();
    game.menus().select(1);
    game.choose();
    // Yes only leaves a request behind: nothing is said and the menu stays open while the request
    // is pending.
    EXPECT_EQ(game.keptRequests().pending(), c.action) << c.menu;
    EXPECT_TRUE(game.takeOutputs().empty()) << c.menu;
    EXPECT_EQ(game.menus().current(), c.menu);
    // Without this the request from Yes would still be pending, and the check after Cancel could
    // not show that Cancel leaves none.
    game.keptRequests().withdraw();

    game.menus().select(0);
    game.choose();
    EXPECT_FALSE(game.keptRequests().pending().has_value());
    EXPECT_TRUE(game.menus().current().empty()) << c.menu << ": back without a return target leaves the menu";
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Back."}) << c.menu;
  }
}

}  // namespace
}  // namespace yorl
