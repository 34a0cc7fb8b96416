// Grounding, Gravity accuracy, the accuracy stage, stat-stage requests, stage swaps and Swagger.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/rules/stage_rules.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Pins the rules for grounding, accuracy, stat stages and Swagger with tables of inputs and
// expected results. The functions under test work on the values handed to them, with no database,
// battle or random source. Most return their answer, but exchangeStages changes its arguments in
// place, so that test works on copies. Many rows fill structs by position, so reordering the
// fields of those structs would silently change what the rows mean.
constexpr std::uint32_t kNormal = 0, kFlying = 9;

TEST(StageRules, GroundingPerContext) {
  struct Case {
    const char* name;
    GroundingInput input;
    bool hazard;
    bool groundMove;
    bool arenaTrap;
  };
  // A row names the inputs that differ from the defaults. Roots split the contexts: a rooted
  // Flying type is hit by Ground moves yet clears hazards and Arena Trap, while a rooted Levitate
  // holder is grounded in all three.
  const std::vector<Case> cases = {
      {"plain", {.type1 = kNormal}, true, true, true},
      {"flying", {.type1 = kFlying}, false, false, false},
      {"second type flying", {.type1 = kNormal, .type2 = kFlying}, false, false, false},
      {"flying under gravity", {.type1 = kFlying, .gravity = true}, true, true, true},
      {"flying with iron ball", {.type1 = kFlying, .ironBall = true}, true, true, true},
      {"rooted flying", {.type1 = kFlying, .rooted = true}, false, true, false},
      {"levitate", {.type1 = kNormal, .ability = 26}, false, false, false},
      {"levitate against mold breaker", {.type1 = kNormal, .ability = 26, .moldBreaker = true}, false, true, false},
      {"rooted levitate", {.type1 = kNormal, .ability = 26, .rooted = true}, true, true, true},
      {"magnet rise", {.type1 = kNormal, .magnetRise = true}, false, false, false},
      {"magnet rise and ingrain", {.type1 = kNormal, .rooted = true, .magnetRise = true}, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isGrounded(c.input, GroundingContext::EntryHazard), c.hazard) << c.name;
    // Mold Breaker matters in this context alone: it lets a Ground move reach a Levitate holder,
    // who still clears hazards and Arena Trap.
    EXPECT_EQ(isGrounded(c.input, GroundingContext::GroundMove), c.groundMove) << c.name;
    EXPECT_EQ(isGrounded(c.input, GroundingContext::ArenaTrap), c.arenaTrap) << c.name;
  }
  // Each input breaks one field and leaves the rest at their defaults, so the error can be traced
  // to that field.
  for (const GroundingInput& bad :
       {GroundingInput{.type1 = 18}, GroundingInput{.type2 = 18U}, GroundingInput{.ability = 2}}) {
    expectError<std::invalid_argument>([&] { isGrounded(bad, GroundingContext::EntryHazard); },
                                       "Invalid grounding input");
  }
  // The cast builds a context that is none of the three tested above; it must throw rather than
  // fall through to some answer.
  expectError<std::invalid_argument>([] { isGrounded({}, static_cast<GroundingContext>(3)); },
                                     "Invalid grounding context");
}

TEST(StageRules, GravityAndAccuracyStages) {
  // Gravity multiplies by 10 and then divides by 6, rounding down: 1000/6 = 166.
  EXPECT_EQ(gravityAccuracy(100, true), 166);
  EXPECT_EQ(gravityAccuracy(0, true), 0);
  EXPECT_EQ(gravityAccuracy(100, false), 100);
  // This is the largest accuracy accepted: times 10 it is 2147483640, just inside a signed 32-bit
  // integer. One more would overflow, and it is refused even with Gravity off.
  EXPECT_EQ(gravityAccuracy(214748364, true), 357913940);
  expectError<std::invalid_argument>([] { gravityAccuracy(214748365, false); }, "Invalid accuracy");
  struct Case {
    std::int32_t accuracy, evasion;
    bool identified;
    std::int32_t attackerMultiplier, targetMultiplier, expected;
  };
  // The stage is accuracy times its multiplier minus evasion times its own, held to -6 to 6: 1 -
  // 2*2 = -3, while 4*2 = 8 becomes 6. Identification drops raised evasion but keeps lowered
  // evasion, so -2 still gives +2.
  for (const Case c :
       {Case{0, 6, true, 1, 1, 0}, Case{0, -2, true, 1, 1, 2}, Case{0, 6, false, 1, 1, -6}, Case{4, 0, false, 2, 1, 6},
        Case{-4, 0, false, 2, 1, -6}, Case{1, 2, false, 1, 2, -3}, Case{3, 1, false, 1, 1, 2}}) {
    EXPECT_EQ(combinedAccuracyStage(c.accuracy, c.evasion, c.identified, c.attackerMultiplier, c.targetMultiplier),
              c.expected)
        << c.accuracy << " " << c.evasion;
  }
  // The expected value in these rows is a filler, because the call has to throw. Stages beyond 6
  // either way and multipliers of 0 or 3 are refused.
  for (const Case bad : {Case{7, 0, false, 1, 1, 0}, Case{0, -7, false, 1, 1, 0}, Case{0, 0, false, 3, 1, 0},
                         Case{0, 0, false, 1, 0, 0}}) {
    expectError<std::invalid_argument>(
        [&] { combinedAccuracyStage(bad.accuracy, bad.evasion, false, bad.attackerMultiplier, bad.targetMultiplier); },
        "Invalid identification accuracy stage");
  }
}

TEST(StageRules, EveryCodeAndReasonOfAStatStageRequest) {
  struct Case {
    const char* name;
    std::int32_t stage;
    StatStageRequest request;
    StatStageTarget target;
    StatStageOutcome expected;
  };
  const StatStageRequest lowerAttack{0, -1, StatusSource::Move};
  // An expected outcome reads code, reason, stage before and stage after. Code 0 applies the
  // change, 1 means the limit is reached and 2 means it is blocked, with reasons 1 to 7 telling
  // the blocks apart. Order shows where two causes meet: at -6 Mist still answers 2, but Shield
  // Dust gives way to the limit and its 1. A capped raise from 5 by 2 ends at 6.
  const std::vector<Case> cases = {
      {"raise", 0, {1, 2}, {}, {0, 0, 0, 2}},
      {"raise capped", 5, {1, 2}, {}, {0, 0, 5, 6}},
      {"raise at limit", 6, {1, 1}, {{0, 29}, false, true, true}, {1, 0, 6, 6}},
      {"lower", 0, lowerAttack, {}, {0, 0, 0, -1}},
      {"lower capped", -5, {1, -2}, {}, {0, 0, -5, -6}},
      {"lower at limit", -6, lowerAttack, {}, {1, 0, -6, -6}},
      {"self ignores mist", 0, lowerAttack, {{0, 29}, true, true, true}, {0, 0, 0, -1}},
      {"self at limit", -6, lowerAttack, {{}, true}, {1, 0, -6, -6}},
      {"mist before limit", -6, lowerAttack, {{}, false, true}, {2, 1, -6, -6}},
      {"clear body", 0, lowerAttack, {{0, 29}}, {2, 2, 0, 0}},
      {"clear body and mold breaker", 0, lowerAttack, {{104, 29}}, {0, 0, 0, -1}},
      {"white smoke", 0, lowerAttack, {{0, 73}}, {2, 3, 0, 0}},
      {"keen eye", 0, {5, -1}, {{0, 51}}, {2, 4, 0, 0}},
      {"keen eye on defense", 0, {1, -1}, {{0, 51}}, {0, 0, 0, -1}},
      {"hyper cutter", 0, lowerAttack, {{0, 52}}, {2, 5, 0, 0}},
      {"hyper cutter on speed", 0, {4, -1}, {{0, 52}}, {0, 0, 0, -1}},
      {"own rampage not blocked by ability", 0, {0, -1, StatusSource::Self}, {{0, 29}}, {0, 0, 0, -1}},
      {"shield dust", 0, {1, -1, StatusSource::Secondary}, {{0, 19}}, {2, 6, 0, 0}},
      {"shield dust ignores own moves", 0, {1, -1, StatusSource::Move}, {{0, 19}}, {0, 0, 0, -1}},
      {"limit before shield dust", -6, {1, -1, StatusSource::Secondary}, {{0, 19}}, {1, 0, -6, -6}},
      {"substitute", 0, lowerAttack, {{}, false, false, true}, {2, 7, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveStatStageRequest(c.stage, c.request, c.target), c.expected) << c.name;
  }
  // The refused values are a stage of 7, a stat index of 7, a change of 3 either way, a change of
  // 0, and a source outside the enum.
  const std::vector<std::pair<std::int32_t, StatStageRequest>> bad = {
      {7, {0, 1}}, {0, {7, 1}}, {0, {0, 3}}, {0, {0, -3}}, {0, {0, 0}}, {0, {0, 1, static_cast<StatusSource>(7)}}};
  for (const auto& [stage, request] : bad) {
    // The init captures copy the structured bindings into ordinary variables, since compilers have
    // differed on whether a lambda may capture such bindings directly.
    expectError<std::invalid_argument>(
        [stage = stage, request = request] { resolveStatStageRequest(stage, request, {}); },
        "Invalid Gen4 stat-stage request");
  }
}

TEST(StageRules, StageExchanges) {
  EXPECT_EQ(statSwapKind("BATTLE_EFFECT_SWAP_ATK_SP_ATK_STAT_CHANGES"), 1);
  EXPECT_EQ(statSwapKind("BATTLE_EFFECT_SWAP_DEF_SP_DEF_STAT_CHANGES"), 2);
  EXPECT_EQ(statSwapKind("BATTLE_EFFECT_SWAP_ATK_DEF"), 3);
  EXPECT_EQ(statSwapKind("BATTLE_EFFECT_SWAP_STAT_CHANGES"), 4);
  EXPECT_EQ(statSwapKind("BATTLE_EFFECT_HIT"), 0);
  // Index for index, the two arrays never agree, so a swap that touches the wrong stat shows up in
  // the comparison.
  const std::array<std::int32_t, 7> userStart{1, 2, 3, 4, 5, 6, -1};
  const std::array<std::int32_t, 7> targetStart{-1, -2, -3, -4, -5, -6, 0};
  struct Case {
    std::int32_t kind;
    std::array<std::int32_t, 7> user;
    std::int32_t userCritical;
  };
  // Kind 1 trades indexes 0 and 2, kind 2 trades 1 and 3. Kind 4 trades the whole array and the
  // critical value with it, so the user's 1 becomes 2.
  for (const Case& c :
       {Case{1, {-1, 2, -3, 4, 5, 6, -1}, 1}, Case{2, {1, -2, 3, -4, 5, 6, -1}, 1}, Case{4, targetStart, 2}}) {
    auto user = userStart;
    auto target = targetStart;
    std::int32_t userCritical = 1;
    std::int32_t targetCritical = 2;
    exchangeStages(c.kind, user, userCritical, target, targetCritical);
    EXPECT_EQ(user, c.user) << c.kind;
    EXPECT_EQ(userCritical, c.userCritical) << c.kind;
  }
  auto user = userStart;
  auto target = targetStart;
  std::int32_t critical = 0;
  // Kind 3 is a known swap for statSwapKind, but it does not exchange stages and is refused here.
  expectError<std::invalid_argument>([&] { exchangeStages(3, user, critical, target, critical); },
                                     "Not a stage-exchange program");
  // Kind 1 does not trade index 6, yet a 7 there is refused, so the whole array is checked and not
  // just the traded stats.
  target[6] = 7;
  expectError<std::invalid_argument>([&] { exchangeStages(1, user, critical, target, critical); },
                                     "Invalid exchange stages");
  // Neither refused call may leave a half-done swap: the checks come before the first write.
  EXPECT_EQ(user, userStart);
}

TEST(StageRules, SwaggerOutcomes) {
  // Exactly one of the four flags is set in each outcome. With the second argument true, stage 6
  // sets the second flag and stage 5 the third, so being at the top stage decides between them.
  EXPECT_EQ(swaggerOutcome(6, true, false), (SwaggerOutcome{false, true, false, false}));
  EXPECT_EQ(swaggerOutcome(5, true, false), (SwaggerOutcome{false, false, true, false}));
  EXPECT_EQ(swaggerOutcome(6, false, false), (SwaggerOutcome{false, false, false, true}));
  EXPECT_EQ(swaggerOutcome(0, false, true), (SwaggerOutcome{true, false, false, false}));
  expectError<std::invalid_argument>([] { swaggerOutcome(7, false, false); }, "Invalid boost/confusion stage");
}

}  // namespace
}  // namespace yorl
