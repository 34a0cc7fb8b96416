// The game object's construction, new game, loaded states, instance identifiers and the save-point checks.
#include <gtest/gtest.h>

#include <deque>

#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/game_test_support.h"
#include "game/links/battle_links.h"
#include "game/links/settings_links.h"
#include "game/naming/name_entry.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::GameHarness;

// Checks how a game comes into being and takes over a state: construction from save services, a
// new game, loaded states, the identifiers handed out, and the moments when saving is allowed. A
// recurring pattern puts a marker such as the money into the state, provokes a refusal and then
// shows that the marker is unchanged, so checks have to run before the first change. A harness
// built with the fake save services can take current-format states and reserve identifiers, while
// one built without them serves older states. Services and room answers are swapped for small
// functions to bring about one condition at a time.
std::string constructionFailure(Save10GameServices services) {
  try {
    GameHarness harness(std::move(services));
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "constructed";
}

TEST(GameConstruction, RefusesIncompleteOrInvalidSaveServices) {
  struct Case {
    const char* name;
    // Alters one part of an otherwise valid set, so that the message can be traced to that part
    // alone.
    std::function<void(Save10GameServices&)> change;
    std::string message;
  };
  const std::string provenance = "Invalid Save10 writer provenance";
  // The limits are tested on both sides: 256 bytes pass and 257 do not, 2^53 - 1 passes and 2^53
  // does not. Length counts bytes, not characters. The writer must also be well-formed UTF-8: ED
  // A0 80 would encode the surrogate U+D800, C0 AF is a two-byte form of a one-byte character, F4
  // 90 80 80 would be U+110000, and E2 80 lacks its third byte.
  const std::vector<Case> cases = {
      {"valid", [](Save10GameServices&) {}, "constructed"},
      {"no entropy", [](Save10GameServices& s) { s.entropy = nullptr; }, "Missing Save10 entropy or calendar service"},
      {"no zone", [](Save10GameServices& s) { s.calendarZone = nullptr; },
       "Missing Save10 entropy or calendar service"},
      {"no day", [](Save10GameServices& s) { s.calendarDay = nullptr; }, "Missing Save10 entropy or calendar service"},
      {"256-byte writer", [](Save10GameServices& s) { s.writer = std::string(256, 'w'); }, "constructed"},
      {"257-byte writer", [](Save10GameServices& s) { s.writer = std::string(257, 'w'); }, provenance},
      {"empty writer", [](Save10GameServices& s) { s.writer.clear(); }, provenance},
      {"surrogate", [](Save10GameServices& s) { s.writer = "a\xED\xA0\x80"; }, provenance},
      {"overlong", [](Save10GameServices& s) { s.writer = "\xC0\xAF"; }, provenance},
      {"above U+10FFFF", [](Save10GameServices& s) { s.writer = "\xF4\x90\x80\x80"; }, provenance},
      {"cut sequence", [](Save10GameServices& s) { s.writer = "ab\xE2\x80"; }, provenance},
      {"umlaut", [](Save10GameServices& s) { s.writer = "orvane \xC3\xA4 \xF0\x9F\x8E\xAE"; }, "constructed"},
      {"revision 0", [](Save10GameServices& s) { s.worldRevision = 0; }, provenance},
      {"revision 2^53", [](Save10GameServices& s) { s.worldRevision = 9007199254740992ULL; }, provenance},
      {"revision 2^53-1", [](Save10GameServices& s) { s.worldRevision = 9007199254740991ULL; }, "constructed"},
  };
  for (const Case& c : cases) {
    // Fetched anew for each case, so no change carries over into the next one.
    Save10GameServices services = test::fakeSave10Services();
    c.change(services);
    EXPECT_EQ(constructionFailure(std::move(services)), c.message) << c.name;
  }
}

TEST(GameConstruction, StartsANewGameWithItsWelcomeText) {
  GameHarness harness;
  Game& game = *harness.game;
  EXPECT_FALSE(game.screen().oneDriveVisible.has_value());
  // Visibility is still undecided at this point and leads to the hiding flag. A new game begun
  // while it is true records the showing flag instead.
  EXPECT_EQ(game.state.flags, (std::set<std::string>{"setting:automatic-multiplayer", "setting:hide-onedrive"}));
  EXPECT_EQ(game.state.trainerId, 0xABCD1234u);
  // Two draws over 0 to 65535 give 16 bits each, which together fill the 32 bits of the trainer
  // identifier. More or fewer draws would shift the later random values of a seeded game.
  EXPECT_EQ(harness.random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 65535}, {0, 65535}}));
  // This harness has no save services, so there is no calendar zone to record.
  EXPECT_TRUE(game.state.dailyZone.empty());
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "You are at home. Dawnvale lies to the south. ");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EnterTown});
  EXPECT_TRUE(outputs[0].interrupt);
}

TEST(NewGame, KeepsOnlyTheShiftShortcutSettingAndRecordsTheZone) {
  GameHarness harness(test::fakeSave10Services("Asia/Tokyo"));
  Game& game = *harness.game;
  EXPECT_EQ(game.state.dailyZone, "Asia/Tokyo");
  // Of these three flags just the shift shortcut survives. The other setting is dropped along with
  // the visited place, so being a setting is not enough to be kept.
  game.state.flags = {"setting:shift-menu-shortcuts", "visited:cave", "setting:quick-save"};
  game.state.money = 5;
  game.screen().oneDriveVisible = true;
  // One request has already been handed over and one action is still deferred, which lets the
  // check below tell their order apart.
  game.requests().receive(Action::Load);
  game.flow().deferredFrameAction = Action::Multiplayer;
  game.menus().open("A", {"a"});
  game.newGame();
  EXPECT_EQ(game.state.flags, (std::set<std::string>{"setting:automatic-multiplayer", "setting:shift-menu-shortcuts",
                                                     "setting:show-onedrive"}));
  EXPECT_EQ(game.state.money, 300);
  EXPECT_TRUE(game.menus().current().empty() && game.menus().rows().empty() && game.menus().history().empty());
  // The request handed over before stays the window's; the return that waited follows it.
  EXPECT_EQ(game.keptRequests().all(), (std::deque<Action>{Action::Load, Action::Multiplayer}));
  EXPECT_FALSE(game.flow().deferredFrameAction.has_value());
  // The outputs were not collected since construction, so a count of one shows that texts do not
  // pile up from one game to the next.
  EXPECT_EQ(game.outputQueue().outputs().size(), 1u);
}

TEST(NewGame, RefusesAnUnsupportedZoneOrARunningRoomRequestBeforeChangingAnything) {
  GameHarness harness(test::fakeSave10Services());
  Game& game = *harness.game;
  game.state.money = 7;
  // Swapped in after construction, because the constructor checks the services too. The access
  // works only while the variant holds the Save10 services.
  std::get<Save10GameServices>(game.services).calendarZone = [] { return std::string("UTC"); };
  try {
    game.newGame();
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unsupported calendar zone");
  }
  // Still 7 and not the 300 of a new game, so the zone was checked before the state was replaced.
  EXPECT_EQ(game.state.money, 7);

  // The accepted spelling is put back, which leaves the pending room request as the only reason to
  // refuse.
  std::get<Save10GameServices>(game.services).calendarZone = [] { return std::string("Etc/UTC"); };
  test::roomQuestions(game).waiting = [] { return true; };
  try {
    game.newGame();
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "A script interaction is still pending");
  }
  EXPECT_EQ(game.state.money, 7);
  // Loading a state is held back by the same pending request as starting a game.
  EXPECT_THROW(game.applyState(State()), std::runtime_error);
  EXPECT_EQ(game.state.money, 7);
}

TEST(LoadedState, ApplyInstallsTheStateAndSpeaksTheRoom) {
  GameHarness harness;
  Game& game = *harness.game;
  // Drops the welcome text, so the outputs read later come from the loaded state alone.
  game.takeOutputs();
  State loaded;
  loaded.money = 999;
  // Leaves behind a waiting text, pending outputs and the start screen, all of which the loaded
  // state has to clear away.
  game.outputQueue().setWaiting(true);
  game.outputQueue().pend(GameOutput{});
  game.outputQueue().pend(GameOutput{});
  game.screen().atStartScreen = true;
  game.applyState(loaded);
  EXPECT_EQ(game.state.money, 999);
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_FALSE(game.screen().atStartScreen);
  EXPECT_TRUE(game.outputQueue().pendingOutputs().empty());
  ASSERT_TRUE(game.screen().oneDriveVisible.has_value());
  EXPECT_TRUE(*game.screen().oneDriveVisible);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  // Loading names just the place, without the welcome sentence and the arrival sound of a new
  // game.
  EXPECT_EQ(outputs[0].text, "Home. ");
  EXPECT_TRUE(outputs[0].cues.empty());

  // The view became visible with the first load. A hiding flag in a state loaded afterwards does
  // not take that back.
  loaded.flags.insert("setting:hide-onedrive");
  game.applyState(loaded);
  EXPECT_TRUE(*game.screen().oneDriveVisible);
}

TEST(LoadedState, ACurrentFormatStateNeedsTheSaveServices) {
  State current;
  // The recorded zone marks a state as current format. One without it counts as older and needs no
  // save services.
  current.dailyZone = "Europe/Berlin";
  current.money = 1;
  {
    GameHarness harness;
    try {
      harness.game->restoreState(current);
      ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Save10 state requires Save10 game services");
    }
    // 300 is the starting money, so the refused state with 1 was not even partly installed.
    EXPECT_EQ(harness.game->state.money, 300);
  }
  GameHarness harness(test::fakeSave10Services());
  harness.game->restoreState(current);
  EXPECT_EQ(harness.game->state.money, 1);

  // Having the services is not enough, the zone must be supported too. After the refusal the game
  // keeps the zone of the state restored before.
  current.dailyZone = "UTC";
  EXPECT_THROW(harness.game->restoreState(current), std::invalid_argument);
  EXPECT_EQ(harness.game->state.dailyZone, "Europe/Berlin");
}

TEST(LoadedState, AnOlderStateOnAnUnknownMapIsRefusedAndTheGameUntouched) {
  GameHarness harness;
  State older;
  older.money = 1;
  // Everything else in this state is ordinary, so the refusal comes from the map name alone.
  older.map = "atlantis";
  try {
    harness.game->restoreState(older);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown saved map");
  }
  EXPECT_EQ(harness.game->state.money, 300);
}

TEST(InstanceIds, ReservedIdentifiersAvoidEveryHeldOne) {
  {
    GameHarness harness;
    // Without save services the answer is an empty identifier and not an exception.
    EXPECT_EQ(harness.game->featureContext().core.reserveZevuduzInstanceId(), "");
  }
  Save10GameServices services = test::fakeSave10Services();
  // Entropy that never changes yields the same identifier each time. Once that one is held, every
  // new attempt collides until the limit is reached, which ends in an exception and not in an
  // endless loop.
  services.entropy = [] { return InstanceEntropy{}; };
  GameHarness harness(std::move(services));
  Game& game = *harness.game;
  const std::string first = game.featureContext().core.reserveZevuduzInstanceId();
  EXPECT_TRUE(isZevuduzInstanceId(first));
  // Puts the identifier on a nursery entry, which shows that holders outside the party are
  // searched as well.
  game.state.nursery.emplace_back();
  game.state.nursery.back().instanceId = first;
  try {
    game.featureContext().core.reserveZevuduzInstanceId();
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Zevuduz instance ID collision limit exceeded");
  }

  // With the usual fake services a further identifier can be found, so a taken one in the party is
  // avoided without an error.
  GameHarness counting(test::fakeSave10Services());
  Game& other = *counting.game;
  const std::string taken = other.featureContext().core.reserveZevuduzInstanceId();
  other.state.party.emplace_back();
  other.state.party.back().instanceId = taken;
  const std::string next = other.featureContext().core.reserveZevuduzInstanceId();
  EXPECT_NE(next, taken);
  EXPECT_TRUE(isZevuduzInstanceId(next));
}

// Each hold alone refuses a save, and the refusal of F2, F5 and Ctrl+F5 names that hold: no game yet, the battle, the
// activity, the name being chosen, the trade, the online view, the multiplayer room, or the conversation still open
// (in the words F9 says there).
TEST(SafePoint, EachGuardAloneMakesItUnsafeAndTheRefusalNamesIt) {
  struct Case {
    const char* name;
    std::function<void(Game&)> change;
    std::string refusal;
  };
  const std::string room = "The multiplayer room does not allow saving at the moment.";
  const std::string dialogue = "The current dialogue is still open.";
  // Several entries share a refusal: both room questions lead to the same sentence, and so do the
  // waiting text, the pending output and the deferred step.
  const std::vector<Case> cases = {
      {"save guard", [](Game& g) { test::roomQuestions(g).saving = [] { return false; }; }, room},
      {"pending script", [](Game& g) { test::roomQuestions(g).queryPending = [] { return true; }; }, room},
      {"naming", [](Game& g) { g.feature<NameEntryFeature>().kind = 1; }, "Finish choosing your name first."},
      {"trade", [](Game& g) { g.state.trade = TradeCheckpoint{}; },
       "Saving is not available during a trade. Finish the trade first."},
      {"online", [](Game& g) { g.screen().onlineScreenActive = true; },
       "Saving is not available while the online view is open. Close it first."},
      {"start screen", [](Game& g) { g.screen().atStartScreen = true; }, "Please load or start a game first."},
      {"tower", [](Game& g) { g.findFeature<TowerFeature>()->run().active = true; },
       "Please finish the Vodara Zozuv series before saving. The original team is returned at the reception."},
      {"battle", [](Game& g) { g.battle.running = true; },
       "Saving and the save slots are not available during a battle. Finish the battle first."},
      {"waiting", [](Game& g) { g.outputQueue().setWaiting(true); }, dialogue},
      {"pending output", [](Game& g) { g.outputQueue().pend(GameOutput{}); }, dialogue},
      {"deferred step", [](Game& g) { g.outputQueue().queueStep([] {}); }, dialogue},
      {"partner check", [](Game& g) { g.feature<EventsFeature>().partnerContest().round = 0; },
       "Please finish the partner contest first."},
  };
  for (const Case& c : cases) {
    // A new game for each case keeps one hold from covering up the next.
    GameHarness harness;
    Game& game = *harness.game;
    // Both room questions first get the answers that allow saving. The assertion that follows
    // proves the starting point, so the later refusal can only come from the one change.
    test::roomQuestions(game).saving = [] { return true; };
    test::roomQuestions(game).queryPending = [] { return false; };
    ASSERT_TRUE(game.isSafePoint()) << c.name;
    c.change(game);
    EXPECT_FALSE(game.isSafePoint()) << c.name;
    EXPECT_EQ(game.safePointRefusal(), c.refusal) << c.name;
  }
}

TEST(SafePoint, TheScriptQueryIsNotAskedWhenTheSaveGuardRefuses) {
  GameHarness harness;
  Game& game = *harness.game;
  int asked = 0;
  test::roomQuestions(game).saving = [] { return false; };
  test::roomQuestions(game).queryPending = [&asked] {
    ++asked;
    return false;
  };
  // The first question already says no, so the second is never put and the counter stays at 0.
  // With a yes it is asked exactly once.
  EXPECT_FALSE(game.isSafePoint());
  EXPECT_EQ(asked, 0);
  test::roomQuestions(game).saving = [] { return true; };
  EXPECT_TRUE(game.isSafePoint());
  EXPECT_EQ(asked, 1);
}

TEST(SafePoint, QuickSaveAndCloudMenuChecksAreExact) {
  GameHarness harness;
  Game& game = *harness.game;
  EXPECT_FALSE(game.feature<Preferences>().quickSaveEnabled());
  // Near misses: one has a trailing space, the other lacks the hyphen. The comparison must be
  // exact, without trimming or similar spellings.
  game.state.flags.insert("setting:quick-save ");
  game.state.flags.insert("setting:quicksave");
  EXPECT_FALSE(game.feature<Preferences>().quickSaveEnabled());
  game.state.flags.insert("setting:quick-save");
  EXPECT_TRUE(game.feature<Preferences>().quickSaveEnabled());
  // A longer name that begins with the right one must not count, which rules out a comparison by
  // prefix.
  game.menus().markOpen("clouds");
  EXPECT_FALSE(game.startScreen().isCloudMenuShown());
  game.menus().markOpen("cloud");
  EXPECT_TRUE(game.startScreen().isCloudMenuShown());
}

}  // namespace
}  // namespace yorl
