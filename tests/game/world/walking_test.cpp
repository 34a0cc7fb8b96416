// Walking between rooms: bumps and barred steps, the arrival text and its sounds, the step counter, Repel,
// travel poison and a waiting trainer.
#include <algorithm>

#include <gtest/gtest.h>

#include "content/scripted_random.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

// Walks the player through the small bench world and checks where a step ends, what is said, and
// which cues, sounds and vibrations go with it. Tests set rooms, party, steps or flags directly,
// move, and then drain the output queue to see what the move produced. Many moves run through
// strictWalk, which swaps in a random source with nothing to give; walks that may meet a wild
// battle or a trainer call moveInDirection themselves. Changes to a room's actors are followed by
// indexActors before the next move.
class Walking : public SmallWorldBench {
 protected:
  // A walk that must draw nothing: every draw fails the test.
  void strictWalk(ExitDirection direction) {
    testing::ScriptedRandom strict({});
    // The bench is handed a pointer to this local object, so the usual source has to be seated
    // again before the function returns.
    bench.seatRandom(&strict);
    world().moveInDirection(direction, false);
    bench.seatRandom(&random);
  }

  GameOutput lastOutput() {
    std::vector<GameOutput> taken = takeOutputs();
    EXPECT_FALSE(taken.empty());
    // EXPECT_FALSE records a failure but does not stop, so an empty list needs its own answer;
    // back() on it would be undefined.
    return taken.empty() ? GameOutput{} : taken.back();
  }
};

TEST_F(Walking, EveryStepIntoAWallBumpsAndSaysWhichWayIsBlocked) {
  state().map = "lab";
  // Pressing on against the same wall answers in words each time, as another wall does.
  struct Bump {
    ExitDirection direction;
    const char* heard;
  };
  const std::vector<Bump> bumps = {
      {kSouth, "Wall. No way south."}, {kSouth, "Wall. No way south."}, {kSouth, "Wall. No way south."},
      {kWest, "Wall. No way west."},   {kSouth, "Wall. No way south."},
  };
  for (const Bump& bump : bumps) {
    strictWalk(bump.direction);
    const std::vector<GameOutput> taken = takeOutputs();
    ASSERT_EQ(taken.size(), 1U) << bump.heard;
    EXPECT_EQ(taken[0].text, bump.heard);
    EXPECT_EQ(taken[0].cues, std::vector<AudioEvent>{AudioEvent::InvalidAction}) << bump.heard;
    EXPECT_EQ(taken[0].vibrations, std::vector<std::int32_t>{0}) << bump.heard;
  }
  EXPECT_EQ(state().map, "lab");
  EXPECT_EQ(state().steps, 0);
  // The value 4 lies outside the valid directions and is refused by an exception, not treated as
  // one more wall.
  EXPECT_THROW(world().moveInDirection(static_cast<ExitDirection>(4), false), std::out_of_range);
}

TEST_F(Walking, ABarredStepSpeaksItsReasonAndStays) {
  strictWalk(kWest);
  const std::vector<GameOutput> taken = takeOutputs();
  ASSERT_EQ(taken.size(), 1U);
  EXPECT_EQ(taken[0].text, "The forest is closed.");
  // Unlike a plain wall, a barred way plays no invalid-action cue; the vibration is the same.
  EXPECT_TRUE(taken[0].cues.empty());
  EXPECT_EQ(taken[0].vibrations, std::vector<std::int32_t>{0});
  EXPECT_EQ(state().map, "town");
  EXPECT_FALSE(state().flags.contains("visited:forest"));
}

TEST_F(Walking, ArrivalTextAndSoundsByRoom) {
  database.maps["lab"].terrain = "interior";
  database.maps["route1"].terrain = "grass";
  world().setNavigationTarget("lab");
  struct Case {
    const char* from;
    ExitDirection direction;
    std::string text;
    std::vector<AudioEvent> cues;
  };
  // The footstep follows the room entered, not the one left: grass for route1, normal on coming
  // back. The door sounds both on entering and on leaving the lab, before the footstep.
  const Case cases[] = {
      {"town", kEast, "Route 1: Dawn Path. route1 name. route1 description.", {AudioEvent::FootstepGrass}},
      {"route1", kWest, "town name. town description.", {AudioEvent::FootstepNormal}},
      // Walking into a house opens its door first; the marked destination ends the text.
      {"town",
       kSouth,
       "lab name. lab description. Destination reached.",
       {AudioEvent::DoorOpen, AudioEvent::FootstepInterior}},
      {"lab", kNorth, "town name. town description.", {AudioEvent::DoorOpen, AudioEvent::FootstepNormal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    state().map = c.from;
    // Moves x away from the expected 3, so the check below shows that arriving sets the position.
    state().x = 0;
    strictWalk(c.direction);
    const GameOutput arrival = lastOutput();
    EXPECT_EQ(arrival.text, c.text);
    EXPECT_EQ(arrival.cues, c.cues);
    EXPECT_EQ(state().x, 3);
    EXPECT_EQ(state().y, 2);
    EXPECT_TRUE(state().flags.contains("visited:" + state().map));
  }
  // Reaching the lab in the third case uses up the target. The count of 4 below is one step per
  // case.
  EXPECT_TRUE(world().navigationTarget().empty());
  EXPECT_EQ(state().steps, 4);
}

TEST_F(Walking, StairsEndWithTheirOwnSoundOnly) {
  state().map = "house";
  menus().open("room", {"Stairs"});
  testing::ScriptedRandom strict({});
  bench.seatRandom(&strict);
  world().takeStairs(Stairs::up);
  bench.seatRandom(&random);
  EXPECT_EQ(state().map, "attic");
  EXPECT_TRUE(menus().current().empty());
  const GameOutput arrival = lastOutput();
  EXPECT_EQ(arrival.text, "attic name. attic description.");
  // Footsteps and doors travel in cues and the stairs in the separate sounds list, so empty cues
  // mean that neither is heard here.
  EXPECT_TRUE(arrival.cues.empty());
  EXPECT_EQ(arrival.sounds, std::vector<std::string>{"field.stairs"});
  // The attic has no stairs up: nothing happens.
  world().takeStairs(Stairs::up);
  EXPECT_TRUE(takeOutputs().empty());
  EXPECT_THROW(world().takeStairs(static_cast<Stairs>(2)), std::out_of_range);
}

TEST_F(Walking, DuringATowerChallengeOnlyTowerFloorsAreEntered) {
  feature<TowerFeature>().run().active = true;
  feature<TowerFeature>().run().wins = 3;
  state().map = "tower_floor3";
  // Between tower floors the step goes through as usual. The one from town to route1 is held back,
  // opens the towerabort menu instead, and leaves route1 unvisited.
  strictWalk(kEast);
  EXPECT_EQ(state().map, "tower_floor4");
  state().map = "town";
  strictWalk(kEast);
  EXPECT_EQ(state().map, "town");
  EXPECT_EQ(menus().current(), "towerabort");
  EXPECT_EQ(menus().rows().size(), 2U);
  EXPECT_FALSE(state().flags.contains("visited:route1"));
}

TEST_F(Walking, TheStepCounterWrapsAndFriendshipGrowsEvery512Steps) {
  Zevuduz egg = member();
  egg.eggSteps = 100;
  state().party = {member(), egg};
  state().party[0].friendship = 70;
  struct Case {
    std::int32_t stepsBefore;
    bool halfBefore;
    std::int32_t stepsAfter;
    bool halfAfter;
    std::int32_t friendship;
  };
  // The counter runs from 0 to 255, and the flag tells the two halves of 512 steps apart: the
  // first wrap from 255 to 0 sets it, the second clears it and raises friendship from 70 to 71.
  const Case cases[] = {
      {254, false, 255, false, 70},
      {255, false, 0, true, 70},
      {255, true, 0, false, 71},
  };
  for (const Case& c : cases) {
    state().map = "town";
    state().steps = c.stepsBefore;
    state().party[0].friendship = 70;
    state().party[1].friendship = 0;
    if (c.halfBefore) {
      state().flags.insert("friendship:step:half");
    } else {
      state().flags.erase("friendship:step:half");
    }
    strictWalk(kEast);
    EXPECT_EQ(state().steps, c.stepsAfter);
    EXPECT_EQ(state().flags.contains("friendship:step:half"), c.halfAfter);
    EXPECT_EQ(state().party[0].friendship, c.friendship);
    EXPECT_EQ(state().party[1].friendship, 0);
  }
}

TEST_F(Walking, TheLastRepelStepSaysItWoreOffAndNoLongerRepels) {
  database.maps["route1"].encounterRate = 100;
  database.maps["route1"].encounters = {{25, 3, 3, 10}};
  allowWildSpecies(database, 25);
  // The counter drops from 1 to 0 before the encounter check, so the message comes first and the
  // same step can already start a battle. The move is not a strict one because an encounter may
  // draw.
  state().repel = 1;
  world().moveInDirection(kEast, false);
  const std::vector<std::string> spoken = texts();
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken[0], "The Repel wore off.");
  EXPECT_EQ(state().repel, 0);
  // A level-3 wild Zevuduz below the party's level 5 still appears once the Repel is gone.
  EXPECT_TRUE(battle().running);
}

TEST_F(Walking, TravelPoisonEveryFourthStepEndsAtOneHp) {
  const auto poisoned = [](const char* name, std::int32_t hp) {
    Zevuduz zevuduz = member();
    zevuduz.nickname = name;
    zevuduz.hp = hp;
    zevuduz.status = 1;
    zevuduz.friendship = 120;
    return zevuduz;
  };
  state().party = {poisoned("Ana", 2), poisoned("Bo", 1), poisoned("Cy", 5)};
  // From 2, the first walk makes 3 and does no harm; the second makes 4 and poisons.
  state().steps = 2;
  strictWalk(kEast);
  EXPECT_EQ(state().party[0].hp, 2) << "the third step does not poison";
  takeOutputs();
  strictWalk(kWest);
  const std::vector<GameOutput> taken = takeOutputs();
  ASSERT_EQ(taken.size(), 4U);
  // Poison takes 1 HP but never goes below 1: Ana falls from 2 to 1, Bo stays at 1 and Cy falls
  // from 5 to 4. Standing at 1 HP after the step ends the poison, so Ana and Bo are cured while Cy
  // keeps status 1.
  EXPECT_EQ(taken[1].text, "Poison is hurting your party. Ana: 1 HP. Bo: 1 HP. Cy: 4 HP.");
  EXPECT_EQ(taken[1].cues, std::vector<AudioEvent>{AudioEvent::PoisonStep});
  EXPECT_EQ(taken[1].vibrations, std::vector<std::int32_t>{1});
  EXPECT_FALSE(taken[1].waits);
  EXPECT_EQ(taken[2].text, "Ana survived the poisoning with 1 HP. The poison wore off.");
  EXPECT_EQ(taken[2].cues, std::vector<AudioEvent>{AudioEvent::Healing});
  EXPECT_EQ(taken[3].text, "Bo survived the poisoning with 1 HP. The poison wore off.");
  const std::vector<std::int32_t> statuses = {state().party[0].status, state().party[1].status,
                                              state().party[2].status};
  EXPECT_EQ(statuses, (std::vector<std::int32_t>{0, 0, 1}));
  // The 5 friendship points go with the recovery, not with the damage: Cy was hurt as well but
  // stays at 120.
  EXPECT_EQ(state().party[0].friendship, 115);
  EXPECT_EQ(state().party[2].friendship, 120);
}

TEST_F(Walking, AWaitingTrainerStopsEveryStepAndChallenges) {
  Actor ranger = character("ranger", "trainer", "Ranger");
  ranger.dialogue = LocalizedText("Halt!");
  ranger.team = {member(7)};
  ranger.trainerOptions.automatic = true;
  database.maps["town"].actors.push_back(ranger);
  world().indexActors();
  for (ExitDirection direction : {kNorth, kEast}) {
    world().moveInDirection(direction, false);
    EXPECT_EQ(texts(), std::vector<std::string>{"Ranger: Halt!"});
    EXPECT_EQ(state().map, "town");
    EXPECT_EQ(outputs().deferredSteps().size(), 1U);
    // The queued challenge is dropped rather than run, so the next direction starts with an empty
    // queue and no battle.
    outputs().clearSteps();
  }
  state().map = "house";
  // The town's list holds its own copy of the actor, so changing the id here leaves that one as it
  // was.
  ranger.id = "house_ranger";
  database.maps["house"].actors.push_back(ranger);
  world().indexActors();
  world().takeStairs(Stairs::up);
  EXPECT_EQ(texts(), std::vector<std::string>{"Ranger: Halt!"});
  EXPECT_EQ(state().map, "house");
}

// Covers: which trainer stops the arrival. Each case places one trainer in the lab, walks in from the town and back
// out again; only an unbeaten trainer with a team who challenges on sight speaks up on arrival (with the battle queued
// behind the line) and then bars the way out.
TEST_F(Walking, OnlyAnUnbeatenTrainerWhoChallengesOnSightStopsTheArrival) {
  struct Case {
    const char* name;
    bool onSight;
    bool team;
    bool beaten;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"challenges on sight", true, true, false, true},
      {"battles only when talked to", false, true, false, false},
      {"challenges on sight but is beaten", true, true, true, false},
      {"challenges on sight without a team", true, false, false, false},
  };
  for (const Case& c : cases) {
    state().map = "town";
    state().defeated.clear();
    if (c.beaten) state().defeated.insert("guard");
    Actor guard = character("guard", "trainer", "Guard");
    guard.dialogue = LocalizedText("Halt!");
    guard.trainerOptions.automatic = c.onSight;
    if (c.team) guard.team = {member(7)};
    database.maps["lab"].actors = {guard};
    world().indexActors();
    // The result is dropped on purpose: reading the texts empties what the previous case's walk
    // out left.
    texts();
    world().moveInDirection(kSouth, false);
    const std::vector<std::string> heard = texts();
    EXPECT_EQ(state().map, "lab") << c.name;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Guard: Halt!"), c.stops ? 1 : 0) << c.name;
    EXPECT_EQ(outputs().deferredSteps().size(), c.stops ? 1U : 0U) << c.name;
    // Dropping the step keeps the battle from starting and the guard unbeaten, so the walk north
    // tests the barred way out.
    outputs().clearSteps();
    world().moveInDirection(kNorth, false);
    EXPECT_EQ(state().map, c.stops ? "lab" : "town") << c.name;
    // A barred way out queues the challenge again, which would spoil the next case's count of
    // steps.
    outputs().clearSteps();
  }
}

}  // namespace
}  // namespace yorl::test
