// Occasional observations: the quiet period, the random wait, the states that hold them back, their withdrawal, and
// the presence chimes that go with an arrival.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/links/script_links.h"
#include "game/links/settings_links.h"
#include "game/links/world_links.h"
#include "game/script/fixture_packages.h"
#include "game/shipped_player.h"
#include "game/world/world_feature.h"
#include "game/world/world_fixture.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

constexpr const char* kHums = "The keeper hums to her bees.";
constexpr const char* kCounts = "The keeper counts her hives.";
constexpr const char* kCasts = "The angler casts again.";

NpcObservation observation(const std::string& key, const std::string& text) {
  return NpcObservation{key, LocalizedText(text)};
}

// Route 1 (outside any town) with a keeper who has one observation and an angler who has none yet; the scheduler's
// waits come from a scripted source, the first one 60 s.
class AmbientObservations : public SmallWorld {
 protected:
  AmbientObservations() {
    Map& route = database.maps["route1"];
    route.areaKind = "wild";
    route.weatherArea = "fields";
    route.actors = {character("keeper", "", "Keeper"), character("angler", "", "Angler")};
    database.npcObservations["keeper"] =
        NpcPresence{"keeper", {observation("keeper.hums", kHums)}, LocalizedText("Keeper")};
    database.npcObservations["angler"] = NpcPresence{"angler", {}, LocalizedText("Angler")};
    world().indexActors();
    game->state.map = "route1";
    game->ambient().ambientRandomOverride = &waits;
    waits.values = {60000, 60000, 60000, 60000, 60000, 60000};
  }

  // Ticks from `from` to `to` in steps of `step` and hands back the texts queued, taking them as the window would.
  std::vector<std::string> run(std::int64_t from, std::int64_t to, std::int64_t step, std::int32_t speech = 2) {
    std::vector<std::string> heard;
    for (std::int64_t now = from; now <= to; now += step) {
      const bool shown = game->ambientTick(static_cast<std::uint64_t>(now), speech);
      const std::vector<GameOutput> outputs = game->takeOutputs();
      EXPECT_EQ(shown, !outputs.empty()) << "at " << now;
      for (const GameOutput& output : outputs) heard.push_back(output.text);
    }
    return heard;
  }

  // The one observation queued by the tick at `now`, left in the queue.
  const GameOutput& queuedAt(std::int64_t now) {
    EXPECT_TRUE(game->ambientTick(static_cast<std::uint64_t>(now), 2));
    const auto& outputs = game->outputQueue().outputs();
    EXPECT_EQ(outputs.size(), 1U);
    return outputs.back();
  }

  bool queuedText(const std::string& text) const {
    for (const GameOutput& output : game->outputQueue().outputs()) {
      if (output.text == text) return true;
    }
    return false;
  }

  ScriptedRandom waits;
};

// Scenario: the player stands on route 1 and does nothing.
// End state: the keeper's observation comes once, as a passing line, when both 30 s of quiet and the drawn wait of
// 60 s have gone by; the wait is drawn in 60000..300000.
TEST_F(AmbientObservations, AnObservationNeedsQuietAndTheDrawnWait) {
  EXPECT_FALSE(game->ambientTick(1000, 2));
  ASSERT_EQ(waits.ranges.size(), 1U);
  EXPECT_EQ(waits.ranges[0], (std::pair<std::int32_t, std::int32_t>{60000, 300000}));
  EXPECT_TRUE(run(2000, 60999, 1000).empty()) << "due at 61000";
  const GameOutput& output = queuedAt(61000);
  EXPECT_EQ(output.text, kHums);
  EXPECT_EQ(output.language, "en");
  EXPECT_TRUE(output.transient);
  EXPECT_FALSE(output.waits);
  EXPECT_TRUE(output.cues.empty());
  EXPECT_TRUE(output.sounds.empty());
  EXPECT_TRUE(output.cries.empty());
  EXPECT_EQ(waits.ranges.size(), 2U) << "the next wait is drawn when one is said";
  EXPECT_EQ(game->ambient().lastObservation, "keeper.hums");
}

// A long wait keeps the observation back beyond the 30 s of quiet; a presentation restarts the quiet period but
// not the wait.
TEST_F(AmbientObservations, APresentationRestartsTheQuietButNotTheWait) {
  waits.values = {100000};
  EXPECT_TRUE(run(0, 99000, 1000).empty());
  game->outputQueue().present("The wind turns.", AudioEvent::MenuMove, false);
  game->takeOutputs();
  EXPECT_TRUE(run(100000, 129000, 1000).empty()) << "quiet again only since 100000";
  EXPECT_EQ(run(130000, 130000, 1000), std::vector<std::string>{kHums});
  EXPECT_EQ(waits.ranges.size(), 2U);
}

TEST_F(AmbientObservations, TheQuietPeriodIsTimedInOneRoom) {
  EXPECT_TRUE(run(0, 20000, 1000).empty());
  game->state.map = "town";
  EXPECT_TRUE(run(21000, 40000, 1000).empty());
  game->state.map = "route1";
  EXPECT_TRUE(run(41000, 70000, 1000).empty()) << "back on the route at 41000";
  EXPECT_EQ(run(71000, 71000, 1000), std::vector<std::string>{kHums});
}

// Scenario: the window's tick count goes back (a new tick source) after the room was noted.
// End state: a new wait is drawn and the quiet period starts again from the earlier count.
TEST_F(AmbientObservations, ATickCountGoingBackStartsOver) {
  waits.values = {300000, 60000};
  EXPECT_TRUE(run(500000, 520000, 1000).empty());
  ASSERT_EQ(waits.ranges.size(), 1U);
  EXPECT_TRUE(run(1000, 60000, 1000).empty());
  EXPECT_EQ(waits.ranges.size(), 2U);
  EXPECT_EQ(run(61000, 61000, 1000), std::vector<std::string>{kHums}) << "due 60000 after 1000, quiet since 1000";
}

TEST_F(AmbientObservations, OneObservationIsNotSaidTwiceInARow) {
  EXPECT_EQ(run(0, 600000, 1000), std::vector<std::string>{kHums});
  // A second observation of the room comes next, and then the first is allowed again: they alternate.
  database.npcObservations["angler"].observations = {observation("angler.casts", kCasts)};
  // The waits are 60 s each from here on: 601 s, 661 s, ... 961 s.
  EXPECT_EQ(run(601000, 1000000, 1000),
            (std::vector<std::string>{kCasts, kHums, kCasts, kHums, kCasts, kHums, kCasts}));
}

TEST_F(AmbientObservations, CandidatesTakeTurnsInRoomOrder) {
  database.npcObservations["keeper"].observations = {observation("keeper.hums", kHums),
                                                     observation("keeper.counts", kCounts)};
  database.npcObservations["angler"].observations = {observation("angler.casts", kCasts)};
  // At 60 s all three (counter 0 picks the hum), at 120 s the two others (counter 1 of two: the cast), at 180 s the
  // hum and the count (counter 2 of two: the hum), and so on every 60 s.
  EXPECT_EQ(run(0, 400000, 1000), (std::vector<std::string>{kHums, kCasts, kHums, kCasts, kHums, kCasts}));
}

TEST_F(AmbientObservations, TwoCharactersOfOneRecordAreVisitedOnce) {
  database.maps["route1"].actors.push_back(character("keeper_twin", "", "Keeper"));
  database.npcObservations["keeper_twin"] = database.npcObservations["keeper"];
  world().indexActors();
  EXPECT_EQ(run(0, 200000, 1000), std::vector<std::string>{kHums}) << "one record, one candidate";
}

TEST_F(AmbientObservations, NothingToObserveTriesAgainAfterAnotherQuietPeriod) {
  database.npcObservations["keeper"].observations.clear();
  EXPECT_TRUE(run(0, 61000, 1000).empty());
  EXPECT_EQ(waits.ranges.size(), 1U) << "no new wait without an observation";
  database.npcObservations["keeper"].observations = {observation("keeper.hums", kHums)};
  EXPECT_TRUE(run(62000, 89000, 1000).empty()) << "the failed attempt at 60000 starts another 30 s";
  EXPECT_EQ(run(90000, 90000, 1000), std::vector<std::string>{kHums});
}

// Every state that holds the player or is about to be said keeps observations back for as long as it lasts; once it
// has gone, the next observation comes after a new quiet period.
TEST_F(AmbientObservations, BlockingStatesQueueNothing) {
  database.npcObservations["angler"].observations = {observation("angler.casts", kCasts)};
  struct Case {
    const char* name;
    std::function<void(Game&)> block;
    std::int32_t speech = 2;
  };
  const std::vector<Case> cases = {
      {"speech playing", [](Game&) {}, 1},
      {"window not attentive", [](Game&) {}, 0},
      {"observations off", [](Game& game) { game.feature<Preferences>().setAmbientEnabled(false); }},
      {"a menu open",
       [](Game& game) {
         game.menus().open("list", {"Row"});
         game.outputQueue().clearOutputs();
       }},
      {"the start screen", [](Game& game) { game.screen().atStartScreen = true; }},
      {"a narration waiting", [](Game& game) { game.outputQueue().setWaiting(true); }},
      {"an online screen", [](Game& game) { game.screen().onlineScreenActive = true; }},
      {"an unfinished trade", [](Game& game) { game.state.trade = TradeCheckpoint{}; }},
      {"a deferred step", [](Game& game) { game.outputQueue().queueStep([] {}); }},
      {"a pending narration", [](Game& game) { game.outputQueue().pend(GameOutput{}); }},
      {"a queued output", [](Game& game) { game.outputQueue().push(GameOutput{}); }},
      {"the session holds the world", [](Game& game) { test::roomQuestions(game).settled = [] { return false; }; }},
      {"a shared conversation", [](Game& game) { test::roomQuestions(game).interactionActive = [] { return true; }; }},
      {"a multiplayer session", [](Game& game) { test::roomQuestions(game).active = [] { return true; }; }},
  };
  std::int64_t now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->takeOutputs();
    c.block(*game);
    for (const std::int64_t end = now + 400000; now <= end; now += 1000) {
      EXPECT_FALSE(game->ambientTick(static_cast<std::uint64_t>(now), c.speech));
      ASSERT_FALSE(queuedText(kHums) || queuedText(kCasts)) << "at " << now;
    }
    EXPECT_FALSE(game->ambient().ambientRoomNoted);
    game->feature<Preferences>().setAmbientEnabled(true);
    game->menus().clear();
    game->screen().atStartScreen = false;
    game->outputQueue().setWaiting(false);
    game->screen().onlineScreenActive = false;
    game->state.trade.reset();
    game->outputQueue().clearSteps();
    game->outputQueue().clearPending();
    game->outputQueue().clearOutputs();
    test::roomQuestions(*game).settled = nullptr;
    test::roomQuestions(*game).interactionActive = nullptr;
    test::roomQuestions(*game).active = nullptr;
    // Unblocked: the room is noted now and the observation comes 30 s later (the wait has long run out).
    EXPECT_TRUE(run(now, now + 29000, 1000).empty());
    EXPECT_EQ(run(now + 30000, now + 30000, 1000).size(), 1U);
    now += 31000;
  }
}

TEST_F(AmbientObservations, NothingIsObservedDuringABattle) {
  allowWildSpecies(database, 25);
  world().startBattle({member(3)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  ASSERT_TRUE(game->battleRunning());
  for (std::int64_t now = 0; now <= 400000; now += 1000) {
    game->takeOutputs();
    game->ambientTick(static_cast<std::uint64_t>(now), 2);
    ASSERT_FALSE(queuedText(kHums)) << "at " << now;
  }
}

// A passing observation that the window has not taken yet is withdrawn by anything newer.
TEST_F(AmbientObservations, TheObservationIsWithdrawnByWhatComesNext) {
  struct Case {
    const char* name;
    std::function<void(Game&)> next;
  };
  const std::vector<Case> cases = {
      {"a presentation", [](Game& game) { game.outputQueue().present("A bird sings.", AudioEvent::MenuMove, false); }},
      {"an input action", [](Game& game) { game.action(Action::Repeat); }},
      {"switching observations off", [](Game& game) { game.feature<Preferences>().setAmbientEnabled(false); }},
      {"switching observations on", [](Game& game) { game.feature<Preferences>().setAmbientEnabled(true); }},
  };
  database.npcObservations["angler"].observations = {observation("angler.casts", kCasts)};
  std::int64_t now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->menus().clear();
    game->takeOutputs();
    game->feature<Preferences>().setAmbientEnabled(true);
    EXPECT_FALSE(game->ambientTick(static_cast<std::uint64_t>(now), 2));
    const std::string said = queuedAt(now + 400000).text;
    c.next(*game);
    EXPECT_FALSE(queuedText(said));
    EXPECT_FALSE(game->ambient().ambientRoomNoted);
    now += 401000;
  }
}

// ---- presence chimes through the game ----

TEST_F(AmbientObservations, ChimesFollowTheirOptions) {
  std::optional<std::vector<RoomMenuEntry>> players;
  world().presenceSource = [&players] { return players; };
  EXPECT_FALSE(game->feature<RoomPresence>().otherPlayersHere());
  players = std::vector<RoomMenuEntry>{};
  EXPECT_FALSE(game->feature<RoomPresence>().otherPlayersHere()) << "an empty room list";
  RoomMenuEntry visitor;
  visitor.id = "p1";
  players = std::vector<RoomMenuEntry>{visitor};
  EXPECT_TRUE(game->feature<RoomPresence>().otherPlayersHere());

  const Actor& keeper = database.maps["route1"].actors[0];
  EXPECT_EQ(game->feature<RoomPresence>().presenceCue(keeper, "route1"), "field.presence");
  EXPECT_EQ(game->feature<RoomPresence>().presenceCue(keeper, "town"), "");

  // The player chime is appended as it is; a person's chime only when the output does not hold it yet.
  struct Case {
    const char* room;
    bool wildChime;
    bool playerChime;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"route1", true, true, {"field.presence"}},  {"route1", false, true, {"field.presence"}},
      {"route1", true, false, {"field.presence"}}, {"route1", false, false, {}},
      {"town", true, true, {"field.presence"}},    {"town", true, false, {}},
  };
  std::int64_t seconds = 1700000000;
  game->clockFeeds().secondsClock = [&seconds] { return seconds; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.wildChime ? " wild" : "") + (c.playerChime ? " player" : ""));
    seconds += 120;
    game->state.map = c.room;
    game->feature<Preferences>().setWildPersonChime(c.wildChime);
    game->feature<Preferences>().setPlayerChime(c.playerChime);
    GameOutput output;
    game->feature<RoomPresence>().addPresenceChimes(output);
    EXPECT_EQ(output.sounds, c.sounds);
    EXPECT_TRUE(output.cries.empty());
  }
}

// No cue in a town or a settlement, for places and machines, or for a trainer; a chime for anyone else met outside.
TEST_F(AmbientObservations, PresenceCuesOfRoomsAndRoles) {
  Map& route = database.maps["route1"];
  Actor trainer = character("camper", "", "Camper");
  trainer.team = {member()};
  EXPECT_EQ(game->feature<RoomPresence>().presenceCue(trainer, "route1"), "");
  for (const char* role : {"pc", "atlas", "train", "event", "object", "pastime", "storage", "vending", "excavation",
                           "script_object", "research_station"}) {
    EXPECT_EQ(game->feature<RoomPresence>().presenceCue(character("thing", role, "Thing"), "route1"), "") << role;
  }
  for (const char* role : {"", "quest", "healer", "story"}) {
    EXPECT_EQ(game->feature<RoomPresence>().presenceCue(character("person", role, "Person"), "route1"),
              "field.presence")
        << role;
  }
  const Actor walker = character("walker", "", "Walker");
  route.weatherArea = "settlement";
  EXPECT_EQ(game->feature<RoomPresence>().presenceCue(walker, "route1"), "") << "a settlement";
  route.weatherArea = "fields";
  route.areaKind = "town";
  EXPECT_EQ(game->feature<RoomPresence>().presenceCue(walker, "route1"), "") << "a town";
}

// The other players' chime sounds at most once in 120 s, however often rooms change, and at once when the clock
// went back.
TEST_F(AmbientObservations, ThePlayerChimeWaitsTwoMinutes) {
  game->state.map = "town";
  RoomMenuEntry visitor;
  visitor.id = "p1";
  world().presenceSource = [visitor] { return std::vector<RoomMenuEntry>{visitor}; };
  std::int64_t seconds = 1700000000;
  game->clockFeeds().secondsClock = [&seconds] { return seconds; };
  struct Step {
    std::int64_t seconds;
    bool chime;
  };
  const std::vector<Step> steps = {{1700000000, true},  {1700000001, false}, {1700000119, false}, {1700000120, true},
                                   {1700000200, false}, {1700000100, true},  {1700000219, false}, {1700000220, true}};
  for (const Step& step : steps) {
    seconds = step.seconds;
    GameOutput output;
    game->feature<RoomPresence>().addPresenceChimes(output);
    EXPECT_EQ(output.sounds.size(), step.chime ? 1U : 0U) << step.seconds;
  }
}

// A wandering character of the fixture's forest offers the Zevuduz species 19: met in the glade it sounds that cry,
// in the output's list of cries and once however often it is added.
TEST(PresenceCries, AWanderingCharacterSoundsItsCryOnce) {
  FixtureGame fixture;
  Game& game = *fixture.game;
  game.newGame();
  game.feature<ScriptEnvironmentSteps>().scriptEnvironment();
  const Actor* rambler = game.findFeature<WorldFeature>()->findActor("wander_rambler");
  ASSERT_NE(rambler, nullptr);
  EXPECT_EQ(game.feature<RoomPresence>().presenceCue(*rambler, "foxwood_glade"), "cry.19");
  GameOutput output;
  game.feature<AmbientCharacters>().addWildPersonChime(output, *rambler, "foxwood_glade");
  game.feature<AmbientCharacters>().addWildPersonChime(output, *rambler, "foxwood_glade");
  EXPECT_EQ(output.cries, std::vector<std::string>{"cry.19"});
  EXPECT_TRUE(output.sounds.empty());
  game.feature<Preferences>().setWildPersonChime(false);
  GameOutput quiet;
  game.feature<AmbientCharacters>().addWildPersonChime(quiet, *rambler, "foxwood_glade");
  EXPECT_TRUE(quiet.cries.empty());
}

// Scenario: on the shipped world the player stands on route 1, where Beekeeper Hedda looks after her hives, and waits
// with the window's tick count advanced 30 s and then past the drawn wait.
// End state: her observation is queued once as a passing line; a key press before the window took it withdraws it.
TEST(AmbientScenario, BeekeeperHeddaIsObservedOnRouteOne) {
  constexpr const char* kHedda = "Beekeeper Hedda looks after her hives by the fence.";
  ShippedPlayer player("en");
  Game& game = player.game;
  ScriptedRandom waits;
  waits.values = {90000, 90000};
  game.ambient().ambientRandomOverride = &waits;
  game.setCurrentRoom("route1");
  (void)game.takeOutputs();
  const auto queuedHedda = [&game] {
    std::size_t count = 0;
    for (const GameOutput& output : game.outputQueue().outputs()) count += output.text == kHedda ? 1 : 0;
    return count;
  };
  std::uint64_t now = 10000;
  for (; now <= 10000 + 30000; now += 20) ASSERT_FALSE(game.ambientTick(now, 2)) << now;
  for (; now < 10000 + 90000; now += 20) ASSERT_FALSE(game.ambientTick(now, 2)) << now;
  EXPECT_TRUE(game.ambientTick(now, 2));
  EXPECT_EQ(queuedHedda(), 1U);
  for (int tick = 0; tick < 100; ++tick) game.ambientTick(now += 20, 2);
  EXPECT_EQ(queuedHedda(), 1U) << "queued once";
  const std::vector<Heard> heard = player.press(Action::Repeat);
  EXPECT_FALSE(heard.empty());
  EXPECT_FALSE(anyHeard(heard, kHedda));
}

}  // namespace
}  // namespace yorl::test
