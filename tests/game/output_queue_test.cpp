// The output queue: the flags of a presentation, transient notices, the pending queue and battle narration.
#include <gtest/gtest.h>

#include "game/battle/battle_feature.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/played_harness.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

// Only the text and cues are filled in; the tests below count on a default GameOutput having waits
// set, so a test that wants one that does not wait clears the flag itself.
GameOutput waitingOutput(std::string text, std::vector<AudioEvent> cues = {}) {
  GameOutput output;
  output.text = std::move(text);
  output.cues = std::move(cues);
  return output;
}

// The queue's pending outputs are these, in order, as if deferAfter had just moved them there.
void pendOnly(yorl::OutputQueue& queue, std::vector<GameOutput> outputs) {
  // Clearing first keeps leftovers of an earlier step from standing ahead of the new list. The
  // vector is taken by value so that its elements can be moved into the queue.
  queue.clearPending();
  for (GameOutput& output : outputs) queue.pend(std::move(output));
}

// The fixture shares its name with the class it tests. Inside this unnamed namespace the plain
// name now means the fixture, so the queue's own type has to be written yorl::OutputQueue, as
// pendOnly does.
class OutputQueue : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  // Binds to the game inside the harness, so it must be declared after harness: members are
  // initialised in the order of their declaration.
  test::PlayedGame& game = *harness.game;

  // Takes whatever starting the game has queued, so that the sizes and indexes checked below count
  // the test's own outputs alone.
  void SetUp() override { game.takeOutputs(); }
};

TEST_F(OutputQueue, PresentSetsCueInterruptWaitAndDisplayByItsArguments) {
  // withCue and helpMode are what goes in, the other four what must come out. Outside help a cue
  // also makes the text interrupt, and both kinds wait. In help mode the cue is dropped even when
  // asked for, and the text interrupts, does not wait and is shown as well as spoken.
  struct Case {
    const char* name;
    bool withCue;
    int helpMode;
    bool cue;
    bool interrupt;
    bool waits;
    bool display;
  };
  const Case cases[] = {
      {"plain", false, 0, false, false, true, false},
      {"with cue", true, 0, true, true, true, false},
      {"help without cue", false, 1, false, true, false, true},
      {"help with cue", true, 1, false, true, false, true},
  };
  for (const Case& c : cases) {
    game.outputQueue().setHelpMode(c.helpMode);
    game.outputQueue().present("Hello", AudioEvent::MenuConfirm, c.withCue);
    const std::vector<GameOutput> taken = game.takeOutputs();
    // Must stop the test on failure, as the element is read right after.
    ASSERT_EQ(taken.size(), 1u) << c.name;
    const GameOutput& output = taken[0];
    EXPECT_EQ(output.cues.empty(), !c.cue) << c.name;
    if (c.cue) {
      EXPECT_EQ(output.cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm}) << c.name;
    }
    EXPECT_EQ(output.interrupt, c.interrupt) << c.name;
    EXPECT_EQ(output.waits, c.waits) << c.name;
    EXPECT_EQ(output.displayText, c.display ? "Hello" : "") << c.name;
    EXPECT_EQ(output.language, "en") << c.name;
    // The last text is remembered apart from the queue: it is still there after takeOutputs has
    // emptied it.
    EXPECT_EQ(game.outputQueue().lastText(), "Hello") << c.name;
  }
}

TEST_F(OutputQueue, VariantsSetTheirOwnFields) {
  game.outputQueue().presentInLanguage("Hallo", "de");
  game.outputQueue().presentPersistent("Kept", AudioEvent::Healing, true);
  game.outputQueue().presentTagged("Badge", AudioEvent::BadgeReceived, 7);
  game.outputQueue().presentCue(AudioEvent::ItemPickup);
  // The German text came first, yet after the three later calls the last language is English: one
  // foreign text does not stick.
  EXPECT_EQ(game.outputQueue().lastLanguage(), "en");
  const std::vector<GameOutput> taken = game.takeOutputs();
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].language, "de");
  EXPECT_TRUE(taken[0].cues.empty());
  EXPECT_FALSE(taken[1].waits);
  EXPECT_EQ(taken[1].cues, std::vector<AudioEvent>{AudioEvent::Healing});
  EXPECT_EQ(taken[2].vibrations, std::vector<std::int32_t>{7});
  EXPECT_EQ(taken[2].cues, std::vector<AudioEvent>{AudioEvent::BadgeReceived});
  EXPECT_TRUE(taken[3].text.empty());
  EXPECT_FALSE(taken[3].waits);
  EXPECT_FALSE(taken[3].interrupt);
  EXPECT_TRUE(game.outputQueue().outputs().empty());
}

// A notice meets real text in three ways: queued before it, the notice is removed; queued after
// it, it loses its words but keeps its cue when the outputs are taken; alone, it is spoken in
// full.
TEST_F(OutputQueue, TransientNoticesGiveWayToRealText) {
  GameOutput notice = waitingOutput("Mira joined.", {AudioEvent::NPCInteract});
  notice.transient = true;
  game.outputQueue().push(notice);
  game.outputQueue().present("Your turn.", AudioEvent::MenuMove, false);
  ASSERT_EQ(game.outputQueue().outputs().size(), 1u);
  EXPECT_EQ(game.outputQueue().outputs()[0].text, "Your turn.");

  // "Your turn." has not been taken yet, so this notice lands behind it as the second output.
  game.outputQueue().push(notice);
  // Changes the queued copy, not the local notice, to show that the shown text is blanked together
  // with the spoken one.
  game.outputQueue().last().displayText = "Mira joined the room.";
  const std::vector<GameOutput> batch = game.takeOutputs();
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_TRUE(batch[1].text.empty());
  EXPECT_TRUE(batch[1].displayText.empty());
  EXPECT_EQ(batch[1].cues, std::vector<AudioEvent>{AudioEvent::NPCInteract});

  game.outputQueue().push(notice);
  const std::vector<GameOutput> alone = game.takeOutputs();
  EXPECT_EQ(alone[0].text, "Mira joined.");
}

TEST_F(OutputQueue, PendingOutputsAreReleasedUpToTheNextThatWaits) {
  pendOnly(game.outputQueue(), {waitingOutput("One"), waitingOutput("Two"), waitingOutput("Three")});
  game.outputQueue().releasePending();
  ASSERT_EQ(game.outputQueue().outputs().size(), 1u);
  EXPECT_EQ(game.outputQueue().outputs()[0].text, "One");
  // The interrupt flag comes from the release; waitingOutput did not set it.
  EXPECT_TRUE(game.outputQueue().outputs()[0].interrupt);
  EXPECT_TRUE(game.outputQueue().waiting());
  EXPECT_EQ(game.outputQueue().waitingText(), "One");
  // While an output is still being waited for, a release does nothing: "Two" stays pending until
  // the flag is cleared.
  game.outputQueue().releasePending();
  EXPECT_EQ(game.outputQueue().outputs().size(), 1u);
  game.outputQueue().setWaiting(false);
  game.outputQueue().releasePending();
  ASSERT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_EQ(game.outputQueue().outputs()[1].text, "Two");
}

TEST_F(OutputQueue, AWaitingOutputWithoutTextSaysItTakesAMoment) {
  pendOnly(game.outputQueue(), {waitingOutput("")});
  game.outputQueue().releasePending();
  ASSERT_EQ(game.outputQueue().outputs().size(), 1u);
  EXPECT_EQ(game.outputQueue().outputs()[0].text, "This takes a moment.");
  EXPECT_EQ(game.outputQueue().outputs()[0].language, "en");
  EXPECT_EQ(game.outputQueue().waitingText(), "This takes a moment.");
}

TEST_F(OutputQueue, APositionAnnouncementEndsAReleaseWithoutWaiting) {
  GameOutput position = waitingOutput("Fight. 1 of 4");
  position.positionAnnouncement = true;
  GameOutput quiet = waitingOutput("Quiet");
  quiet.waits = false;
  // The quiet output does not stop the release, so the position follows in the same call and ends
  // it; "Later" stays behind as the one still pending.
  pendOnly(game.outputQueue(), {quiet, position, waitingOutput("Later")});
  game.outputQueue().releasePending();
  ASSERT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_EQ(game.outputQueue().outputs()[1].text, "Fight. 1 of 4");
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_EQ(game.outputQueue().pendingOutputs().size(), 1u);
}

// Deferring keeps what comes after the count to be released later; keepFirst withdraws it for good.
TEST_F(OutputQueue, DeferAfterMovesTheTailBehindThePendingOutputsAndKeepFirstDropsIt) {
  pendOnly(game.outputQueue(), {waitingOutput("Pending")});
  game.outputQueue().present("A", AudioEvent::MenuMove, false);
  game.outputQueue().present("B", AudioEvent::MenuMove, false);
  // Two outputs are queued and two are kept, so there is no tail to move and "Pending" stays
  // alone.
  game.outputQueue().deferAfter(2);
  EXPECT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_EQ(game.outputQueue().pendingOutputs().size(), 1u);
  // With a count of 0 both outputs move, behind what was already pending: Pending, A, B.
  game.outputQueue().deferAfter(0);
  EXPECT_TRUE(game.outputQueue().outputs().empty());
  ASSERT_EQ(game.outputQueue().pendingOutputs().size(), 3u);
  EXPECT_EQ(game.outputQueue().pendingOutputs()[1].text, "A");
  EXPECT_EQ(game.outputQueue().pendingOutputs()[2].text, "B");
  // The queue is empty here, so a count above its size fills it up with blank outputs: two without
  // text or cues.
  game.outputQueue().deferAfter(2);
  ASSERT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_TRUE(game.outputQueue().outputs()[0].text.empty() && game.outputQueue().outputs()[0].cues.empty());
  game.outputQueue().present("C", AudioEvent::MenuMove, false);
  // "C" is the third output and is dropped; the pending three stay as they were.
  game.outputQueue().keepFirst(2);
  EXPECT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_EQ(game.outputQueue().pendingOutputs().size(), 3u);
}

TEST_F(OutputQueue, DeferredStepsRunWhenThePendingOutputsAreUsedUp) {
  std::vector<std::string> order;
  game.outputQueue().queueStep([&] {
    order.push_back("first");
    game.outputQueue().present("Step one", AudioEvent::MenuMove, false);
    game.outputQueue().present("Step one more", AudioEvent::MenuMove, false);
  });
  game.outputQueue().queueStep([&] { order.push_back("second"); });
  pendOnly(game.outputQueue(), {waitingOutput("Before")});
  // Releases "Before", which waits, so no step may run yet.
  game.outputQueue().releasePending();
  EXPECT_TRUE(order.empty());
  game.outputQueue().setWaiting(false);
  // Nothing is pending any more, so the first step runs. Of its two texts "Step one" is released
  // and waits, while "Step one more" becomes pending and holds the second step back.
  game.outputQueue().releasePending();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  ASSERT_EQ(game.outputQueue().outputs().size(), 2u);
  EXPECT_EQ(game.outputQueue().outputs()[1].text, "Step one");
  EXPECT_EQ(game.outputQueue().pendingOutputs().size(), 1u);
  game.outputQueue().setWaiting(false);
  game.outputQueue().startConversation();
  // Releases "Step one more"; the second step needs one more release, which finds nothing pending,
  // runs it and ends the conversation.
  game.outputQueue().releasePending();
  EXPECT_TRUE(game.outputQueue().waiting());
  game.outputQueue().setWaiting(false);
  game.outputQueue().releasePending();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(game.outputQueue().inConversation());
}

TEST_F(OutputQueue, BattleMessagesWaitOnlyDuringABattle) {
  pendOnly(game.outputQueue(), {waitingOutput("A wild one appeared!", {AudioEvent::BattleStart})});
  EXPECT_FALSE(game.battleMessageWaiting());
  game.battle.running = true;
  EXPECT_TRUE(game.battleMessageWaiting());
  // The message goes from pending to being waited for, and battleMessageWaiting counts both
  // states.
  game.outputQueue().releasePending();
  EXPECT_TRUE(game.outputQueue().waitingBattleCue());
  EXPECT_TRUE(game.battleMessageWaiting());
  game.outputQueue().setWaiting(false);
  EXPECT_FALSE(game.battleMessageWaiting());
}

TEST_F(OutputQueue, StaleConversationsAreDroppedOnlyOutsideBattlesTowerAndContest) {
  // Fills each thing a drop has to clear: the conversation, the waiting flag, a pending output, an
  // open menu and the text kept for after the battle. Called once, as a refused drop must leave
  // them alone.
  const auto prepare = [&] {
    game.outputQueue().startConversation();
    game.outputQueue().setWaiting(true);
    pendOnly(game.outputQueue(), {waitingOutput("More")});
    game.menus().open("script:talk", {"Yes", "No"});
    game.feature<BattleFeature>().session().afterBattleText = "after";
  };
  prepare();
  game.battle.running = true;
  EXPECT_FALSE(game.dropStaleBattleMessages());
  game.battle.running = false;
  game.findFeature<TowerFeature>()->run().active = true;
  EXPECT_FALSE(game.dropStaleBattleMessages());
  game.findFeature<TowerFeature>()->run().active = false;
  // Round 0 already counts as a running contest; -1 means none.
  game.feature<EventsFeature>().partnerContest().round = 0;
  EXPECT_FALSE(game.dropStaleBattleMessages());
  game.feature<EventsFeature>().partnerContest().round = -1;
  EXPECT_TRUE(game.outputQueue().waiting());
  EXPECT_TRUE(game.dropStaleBattleMessages());
  EXPECT_FALSE(game.outputQueue().waiting() || game.outputQueue().inConversation());
  EXPECT_TRUE(game.outputQueue().pendingOutputs().empty());
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_TRUE(game.feature<BattleFeature>().session().afterBattleText.empty());
  // Nothing is left to drop, so a second call reports false.
  EXPECT_FALSE(game.dropStaleBattleMessages());
}

TEST_F(OutputQueue, RemovingPositionAnnouncementsKeepsTheRestInOrder) {
  // Announcements stand both between texts and at the very end, so removal is checked in both
  // places.
  std::vector<GameOutput> queue(4);
  queue[0].text = "a";
  queue[1].positionAnnouncement = true;
  queue[2].text = "c";
  queue[3].positionAnnouncement = true;
  removePositionAnnouncements(queue);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].text, "a");
  EXPECT_EQ(queue[1].text, "c");
}

}  // namespace
}  // namespace yorl
