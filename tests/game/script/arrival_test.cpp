// Package trainers on arrival over the shipped world with the fixture packages: the drover at route1 challenges like a
// content trainer, the lantern guard at the fork (shown only in the personal view) holds the arrival until its view
// is current, and the settling and idle checks answer in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

constexpr const char* kArrivalGuard = "lantern_guard";
constexpr const char* kArrivalDrover = "meadow_drover";
constexpr const char* kArrivalGuardModule = "lantern_watch";

// A new game with one partner in the room given; the load computes the personal views there.
void startWithPartnerIn(PlayedGame& game, const Database& database, const std::string& room) {
  game.newGame();
  State partnered = game.state;
  partnered.party.push_back(createZevuduz(database, 1, 5, nullptr, 65535));
  partnered.party.back().instanceId = game.featureContext().core.reserveZevuduzInstanceId();
  partnered.map = room;
  game.restoreState(partnered);
  game.takeOutputs();
}

class ArrivalTest : public ::testing::Test {
 protected:
  ArrivalTest() : game(fixture.played) {}

  void partnerIn(const std::string& room) { startWithPartnerIn(game, fixture.database, room); }

  void press(int key) { game.action(actionOfKey(key)); }

  // Enter on every text that waits, a bounded number of times, as a listening player would.
  void confirmWaiting() {
    for (int guard = 0; game.outputQueue().waiting() && !game.battleRunning() && guard < 20; ++guard)
      press(key::kReturn);
  }

  bool encounterDrawn() const {
    const auto& ranges = fixture.random.ranges;
    return std::find(ranges.begin(), ranges.end(), std::pair<std::int32_t, std::int32_t>{1, 100}) != ranges.end();
  }

  FixtureGame fixture;
  PlayedGame& game;
};

// Covers: the settling of a pending arrival, step by step. Each case sets up one situation in the fork with its
// guard's view current, calls completeArrival and reads the answer, the pending room and what started.
TEST_F(ArrivalTest, SettlingTheArrivalAnswersInItsOrder) {
  struct Case {
    const char* label;
    bool resumed;
    std::function<void(PlayedGame&)> setUp;
    bool answer;
    bool stillPending;
    bool guardChallenges;
    bool encounterCheck;
  };
  const auto pendingHere = [](PlayedGame& g) { g.feature<WorldFeature>().pendingArrival = g.state.map; };
  const auto pendingWith = [pendingHere](std::function<void(PlayedGame&)> more) {
    return [pendingHere, more](PlayedGame& g) {
      pendingHere(g);
      more(g);
    };
  };
  const auto guardBeaten = [](PlayedGame& g) { g.state.defeated.insert(kArrivalGuard); };
  const std::vector<Case> cases = {
      {"nothing pending", false, [](PlayedGame&) {}, false, false, false, false},
      {"pending for another room", false, [](PlayedGame& g) { g.feature<WorldFeature>().pendingArrival = "route1"; },
       false, false, false, false},
      {"a battle runs", false, pendingWith([](PlayedGame& g) { g.battle.running = true; }), false, false, false, false},
      {"a menu is open", false, pendingWith([](PlayedGame& g) { g.menus().markOpen("main"); }), false, false, false,
       false},
      {"a script interaction runs", false,
       pendingWith([](PlayedGame& g) { test::roomQuestions(g).interactionActive = [] { return true; }; }), false, false,
       false, false},
      {"the start menu shows", false, pendingWith([](PlayedGame& g) { g.screen().atStartScreen = true; }), false, false,
       false, false},
      {"a main window request is pending", false,
       pendingWith([](PlayedGame& g) { g.requests().receive(Action::NewGame); }), false, false, false, false},
      {"no view record", false,
       pendingWith([](PlayedGame& g) { g.findFeature<ScriptFeature>()->removePersonalView(kArrivalGuardModule); }),
       true, true, false, false},
      {"a record of another room", false, pendingWith([](PlayedGame& g) {
         PersonalViewEntry entry = g.findFeature<ScriptFeature>()->personalViews().at(kArrivalGuardModule);
         entry.room = "route1";
         g.findFeature<ScriptFeature>()->storePersonalView(kArrivalGuardModule, entry);
       }),
       true, true, false, false},
      {"values changed since the record", false, pendingWith([](PlayedGame& g) {
         g.findFeature<ScriptFeature>()->personalViewValuesProvider = [&g](const std::string& package) {
           ScriptContext values =
               personalViewValues(g.featureContext().tools, g.featureContext().links, g.featureContext().core, package);
           values["changed"] = true;
           return values;
         };
       }),
       true, true, false, false},
      {"a room record without online confirmation", false, pendingWith([](PlayedGame& g) {
         PersonalViewEntry entry = g.findFeature<ScriptFeature>()->personalViews().at(kArrivalGuardModule);
         entry.remote = true;
         g.findFeature<ScriptFeature>()->storePersonalView(kArrivalGuardModule, entry);
       }),
       true, true, false, false},
      {"a room record the session confirms", false, pendingWith([](PlayedGame& g) {
         PersonalViewEntry entry = g.findFeature<ScriptFeature>()->personalViews().at(kArrivalGuardModule);
         entry.remote = true;
         g.findFeature<ScriptFeature>()->storePersonalView(kArrivalGuardModule, entry);
         // As a room session that serves the scripts and answers for the package.
         RoomQuestionsStub& room = test::roomQuestions(g);
         room.scriptsServed = [] { return true; };
         room.moduleServed = [](const std::string&) { return true; };
         room.packageReady = [](const std::string& package) { return package == kArrivalGuardModule; };
       }),
       true, false, true, false},
      {"resumed while the session is not ready", true,
       pendingWith([](PlayedGame& g) { test::roomQuestions(g).arrival = [] { return false; }; }), true, true, false,
       false},
      {"resumed with a deferred step queued", true,
       pendingWith([](PlayedGame& g) { g.outputQueue().queueStep([] {}); }), true, true, false, false},
      {"resumed while a confirmation is awaited", true,
       pendingWith([](PlayedGame& g) { g.outputQueue().setWaiting(true); }), true, true, false, false},
      {"the guard waits", false, pendingHere, true, false, true, false},
      {"resumed, the guard waits", true,
       pendingWith([](PlayedGame& g) { test::roomQuestions(g).arrival = [] { return true; }; }), true, false, true,
       false},
      {"no trainer waits any more", false, pendingWith(guardBeaten), false, false, false, false},
      {"resumed, no trainer waits any more", true, pendingWith(guardBeaten), false, false, false, true},
  };
  for (const Case& c : cases) {
    FixtureGame other;
    PlayedGame& g = other.played;
    startWithPartnerIn(g, other.database, "fork");
    c.setUp(g);
    const std::size_t drawsBefore = other.random.ranges.size();
    EXPECT_EQ(g.feature<WorldFeature>().completeArrival(c.resumed), c.answer) << c.label;
    EXPECT_EQ(g.feature<WorldFeature>().pendingArrival.empty(), !c.stillPending) << c.label;
    EXPECT_EQ(g.outputQueue().inConversation(), c.guardChallenges) << c.label;
    const auto& ranges = other.random.ranges;
    const bool drawn = std::find(ranges.begin() + static_cast<std::ptrdiff_t>(drawsBefore), ranges.end(),
                                 std::pair<std::int32_t, std::int32_t>{1, 100}) != ranges.end();
    EXPECT_EQ(drawn, c.encounterCheck) << c.label;
    if (c.encounterCheck) {
      // The draws of the scripted source always meet a Zevuduz; its texts are released, not left in the queue.
      EXPECT_TRUE(g.battleRunning()) << c.label;
      EXPECT_FALSE(g.takeOutputs().empty()) << c.label;
    }
  }
}

// Covers: the idle test's conditions in their order; each case breaks one condition of an idle game.
TEST_F(ArrivalTest, TheGameIsIdleOnlyWhenNothingRuns) {
  partnerIn("fork");
  struct Case {
    const char* label;
    std::function<void(PlayedGame&)> setUp;
  };
  const std::vector<Case> cases = {
      {"a script interaction is pending",
       [](PlayedGame& g) { test::roomQuestions(g).queryPending = [] { return true; }; }},
      {"the player name is entered", [](PlayedGame& g) { g.feature<NameEntryFeature>().kind = 2; }},
      {"a trade is unfinished", [](PlayedGame& g) { g.state.trade = TradeCheckpoint{}; }},
      {"an online screen is open", [](PlayedGame& g) { g.screen().onlineScreenActive = true; }},
      {"the start menu shows", [](PlayedGame& g) { g.screen().atStartScreen = true; }},
      {"a challenge runs", [](PlayedGame& g) { g.findFeature<TowerFeature>()->run().active = true; }},
      {"a battle runs", [](PlayedGame& g) { g.battle.running = true; }},
      {"a confirmation is awaited", [](PlayedGame& g) { g.outputQueue().setWaiting(true); }},
      {"a deferred step is queued", [](PlayedGame& g) { g.outputQueue().queueStep([] {}); }},
  };
  EXPECT_TRUE(game.feature<WorldFeature>().gameIdle());
  test::roomQuestions(game).queryPending = [] { return false; };
  EXPECT_TRUE(game.feature<WorldFeature>().gameIdle()) << "a pending-interaction check that answers false";
  for (const Case& c : cases) {
    FixtureGame other;
    PlayedGame& g = other.played;
    startWithPartnerIn(g, other.database, "fork");
    ASSERT_TRUE(g.feature<WorldFeature>().gameIdle()) << c.label;
    c.setUp(g);
    EXPECT_FALSE(g.feature<WorldFeature>().gameIdle()) << c.label;
  }
}

// Covers: offline, the drover placed by a package challenges on arrival like a content trainer.
// Actions: Down from Dawnvale into route1 with a partner. End state: the drover's battle, no wild encounter drawn.
TEST_F(ArrivalTest, APackageTrainerWithoutPersonalVisibilityChallengesOnArrival) {
  partnerIn("morgenau");
  press(key::kDown);
  EXPECT_EQ(game.state.map, "route1");
  EXPECT_TRUE(game.feature<WorldFeature>().pendingArrival.empty());
  EXPECT_FALSE(encounterDrawn());
  confirmWaiting();
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, kArrivalDrover);
}

// Covers: the guard shown only in the personal view. While a room session is the authority the step's refresh does
// not compute the fork's view, so the arrival waits: no wild encounter check runs and opening the team menu drops it.
// Once the session has gone, the refresh before the next action makes the view current and the guard challenges.
// Actions: Down into the fork, T (the team), Escape, Up. End state: the guard's battle in the fork.
TEST_F(ArrivalTest, AGuardShownOnlyInThePersonalViewWaitsForItsView) {
  partnerIn("route1");
  game.state.defeated.insert(kArrivalDrover);
  test::roomQuestions(game).scriptsServed = [] { return true; };
  press(key::kDown);
  EXPECT_EQ(game.state.map, "fork");
  EXPECT_EQ(game.feature<WorldFeature>().pendingArrival, "fork");
  EXPECT_FALSE(game.battleRunning());
  EXPECT_FALSE(encounterDrawn()) << "the held step checks for no wild encounter";
  game.takeOutputs();
  confirmWaiting();
  EXPECT_FALSE(game.battleRunning());

  press('T');
  EXPECT_FALSE(game.menus().current().empty()) << ::testing::PrintToString(game.feature<WorldFeature>().pendingArrival);
  EXPECT_TRUE(game.feature<WorldFeature>().pendingArrival.empty()) << "opening a menu drops the held arrival";
  press(key::kEscape);
  ASSERT_TRUE(game.menus().current().empty());
  game.takeOutputs();

  test::roomQuestions(game).scriptsServed = nullptr;
  press(key::kUp);
  EXPECT_EQ(game.state.map, "fork") << "the waiting guard stops the step";
  confirmWaiting();
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, kArrivalGuard);
}

// Covers: with the guard beaten, the same step in the fork is an ordinary one: the wild encounter check runs.
TEST_F(ArrivalTest, WithTheGuardBeatenTheStepChecksForWildEncounters) {
  partnerIn("route1");
  game.state.defeated.insert(kArrivalDrover);
  game.state.defeated.insert(kArrivalGuard);
  press(key::kDown);
  EXPECT_EQ(game.state.map, "fork");
  EXPECT_TRUE(game.feature<WorldFeature>().pendingArrival.empty());
  EXPECT_TRUE(encounterDrawn());
}

}  // namespace
}  // namespace yorl::test
