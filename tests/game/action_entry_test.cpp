// The action entry: the order of the global guards, waiting narration and the sound of an action without effect.
#include <gtest/gtest.h>

#include <deque>

#include "game/game_test_support.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

// Drives Game::action with one key at a time and reads back what it queued as GameOutput records,
// so that the order in which the entry decides becomes audible. A typical test puts the game in a
// state (a running room request, an unfinished trade, a waiting message, an open menu), sends an
// action and then takes the outputs. Taking them empties the queue, so setup outputs are taken
// first; otherwise they would be counted as the answer to the key. The fixture gives a test one
// game, while the table tests build a harness for each row. The last tests leave the key entry and
// cover the hand-over of requests and the mapping from menu rows to party members.
class ActionEntry : public ::testing::Test {
 protected:
  // Must stay above the reference: members are initialised in declaration order, and game is bound
  // by dereferencing a pointer in the harness.
  test::GameHarness harness;
  Game& game = *harness.game;

  // Drops whatever was queued while the game was built, so that the first action of a test starts
  // from an empty queue.
  void SetUp() override { game.takeOutputs(); }

  // One bound Zevuduz menu over the party, so that the cry and letter shortcuts have a row to act on.
  void openPartyRows() {
    // Only the second member gets egg steps, so row 0 has a cry to play ("cry.25") and row 1 has
    // none.
    game.state.party.resize(2);
    game.state.party[0].species = 25;
    game.state.party[1].species = 1;
    game.state.party[1].eggSteps = 10;
    // Ties the menu id to a function that yields the rows and to one that tells which party member
    // a row stands for. Both must follow the same order: "Sparkmouse" is party index 0 and "Egg"
    // is index 1.
    std::vector<std::string> rows = game.menus().bindRenderer(
        "team",
        [] {
          return std::vector<std::string>{"Sparkmouse", "Egg"};
        },
        menuZevuduzEntries(game.state.party));
    game.menus().open("team", std::move(rows));
    // Anything said on opening is dropped here, so callers can take a count of one after their key
    // as that key's own answer.
    game.takeOutputs();
  }
};

// Three rows set two conditions at once, and the answer shows which guard came first: a running
// request beats naming, naming beats the trade, and the trade beats waiting narration. The other
// two rows show a single guard at work.
TEST_F(ActionEntry, GuardsApplyInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(Game&)> setup;
    Action action;
    std::string text;
    // When set, the row expects complete silence and text is not looked at; otherwise exactly one
    // text must come.
    bool noOutput;
  };
  // Expected for two different questions: a request that is under way (waiting) and local play
  // that is not settled.
  const std::string wait = "The request is still running. Please wait a moment.";
  const std::string trade = "Your trade must be completed first. Reconnect to the online service to finish it.";
  const std::vector<Case> cases = {
      {"remote request before naming",
       [](Game& g) {
         test::roomQuestions(g).waiting = [] { return true; };
         g.feature<NameEntryFeature>().kind = 2;
       },
       Action::MainMenu, wait, false},
      {"local play blocked", [](Game& g) { test::roomQuestions(g).settled = [] { return false; }; }, Action::Party,
       wait, false},
      {"naming before trade",
       [](Game& g) {
         // Naming and the trade both apply to this MainMenu. The trade would answer in words, so
         // silence shows that naming took the key first.
         g.feature<NameEntryFeature>().kind = 2;
         g.state.trade = TradeCheckpoint{};
       },
       Action::MainMenu, "", true},
      {"trade refuses the party", [](Game& g) { g.state.trade = TradeCheckpoint{}; }, Action::Party, trade, false},
      {"trade before waiting",
       [](Game& g) {
         // If the waiting guard came first, Confirm would go on from "Hold on." and the trade text
         // would not be heard.
         g.state.trade = TradeCheckpoint{};
         g.outputQueue().setWaiting(true);
         g.outputQueue().setWaitingText("Hold on.");
       },
       Action::Confirm, trade, false},
  };
  for (const Case& c : cases) {
    // A new game for each row: a question or a trade set by one setup would otherwise guard the
    // rows after it as well.
    test::GameHarness local;
    Game& g = *local.game;
    // Taken before the setup, not after it, so an output queued by the setup itself would fail the
    // row too.
    g.takeOutputs();
    c.setup(g);
    g.action(c.action);
    const std::vector<std::string> texts = local.takeTexts();
    if (c.noOutput) {
      EXPECT_TRUE(texts.empty()) << c.name;
      EXPECT_TRUE(g.outputQueue().outputs().empty()) << c.name;
    } else {
      // ASSERT, because texts[0] on an empty vector is undefined behaviour. A failure here leaves
      // the whole test, so later rows do not run.
      ASSERT_EQ(texts.size(), 1u) << c.name;
      EXPECT_EQ(texts[0], c.text) << c.name;
    }
  }
}

// Repeat passes the guard, while Bag is stopped. Since a notice function is installed, it is
// called and the spoken wait text of the guard table does not appear.
TEST_F(ActionEntry, ARunningRoomRequestLetsRepeatThroughAndCallsTheSessionsNotice) {
  game.outputQueue().present("Hello there.", AudioEvent::MenuMove, false);
  // The text has left the queue before Repeat is pressed, so Repeat has to find it in what the
  // game remembers, not among the queued outputs.
  game.takeOutputs();
  int notices = 0;
  test::roomQuestions(game).waiting = [] { return true; };
  test::roomQuestions(game).waitingNotice = [&notices] { ++notices; };
  game.action(Action::Repeat);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Hello there."});
  game.action(Action::Bag);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(game.outputQueue().outputs().empty());
  // Bag was stopped by the guard and still counts: one for Repeat and one for Bag.
  EXPECT_EQ(game.flow().actionCount, 2u);
}

// An open trade does not refuse everything as it refuses Party in the guard table: Load is passed
// on as a request, and keys reach the trade's own menu while the online screen is active.
TEST_F(ActionEntry, AnUnfinishedTradeForwardsLoadAndLetsTheTradeScreenThrough) {
  game.state.trade = TradeCheckpoint{};
  game.action(Action::Load);
  EXPECT_EQ(game.keptRequests().pending(), Action::Load);
  // Takes the Load back, so that the second half starts with no request pending.
  game.keptRequests().withdraw();
  game.screen().onlineScreenActive = true;
  game.menus().markOpen("trade");
  game.menus().replaceRows({"Offer"});
  game.action(Action::Down);
  // With a single row Down has nowhere to go and the row is read again. That it is read at all,
  // with its position, shows that the key reached the menu instead of the trade guard's refusal.
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Offer. 1 of 1"});
}

TEST_F(ActionEntry, WaitingNarrationIsReReadConfirmedOrAnsweredInWords) {
  // German is active only while the messages are queued; it is replaced by English further down,
  // while the German message is already waiting.
  game.localization = test::catalogLocalization(test::englishMessages(), test::germanMessages(), "de");
  GameOutput first;
  first.text = "Ein Rascheln im Gras.";
  first.language = "de";
  game.outputQueue().pend(first);
  GameOutput second;
  second.text = "Second line.";
  second.language = "en";
  game.outputQueue().pend(second);
  // Neither output clears its waits flag, so the release stops at the first one. The second stays
  // pending until Confirm near the end of the test.
  game.outputQueue().releasePending();
  game.takeOutputs();
  // The waiting message must keep the text and language stored with it, while the hint spoken
  // after it comes from the catalogue active now. That is why a German line is followed by an
  // English one.
  game.localization = test::catalogLocalization(test::englishMessages());

  // An arrow reads the message again, in its own language, and says how it goes on.
  game.action(Action::KeyDown);
  std::vector<GameOutput> reread = game.takeOutputs();
  ASSERT_EQ(reread.size(), 2u);
  EXPECT_EQ(reread[0].text, "Ein Rascheln im Gras.");
  EXPECT_EQ(reread[0].language, "de");
  // The copy that is read again does not wait itself. The original is still the one waited on, so
  // reading it five times does not add five messages to confirm.
  EXPECT_FALSE(reread[0].waits);
  EXPECT_EQ(reread[1].text, "Press Enter to go on.");
  EXPECT_FALSE(reread[1].waits);

  // N and V read the message as the arrows do, with how it goes on (a trainer's challenge waits this way); R repeats
  // only the message.
  const std::vector<std::pair<Action, std::vector<std::string>>> readings = {
      {Action::DescribeLocation, {"Ein Rascheln im Gras.", "Press Enter to go on."}},
      {Action::Guidance, {"Ein Rascheln im Gras.", "Press Enter to go on."}},
      {Action::KeyUp, {"Ein Rascheln im Gras.", "Press Enter to go on."}},
      {Action::Repeat, {"Ein Rascheln im Gras."}},
  };
  // The keys run one after another on the same message without a reset, so each waiting() check
  // also shows that the reading did not use the message up for the next key.
  for (const auto& [key, heard] : readings) {
    game.action(key);
    EXPECT_EQ(harness.takeTexts(), heard) << actionValue(key);
    EXPECT_TRUE(game.outputQueue().waiting());
  }

  // A key the message does not take says that it waits, in words: a sound alone would be heard as a hang.
  for (const Action refused : {Action::Bag, Action::MenuLast, Action::Save}) {
    game.action(refused);
    std::vector<GameOutput> answer = game.takeOutputs();
    ASSERT_EQ(answer.size(), 1u) << actionValue(refused);
    EXPECT_EQ(answer[0].text, "A message is waiting. Press Enter to go on.");
    EXPECT_TRUE(game.outputQueue().waiting());
  }

  // Only this key closes the message. The second line has stayed pending through the eight keys
  // before it: the first arrow, four readings and three refusals.
  game.action(Action::Confirm);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Second line."});
}

// A waiting text can carry a function that takes the player's yes or no. Back must arrive there as
// false, and what the function presents must come out with the same key press, without another
// Confirm.
TEST_F(ActionEntry, AContinuationAnswersConfirmAndBackAndItsOutputsAreReleased) {
  std::vector<bool> answers;
  game.outputQueue().setWaiting(true);
  game.outputQueue().setWaitingText("Take it?");
  game.outputQueue().answerWaitingWith([&](bool yes) {
    answers.push_back(yes);
    // The last argument makes the presented text wait. This is why waiting() holds again after
    // Back although the question itself is settled.
    game.outputQueue().present(yes ? "Taken." : "Left.", AudioEvent::ItemPickup, true);
  });
  game.action(Action::Back);
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The function is removed once it has answered; otherwise the next key would answer the same
  // question a second time.
  EXPECT_FALSE(game.outputQueue().waitingContinuation());
  EXPECT_TRUE(game.outputQueue().waiting());
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Left."});
}

// The key that closes the last waiting message says where the keys act now: the focused row of a menu opened under
// the message, else the place; a text that follows the message speaks for itself.
TEST(ClosedMessage, TheClosingKeySaysTheFocusWhenNothingFollows) {
  struct Case {
    const char* name;
    const char* language;
    // Opens a menu of two rows under the message and moves the focus to index 1, which is spoken
    // as "2 of 2".
    bool menu;
    bool following;
    // Installs an answer that presents nothing. The place must still be said, so having an answer
    // function does not count as having said something.
    bool continuation;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"the focused row", "en", true, false, false, {"Leave. 2 of 2"}},
      {"the place", "en", false, false, false, {"Home."}},
      {"the place in German", "de", false, false, false, {"Zuhause."}},
      {"a following text", "en", false, true, false, {"Second line."}},
      {"an answer that says nothing", "en", false, false, true, {"Home."}},
  };
  for (const Case& c : cases) {
    test::GameHarness local({}, c.language);
    Game& g = *local.game;
    // The spoken place follows from this map id and the language of the row: "Home." in English,
    // "Zuhause." in German.
    g.state.map = "home";
    if (c.menu) {
      g.menus().open("object:lamp", {"Look", "Leave"});
      g.menus().select(1);
    }
    g.takeOutputs();
    GameOutput message;
    message.text = "The lamp flickers.";
    g.outputQueue().pend(message);
    if (c.following) {
      GameOutput second;
      second.text = "Second line.";
      // Without this the second line would wait in its turn, and the final check that nothing
      // waits any more would fail.
      second.waits = false;
      g.outputQueue().pend(second);
    }
    if (c.continuation) g.outputQueue().answerWaitingWith([](bool) {});
    g.outputQueue().releasePending();
    g.takeOutputs();
    // Makes sure that Confirm really closes a message. With nothing waiting it would act on the
    // menu or the place, and the row could pass for the wrong reason.
    ASSERT_TRUE(g.outputQueue().waiting()) << c.name;
    g.action(Action::Confirm);
    EXPECT_EQ(local.takeTexts(), c.heard) << c.name;
    EXPECT_FALSE(g.outputQueue().waiting()) << c.name;
  }
}

// In a conversation Back does not go on to the next message: it ends the waiting and drops
// everything still pending, so none of the remaining lines is heard later.
TEST_F(ActionEntry, BackAbandonsAConversationWithBackAndThePlace) {
  game.outputQueue().startConversation();
  game.outputQueue().setWaiting(true);
  game.outputQueue().setWaitingText("So, as I was saying...");
  // Two empty outputs are enough as the rest of the conversation, since they are only counted as
  // pending and then thrown away.
  game.outputQueue().pend(GameOutput{});
  game.outputQueue().pend(GameOutput{});
  game.action(Action::Back);
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_TRUE(game.outputQueue().pendingOutputs().empty());
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].text, "Back.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  // The conversation's menu is closed with it: the player stands in the place again.
  EXPECT_EQ(outputs[1].text, "Home.");
  // The place does not wait, so the player can act at once instead of having to confirm it.
  EXPECT_FALSE(outputs[1].waits);
}

// Three ways to have no effect: a command with nothing to act on, a place key while an object's
// menu is open, and a bare number cast to Action. Each must give exactly one output, so that no
// key press is met with silence.
TEST_F(ActionEntry, AnActionWithoutEffectGivesOneEmptyRoomSound) {
  game.action(Action::SettingsCommand);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  EXPECT_TRUE(outputs[0].positionAnnouncement);
  game.menus().open("object:lamp", {"Look"});
  game.takeOutputs();
  // The same key reads a waiting message again in an earlier test; here nothing waits, so it falls
  // through to the sound.
  game.action(Action::DescribeLocation);
  outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  game.action(static_cast<Action>(99));
  outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
}

TEST_F(ActionEntry, CryAndHorizontalKeysActOnZevuduzRowsBeforeAnyGuard) {
  openPartyRows();
  // With a request running, another key would get the wait text. The cry coming out instead shows
  // that this shortcut is handled ahead of the guard.
  test::roomQuestions(game).waiting = [] { return true; };
  game.action(Action::Cry);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"cry.25"});
  // A cry is sound alone: it carries no text and is kept off the display.
  EXPECT_TRUE(outputs[0].excludedFromDisplay);
  EXPECT_TRUE(outputs[0].text.empty());
  test::roomQuestions(game).waiting = nullptr;

  game.action(Action::KeyRight);
  EXPECT_EQ(game.takeOutputs().size(), 1u);
  // The letters depend on the focused row: c means Cry only where there is a cry to play, and on
  // the egg below it means nothing, while e stays Explain on both rows.
  EXPECT_EQ(game.keys().letterShortcutAction("c"), Action::Cry);
  EXPECT_EQ(game.keys().letterShortcutAction("e"), Action::Explain);
  EXPECT_EQ(game.keys().letterShortcutAction("x"), std::nullopt);

  // On the egg's row Right has no cry to play: the no-effect sound answers.
  game.menus().select(1);
  game.action(Action::KeyRight);
  std::vector<GameOutput> egg = game.takeOutputs();
  ASSERT_EQ(egg.size(), 1u);
  EXPECT_EQ(egg[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  EXPECT_TRUE(egg[0].sounds.empty());
  EXPECT_EQ(game.keys().letterShortcutAction("c"), std::nullopt);
  EXPECT_EQ(game.keys().letterShortcutAction("e"), Action::Explain);

  game.menus().markOpen("teamorder");
  // Drops a renderer bound to this id, if there is one, so that the answer below rests on the menu
  // id and not on row kinds left by a binding.
  if (const auto bound = game.menus().menuRenderers().find("teamorder"); bound != game.menus().menuRenderers().end()) {
    game.menus().releaseLanguageRenderer(bound->second);
  }
  EXPECT_TRUE(game.keys().menuUsesHorizontalKeys());
  game.menus().markOpen("room");
  game.menus().replaceRows({"Door"});
  game.menus().select(0);
  game.action(Action::Right);
  std::vector<GameOutput> room = game.takeOutputs();
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
}

// Left and Right in a list that moves only up and down: each press answers with the no-effect sound, never with
// silence, and moves nothing; on a Dizirud's row Right plays its cry instead.
TEST_F(ActionEntry, SidewaysKeysInAListAnswerWithTheNoEffectSound) {
  const std::vector<std::string> menus = {"atlas", "main",  "radio", "box",         "shop",  "halloffame",
                                          "start", "slots", "room",  "object:lamp", "battle"};
  for (const std::string& id : menus) {
    for (const Action key : {Action::Left, Action::Right, Action::KeyLeft, Action::KeyRight}) {
      // Eleven menus times four keys share the assertions below, so a failure needs the menu and
      // key to be found.
      SCOPED_TRACE(id + " " + std::to_string(static_cast<int>(key)));
      game.menus().open(id, {"First", "Second"});
      // Starts on the last of two rows: a sideways key taken for a step up, or for a step that
      // wraps around, would land on index 0 and be noticed.
      game.menus().select(1);
      game.takeOutputs();
      game.action(key);
      const std::vector<GameOutput> outputs = game.takeOutputs();
      ASSERT_EQ(outputs.size(), 1u);
      EXPECT_TRUE(outputs[0].text.empty());
      EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
      EXPECT_TRUE(outputs[0].positionAnnouncement);
      // The same menu is still open with the same focus, so Left was not taken for Back either.
      EXPECT_EQ(game.menus().current(), id);
      EXPECT_EQ(game.menus().selection(), 1);
    }
  }
  openPartyRows();
  for (const Action key : {Action::Right, Action::KeyRight}) {
    game.action(key);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"cry.25"});
    EXPECT_TRUE(outputs[0].cues.empty());
  }
  // Only the right-hand keys play the cry: on the very row where Right gave "cry.25", Left has no
  // effect.
  game.action(Action::KeyLeft);
  const std::vector<GameOutput> left = game.takeOutputs();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
}

// Help must not get in the player's way: it interrupts what is being said, does not ask for a
// Confirm, and shows the same words as it speaks. The help mode reads 0 once the action is over,
// so it does not carry over to later outputs.
TEST_F(ActionEntry, ExplainIsPresentedInHelpModeAndNeverWaits) {
  game.action(Action::Explain);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_FALSE(outputs[0].waits);
  EXPECT_TRUE(outputs[0].interrupt);
  EXPECT_EQ(outputs[0].displayText, outputs[0].text);
  EXPECT_EQ(game.outputQueue().helpMode(), 0);
}

TEST_F(ActionEntry, ABackInAWildBattleMenuChoosesItsFourthRow) {
  game.battle.running = true;
  game.battle.wild = true;
  game.menus().open("battle", {"Fight", "Bag", "Team", "Run"});
  game.takeOutputs();
  // Run is tried; a battle record without battlers cannot run and reports the broken record.
  EXPECT_THROW(game.action(Action::Back), std::out_of_range);
  // The exception leaves action() after the focus was moved, so the choice can still be read:
  // index 3 is the fourth row, "Run".
  EXPECT_EQ(game.menus().selection(), 3);
}

TEST_F(ActionEntry, SlotSelectionFollowsTheFocusOnlyWhileNothingWaits) {
  game.startScreen().openSlotsMenu({"Slot 1", "Slot 2"}, 1, "");
  EXPECT_EQ(game.startScreen().selectedSlot(), 1);
  // The focus is still on slot 1, but no slot is reported while something waits, so a caller must
  // be ready for an empty result even with the slots menu open.
  game.outputQueue().setWaiting(true);
  EXPECT_EQ(game.startScreen().selectedSlot(), std::nullopt);
  game.outputQueue().setWaiting(false);
  // An action put off to a later frame is held back by an open trade: the call answers false and
  // leaves the action in place, so it is not lost. Once the trade is gone, the same call answers
  // true and moves it to the kept requests.
  game.flow().deferredFrameAction = Action::Multiplayer;
  game.state.trade = TradeCheckpoint{};
  EXPECT_FALSE(game.featureContext().core.consumePendingReturn());
  EXPECT_EQ(game.flow().deferredFrameAction, Action::Multiplayer);
  game.state.trade.reset();
  EXPECT_TRUE(game.featureContext().core.consumePendingReturn());
  EXPECT_EQ(game.keptRequests().pending(), Action::Multiplayer);
}

// A window installs its own receiver in the game's place: the game hands it every request at once (those kept so far
// first), a later request goes behind an earlier one, nothing the window holds is taken back, and once the window
// lets go the game keeps them again. The core tells only whether the current action handed one over.
TEST_F(ActionEntry, RequestsGoToTheReceiverInstalledInTheGamesPlaceInTheirOrder) {
  using Requests = std::deque<Action>;
  CoreFlow& core = game.featureContext().core;
  // An open trade makes action() pass Load and Quit on as requests, which gives two kept ones
  // before the window exists.
  game.state.trade = TradeCheckpoint{};
  game.action(Action::Load);
  game.action(Action::Quit);
  EXPECT_FALSE(core.requestHandedOver()) << "each action's requests are the window's once it is over";
  // The game is handed only a pointer to this local, which is destroyed before the fixture's game.
  // It must therefore be uninstalled with nullptr before the test ends.
  KeptRequests window;
  game.receiveRequestsIn(&window);
  EXPECT_EQ(window.all(), (Requests{Action::Load, Action::Quit}));
  EXPECT_TRUE(game.keptRequests().all().empty());
  // Called on the core directly, outside an action, so the flag stays set and can be read on the
  // next line.
  core.requestAction(Action::Save);
  EXPECT_TRUE(core.requestHandedOver());
  EXPECT_EQ(window.all(), (Requests{Action::Load, Action::Quit, Action::Save})) << "a later request never replaces one";
  game.state.trade.reset();
  game.startScreen().startMenu();
  game.newGame();
  EXPECT_EQ(window.all().size(), 3u) << "neither the start menu nor a new game takes back what the window holds";
  core.requestAction(Action::Backups);
  game.receiveRequestsIn(nullptr);
  core.requestAction(Action::Help);
  // Backups was requested while the window was installed and Help just after it was removed, so
  // each ends up with the receiver that was in place at that moment.
  EXPECT_EQ(window.all().back(), Action::Backups);
  EXPECT_EQ(game.keptRequests().all(), Requests{Action::Help});
  // The Help request has raised the flag again. Status hands nothing over, and the flag reads
  // false after it: it speaks for the latest action only.
  game.action(Action::Status);
  EXPECT_FALSE(core.requestHandedOver());
}

TEST(MenuRowKinds, SecondFormSkipsRowsWithoutAValidIndex) {
  std::vector<Zevuduz> list(2);
  list[1].species = 25;
  // Row 0 points to list entry 1 (species 25), row 1 to no entry, and row 2 to entry 2, one past
  // the end of the two-entry list. Row 3 has no index at all. The last three must give an empty
  // result instead of reading outside a vector.
  const std::vector<int> indexes = {1, -1, 2};
  const MenuRowKindFunction kinds = menuZevuduzEntries(list, indexes);
  ASSERT_TRUE(kinds(0).has_value());
  EXPECT_EQ(kinds(0)->species, 25u);
  EXPECT_FALSE(kinds(1).has_value());
  EXPECT_FALSE(kinds(2).has_value());
  EXPECT_FALSE(kinds(3).has_value());
  // Without indexes the row number is itself the list index, so row 2 is again one past the end.
  EXPECT_FALSE(menuZevuduzEntries(list)(2).has_value());
}

}  // namespace
}  // namespace yorl
