// Gift caretakers: the story and its menus, taking the Zevuduz in to the party or the Box, a full party and Box, the
// revisit line, a caretaker no longer in the room, and the help and back of both menus.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/links/storage_box.h"
#include "game/story/story_feature.h"
#include "game/story/story_fixture.h"

namespace yorl::test {
namespace {

// Plays through the conversation with the caretaker "keeper" from the shared town, using the menus
// as a player would. Talking tells the story and opens the menu "giftstory"; its third row leads
// to "giftstory_confirm", whose second row hands the Zevuduz over. A handover sets the flag
// "gift:keeper", which reduces later talks to the revisit line, so tests look at that flag to tell
// whether the gift was given. Party and storage sizes decide where the Zevuduz goes or whether it
// is refused.
const std::vector<std::string> kGiftRows = {"Repeat the conversation", "Care advice", "Take in the Dizirud"};

class GiftStories : public StoryTown {
 protected:
  // The keeper's gift has the condition "flag:ready", so with this flag every test starts with a
  // gift that can be taken; the test for the unready caretaker erases it again.
  GiftStories() { game->state.flags.insert("ready"); }

  // Talks to the caretaker and asks to take the Zevuduz in, up to the confirmation.
  void askToTakeIn() {
    // Talking has to come first, since it opens the menu whose row 2 is picked next. A failed
    // ASSERT leaves only this helper, not the test that called it.
    talk("keeper");
    pick(2);
    ASSERT_EQ(game->menus().current(), "giftstory_confirm");
  }
};

TEST_F(GiftStories, TheCaretakerTellsTheStoryThenOffersTheMenu) {
  EXPECT_EQ(talk("keeper"), (std::vector<std::string>{"Agnes: Keeper history.", "Agnes: Keeper motivation.",
                                                      "Repeat the conversation. 1 of 3"}));
  EXPECT_EQ(game->menus().current(), "giftstory");
  EXPECT_EQ(game->menus().rows(), kGiftRows);
  EXPECT_EQ(story().giftStoryActor, "keeper");
  // Told for the first time, history and motivation are two texts; repeated from the menu they
  // come as one.
  EXPECT_EQ(pick(0), (std::vector<std::string>{"Agnes: Keeper history. Keeper motivation."}));
  EXPECT_EQ(pick(1), (std::vector<std::string>{"Agnes: Keeper care."}));
  pick(2);
  EXPECT_EQ(game->menus().current(), "giftstory_confirm");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Not yet", "Yes, take in the Dizirud"}));
  pick(0);
  EXPECT_EQ(game->menus().current(), "giftstory");
}

TEST_F(GiftStories, ANotReadyCaretakerRepeatsItsWords) {
  game->state.flags.erase("ready");
  EXPECT_EQ(talk("keeper"), (std::vector<std::string>{"Agnes: Keeper history.", "Agnes: Keeper motivation.",
                                                      "Agnes: Agnes says hello.", "Repeat the conversation. 1 of 3"}));
  // Without the flag the row still exists, but it answers with the caretaker's ordinary words and
  // the confirmation does not open.
  EXPECT_EQ(pick(2), (std::vector<std::string>{"Agnes: Agnes says hello."}));
  EXPECT_EQ(game->menus().current(), "giftstory");
}

TEST_F(GiftStories, TakingInJoinsThePartyOrGoesToTheBox) {
  struct Case {
    std::size_t partyBefore;
    std::size_t partyAfter;
    std::size_t boxAfter;
    std::string said;
  };
  const Case cases[] = {{1, 2, 0, "Seedling joined your party."}, {6, 6, 1, "Seedling was sent to your Box."}};
  for (const Case& c : cases) {
    // The round before sets this flag, and with it the caretaker would say only the revisit line
    // and open no menu.
    game->state.flags.erase("gift:keeper");
    game->state.party.assign(c.partyBefore, member());
    game->state.storage.clear();
    askToTakeIn();
    // Drops what opening the menus said, so the outputs taken after the choice belong to the
    // handover alone.
    game->takeOutputs();
    // Chosen by hand instead of through pick, because the cues and sounds of the outputs are
    // checked and pick returns only texts.
    game->menus().select(1);
    game->choose();
    const std::vector<GameOutput> said = game->takeOutputs();
    ASSERT_EQ(said.size(), 2U) << c.said;
    EXPECT_EQ(said[0].text, "Keeper farewell.");
    EXPECT_EQ(said[1].text, c.said);
    EXPECT_EQ(said[1].cues, std::vector<AudioEvent>{AudioEvent::ZevuduzCaught});
    EXPECT_EQ(said[1].sounds.size(), 1U);
    EXPECT_EQ(game->state.party.size(), c.partyAfter);
    EXPECT_EQ(game->state.storage.size(), c.boxAfter);
    EXPECT_TRUE(game->state.flags.contains("gift:keeper"));
    EXPECT_TRUE(game->state.caught.contains(1));
    // A new arrival is appended, so it is the last entry of whichever list received it.
    const Zevuduz& given = c.boxAfter > 0 ? game->state.storage.back() : game->state.party.back();
    EXPECT_EQ(given.species, 1);
    EXPECT_EQ(given.level, 5);
    // The room is shown once the words are spoken.
    ASSERT_EQ(game->outputQueue().deferredSteps().size(), 1U);
    // Each round expects exactly one deferred step, so this one is run and its output dropped
    // before the next round starts.
    runSteps();
    game->takeOutputs();
  }
  // Afterwards only the revisit line, and no menu.
  game->menus().close();
  EXPECT_EQ(talk("keeper"), (std::vector<std::string>{"Agnes: Keeper revisit."}));
  EXPECT_TRUE(game->menus().current().empty());
}

// Escape on the caretaker's farewell does not skip the news that follows it: the Zevuduz has joined, and that is
// said next; Escape on the news then leaves for the room and names it.
TEST_F(GiftStories, EscapeOnTheFarewellStillSaysTheZevuduzJoined) {
  game->state.party.assign(1, member());
  askToTakeIn();
  game->menus().select(1);
  game->takeOutputs();
  game->action(Action::Confirm);
  ASSERT_TRUE(game->outputQueue().waiting());
  EXPECT_EQ(game->outputQueue().waitingText(), "Keeper farewell.");
  // Removes the farewell already put out, so that the texts after Back are only what Back brought
  // up.
  game->takeOutputs();
  game->action(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Seedling joined your party."});
  EXPECT_EQ(game->state.party.size(), 2U);
  ASSERT_TRUE(game->outputQueue().waiting());
  game->action(Action::Back);
  const std::vector<std::string> left = texts();
  ASSERT_FALSE(left.empty());
  // Only the last text is compared, so leaving may say other things before the room's name.
  EXPECT_EQ(left.back(), game->currentRoomName() + ".");
  EXPECT_FALSE(game->outputQueue().waiting());
}

TEST_F(GiftStories, AFullPartyAndBoxKeepTheConfirmationOpen) {
  game->state.party.assign(6, member());
  // With six in the party and the storage at its limit there is no place left. The refusal must
  // not set the gift flag, or the Zevuduz would be lost to the player.
  game->state.storage.assign(kStorageLimit, member());
  askToTakeIn();
  EXPECT_EQ(pick(1), (std::vector<std::string>{"Agnes: Your party and Boxes are full. I will keep looking after the "
                                               "little one. Come back when you have made some room."}));
  EXPECT_EQ(game->menus().current(), "giftstory_confirm");
  EXPECT_FALSE(game->state.flags.contains("gift:keeper"));
  EXPECT_EQ(game->state.storage.size(), kStorageLimit);
}

TEST_F(GiftStories, ACaretakerNoLongerHereEndsTheConversation) {
  talk("keeper");
  // Changes the map while the menu is still open, so the next pick finds no caretaker in the room
  // and even the harmless care row ends the talk.
  game->state.map = "route1";
  const std::vector<std::string> said = pick(1);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "Visit the caretaker again to continue your conversation.");
  EXPECT_FALSE(game->state.flags.contains("gift:keeper"));
}

TEST_F(GiftStories, HelpAndBackOfBothMenus) {
  talk("keeper");
  struct Case {
    int row;
    std::string said;
  };
  const Case gift[] = {{0, "Keeper history. Keeper motivation."},
                       {1, "Keeper care."},
                       {2, "Ask to take in the Dizirud. You will be asked to confirm before it joins you."}};
  for (const Case& c : gift) {
    // Empties the queue first, so texts() returns the help alone.
    game->takeOutputs();
    ASSERT_TRUE(story().help("giftstory", c.row));
    EXPECT_EQ(texts(), std::vector<std::string>{c.said}) << c.row;
  }
  pick(2);
  const Case confirm[] = {
      {0, "Leave the Dizirud with its caretaker for now."},
      {1, "Take in this Dizirud. If your party already has six members, it will wait in your Box."}};
  for (const Case& c : confirm) {
    game->takeOutputs();
    ASSERT_TRUE(story().help("giftstory_confirm", c.row));
    EXPECT_EQ(texts(), std::vector<std::string>{c.said}) << c.row;
  }
  // Back goes one level at a time, from the confirmation to the gift menu and then out of it, and
  // neither step gives the Zevuduz away.
  game->back();
  EXPECT_EQ(game->menus().current(), "giftstory");
  game->back();
  EXPECT_NE(game->menus().current(), "giftstory");
  EXPECT_FALSE(game->state.flags.contains("gift:keeper"));
}

}  // namespace
}  // namespace yorl::test
