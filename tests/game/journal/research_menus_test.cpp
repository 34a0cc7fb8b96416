// Talking to researchers and stations, the research menus, the evaluation with its reward limits, and the help and
// back actions of the three menus.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/journal/journal_fixture.h"
#include "game/journal/research_feature.h"
#include "game/links/battle_links.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

// Expected ending of the speech when the stations of a task differ in method, as walking and
// fishing do here. It begins with a space because it is appended directly to the dialogue text.
constexpr const char* kMixed = " Note the stated place, time of day and encounter method for each observation.";

class ResearchMenus : public test::JournalTown {
 protected:
  // Sets the notes of both stations that the journal town lists for the scholar, so the task is
  // ready for evaluation without any sighting being made.
  void recordAll() { game->state.flags.insert({"research:note:walk_post", "research:note:fish_post"}); }
  // Talks to the researcher; the research menu opens behind the speech.
  void openResearch() {
    // The speech comes first and the menu behind it, so talk has to run the whole exchange before
    // the menu can be checked. A failed ASSERT leaves only this helper; the calling test would go
    // on.
    talk("scholar");
    ASSERT_EQ(game->menus().current(), "research");
    // Drops what opening the menu has put out, so the next pick or help returns only its own
    // texts.
    game->takeOutputs();
  }
};

// Each case changes content or flags, talks to the scholar once and compares the first output.
// Recorded and evaluated tasks replace the instruction about methods with a sentence of their own,
// and the evaluated one also uses the dialogue for afterwards.
TEST_F(ResearchMenus, TheResearcherNotesThePlayerAndGivesTheInstructionOfItsTask) {
  struct Case {
    std::string name;
    std::function<void(Database&, State&)> setup;
    std::string said;
  };
  // The setups receive the database as well as the state because the instruction is derived from
  // the methods of the observations: both walking, both ordinary, or a mixture.
  const std::vector<Case> cases = {
      {"mixed methods", [](Database&, State&) {}, std::string("Timo: Timo asks for help.") + kMixed},
      {"all walking",
       [](Database& content, State&) { content.researchObservations.at("fish_post").method = "walking"; },
       "Timo: Timo asks for help. Wild encounters while walking at the specified places and times are enough."},
      {"all ordinary",
       [](Database& content, State&) {
         content.researchObservations.at("fish_post").method = "ordinary";
         content.researchObservations.at("walk_post").method = "ordinary";
       },
       "Timo: Timo asks for help. Wild encounters count from our first conversation, in the specified areas and at "
       "the specified times."},
      {"all recorded",
       [](Database&, State& state) {
         state.flags.insert({"research:note:walk_post", "research:note:fish_post"});
       },
       "Timo: Timo asks for help. All observations are recorded. Let us evaluate your results."},
      {"evaluated", [](Database&, State& state) { state.flags.insert("research:done:scholar"); },
       "Timo: This research task is complete. Timo says thanks."},
  };
  for (const Case& c : cases) {
    // The setups write into the shared database and flags, so both are put back before each case.
    // Otherwise the "ordinary" of the third case would still be in the content for the later ones.
    game->state.flags.clear();
    database.researchObservations.at("walk_post").method = "walking";
    database.researchObservations.at("fish_post").method = "fishing";
    c.setup(database, game->state);
    game->takeOutputs();
    // Calls interact directly because the cues of the first output are checked too, and the menu
    // must still be waiting when the speech is taken.
    game->interact(actor("scholar"));
    const std::vector<GameOutput> said = game->takeOutputs();
    ASSERT_FALSE(said.empty()) << c.name;
    EXPECT_EQ(said[0].text, c.said) << c.name;
    EXPECT_EQ(said[0].cues, std::vector<AudioEvent>{AudioEvent::NPCInteract}) << c.name;
    // The flags were cleared at the start of the pass and no setup adds this one, so the
    // conversation itself must have set it.
    EXPECT_TRUE(game->state.flags.contains("journal:scholar")) << c.name;
    EXPECT_EQ(research().currentResearcher, "scholar");
    // The menu opens in a deferred step; before the steps run, only the speech has been put out.
    runSteps();
    EXPECT_EQ(game->menus().current(), "research") << c.name;
  }
}

// A station answers in one of two ways: name and hint while its observation is open, or
// description and reply as two separate texts once it is recorded.
TEST_F(ResearchMenus, AStationSpeaksItsHintUntilRecordedThenItsDescriptionAndReply) {
  game->state.map = "route1";
  game->state.flags.insert("journal:scholar");
  // The researcher counts as met before the hint is built, since the hint depends on that flag.
  // Building the expected text with the same function keeps this test to the name in front of it;
  // the wording of hints is tested with the observations.
  const std::string hint = researchHintText(game->state, database, game->localization, "walk_post",
                                            database.researchObservations.at("walk_post"));
  EXPECT_EQ(talk("walk_post"), std::vector<std::string>{"Meadow Post. " + hint});
  // Unlike the researcher, a station opens no menu.
  EXPECT_TRUE(game->menus().current().empty());
  const std::vector<std::string> recorded = {"Meadow Post. Watch a Sparrit on the route.",
                                             "This observation is already recorded. Lovely!"};
  game->state.flags.insert("research:note:walk_post");
  EXPECT_EQ(talk("walk_post"), recorded);
  // After the evaluation every station counts as recorded.
  game->state.flags = {"journal:scholar", "research:done:scholar"};
  // The flags were replaced as a whole, so walk_post has no note of its own here. The done flag of
  // its researcher is enough to give the recorded answer.
  EXPECT_EQ(talk("walk_post"), recorded);
}

// Runs the same checks twice, once with a battle running and once with an active tower run.
// Claimed means that researchInteraction returns true although it says and changes nothing.
TEST_F(ResearchMenus, DuringABattleOrATowerRunTheResearchPeopleAreClaimedSilently) {
  for (const std::function<void(bool)>& hold : std::vector<std::function<void(bool)>>{
           [this](bool on) { game->battle.running = on; },
           [this](bool on) { game->findFeature<TowerFeature>()->run().active = on; }}) {
    // A marker value that is no researcher's id; if a claimed interaction still chose its
    // researcher, it would be overwritten.
    research().currentResearcher = "before";
    hold(true);
    game->takeOutputs();
    EXPECT_TRUE(research().researchInteraction(actor("scholar")));
    EXPECT_TRUE(research().researchInteraction(actor("walk_post")));
    EXPECT_TRUE(game->takeOutputs().empty());
    // An empty output queue alone would not be enough, because the research menu is opened by a
    // deferred step and could still appear later.
    EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
    EXPECT_EQ(research().currentResearcher, "before");
    // Released before the next pass, so the tower run is tested without a running battle.
    hold(false);
  }
  // A person with a role outside research is not claimed, even when nothing is being held.
  EXPECT_FALSE(research().researchInteraction(actor("quester")));
}

TEST_F(ResearchMenus, TheMenuFollowsTheTaskFromOpenToEvaluated) {
  // One of the two observations is noted, so the task starts out partly done and the evaluation
  // must still be refused.
  game->state.flags.insert("research:note:walk_post");
  openResearch();
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Read the task and observations", "Discuss the results",
                                                            "Mark an observation location as a destination"}));
  const std::string progress = research().researchProgressText("scholar");
  EXPECT_EQ(pick(0), std::vector<std::string>{progress});
  EXPECT_EQ(helpOf(0), std::vector<std::string>{progress});
  // With a note missing, the row explains the refusal and repeats the progress instead of opening
  // the confirmation.
  EXPECT_EQ(pick(1), std::vector<std::string>{"Some observations are still missing for the evaluation. " + progress});

  game->state.flags.insert("research:note:fish_post");
  // The conversation is held again so that the menu is built with the second note in place; its
  // second row then reports that everything is recorded.
  openResearch();
  EXPECT_EQ(game->menus().rows().at(1), "Discuss the results, all observations recorded");
  pick(1);
  ASSERT_EQ(game->menus().current(), "research_submit");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Evaluate the results and complete the task now", "Keep researching"}));
  // Keeping on researching leads back to the row that asked, as Back does.
  EXPECT_EQ(pick(1), std::vector<std::string>{"Discuss the results, all observations recorded. 2 of 3"});
  // Selection counts from 0 while the spoken position counts from 1, so row 1 is announced as "2
  // of 3".
  EXPECT_EQ(game->menus().current(), "research");
  EXPECT_EQ(game->menus().selection(), 1);
  pick(1);
  (void)game->takeOutputs();

  // Selects and chooses by hand because the cues of the reward are checked, and pick returns only
  // texts.
  game->menus().select(0);
  game->choose();
  const std::vector<GameOutput> reward = game->takeOutputs();
  ASSERT_FALSE(reward.empty());
  EXPECT_EQ(reward[0].text, "Timo: Timo says thanks. You receive 500 Riredorided and Great Ball.");
  EXPECT_EQ(reward[0].cues, std::vector<AudioEvent>{AudioEvent::ItemPickup});
  EXPECT_EQ(game->state.money, 500);
  EXPECT_EQ(game->state.bagCount("greatball"), 1);
  EXPECT_TRUE(game->state.flags.contains("research:done:scholar"));
  // The research menu returns in a deferred step after the reward speech, with rows that now say
  // completed.
  runSteps();
  EXPECT_EQ(game->menus().current(), "research");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Read the task and observations, completed",
                                                            "Discuss the results, already completed",
                                                            "Mark an observation location as a destination"}));
  EXPECT_EQ(pick(1), std::vector<std::string>{"You have already finished this evaluation."});
  EXPECT_TRUE(pick(0).at(0).starts_with("This research is complete."));
  // Checked after the finished evaluation row was chosen again: a second payment would have made
  // it 1000.
  EXPECT_EQ(game->state.money, 500) << "paid once";
}

// A reward is given completely or not at all. The cases lie on both sides of each limit, and one
// tries to evaluate away from the researcher's room.
TEST_F(ResearchMenus, TheEvaluationKeepsEveryRecordWhenTheRewardDoesNotFit) {
  constexpr std::int32_t kMostMoney = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::string name;
    std::function<void(Game&)> setup;
    bool accepted;
  };
  // The reward is 500 and one greatball. Money of the maximum minus 500 ends exactly on the
  // maximum and is accepted; minus 499 would end one above it and is refused. In the bag, 9998
  // plus one reaches 9999, while a full 9999 has no room.
  const std::vector<Case> cases = {
      {"money to exactly the most", [](Game& g) { g.state.money = kMostMoney - 500; }, true},
      {"one more", [](Game& g) { g.state.money = kMostMoney - 499; }, false},
      {"reward item at the most", [](Game& g) { g.state.inventory["greatball"] = 9999; }, false},
      {"reward item one below the most", [](Game& g) { g.state.inventory["greatball"] = 9998; }, true},
      {"another room", [](Game& g) { g.state.map = "town"; }, false},
  };
  for (const Case& c : cases) {
    game->state.flags = {"journal:scholar"};
    recordAll();
    game->state.money = 0;
    game->state.inventory.clear();
    game->state.map = "lab";
    // Set by hand because the confirmation menu is opened directly below, without the conversation
    // that would choose the researcher.
    research().currentResearcher = "scholar";
    c.setup(*game);
    // Copied after the setup, so the comparisons measure only what the evaluation changes,
    // starting from the limit values of the case.
    const State before = game->state;
    game->menus().open("research_submit", {"Evaluate", "Keep"});
    const std::vector<std::string> said = pick(0);
    if (c.accepted) {
      EXPECT_TRUE(game->state.flags.contains("research:done:scholar")) << c.name;
      EXPECT_EQ(game->state.bagCount("greatball"), before.bagCount("greatball") + 1) << c.name;
      EXPECT_EQ(game->state.money, before.money + 500) << c.name;
      continue;
    }
    EXPECT_EQ(game->state.flags, before.flags) << c.name;
    EXPECT_EQ(game->state.money, before.money) << c.name;
    EXPECT_EQ(game->state.inventory, before.inventory) << c.name;
    if (c.name == "another room") {
      EXPECT_EQ(said, (std::vector<std::string>{"Visit the researcher again to evaluate your results.",
                                                "Read the task and observations. 1 of 3"}));
      // In the wrong room the player is sent back to the research menu, whereas a reward that does
      // not fit leaves the confirmation open.
      EXPECT_EQ(game->menus().current(), "research");
    } else {
      EXPECT_EQ(said,
                std::vector<std::string>{"There is not enough room for the reward yet. Your records will be kept."})
          << c.name;
      EXPECT_EQ(game->menus().current(), "research_submit") << c.name;
    }
  }
}

TEST_F(ResearchMenus, ARewardOfMoneyAloneIsAnnouncedWithThePickupSound) {
  // Relies on the scholar being the last person placed in the lab; fillJournalTown adds it after
  // parcel_report. Somebody added behind it would lose the item instead.
  database.maps["lab"].actors.back().giftItem.clear();
  game->state.flags = {"journal:scholar"};
  recordAll();
  research().currentResearcher = "scholar";
  game->menus().open("research_submit", {"Evaluate", "Keep"});
  game->takeOutputs();
  game->menus().select(0);
  game->choose();
  const std::vector<GameOutput> said = game->takeOutputs();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0].text, "Timo: Timo says thanks. You receive 500 Riredorided.");
  EXPECT_EQ(said[0].cues, std::vector<AudioEvent>{AudioEvent::ItemPickup});
}

TEST_F(ResearchMenus, TheLocationsMarkTheStationRoomsAndEveryMenuHasItsHelpAndBack) {
  // Only the second station is noted, so the location rows show both endings, and the evaluation
  // stays closed until the other note is added further down.
  game->state.flags.insert("research:note:fish_post");
  openResearch();
  EXPECT_EQ(helpOf(1), std::vector<std::string>{"Discusses your wild sightings. A final confirmation is required."});
  EXPECT_EQ(helpOf(2),
            std::vector<std::string>{"Marks a starting point in the observation area as a navigation destination."});
  pick(2);
  ASSERT_EQ(game->menus().current(), "research_locations");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Sparrit: route1 name, sighting missing", "Flopfish: shore name, observed"}));
  EXPECT_EQ(helpOf(1), std::vector<std::string>{
                           "Fish a Flopfish at the shore. Confirm to mark this observation location for navigation."});
  // Two stations give the rows 0 and 1, so 2 is the first index past the end. Help and choice both
  // have to reject it.
  EXPECT_THROW(research().help("research_locations", 2), std::out_of_range);
  EXPECT_THROW(research().choose("research_locations", 2), std::out_of_range);
  // The station's own room, though the observation counts in the cave as well.
  pick(1);
  // The observation accepts shore and cave, but the destination is the room in which fish_post
  // stands.
  EXPECT_TRUE(game->state.flags.contains("nav:shore"));

  research().researchLocationsMenu();
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "research");
  // walk_post is still missing, so choosing the evaluation stays in this menu; once its note is
  // added, the same row opens the confirmation.
  pick(1);
  EXPECT_EQ(game->menus().current(), "research");
  game->state.flags.insert("research:note:walk_post");
  pick(1);
  ASSERT_EQ(game->menus().current(), "research_submit");
  EXPECT_EQ(helpOf(0), std::vector<std::string>{"Confirms the one-time evaluation of your complete records and "
                                                "completes the research task."});
  EXPECT_EQ(helpOf(1), std::vector<std::string>{"Leaves all observations and rewards unchanged."});
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "research");
  game->action(Action::Back);
  EXPECT_NE(game->menus().current(), "research");
}

}  // namespace
}  // namespace yorl
