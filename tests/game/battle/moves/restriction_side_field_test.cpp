// Restrictions on the target (Embargo, Torment, Taunt, Encore, Disable) and side, field and weather moves.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::ScriptedDraw;
using testing::sureHit;

// The target used tackle last, with PP left.
void targetUsedTackle(EffectBench& bench) { bench.target.lastUsedMove = "tackle"; }

// Each row builds a fresh bench, changes it in setUp, uses the move once and compares the message,
// the failure flags and the target's fields. Refused rows start from a value the move would
// otherwise overwrite, such as 2 Embargo turns, and expect it back, so a refusal that restarts a
// running effect is noticed.
TEST(RestrictionMoves, AreSetOrRefused) {
  struct Case {
    const char* name;
    const char* move;
    std::function<void(EffectBench&)> setUp;
    // Each entry is {low, high, value}: {3, 5, 4} is a draw from 3 to 5 that gives 4. The list is
    // empty for refused uses and for moves with a fixed length, such as Embargo with its 5 turns.
    std::vector<ScriptedDraw> draws;
    const char* key;
    // Serves two expectations: the loop compares both result.failed and result.noMoveCue with it.
    bool failed;
    // Runs after the move and reads the target. It is an empty lambda where the key and the flags
    // are all the row has to prove.
    std::function<void(const EffectBench&)> check;
  };
  const auto none = [](EffectBench&) {};
  // The refusals differ from move to move. A substitute stops Embargo but not Torment, and Encore
  // and Disable give the general move_no_effect key when there is no usable last move, but their
  // own failed key when the target is already under the effect.
  const std::vector<Case> cases = {
      {"embargo",
       "embargo",
       none,
       {},
       "battle.effect.embargo",
       false,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.embargoTurns, 5); }},
      {"embargo behind a substitute",
       "embargo",
       [](EffectBench& bench) { bench.target.substituteHp = 5; },
       {},
       "battle.effect.embargo_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.embargoTurns, 0); }},
      {"embargo on a running embargo",
       "embargo",
       [](EffectBench& bench) { bench.target.embargoTurns = 2; },
       {},
       "battle.effect.embargo_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.embargoTurns, 2); }},
      {"embargo while the quick claw acted",
       "embargo",
       [](EffectBench& bench) { bench.target.quickClawActed = true; },
       {},
       "battle.effect.embargo_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.embargoTurns, 0); }},
      {"torment",
       "torment",
       none,
       {},
       "battle.effect.torment",
       false,
       [](const EffectBench& bench) { EXPECT_TRUE(bench.target.torment); }},
      {"torment behind a substitute still works",
       "torment",
       [](EffectBench& bench) { bench.target.substituteHp = 5; },
       {},
       "battle.effect.torment",
       false,
       [](const EffectBench& bench) { EXPECT_TRUE(bench.target.torment); }},
      {"torment twice",
       "torment",
       [](EffectBench& bench) { bench.target.torment = true; },
       {},
       "battle.effect.torment_failed",
       true,
       [](const EffectBench&) {}},
      {"taunt draws its turns",
       "taunt",
       none,
       {{3, 5, 4}},
       "battle.effect.taunt",
       false,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.tauntTurns, 4); }},
      {"taunt while taunted draws nothing",
       "taunt",
       [](EffectBench& bench) { bench.target.tauntTurns = 2; },
       {},
       "battle.effect.taunt_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.tauntTurns, 2); }},
      {"encore",
       "encore",
       targetUsedTackle,
       {{3, 7, 6}},
       "battle.effect.encore",
       false,
       [](const EffectBench& bench) {
         // Encore records the move, its slot and its length together, so all three are checked.
         // The move comes from the target's lastUsedMove.
         EXPECT_EQ(bench.target.encoredMove, "tackle");
         // The slot is optional, so the expected value is an optional that holds 0. An empty
         // optional compares unequal to it, which keeps "slot 0" apart from "no slot".
         EXPECT_EQ(bench.target.encoreSlot, std::optional<std::uint64_t>(0));
         // The scripted draw from 3 to 7 gives 6, and that number is stored unchanged.
         EXPECT_EQ(bench.target.encoreTurns, 6);
       }},
      {"encore before the target moved",
       "encore",
       none,
       {},
       "battle.effect.move_no_effect",
       true,
       [](const EffectBench& bench) { EXPECT_TRUE(bench.target.encoredMove.empty()); }},
      {"encore on a move without PP",
       "encore",
       [](EffectBench& bench) {
         targetUsedTackle(bench);
         // The last move is set first, so the missing PP is the only difference from the row where
         // Encore works. The refusal uses the same key as for a target that has not moved.
         bench.target.moves[0].pp = 0;
       },
       {},
       "battle.effect.move_no_effect",
       true,
       [](const EffectBench&) {}},
      {"encore on an encore",
       "encore",
       [](EffectBench& bench) {
         // Both the slot and lastUsedMove become "encore", so the last move is still one the
         // target knows. The refusal then comes from the move being Encore itself, which has the
         // encore_failed key.
         bench.target.moves[0].id = "encore";
         bench.target.lastUsedMove = "encore";
       },
       {},
       "battle.effect.encore_failed",
       true,
       [](const EffectBench& bench) { EXPECT_TRUE(bench.target.encoredMove.empty()); }},
      {"encore during an encore",
       "encore",
       [](EffectBench& bench) {
         targetUsedTackle(bench);
         bench.target.encoredMove = "tackle";
         // The row expects these 2 turns to stay. A restart would need a draw, and none is
         // scripted.
         bench.target.encoreTurns = 2;
       },
       {},
       "battle.effect.encore_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.encoreTurns, 2); }},
      {"disable",
       "disable",
       targetUsedTackle,
       {{3, 6, 3}},
       "battle.effect.disable",
       false,
       [](const EffectBench& bench) {
         EXPECT_EQ(bench.target.disabledMove, "tackle");
         // The draw from 3 to 6 gives 3, the shortest length, which is stored as it is.
         EXPECT_EQ(bench.target.disableTurns, 3);
       }},
      {"disable before the target moved",
       "disable",
       none,
       {},
       "battle.effect.move_no_effect",
       true,
       [](const EffectBench&) {}},
      {"disable during a disable",
       "disable",
       [](EffectBench& bench) {
         targetUsedTackle(bench);
         // The disabled move differs from the last used one on purpose: if Disable took effect
         // again, the field would change from "growl" to "tackle" and the check would fail.
         bench.target.disabledMove = "growl";
       },
       {},
       "battle.effect.disable_failed",
       true,
       [](const EffectBench& bench) { EXPECT_EQ(bench.target.disabledMove, "growl"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bench for each row keeps one row's turns and flags out of the next.
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(benchMove(c.move, 0, 0, 2, ""), c.draws);
    // Comparing with a list of one key also demands that there is exactly one message; a second
    // one would fail the row.
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
    EXPECT_EQ(result.failed, c.failed);
    // Checked in both directions: a refusal sets noMoveCue and a success leaves it clear.
    EXPECT_EQ(result.noMoveCue, c.failed);
    c.check(bench);
  }
}

TEST(RestrictionMoves, DisableNamesTheTargetAndItsMove) {
  EffectBench bench;
  targetUsedTackle(bench);
  const AttackResult result = bench.use(benchMove("disable", 0, 0, 2, ""), {{3, 6, 5}});
  // ASSERT stops the test here when the count is wrong, because front() on an empty list is
  // undefined behaviour.
  ASSERT_EQ(result.messages.size(), 1U);
  // The English text is still a template with its placeholders, and the trailing space belongs to
  // it. The names travel separately in the parameters, so both have to be present for the text to
  // be filled in.
  EXPECT_EQ(result.messages.front().english, "{name} cannot use {move} because of Disable. ");
  EXPECT_TRUE(result.messages.front().parameters.contains("name"));
  EXPECT_TRUE(result.messages.front().parameters.contains("move"));
}

// The same scheme as for the restrictions, but setUp and check work on the battle state, since
// these effects belong to a side or the field. In the arrays index 0 is the user's side and index
// 1 the target's.
TEST(SideFieldMoves, SetTheirTurnsOrRefuse) {
  struct Case {
    const char* name;
    const char* move;
    // Given to the user. A matching item makes 5 turns into 8: light_clay for Reflect and Light
    // Screen, a rock for its weather. Lucky Chant stays at 5 even with light_clay.
    const char* heldItem;
    std::function<void(BattleState&)> setUp;
    const char* key;
    // Using a move again is not always a failure: a second Reflect is refused, while a second
    // Trick Room ends the first, sets its turns from 3 to 0 and counts as a success.
    bool failed;
    std::function<void(const BattleState&)> check;
  };
  const auto none = [](BattleState&) {};
  // A weather name with 0 turns is a lasting weather. The moves treat it differently: Hail starts
  // afresh in lasting hail and gets 8 turns with icy_rock, while Sunny Day in lasting sun is
  // refused and leaves the turns at 0.
  const std::vector<Case> cases = {
      {"reflect", "reflect", "", none, "battle.effect.side_support", false,
       [](const BattleState& state) {
         // The whole array is compared, so turns given to the target's side by mistake would be
         // seen too.
         EXPECT_EQ(state.reflectTurns, (std::array<std::int32_t, 2>{5, 0}));
       }},
      {"reflect with light clay", "reflect", "light_clay", none, "battle.effect.side_support", false,
       [](const BattleState& state) { EXPECT_EQ(state.reflectTurns[0], 8); }},
      {"second reflect", "reflect", "", [](BattleState& state) { state.reflectTurns[0] = 2; },
       "battle.effect.side_present", true, [](const BattleState& state) { EXPECT_EQ(state.reflectTurns[0], 2); }},
      {"reflect beside the foe's", "reflect", "", [](BattleState& state) { state.reflectTurns[1] = 2; },
       "battle.effect.side_support", false,
       [](const BattleState& state) {
         // Only the user's own side decides whether Reflect is refused. The foe's 2 turns neither
         // block it nor change.
         EXPECT_EQ(state.reflectTurns, (std::array<std::int32_t, 2>{5, 2}));
       }},
      {"light screen", "light_screen", "light_clay", none, "battle.effect.side_support", false,
       [](const BattleState& state) { EXPECT_EQ(state.lightScreenTurns[0], 8); }},
      {"lucky chant", "lucky_chant", "light_clay", none, "battle.effect.side_support", false,
       [](const BattleState& state) { EXPECT_EQ(state.luckyChantTurns[0], 5); }},
      {"tailwind", "tailwind", "", none, "battle.effect.side_support", false,
       [](const BattleState& state) {
         // Tailwind keeps one named counter for each side instead of an array, so the opponent's
         // is checked on its own.
         EXPECT_EQ(state.playerTailwind, 3);
         EXPECT_EQ(state.opponentTailwind, 0);
       }},
      {"trick room", "trick_room", "", none, "battle.effect.trick_room_start", false,
       [](const BattleState& state) { EXPECT_EQ(state.trickRoomTurns, 5); }},
      {"trick room ends trick room", "trick_room", "", [](BattleState& state) { state.trickRoomTurns = 3; },
       "battle.effect.trick_room_end", false, [](const BattleState& state) { EXPECT_EQ(state.trickRoomTurns, 0); }},
      {"sunny day with heat rock", "sunny_day", "heat_rock", none, "battle.effect.sun_start", false,
       [](const BattleState& state) {
         EXPECT_EQ(state.weatherName, "sun");
         EXPECT_EQ(state.weatherTurns, 8);
       }},
      {"rain dance replaces sun", "rain_dance", "", [](BattleState& state) { state.weatherName = "sun"; },
       "battle.effect.rain_start", false,
       [](const BattleState& state) {
         // A different weather is replaced outright, and the new one gets its own 5 turns.
         EXPECT_EQ(state.weatherName, "rain");
         EXPECT_EQ(state.weatherTurns, 5);
       }},
      {"rain dance in rain", "rain_dance", "",
       [](BattleState& state) {
         state.weatherName = "rain";
         // With a limited rain still running the move is refused, and the 2 turns must not go back
         // up to 5.
         state.weatherTurns = 2;
       },
       "battle.effect.weather_present", true, [](const BattleState& state) { EXPECT_EQ(state.weatherTurns, 2); }},
      {"sandstorm with smooth rock", "sandstorm", "smooth_rock", none, "battle.effect.sand_start", false,
       [](const BattleState& state) { EXPECT_EQ(state.weatherTurns, 8); }},
      {"hail in a lasting hail starts afresh", "hail", "icy_rock",
       [](BattleState& state) { state.weatherName = "hail"; }, "battle.effect.hail_start", false,
       [](const BattleState& state) { EXPECT_EQ(state.weatherTurns, 8); }},
      {"sunny day in a lasting sun", "sunny_day", "", [](BattleState& state) { state.weatherName = "sun"; },
       "battle.effect.weather_present", true, [](const BattleState& state) { EXPECT_EQ(state.weatherTurns, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.user.heldItem = c.heldItem;
    c.setUp(bench.state);
    // No draws are scripted, because the length of these effects is fixed by the move and the held
    // item.
    const AttackResult result = bench.use(benchMove(c.move, 0, 0, 2, ""), {});
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
    EXPECT_EQ(result.failed, c.failed);
    c.check(bench.state);
  }
}

// Counterpart of the heat_rock row above: the same item gives 5 turns instead of 8 while its
// holder is under Embargo.
TEST(SideFieldMoves, HeldRockUnderEmbargoGivesTheShortWeather) {
  EffectBench bench;
  bench.user.heldItem = "heat_rock";
  bench.user.embargoTurns = 2;
  bench.use(benchMove("sunny_day", 1, 0, 2, ""), {});
  EXPECT_EQ(bench.state.weatherTurns, 5);
}

TEST(SideFieldMoves, NeedABattle) {
  EffectBench bench;
  // Without a battle there is no side to hold the turns, so Reflect has to fail with the general
  // key instead of a side message.
  bench.withBattle = false;
  const AttackResult result = bench.use(benchMove("reflect", 10, 0, 2, ""), {});
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.move_no_effect"});
}

// Runs once with a Light Screen on the target's side and once without, to show that the damage
// does not depend on a screen being there while the message does.
TEST(SideFieldMoves, BrickBreakShattersScreensAndStillHits) {
  for (const bool screens : {true, false}) {
    SCOPED_TRACE(screens);
    EffectBench bench;
    if (screens) {
      bench.state.lightScreenTurns[1] = 3;
    }
    // The user's own Reflect must outlast the move, since Brick Break clears the target's side
    // only.
    bench.state.reflectTurns[0] = 4;
    const std::int32_t before = bench.target.hp;
    // Brick Break does damage, so unlike the side moves it needs the draws of a hit, which
    // sureHit() supplies.
    const AttackResult result = bench.use(benchMove("brick_break", 6, 75, 0, ""), sureHit());
    EXPECT_EQ(bench.state.lightScreenTurns[1], 0);
    EXPECT_EQ(bench.state.reflectTurns[0], 4);
    EXPECT_LT(bench.target.hp, before);
    const std::vector<std::string> keys = messageKeys(result);
    // Counts this one key instead of comparing the whole list, so other messages of the attack do
    // not matter. It has to appear once with a screen and not at all without.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "battle.effect.screens_break"), screens ? 1 : 0);
  }
}

}  // namespace
}  // namespace yorl
