// Landmarks and sites: the approach rule, collecting a find into the Bag, completing a quest step, surveys, the
// options menu with its help and back, and the refusals of a stale choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/exploration/exploration_feature.h"
#include "game/exploration/exploration_sites.h"
#include "game/links/exploration_links.h"
#include "game/world/world_feature.h"

#include "exploration_fixture.h"
#include "game/base/feature_groups.h"

namespace yorl {
namespace {

// The exploration quests as the game's features offer them.
ExplorationQuests& quests(test::BenchGame& game) { return game.featureContext().links.get<ExplorationQuests>(); }

using Texts = std::vector<std::string>;

class ExplorationServices : public test::ExplorationTown {};

TEST_F(ExplorationServices, AnApproachOptionRunsAtOnceOnlyForThePlayerWhoCameFromItsOrigin) {
  struct Case {
    std::optional<std::string> approach;
    Texts said;
    bool keyLeft;
  };
  for (const Case& c : {Case{"approach:town>route1", {"watch done"}, false},
                        Case{"approach:meadow>route1", {"Come down from the town first."}, true},
                        Case{std::nullopt, {"Come down from the town first."}, false}}) {
    SCOPED_TRACE(c.approach.value_or("none"));
    game->state.map = "route1";
    game->state.flags.clear();
    if (c.approach) game->state.flags.insert(*c.approach);
    game->menus().open("room", {"somebody"});
    EXPECT_EQ(talk("watcher"), c.said);
    EXPECT_EQ(c.approach && game->state.flags.contains(*c.approach), c.keyLeft);
    // No greeting and no menu: the open menu was closed before the option ran.
    EXPECT_TRUE(game->menus().current().empty());
  }
}

// The answer of a site's one option ends the visit: the room list comes back after it instead of silence.
TEST_F(ExplorationServices, ASiteObjectWithOneOptionIsDescribedThenCollected) {
  EXPECT_EQ(touch("patch"), (Texts{"Moss patch. Moss patch lies here.", "You examine the spot and find Moss.",
                                   "scrape done", "Ranger Ada. 1 of 3"}));
  EXPECT_EQ(game->menus().current(), "room");
  EXPECT_EQ(held("moss"), 1);
  EXPECT_TRUE(game->state.flags.contains("object:patch"));
  EXPECT_TRUE(game->state.flags.contains("explore:patch"));
  // Done: the repeat response and the room list, nothing else.
  const auto flags = game->state.flags;
  EXPECT_EQ(touch("patch"), (Texts{"Moss patch. Moss patch lies here.", "scrape again", "Ranger Ada. 1 of 3"}));
  EXPECT_EQ(held("moss"), 1);
  EXPECT_EQ(game->state.flags, flags);
}

TEST_F(ExplorationServices, TheFindMustFitIntoTheBag) {
  struct Case {
    std::int32_t before;
    bool collectedBefore;
    Texts said;
    std::int32_t after;
  };
  const std::string full = "There is not enough room for this find in your Bag. The site is unchanged.";
  for (const Case& c : {Case{9999, false, {full}, 9999},
                        Case{9998, false, {"You examine the spot and find Moss.", "scrape done"}, 9999},
                        // Already collected: no Bag check and no second find.
                        Case{9999, true, {"scrape done"}, 9999}}) {
    SCOPED_TRACE(c.before);
    game->state.flags.clear();
    if (c.collectedBefore) game->state.flags.insert("object:patch");
    game->state.inventory = {{"moss", c.before}};
    EXPECT_EQ(pick("patch", 0), c.said);
    EXPECT_EQ(held("moss"), c.after);
    EXPECT_EQ(game->state.flags.contains("explore:patch"), c.said != Texts{full});
    EXPECT_EQ(game->state.flags.contains("object:patch"), c.said != Texts{full} || c.collectedBefore);
  }
  // A new kind of item needs a free place among the Bag's kinds.
  game->state.flags.clear();
  game->state.inventory.clear();
  for (int kind = 0; kind < 10000; ++kind) game->state.inventory["item" + std::to_string(kind)] = 1;
  EXPECT_EQ(pick("patch", 0), Texts{full});
}

TEST_F(ExplorationServices, ACompletingOptionReadiesTheQuestAndTheCharacterAnswersAtOnce) {
  EXPECT_EQ(talk("ranger"), (Texts{"Ranger Ada: Ranger Ada says hello.", "look label. 1 of 2"}));
  EXPECT_EQ(game->menus().current(), "explore:ranger");
  EXPECT_EQ(game->menus().rows(), (Texts{"look label", "report label"}));
  // Without the moss the report's condition fails.
  EXPECT_EQ(pick("ranger", 1), Texts{"report description Check the listed clues or items first."});
  game->state.inventory["moss"] = 1;
  EXPECT_EQ(pick("ranger", 1),
            (Texts{"report done", "Ranger Ada: Ranger Ada says thanks. You receive Berry ×3 and 100 Riredorided."}));
  EXPECT_TRUE(game->state.flags.contains("explore:ranger:ready"));
  EXPECT_TRUE(game->state.flags.contains("quest:ranger"));
  EXPECT_EQ(held("moss"), 0);
  EXPECT_TRUE(game->menus().current().empty());
  // The step is done: the options are gone from the talk.
  EXPECT_EQ(talk("ranger"), Texts{"Ranger Ada: Ranger Ada says thanks."});
}

TEST_F(ExplorationServices, QuestReadinessAndTheBlockedText) {
  struct Case {
    const char* flag;
    bool ready;
  };
  const Actor& ranger = actor("town", "ranger");
  for (const Case& c : {Case{"", false}, Case{"explore:ranger:ready", true}, Case{"quest:ranger", true},
                        Case{"never", true}, Case{"story:ranger", false}}) {
    SCOPED_TRACE(c.flag);
    game->state.flags = {c.flag};
    EXPECT_EQ(quests(*game).questReadyFor(ranger), c.ready);
    EXPECT_EQ(quests(*game).questBlockedTextFor(ranger), c.ready ? "" : "Ada still waits for your report.");
  }
  // Without an exploration quest a character is always ready.
  game->state.flags.clear();
  EXPECT_TRUE(quests(*game).questReadyFor(actor("route1", "watcher")));
  EXPECT_EQ(quests(*game).questBlockedTextFor(actor("route1", "watcher")), "");
  // A quest giver holding back its reward says the blocked text.
  game->state.inventory["moss"] = 1;
  dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()).answerByRole(ranger);
  EXPECT_EQ(texts(), Texts{"Ada still waits for your report."});
  EXPECT_FALSE(game->state.flags.contains("quest:ranger"));
}

TEST_F(ExplorationServices, AQuestStepNeedsRoomForTheRewardAndTheRequiredItem) {
  // The report without its own condition, so that the quest's checks decide.
  database.explorationActions["ranger"][1].condition.clear();
  EXPECT_EQ(pick("ranger", 1), Texts{"The required item is still missing from your Bag."});
  game->state.inventory["moss"] = 1;
  game->state.money = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(pick("ranger", 1),
            Texts{"You cannot hold the reward in your Bag or purse right now. The task remains open."});
  EXPECT_FALSE(game->state.flags.contains("explore:ranger:ready"));
  EXPECT_EQ(held("moss"), 1);
}

TEST_F(ExplorationServices, ASurveyNamesEveryMissingSpecies) {
  game->state.caught.clear();
  EXPECT_EQ(pick("counter", 0), Texts{"Counter Cleo: Counter Cleo says hello. Still missing: Emberling. Shellet. "});
  game->state.caught = {4};
  EXPECT_EQ(pick("counter", 0), Texts{"Counter Cleo: Counter Cleo says hello. Still missing: Shellet. "});
  // All caught: carried out, and the quest, not ready yet, says why.
  game->state.caught = {4, 7};
  EXPECT_EQ(pick("counter", 0), (Texts{"count done", "Cleo is busy."}));
}

TEST_F(ExplorationServices, TheMenuHelpsAndClosesAndItsStaleChoicesAreRefused) {
  EXPECT_EQ(talk("ranger"), (Texts{"Ranger Ada: Ranger Ada says hello.", "look label. 1 of 2"}));
  game->menus().select(1);
  EXPECT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), Texts{"report description"});
  game->menus().select(2);
  EXPECT_THROW(exploration().explorationHelp(), std::out_of_range);
  // Rows outside the options say nothing and change nothing.
  const auto flags = game->state.flags;
  EXPECT_EQ(pick("ranger", 2), Texts{});
  EXPECT_EQ(pick("ranger", -1), Texts{});
  EXPECT_EQ(pick("nobody", 0), Texts{});
  EXPECT_EQ(game->state.flags, flags);
  // Another room, or a character that is not present now.
  game->state.map = "route1";
  EXPECT_EQ(pick("ranger", 0), Texts{"You cannot do that here right now."});
  game->state.map = "town";
  EXPECT_EQ(pick("wanderer", 0), Texts{"You cannot do that here right now."});
  game->state.flags.insert("come");
  EXPECT_EQ(pick("wanderer", 0), Texts{"follow done"});
  EXPECT_FALSE(exploration().explorationChoice("radio", 0));

  EXPECT_EQ(game->menus().current(), "explore:ranger");
  EXPECT_TRUE(game->back());
  EXPECT_EQ(texts(), Texts{"You finish examining the site."});
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_FALSE(exploration().explorationBack());
}

TEST_F(ExplorationServices, TheMenuOpensOnlyWhileThePlayerStaysAndAMovedTrailSaysSo) {
  core.interact(actor("town", "ranger"));
  game->state.map = "route1";
  runSteps();
  EXPECT_NE(game->menus().current(), "explore:ranger");
  game->state.map = "town";
  game->takeOutputs();
  // The wanderer has come and gone again.
  game->state.flags = {"come", "gone"};
  EXPECT_EQ(talk("wanderer"), Texts{"The trail has moved on. Check the next landmark."});
  EXPECT_FALSE(quests(*game).presenceHoldsFor(actor("town", "wanderer")));
  game->state.flags = {"come"};
  EXPECT_TRUE(quests(*game).presenceHoldsFor(actor("town", "wanderer")));
  EXPECT_TRUE(
      dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()).actorAvailable(actor("town", "wanderer"), true));
  game->state.flags.clear();
  EXPECT_FALSE(
      dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()).actorAvailable(actor("town", "wanderer"), true));
}

TEST_F(ExplorationServices, ASiteObjectOfTheRoomScreenAndOfUsingItGoesToTheSiteFirst) {
  WorldFeature& world = dynamic_cast<WorldFeature&>(game->feature<WorldOperations>());
  EXPECT_TRUE(world.useWorldObject(object("stone")));
  runSteps();
  EXPECT_EQ(texts(), (Texts{"Old stone. Old stone lies here.", "read label. 1 of 2"}));
  EXPECT_EQ(game->menus().current(), "explore:stone");
  EXPECT_EQ(game->menus().rows(), (Texts{"read label", "take label"}));
  EXPECT_EQ(pick("stone", 1), (Texts{"You receive Flint.", "take done"}));
  EXPECT_EQ(held("flint"), 1);
  // The menu stays open for the next option.
  EXPECT_EQ(game->menus().current(), "explore:stone");

  game->menus().close();
  world.showRoom();
  game->takeOutputs();
  const auto& entries = world.roomEntries();
  const auto patch =
      std::find_if(entries.begin(), entries.end(), [](const RoomMenuEntry& e) { return e.id == "patch"; });
  ASSERT_NE(patch, entries.end());
  game->menus().select(static_cast<int>(patch - entries.begin()));
  game->choose();
  runSteps();
  EXPECT_EQ(texts(), (Texts{"Moss patch. Moss patch lies here.", "You examine the spot and find Moss.", "scrape done",
                            "Ranger Ada. 1 of 2"}));
}

TEST_F(ExplorationServices, AStoryStepWaitsForItsExplorationQuest) {
  database.story["scribe"] = StoryEntry{"", "", "", 1, false};
  person("town", "scribe", "story", "Scribe Sol");
  database.explorationQuests["scribe"] = ExplorationQuest{"flag:never", "world.exploration_quests.scribe.blocked"};
  messages["world.exploration_quests.scribe.blocked"] = "Sol waits for the survey.";
  database.localization = Localization();
  database.localization.addCatalog({{"game", {test::catalogDocument("en", messages, messages)}}});
  game->localization = database.localization;
  game->feature<WorldOperations>().indexActors();
  EXPECT_EQ(talk("scribe"), Texts{"Sol waits for the survey."});
  // The story's own done flag counts as the step being done.
  EXPECT_FALSE(actorQuestDone(game->state, actor("town", "scribe")));
  game->state.flags.insert("quest:scribe");
  EXPECT_FALSE(quests(*game).questReadyFor(actor("town", "scribe")));
  // Ready: the story's own handling finishes the step.
  game->state.flags.insert("never");
  EXPECT_EQ(talk("scribe"), Texts{"Scribe Sol: Scribe Sol says thanks."});
  EXPECT_TRUE(game->state.flags.contains("story:scribe"));
  game->state.flags = {"story:scribe"};
  EXPECT_TRUE(actorQuestDone(game->state, actor("town", "scribe")));
  EXPECT_EQ(talk("scribe"), Texts{"Scribe Sol: Scribe Sol says thanks."});
}

}  // namespace
}  // namespace yorl
