// Water populations and the water action.
// Covers: the population lookup (swarm day, missing sites, profiles and methods, bad periods) and the water
// action's checks in order, the bite roll, the lead's effects, Repel for surfing only, and the start of the
// encounter with its battle opening. Each case sets the state, runs the action with pinned
// draws and reads the spoken outputs and the state afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "water_fixture.h"

namespace yorl::test {
namespace {

using testing::ScriptedDraw;

using test::kUnavailable;

// The expected answer for one slot: lowest and highest level are equal and the weight is 10, the
// shape byPeriod() builds. The level names the period, so one(kFlopfish, 11) is the rod base 10
// plus period 1.
std::vector<WaterEncounterSlot> one(std::int32_t species, std::int32_t level) { return {{species, level, level, 10}}; }

using WaterPopulationTest = WaterWorld;

TEST_F(WaterPopulationTest, RodsUseTheSwarmProfileOnTheRoomsSwarmDaySurfingNever) {
  // 1970-01-01: the swarm is in the bay.
  EXPECT_EQ(world().waterPopulation("lake", "old_rod", 1), one(kFlopfish, 11));
  // Surfing starts at base 20, so period 2 gives level 22.
  EXPECT_EQ(world().waterPopulation("lake", "surfing", 2), one(kFlopfish, 22));
  // 1970-01-02: the swarm is on the lake.
  day = CalendarDay{1970, 1, 2, 4};
  // The species and the base 30 both come from the swarm profile; period 0 adds nothing.
  EXPECT_EQ(world().waterPopulation("lake", "old_rod", 0), one(kFinfancy, 30));
  EXPECT_EQ(world().waterPopulation("lake", "old_rod", 2), one(kFinfancy, 32));
  // The swarm profile has a surfing list too, which would give Finfancy at level 41. Flopfish at
  // 21 shows it is not used.
  EXPECT_EQ(world().waterPopulation("lake", "surfing", 1), one(kFlopfish, 21));
  // The pier shares the lake's profile but has no swarm profile.
  EXPECT_EQ(world().waterPopulation("pier", "old_rod", 1), one(kFlopfish, 11));
}

// Four ways to find nothing: home has no water site, the bay's site names a profile that does not
// exist, and the lake's profile lacks both super_rod and net. None of them throws.
TEST_F(WaterPopulationTest, EmptyWithoutSiteProfileOrMethod) {
  EXPECT_TRUE(world().waterPopulation("home", "old_rod", 1).empty());
  EXPECT_TRUE(world().waterPopulation("bay", "surfing", 1).empty());
  EXPECT_TRUE(world().waterPopulation("lake", "super_rod", 1).empty());
  EXPECT_TRUE(world().waterPopulation("lake", "net", 1).empty());
}

TEST_F(WaterPopulationTest, PeriodOutsideTheThreeThrows) {
  // Periods run from 0 to 2, so these are the first value above the range and the first below it.
  for (const std::int32_t period : {3, -1}) {
    try {
      world().waterPopulation("lake", "surfing", period);
      ADD_FAILURE() << period;
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "array::at");
    }
  }
}

TEST_F(WaterPopulationTest, CurrentPopulationFollowsTheHour) {
  hour = 7;
  EXPECT_EQ(world().currentWaterPopulation("lake", "surfing"), one(kFlopfish, 20));
  hour = 23;
  EXPECT_EQ(world().currentWaterPopulation("lake", "surfing"), one(kFlopfish, 22));
  // The hour is still 23, which gave period 2 just before. Level 21 is period 1, so this clock
  // mode overrides the hour.
  game->state.clockMode = 2;
  EXPECT_EQ(world().currentWaterPopulation("lake", "surfing"), one(kFlopfish, 21));
}

using WaterActionTest = WaterWorld;

// Several cases break two conditions at once. The message that comes back then shows which check
// runs first, so reordering the checks in the action fails here.
TEST_F(WaterActionTest, RefusalsComeInOrderWithoutCueOrDraw) {
  struct Case {
    const char* name;
    std::function<void(PlayedGame&)> setup;
    const char* method;
    const char* expected;
  };
  const char* busy = "Explore the water when you are not in a battle or challenge.";
  const char* noSurfSite = "You cannot search the water here right now.";
  const char* noRodSite = "There is no fishing spot for this rod here.";
  const char* needReady = "You need a Dizirud that can battle.";
  const char* needSurf = "You need a partner that knows Surf or access to the travel service.";
  const auto nowhere = [](PlayedGame& g) { g.state.map = "home"; };
  const auto fainted = [](PlayedGame& g) { g.state.party = {partyMember(kQuakling, 30, 0)}; };
  const std::vector<Case> cases = {
      {"battle running, even without a site",
       [&](PlayedGame& g) {
         // The room has no water site either, so the busy message proves that the battle is
         // checked before the site.
         g.battle.running = true;
         nowhere(g);
       },
       "surfing", busy},
      {"tower run", [](PlayedGame& g) { g.findFeature<TowerFeature>()->run().active = true; }, "old_rod", busy},
      {"league challenge", [](PlayedGame& g) { g.state.flags.insert("league:active"); }, "old_rod", busy},
      {"partner contest round", [](PlayedGame& g) { g.feature<EventsFeature>().partnerContest().round = 0; }, "surfing",
       busy},
      {"no site for surfing, before the party",
       [&](PlayedGame& g) {
         // Both the site and the party are unfit; the answer about the site shows that it is
         // checked first.
         nowhere(g);
         fainted(g);
       },
       "surfing", noSurfSite},
      {"no site for a rod", nowhere, "old_rod", noRodSite},
      {"profile without the rod", [](PlayedGame&) {}, "super_rod", noRodSite},
      {"missing profile", [](PlayedGame& g) { g.state.map = "bay"; }, "surfing", noSurfSite},
      {"only fainted members, before the surf check",
       [&](PlayedGame& g) {
         fainted(g);
         // The pier shares the lake's profile, so the site check passes. It is not water, so
         // surfing would be refused there too, but the party message comes first.
         g.state.map = "pier";
       },
       "surfing", needReady},
      {"only an Egg",
       [](PlayedGame& g) {
         g.state.party = {partyMember(kQuakling, 1)};
         // The member has its default 20 HP, so only the remaining egg steps keep it from counting
         // as able to battle.
         g.state.party[0].eggSteps = 5;
       },
       "old_rod", needReady},
      {"empty party", [](PlayedGame& g) { g.state.party.clear(); }, "old_rod", needReady},
      {"surfing off the water", [](PlayedGame& g) { g.state.map = "pier"; }, "surfing", needSurf},
      {"no radio and nobody knows Surf", [](PlayedGame& g) { g.state.inventory.erase("travel_radio"); }, "surfing",
       needSurf},
      {"Surf not earned", [](PlayedGame& g) { g.state.flags.erase("fieldtool:earned:surf"); }, "surfing", needSurf},
  };
  for (const Case& c : cases) {
    // Each setup changes the state, so every case starts from a new game that could surf and fish.
    game->newGame();
    readyOnLake();
    // An open Bag menu makes it visible that a refusal leaves the menus alone.
    game->menus().markOpen("bag");
    game->menus().replaceRows({"Old Rod"});
    c.setup(*game);
    game->takeOutputs();
    // The script is empty, so a refusal has to come before the first random draw, even with the
    // bite roll asked for.
    const Outcome outcome = water(c.method, true, {});
    EXPECT_FALSE(outcome.started) << c.name;
    ASSERT_EQ(outcome.outputs.size(), 1U) << c.name;
    EXPECT_EQ(outcome.outputs[0].text, c.expected) << c.name;
    EXPECT_TRUE(outcome.outputs[0].cues.empty()) << c.name;
    EXPECT_EQ(game->menus().current(), "bag") << c.name;
  }
}

TEST_F(WaterActionTest, FishingNeedsNeitherWaterTerrainNorSurf) {
  readyOnLake();
  // The pier's terrain is a route and the next line removes the radio, two things that stop
  // surfing in the refusal cases.
  game->state.map = "pier";
  game->state.inventory.erase("travel_radio");
  // Each draw is lowest, highest and result. First comes the bite roll, then the slot by its
  // weight out of 10, then the level between 11 and 11 (base 10 plus period 1 at hour 12), and
  // last the wild one with its battle. The order must match the action exactly.
  const Outcome outcome = water("old_rod", true, joined({{0, 99, 0}, {1, 10, 1}, {11, 11, 11}}, wildBattleDraws(3)));
  ASSERT_EQ(outcome.outputs.size(), 3U);
  EXPECT_EQ(outcome.outputs[0].text, "The float dips below the surface. Something has taken the bait!");
}

// The normal rate is 50 out of 100, so 49 is the last draw that bites and 50 the first that does
// not. A lead with Suction Cups raises the rate far enough that even the highest draw, 99, bites.
TEST_F(WaterActionTest, BiteRollAgainstTheLeadsRate) {
  struct Case {
    const char* name;
    std::int32_t leadSpecies;
    std::int32_t draw;
    bool bites;
  };
  const std::vector<Case> cases = {
      {"draw 49 bites", kQuakling, 49, true},
      {"draw 50 does not", kQuakling, 50, false},
      {"suction cups: draw 99 still bites", kInkpus, 99, true},
  };
  for (const Case& c : cases) {
    game->newGame();
    readyOnLake();
    game->state.party = {partyMember(c.leadSpecies, 30)};
    game->takeOutputs();
    std::vector<ScriptedDraw> draws = {{0, 99, c.draw}};
    // Without a bite the script ends after the first draw, so no slot, level or wild one may be
    // rolled.
    if (c.bites) draws = joined(joined(draws, {{1, 10, 1}, {11, 11, 11}}), wildBattleDraws(3));
    const Outcome outcome = water("old_rod", true, draws);
    EXPECT_EQ(outcome.started, c.bites) << c.name;
    ASSERT_FALSE(outcome.outputs.empty()) << c.name;
    EXPECT_EQ(outcome.outputs[0].text,
              c.bites ? "The float dips below the surface. Something has taken the bait!" : "Not even a nibble…")
        << c.name;
    // The water cue belongs to the attempt and plays whether or not something bites.
    EXPECT_EQ(outcome.outputs[0].cues, std::vector<AudioEvent>{AudioEvent::WaterAttack}) << c.name;
  }
}

TEST_F(WaterActionTest, KeenEyeLeadLetsAWeakOneGoSilently) {
  readyOnLake();
  game->state.party = {partyMember(kSparrit, 30)};
  // After the slot and level 21 comes the lead's own roll between 0 and 1. With 0 the weaker one
  // is let go against the level 30 lead, with no text and no cue, and no wild one is drawn.
  const Outcome outcome = water("surfing", false, {{1, 10, 1}, {21, 21, 21}, {0, 1, 0}});
  EXPECT_FALSE(outcome.started);
  EXPECT_TRUE(outcome.outputs.empty());
}

TEST_F(WaterActionTest, RepelStopsWeakerSurfingEncountersOnly) {
  struct Case {
    const char* name;
    const char* method;
    std::int32_t firstAbleLevel;
    bool refused;
  };
  // The surfing slot is level 21 and the rod slot level 11 at day; a fainted level-90 lead stands in front.
  const std::vector<Case> cases = {
      {"surfing below the first able member", "surfing", 22, true},
      {"surfing at its level", "surfing", 21, false},
      {"fishing far below", "old_rod", 90, false},
  };
  for (const Case& c : cases) {
    game->newGame();
    readyOnLake();
    // The fainted level 90 lead must be skipped. If it counted, level 21 would be too weak in both
    // surfing cases and the second would be refused.
    game->state.party = {partyMember(kQuakling, 90, 0), partyMember(kQuakling, c.firstAbleLevel)};
    game->state.repel = 5;
    game->takeOutputs();
    // Compares the characters; two const char pointers would be compared by address.
    const bool surfing = std::string(c.method) == "surfing";
    // The slot and level are drawn even when Repel refuses, because the level decides: 21 is below
    // 22 but not below 21. No bite roll is listed for the rod since the action is called without
    // one.
    std::vector<ScriptedDraw> draws = surfing ? std::vector<ScriptedDraw>{{1, 10, 1}, {21, 21, 21}}
                                              : std::vector<ScriptedDraw>{{1, 10, 1}, {11, 11, 11}};
    // Only an encounter that goes ahead draws the wild one and the turn order.
    if (!c.refused) draws = joined(draws, wildBattleDraws(3));
    const Outcome outcome = water(c.method, false, draws);
    ASSERT_FALSE(outcome.outputs.empty()) << c.name;
    if (c.refused) {
      EXPECT_EQ(outcome.outputs[0].text, "The Repel keeps weaker wild Dizirud away.") << c.name;
      EXPECT_EQ(outcome.outputs[0].cues, std::vector<AudioEvent>{AudioEvent::WaterAttack}) << c.name;
    } else {
      EXPECT_NE(outcome.outputs[0].text, "The Repel keeps weaker wild Dizirud away.") << c.name;
    }
  }
}

// Follows both methods from the action into the battle. The start text carries the water cue, the
// battle opening comes second, and the battle keeps whether it began by fishing.
TEST_F(WaterActionTest, EncounterOpensTheBattleWithTheWaterIntroduction) {
  struct Case {
    const char* method;
    std::vector<ScriptedDraw> draws;
    const char* start;
    const char* opening;
    bool fishing;
  };
  const std::vector<Case> cases = {
      {"surfing", joined({{1, 10, 1}, {21, 21, 21}}, wildBattleDraws(4)), "Something is moving in the water!",
       "A Dizirud surfaces beside you. A wild ", false},
      {"old_rod", joined({{0, 99, 10}, {1, 10, 1}, {11, 11, 11}}, wildBattleDraws(4)),
       "The float dips below the surface. Something has taken the bait!",
       "You pull the fishing rod out of the water. A wild ", true},
  };
  for (const Case& c : cases) {
    game->newGame();
    readyOnLake();
    // The menu is open beforehand so that the later check proves the encounter closed it, unlike a
    // refusal.
    game->menus().markOpen("bag");
    game->menus().replaceRows({"Old Rod"});
    game->takeOutputs();
    // The fishing flag also asks for the bite roll, which is why only the rod's script begins with
    // a draw from 0 to 99. Its result 10 lies below the rate of 50.
    const Outcome outcome = water(c.method, c.fishing, c.draws);
    EXPECT_TRUE(outcome.started) << c.method;
    ASSERT_EQ(outcome.outputs.size(), 3U) << c.method;
    EXPECT_EQ(outcome.outputs[0].text, c.start) << c.method;
    EXPECT_EQ(outcome.outputs[0].cues, std::vector<AudioEvent>{AudioEvent::WaterAttack}) << c.method;
    // Compares only the beginning, as the name of the wild one follows.
    EXPECT_TRUE(outcome.outputs[1].text.starts_with(c.opening)) << outcome.outputs[1].text;
    EXPECT_EQ(game->battle.fishing, c.fishing) << c.method;
    EXPECT_EQ(game->battle.terrain, static_cast<std::int32_t>(gen4::BattleTerrain::Water)) << c.method;
    EXPECT_TRUE(game->menus().current().empty()) << c.method;
    // Looks for any flag with this prefix, so the check does not depend on how the rest of the key
    // is written.
    const bool sighted = std::any_of(game->state.flags.begin(), game->state.flags.end(),
                                     [](const std::string& flag) { return flag.starts_with("dexplace:"); });
    EXPECT_TRUE(sighted) << c.method;
  }
}

TEST_F(WaterActionTest, SurfingFromARoomMissingFromTheMapsThrows) {
  readyOnLake();
  // This room has a water site with a valid profile but no entry in the map table. The site check
  // therefore passes, and surfing fails with an exception at the map lookup instead of a spoken
  // refusal.
  game->state.map = "ghost";
  try {
    water("surfing", false, {});
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "map::at:  key not found");
  }
}

}  // namespace
}  // namespace yorl::test
