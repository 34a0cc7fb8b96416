// Story steps: the family rule, presence and status lines, finishing a step at once or through the hand-in menu,
// the check that guards every hand-in, the Fly reward, the requirement texts and the Husknut craftsman.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/story/story_feature.h"
#include "game/story/story_fixture.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

using StorySteps = StoryTown;

// Follows story steps from the first talk to the reward in the town of the shared fixture. A step
// is done once the flag "story:" plus its id is set; until then the Bag decides whether talking
// finishes it at once, opens a "storygive:" menu or yields only words. storyHandInState is asked
// about each handed item, while storyStepHelp and storyRequirementText describe the same situation
// in words. Tests often change the Bag, flags or map while a menu is open, to show that a choice
// is judged by the state at that moment. The last tests cover the craftsman and the limits of
// openStoryTextMenu.
TEST_F(StorySteps, TheReportStepFollowsTheBriefingOrElseTheRequestOfItsFamily) {
  struct Case {
    std::vector<std::string> records;
    std::string step;
    std::string prerequisite;
  };
  // The briefing wins where the family has both, and the request serves only in its absence. Only
  // a report has a prerequisite: a_brief and a_request give empty text even though a_brief exists.
  const Case cases[] = {
      {{"a_brief", "a_request"}, "a_report", "a_brief"},
      {{"a_request"}, "a_report", "a_request"},
      {{}, "a_report", ""},
      {{"a_brief"}, "a_brief", ""},
      {{"a_brief"}, "a_request", ""},
      // The bare ending has the family with an empty base.
      {{"_brief"}, "_report", "_brief"},
      {{"_request"}, "_report", "_request"},
  };
  for (const Case& c : cases) {
    Database records;
    // Only the ids matter to this rule, so the entries stay blank.
    for (const std::string& id : c.records) records.story[id] = StoryEntry{};
    EXPECT_EQ(storyPrerequisiteStep(records, c.step), c.prerequisite) << c.step;
  }
}

TEST_F(StorySteps, AReportCharacterWaitsForItsBriefingAndSaysWhereThingsStand) {
  // The parcel is in the Bag from the start, so only the missing briefing can hold the report
  // back.
  game->state.inventory["parcel"] = 1;
  WorldFeature& presence = world();
  EXPECT_FALSE(presence.actorAvailable(actor("parcel_report"), true));
  // Talked to before the briefing, the briefing's character speaks its status line.
  EXPECT_EQ(talk("parcel_report"), (std::vector<std::string>{"Bea: Wants to talk to you about the next step."}));
  EXPECT_EQ(held("parcel"), 1);

  // The briefing asks for no item, so talking is enough to finish it and set its flag.
  EXPECT_EQ(talk("parcel_brief"), (std::vector<std::string>{"Bea: Bea says thanks."}));
  EXPECT_TRUE(game->state.flags.contains("story:parcel_brief"));
  EXPECT_TRUE(presence.actorAvailable(actor("parcel_report"), true));
  EXPECT_EQ(story().storyStepHelp(actor("parcel_report")), "Can hear your report now.");
  // The focused row of the room list says the same.
  EXPECT_EQ(world().characterHelpText(actor("parcel_report")), "Rita. Can hear your report now.");
  // An entry with count 0 is the same as no parcel: the step is still unfinished, but the help
  // falls back to the ordinary greeting.
  game->state.inventory["parcel"] = 0;
  EXPECT_EQ(story().storyStepHelp(actor("parcel_report")), "Rita says hello.");
}

TEST_F(StorySteps, OneListedItemFinishesTheStepAtOnce) {
  // Setting the flag stands in for the talk with Bea that the report depends on.
  game->state.flags.insert("story:parcel_brief");
  game->state.inventory["parcel"] = 1;
  EXPECT_EQ(talk("parcel_report"), (std::vector<std::string>{"Rita: Rita says thanks.", "You receive Great Ball ×2."}));
  EXPECT_EQ(held("parcel"), 0);
  EXPECT_EQ(held("greatball"), 2);
  EXPECT_TRUE(game->state.flags.contains("story:parcel_report"));
  // Done: the after-words, nothing taken and nothing given again.
  game->state.inventory["parcel"] = 1;
  EXPECT_EQ(talk("parcel_report"), (std::vector<std::string>{"Rita: Rita says thanks."}));
  EXPECT_EQ(held("parcel"), 1);
  EXPECT_EQ(held("greatball"), 2);
  EXPECT_EQ(story().storyStepHelp(actor("parcel_report")), "Rita says thanks.");
}

TEST_F(StorySteps, AFinishedBriefingAnswersWithTheRoomOnceItsReportIsDone) {
  game->state.flags.insert("story:parcel_brief");
  game->state.flags.insert("story:parcel_report");
  // The expected text comes from the game itself, so the test does not depend on the wording of
  // the room description.
  const std::string room = game->feature<WorldOperations>().roomDescription("town", false);
  EXPECT_EQ(talk("parcel_brief"), (std::vector<std::string>{"Bea: " + room}));
  EXPECT_EQ(story().storyStepHelp(actor("parcel_brief")), room);
}

TEST_F(StorySteps, TwoListedItemsOpenTheHandInMenuWithTheHeldOnes) {
  // Only the berry is held, so the potion gets no row although the step accepts it: two rows in
  // all, with keeping first.
  game->state.inventory["berry"] = 3;
  EXPECT_EQ(talk("trade_request").front(), "Keep the items. 1 of 2");
  EXPECT_EQ(game->menus().current(), "storygive:trade_request");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Keep the items", "Hand in Berry ×1, in the Bag: 3"}));
  // The offers do not include the row for keeping, so berry is row 1 but offer 0.
  EXPECT_EQ(story().storyGiveOffers, (std::vector<std::string>{"berry"}));
  EXPECT_EQ(story().storyStepHelp(actor("trade_request")), "Wants to talk to you about the next step.");

  EXPECT_EQ(pick(1), (std::vector<std::string>{"Tom: Tom says thanks.", "You receive Potion ×5."}));
  // One of three berries is taken, which leaves 2, and the five potions are added to none.
  EXPECT_EQ(held("berry"), 2);
  EXPECT_EQ(held("potion"), 5);
  EXPECT_TRUE(game->menus().current().empty());
}

TEST_F(StorySteps, KeepingTheItemsByRowOrBackSaysSoAndTakesNothing) {
  game->state.inventory["potion"] = 1;
  game->state.inventory["berry"] = 1;
  for (const bool byBack : {false, true}) {
    talk("trade_request");
    // Both accepted items are held, which makes two offers plus the row for keeping.
    ASSERT_EQ(game->menus().rows().size(), 3U);
    game->takeOutputs();
    if (byBack) {
      game->back();
    } else {
      game->menus().select(0);
      game->choose();
    }
    // Takes the whole outputs and not just their texts, because the cancel cue is checked as well.
    const std::vector<GameOutput> said = game->takeOutputs();
    ASSERT_FALSE(said.empty()) << byBack;
    EXPECT_EQ(said.front().text, "You keep your items.") << byBack;
    EXPECT_EQ(said.front().cues, std::vector<AudioEvent>{AudioEvent::MenuCancel}) << byBack;
    EXPECT_TRUE(game->menus().current().empty()) << byBack;
    // The offers are cleared along with the menu, so none is left over for a later one.
    EXPECT_TRUE(story().storyGiveOffers.empty()) << byBack;
    EXPECT_EQ(held("potion"), 1);
    EXPECT_EQ(held("berry"), 1);
  }
}

TEST_F(StorySteps, TheHandInGuardKeepsRoomInTheBagForTheReward) {
  // The stock after the exchange may reach 9999. With 9995 potions a berry would lead to 10000 and
  // is refused, while a potion leads to 9995 - 1 + 5 = 9999 and is accepted; 9996 potions are one
  // too many even then. A parcel is not on the step's list and counts as expired, whatever room
  // there is.
  struct Case {
    std::int32_t potions;
    std::string handed;
    HandInState state;
  };
  // The reward is 5 potions; a handed potion makes room for one of them.
  const Case cases[] = {{9995, "berry", HandInState::NoRoom},
                        {9994, "berry", HandInState::Ready},
                        {9995, "potion", HandInState::Ready},
                        {9996, "potion", HandInState::NoRoom},
                        {9995, "parcel", HandInState::Expired}};
  const StoryEntry& step = database.story.at("trade_request");
  for (const Case& c : cases) {
    game->state.inventory = {{"potion", c.potions}, {"berry", 1}};
    EXPECT_EQ(story().storyHandInState(step, c.handed), c.state) << c.potions << " " << c.handed;
  }
  // With none of the listed items in the Bag the step itself is not open, which is a different
  // answer from an open step with an unsuitable item.
  game->state.inventory = {};
  EXPECT_EQ(story().storyHandInState(step, "berry"), HandInState::NotOpen);

  // Through the menu: the refusal names the person and the menu stays for another try.
  game->state.inventory = {{"potion", 9995}, {"berry", 1}};
  // Offers follow the order of the step's list, so row 1 is the potion and row 2 the berry.
  talk("trade_request");
  EXPECT_EQ(
      pick(2),
      (std::vector<std::string>{"Tom: You need room in your Bag before we can exchange items. You keep your item."}));
  EXPECT_EQ(game->menus().current(), "storygive:trade_request");
  EXPECT_EQ(held("berry"), 1);
  EXPECT_FALSE(game->state.flags.contains("story:trade_request"));
  // Handed in once the room is made.
  game->state.inventory["potion"] = 9994;
  // The same row of the same menu works now without talking again, and 9994 + 5 just reaches the
  // limit of 9999.
  EXPECT_EQ(pick(2), (std::vector<std::string>{"Tom: Tom says thanks.", "You receive Potion ×5."}));
  EXPECT_EQ(held("potion"), 9999);
}

TEST_F(StorySteps, AnOfferGoneFromTheBagOrAFinishedStepEndsTheMenu) {
  // The step stays open through the potion while the offered berry is gone.
  game->state.inventory = {{"potion", 1}, {"berry", 1}};
  talk("trade_request");
  // The menu keeps the rows it was opened with, so row 2 still stands for the berry that is gone.
  game->state.inventory["berry"] = 0;
  EXPECT_EQ(pick(2), (std::vector<std::string>{"This handover is no longer available. Speak to Tom again."}));
  EXPECT_TRUE(game->menus().current().empty());

  game->state.inventory = {{"berry", 1}};
  talk("trade_request");
  // Finishes the step behind the open menu. The pick must then give the after-words without taking
  // the berry or paying the reward a second time.
  game->state.flags.insert("story:trade_request");
  EXPECT_EQ(pick(1), (std::vector<std::string>{"Tom: Tom says thanks."}));
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(held("berry"), 1);
  EXPECT_EQ(held("potion"), 0);

  // A person who left the room cannot take the item.
  game->state.flags.erase("story:trade_request");
  talk("trade_request");
  // Moving the player instead of Tom has the same effect: he is not on the current map when the
  // item is handed over.
  game->state.map = "route1";
  EXPECT_EQ(pick(1), (std::vector<std::string>{"You cannot hand in an item right now."}));
  EXPECT_EQ(held("berry"), 1);
}

TEST_F(StorySteps, AFlyRewardAlreadyOwnedTakesTheItemAndGivesNothing) {
  // The reward is hm02, but the Bag holds pt_hm02, which already counts as owning Fly. The step is
  // finished and the parcel taken all the same, so a player who has Fly is not stuck at it.
  game->state.inventory = {{"parcel", 1}, {"pt_hm02", 1}};
  EXPECT_EQ(talk("fly_request"),
            (std::vector<std::string>{"Finn: Finn says thanks.", "HM02 Fly is already in your Bag."}));
  EXPECT_EQ(held("parcel"), 0);
  EXPECT_EQ(held("hm02"), 0);
  EXPECT_TRUE(game->state.flags.contains("story:fly_request"));
}

TEST_F(StorySteps, AStepNamingOnlyUnknownItemsNeverOpens) {
  // The Bag is not empty, so the step stays shut because its items are unknown and not for want of
  // any item.
  game->state.inventory = {{"potion", 1}};
  game->takeOutputs();
  // Uses interact directly to get whole outputs, since the greeting must also come without a cue.
  game->interact(actor("ghost_request"));
  const std::vector<GameOutput> said = game->takeOutputs();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said.front().text, "Gus: Gus says hello.");
  EXPECT_TRUE(said.front().cues.empty());
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_FALSE(game->state.flags.contains("story:ghost_request"));
}

TEST_F(StorySteps, TheRequirementTextNamesTheLevelOrTheItemsWithTheirStock) {
  Zevuduz level12 = member(12);
  struct Case {
    StoryEntry step;
    std::map<std::string, std::int32_t> bag;
    std::vector<Zevuduz> party;
    std::string text;
  };
  // The level must match exactly, so 11 does not do for 12. A step with neither a level term nor
  // items has nothing to ask for and gives empty text. With several items one held kind is enough:
  // 2 potions and no berry still allow a hand-in.
  const Case cases[] = {
      // The level term alone decides, whatever the flag term says.
      {StoryEntry{"flag:heard,party_level:12", "", "", 1, false},
       {},
       {level12},
       "Show a Dizirud from your team at exactly level 12. Eggs do not count. Your Dizirud stays with you. A suitable "
       "Dizirud is in your team."},
      {StoryEntry{"flag:heard,party_level:12", "", "", 1, false},
       {},
       {member(11)},
       "Show a Dizirud from your team at exactly level 12. Eggs do not count. Your Dizirud stays with you. There is "
       "no suitable Dizirud in your team yet."},
      {StoryEntry{"flag:heard", "", "", 1, false}, {}, {level12}, ""},
      {StoryEntry{"", "potion,berry", "", 1, false},
       {{"potion", 2}},
       {level12},
       "Needed: one of Potion or Berry. In the Bag: Potion 2, Berry 0. You can hand in one; you keep the others."},
      {StoryEntry{"", "potion,berry,parcel", "", 1, false},
       {},
       {level12},
       "Needed: one of Potion or Berry or Parcel. In the Bag: Potion 0, Berry 0, Parcel 0. Obtain one of the listed "
       "items first."},
      // A single item is named as itself.
      {StoryEntry{"", "potion", "", 1, false},
       {{"potion", 2}},
       {level12},
       "Needed: Potion. In the Bag: 2. You can hand it in."},
      {StoryEntry{"", "berry", "", 1, false},
       {{"potion", 2}},
       {level12},
       "Needed: Berry. In the Bag: 0. Obtain it first."},
      {StoryEntry{"", "lantern", "", 1, false},
       {{"potion", 1}},
       {level12},
       "Needed: one of . In the Bag: . Obtain one of the listed items first."},
  };
  for (const Case& c : cases) {
    game->state.inventory = c.bag;
    game->state.party = c.party;
    // The condition and the items are added to the failure message, as they tell the rows apart.
    EXPECT_EQ(story().storyRequirementText(c.step), c.text) << c.step.condition << c.step.handIn;
  }
}

TEST_F(StorySteps, TheHandInHelpDescribesTheOfferAndWhatTheStepAsks) {
  // Holding only the berry makes it row 1, the row whose help is asked for below.
  game->state.inventory = {{"berry", 1}};
  talk("trade_request");
  // Talking has already put out the menu's first row; dropping it leaves only the help in texts().
  game->takeOutputs();
  ASSERT_TRUE(story().help(game->menus().current(), 0));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Keep the items. Everything stays in your Bag."}));
  ASSERT_TRUE(story().help(game->menus().current(), 1));
  const std::vector<std::string> said = texts();
  ASSERT_EQ(said.size(), 1U);
  // The help is put together from the item's name and description, the person to hand it to and
  // the step's requirement text with the current stock.
  EXPECT_EQ(said.front(),
            "Berry. A sweet fruit. Hand one to Tom. Needed: one of Potion or Berry. In the Bag: Potion 0, Berry 1. You "
            "can hand in one; you keep the others.");
}

TEST_F(StorySteps, TheCraftsmanListsTheHusknutsOfTheBag) {
  const std::string ask = "Tobin: I make special Zire Balls from Husknuts. Which colour have you brought?";
  const std::string empty = "Tobin: Fresh fruit ripens on the Husknut trees along the paths every day.";
  // -1 stands for no entry at all and 0 for an entry with count 0; the craftsman must treat both
  // as having no Husknut.
  for (const std::int32_t count : {-1, 0}) {
    game->state.inventory = {{"potion", 2}};
    if (count >= 0) game->state.inventory["red_husknut"] = count;
    EXPECT_EQ(talk("tobin"), (std::vector<std::string>{ask, empty})) << count;
    EXPECT_TRUE(game->menus().current().empty());
  }
  game->state.inventory = {{"potion", 2}, {"red_husknut", 2}};
  EXPECT_EQ(talk("tobin"), (std::vector<std::string>{ask, "Red Husknut into Level Ball. 1 of 1"}));
  EXPECT_EQ(game->menus().current(), "craft");
  // The potion is in the Bag too but is not listed, as only items of the category "husknut" are.
  EXPECT_EQ(story().craftHusknuts, (std::vector<std::string>{"red_husknut"}));
  // The craftsman stands here: one Husknut becomes its Ball at once.
  pick(0);
  EXPECT_EQ(held("red_husknut"), 1);
  EXPECT_EQ(held("levelball"), 1);
}

TEST_F(StorySteps, AStoryMenuTakesOnlyItsOwnKindsWithRows) {
  // Refused for its kind, even though it has a row; the next call has a fitting kind but no rows.
  EXPECT_THROW(story().openStoryTextMenu("shop", {LocalizedText("row")}), std::invalid_argument);
  EXPECT_THROW(story().openStoryTextMenu("storygive:tom", {}), std::invalid_argument);
  // The kind is the part before the colon, and the rest, here "tom", may vary; the full text
  // becomes the menu's name.
  story().openStoryTextMenu("pastime:tom", {LocalizedText("row")});
  EXPECT_EQ(game->menus().current(), "pastime:tom");
}

}  // namespace
}  // namespace yorl::test
