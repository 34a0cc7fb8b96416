// The wild encounter check of a step and the opening of battles: grace steps, rates, Repel, scene and opening
// texts, area weather, the hand-over, and the whiteout after a defeat.
#include <gtest/gtest.h>

#include "content/scripted_random.h"
#include "game/links/battle_links.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// The tests place the player in a small bench world, take a step or start a battle directly, and
// then check the texts, the battle state and the journey state. A step goes through
// moveInDirection, which rolls for an encounter on arrival, while startBattle skips that roll.
// Draws come either from a strict script of lower bound, upper bound and value, or from the
// bench's shared random, which records the ranges asked for. Reading the texts or outputs also
// empties them, so a check covers just what was said since the last read.
constexpr testing::ScriptedDraw kStepRoll(std::int32_t value) { return {1, 100, value}; }

class BattleStart : public SmallWorldBench {
 protected:
  // Route 1 lies one step east of the town and offers species 25 at level 4 alone, so a roll of 1
  // to 30 meets it and 31 to 100 does not.
  BattleStart() {
    database.maps["route1"].encounterRate = 30;
    database.maps["route1"].encounters = {{25, 4, 4, 10}};
    allowWildSpecies(database, 25);
    state().map = "town";
  }

  // Species 1 differs from the player's species 25, which lets the tests tell the two names and
  // cries apart.
  static Zevuduz seedling() {
    Zevuduz wild = member(3);
    wild.species = 1;
    return wild;
  }

  // One step east from the town under a strict script of draws.
  void stepWith(std::vector<testing::ScriptedDraw> draws) {
    testing::ScriptedRandom strict(std::move(draws));
    bench.seatRandom(&strict);
    // Going back to town first makes each call the same step onto route 1, so a test can repeat
    // it.
    state().map = "town";
    world().moveInDirection(kEast, false);
    // The script is a local object seated by pointer, so the shared random must be back in place
    // before this method returns.
    bench.seatRandom(&random);
  }

  // With such a party a hit ends in a message instead of a battle, so the encounter roll is the
  // one draw a script has to list.
  Zevuduz fainted() {
    Zevuduz zevuduz = member();
    zevuduz.hp = 0;
    return zevuduz;
  }
};

TEST_F(BattleStart, ALoadForgetsTheGraceStepsOfThePlayBeforeIt) {
  // Grace steps belong to the session they were given in: once a load has reset every feature, the loaded journey's
  // first step rolls for an encounter (31, above the rate: no battle) as a fresh game's would.
  feature<WorldFeature>().encounterGrace = 2;
  // If the 2 outlived the reset, the step below would use up one grace step and leave 1 instead of
  // 0.
  feature<WorldFeature>().reset();
  state().party = {fainted()};
  stepWith({kStepRoll(31)});
  EXPECT_EQ(feature<WorldFeature>().encounterGrace, 0);
}

TEST_F(BattleStart, GraceStepsAndRateZeroDrawNothing) {
  feature<WorldFeature>().encounterGrace = 2;
  stepWith({});
  stepWith({});
  EXPECT_EQ(feature<WorldFeature>().encounterGrace, 0);
  // Drops the texts of the two grace steps, so the count below covers the third step alone.
  texts();
  state().party = {fainted()};
  // The third step rolls: 31 is above the rate of 30.
  stepWith({kStepRoll(31)});
  EXPECT_EQ(texts().size(), 1U);
  database.maps["route1"].encounterRate = 0;
  stepWith({});
  database.maps["route1"].encounterRate = 30;
  // A rate of 30 with nothing to meet must skip the roll just as a rate of zero does.
  database.maps["route1"].encounters.clear();
  stepWith({});
  EXPECT_FALSE(battle().running);
}

TEST_F(BattleStart, RatesOfTheLeadAndTheCleansingItems) {
  // A fainted party lets the roll decide alone: a hit asks for a Zevuduz that can battle.
  struct Case {
    const char* name;
    std::int32_t chance;
    bool eggLead;
    const char* heldItem;
    // The highest roll that still hits: with a cleansing item the map's 30 falls to 20, so 20 hits
    // and 21 misses.
    std::int32_t rate;
  };
  const Case cases[] = {
      {"plain", 30, false, "", 30},
      {"cleanse tag", 30, false, "cleanse_tag", 20},
      {"pure incense on an egg", 30, true, "pure_incense", 20},
      {"full chance", 100, false, "", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database.maps["route1"].encounterRate = c.chance;
    Zevuduz lead = fainted();
    // Remaining egg steps turn the lead into an Egg, whose held item must still lower the rate.
    if (c.eggLead) lead.eggSteps = 50;
    lead.heldItem = c.heldItem;
    state().party = {lead, fainted()};
    stepWith({kStepRoll(c.rate)});
    EXPECT_EQ(texts().back(), "You need a Dizirud that can battle.");
    // At a rate of 100 no miss exists, since 101 lies outside the draw's range of 1 to 100.
    if (c.rate < 100) {
      stepWith({kStepRoll(c.rate + 1)});
      EXPECT_EQ(texts().size(), 1U) << "only the arrival";
    }
    EXPECT_FALSE(battle().running);
  }
}

TEST_F(BattleStart, RepelKeepsAwayOnlyWeakerWildZevuduz) {
  state().party = {member(4)};
  struct Case {
    std::int32_t wildLevel;
    bool battle;
  };
  // Against a lead of level 4, a wild level of 4 still comes through and 3 is kept away: equal is
  // not weaker.
  for (const Case& c : {Case{4, true}, Case{3, false}}) {
    database.maps["route1"].encounters = {{25, c.wildLevel, c.wildLevel, 10}};
    // The first case leaves a battle running, which would otherwise be mistaken for a result of
    // the second.
    battle() = BattleState{};
    state().repel = 10;
    state().map = "town";
    random.values.clear();
    // Without the old ranges, the front entry is this step's first draw, which shows that the
    // encounter roll comes first even when Repel then blocks the meeting.
    random.ranges.clear();
    world().moveInDirection(kEast, false);
    EXPECT_EQ(battle().running, c.battle) << c.wildLevel;
    ASSERT_FALSE(random.ranges.empty());
    EXPECT_EQ(random.ranges.front(), (std::pair<std::int32_t, std::int32_t>{1, 100}));
  }
  EXPECT_TRUE(state().flags.contains("dexplace:25:walking:1:route1"));
}

TEST_F(BattleStart, WaterRoomsSurfInsteadOfWalking) {
  database.maps["lake"].encounterRate = 30;
  database.maps["lake"].encounters = {{25, 4, 4, 10}};
  state().map = "lake";
  // A roll equal to the rate counts as a hit, so 30 against 30 reaches the water message.
  testing::ScriptedRandom strict({kStepRoll(30)});
  bench.seatRandom(&strict);
  world().checkStepEncounter();
  bench.seatRandom(&random);
  EXPECT_EQ(texts(), std::vector<std::string>{"You cannot search the water here right now."});
}

TEST_F(BattleStart, SceneTextsByRoomAndTheCaughtHint) {
  struct Case {
    const char* name;
    const char* terrain;
    const char* surface;
    const char* areaKind;
    const char* scene;
  };
  // The rows show the precedence: stone or interior terrain beats a water surface, water beats a
  // forest area, and the path text is what remains.
  const Case cases[] = {
      {"stone wins", "stone", "water", "forest", "A scratching sound echoes between the rocks. "},
      {"interior", "interior", "water", "forest", "Something moves in the room. "},
      {"water ambience", "route", "water", "forest", "Something leaps out of the reeds by the water. "},
      {"forest", "route", "none", "forest", "Something moves beneath the leaves. "},
      {"path", "route", "none", "town", "Something moves in front of you. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map& room = database.maps["meadow"];
    room.terrain = c.terrain;
    room.surface = c.surface;
    room.areaKind = c.areaKind;
    state().map = "meadow";
    world().startBattle({seedling()}, true, "", "", gen4::EncounterOrigin::OnFoot);
    const std::vector<GameOutput> taken = takeOutputs();
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[0].text, std::string(c.scene) + "A wild Seedling, level 3, appeared!");
    EXPECT_EQ(taken[0].cues, std::vector<AudioEvent>{AudioEvent::WildEncounter});
    EXPECT_EQ(taken[0].vibrations, std::vector<std::int32_t>{8});
    EXPECT_EQ(taken[0].sounds, std::vector<std::string>{"cry.1"});
    EXPECT_EQ(taken[1].text, "Go, Sparkmouse!");
    EXPECT_EQ(taken[1].sounds, std::vector<std::string>{"cry.25"});
  }
  state().caught.insert(1);
  // The flag stays set once inserted, so the case with the hint has to run first.
  for (bool hidden : {false, true}) {
    if (hidden) state().flags.insert("option:no_caught_hint");
    // A scene text passed in replaces the one derived from the room.
    world().startBattle({seedling()}, true, "", "A shadow stirs. ", gen4::EncounterOrigin::OnFoot);
    EXPECT_EQ(texts().front(), hidden ? "A shadow stirs. A wild Seedling, level 3, appeared!"
                                      : "A shadow stirs. A wild Seedling, level 3, appeared! Already caught.");
  }
}

TEST_F(BattleStart, ATrainerBattleDrawsItsTurnOrderAndHandsOverAfterTheOpening) {
  Actor ranger = character("ranger", "trainer", "Ranger");
  ranger.trainerOptions.battleMusic = "battle.ranger";
  database.maps["town"].actors.push_back(ranger);
  // The ranger joined the map's list by hand, so the index is renewed before a battle refers to
  // him by id.
  world().indexActors();
  // The opponent is of this caught species, yet the opening expected below has no "Already
  // caught.", which belongs to wild battles.
  state().caught.insert(25);
  // The four draws become the order words in the order drawn, and 65535 checks that the upper
  // bound fits.
  testing::ScriptedRandom strict({{0, 65535, 1}, {0, 65535, 2}, {0, 65535, 3}, {0, 65535, 65535}});
  bench.seatRandom(&strict);
  world().startBattle({member(7)}, false, "ranger", "", gen4::EncounterOrigin::OnFoot);
  bench.seatRandom(&random);
  EXPECT_TRUE(battle().running);
  EXPECT_FALSE(battle().wild);
  EXPECT_EQ(battle().music, "battle.ranger");
  EXPECT_EQ(battle().orderWords, (std::array<std::uint16_t, 4>{1, 2, 3, 65535}));
  EXPECT_EQ(battle().participants, std::set<std::int32_t>{0});
  EXPECT_EQ(texts(), (std::vector<std::string>{"Ranger sends out Sparkmouse, level 7!", "Go, Sparkmouse!"}));
  EXPECT_TRUE(state().flags.contains("seen:25"));
  // The first turn belongs to the battle flow and waits for the opening to be heard.
  ASSERT_EQ(outputs().deferredSteps().size(), 1U);
  EXPECT_EQ(world().opponentName(), "Ranger");
  // An id that matches no actor falls back to a general name.
  battle().trainerId = "nobody";
  EXPECT_EQ(world().opponentName(), "Your opponent");
}

TEST_F(BattleStart, AreaWeatherAndTheChallengeKind) {
  state().map = "cave";
  database.maps["cave"].battleTerrain = gen4::BattleTerrain::Cave;
  bench.setHour(6);
  world().startBattle({member(3)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  EXPECT_EQ(texts().back(), "It is raining.");
  EXPECT_EQ(battle().weatherName, "rain");
  EXPECT_EQ(battle().terrain, static_cast<std::int32_t>(gen4::BattleTerrain::Cave));
  EXPECT_EQ(battle().timeOfDay, static_cast<std::int32_t>(gen4::TimeOfDay::Morning));
  // Surfing overrides the room's own terrain, so the cave gives way to water.
  world().startBattle({member(3)}, true, "", "", gen4::EncounterOrigin::Surfing);
  EXPECT_EQ(battle().terrain, static_cast<std::int32_t>(gen4::BattleTerrain::Water));
  texts();
  // The player is still in the rainy cave, so the missing weather and the other terrain come from
  // the active run.
  feature<TowerFeature>().run().active = true;
  world().startBattle({member(3)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  EXPECT_EQ(texts().size(), 2U) << "no weather text in a challenge";
  EXPECT_EQ(battle().kind, 2);
  EXPECT_EQ(battle().terrain, 12);
  EXPECT_EQ(battle().weatherName, "");
}

TEST_F(BattleStart, AnArenaLeaderLiftsOnlyStandingPartners) {
  database.arenas["leader_zaza"] = {};
  state().party = {member(), fainted(), member()};
  // The gain shrinks as friendship grows: 70 rises by 3 to 73, 150 by 2 to 152, and the fainted
  // partner stays at 70.
  state().party[2].friendship = 150;
  world().startBattle({member(9)}, false, "leader_zaza", "", gen4::EncounterOrigin::OnFoot);
  EXPECT_EQ(state().party[0].friendship, 73);
  EXPECT_EQ(state().party[1].friendship, 70);
  EXPECT_EQ(state().party[2].friendship, 152);
}

TEST_F(BattleStart, APartyThatCannotFightLosesAtOnceAndWhitesOut) {
  database.species[25].baseStats = {35, 55, 40, 50, 50, 90};
  Zevuduz tired = fainted();
  tired.status = 1;
  state().party = {tired};
  // An odd sum shows the rounding: half of 101 leaves 50.
  state().money = 101;
  // The rest flags survive the whiteout, while the approach and water trip flags are dropped. The
  // set sorts its entries, so the order written here says nothing about which rest stop is chosen.
  state().flags = {"rest:lab", "rest:town", "rest:nowhere", "approach:x>y", "watertrip:shore"};
  state().map = "route1";
  world().startBattle({member(3)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  EXPECT_FALSE(battle().running);
  EXPECT_EQ(state().map, "town");
  EXPECT_EQ(state().money, 50);
  // The defeat grants the same grace steps that the first tests use up.
  EXPECT_EQ(feature<WorldFeature>().encounterGrace, 2);
  EXPECT_GT(state().party[0].hp, 0);
  EXPECT_EQ(state().party[0].status, 0);
  EXPECT_EQ(state().flags, (std::set<std::string>{"rest:lab", "rest:town", "rest:nowhere"}));
  const std::vector<GameOutput> taken = takeOutputs();
  // The defeat text stands alone: neither the wild Zevuduz nor a partner is announced.
  ASSERT_EQ(taken.size(), 1U);
  EXPECT_EQ(taken[0].text,
            "You lost the battle. You are taken to the last rest stop: town name. Your party has been healed, but "
            "you lose half your money.");
  EXPECT_EQ(taken[0].cues, std::vector<AudioEvent>{AudioEvent::ZevuduzFaint});
}

}  // namespace
}  // namespace yorl::test
