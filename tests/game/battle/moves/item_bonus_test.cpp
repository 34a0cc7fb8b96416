// What a flung item or a plucked berry does: the bonus its effect name describes (amounts, targets, the disliked
// flavor, the random boost) and what applying it changes on the receiver, with the refusals that leave it alone.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "content/scripted_random.h"
#include "content/small_database.h"
#include "content/zevuduz_rules.h"
#include "game/base/battle_state.h"
#include "game/battle/moves/item_bonus.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Supplies a level 50 receiver at full HP with two moves, plus a source copied from it, for
// testing item bonuses in two stages. First itemBonusEffect turns an item's effect name and
// parameter into an ItemBonus, then applyItemBonus carries such a bonus out on the receiver and
// tells whether anything changed. The tests check the stages separately: the second one writes its
// bonuses by hand, so a wrong description cannot hide a wrong application. Random draws are
// scripted as lower bound, upper bound and result.
struct BonusFixture {
  Database database = testing::smallDatabase({1});
  Zevuduz receiver;
  Zevuduz source;
  std::int32_t maxHp = 0;

  BonusFixture() {
    receiver.species = 1;
    receiver.level = 50;
    receiver.abilityOverridden = true;
    maxHp = zevuduzStat(database.species.at(1), receiver, 0);
    receiver.hp = maxHp;
    receiver.moves = {ZevuduzMove{"tackle", 35, 0, std::nullopt}, ZevuduzMove{"growl", 40, 0, std::nullopt}};
    source = receiver;
  }
};

// Fills in the fling name, the pluck name and the parameter that the bonus is worked out from; the
// other item fields keep their defaults.
gen4::ItemData bonusItem(std::string_view fling, std::string_view pluck, std::int32_t parameter) {
  gen4::ItemData item;
  item.flingEffect = fling;
  item.pluckEffect = pluck;
  item.holdParameter = parameter;
  return item;
}

TEST(ItemBonus, EffectNamesDescribeTheirBonus) {
  struct EffectCase {
    const char* name;
    // Chooses which of the item's two effect names is read. The tested name goes into that field
    // and the other field gets its own NONE name.
    bool fling;
    std::int32_t parameter;
    std::uint32_t personality;
    std::vector<ScriptedDraw> draws;
    ItemBonus bonus;
  };
  BonusFixture fixture;
  // Slot 1 is the one short of PP, and the PP restore row expects it as the target: kind 9, amount
  // 10, slot 1.
  fixture.receiver.moves[1].pp = 10;
  const std::int32_t maxHp = fixture.maxHp;
  // For the flavored berries the parameter is a divisor of maximum HP, not an amount. A divisor of
  // 500 would give 0 here, so the result is raised to 1. For the random boost the drawn number is
  // not the stage index: a draw of 2 selects stage 4.
  const EffectCase cases[] = {
      {"PLUCK_EFFECT_NONE", false, 0, 0, {}, {0, 0, std::nullopt, false}},
      {"PLUCK_EFFECT_HP_RESTORE", false, 10, 0, {}, {1, 10, std::nullopt, false}},
      {"PLUCK_EFFECT_HP_PCT_RESTORE", false, 25, 0, {}, {1, maxHp * 25 / 100, std::nullopt, false}},
      // Nature 1 dislikes flavor 1 (sour); nature 0 is neutral.
      {"PLUCK_EFFECT_HP_RESTORE_SOUR", false, 8, 1, {}, {1, maxHp / 8, std::nullopt, true}},
      {"PLUCK_EFFECT_HP_RESTORE_SPICY", false, 8, 1, {}, {1, maxHp / 8, std::nullopt, false}},
      {"PLUCK_EFFECT_HP_RESTORE_SPICY", false, 8, 0, {}, {1, maxHp / 8, std::nullopt, false}},
      {"PLUCK_EFFECT_HP_RESTORE_SPICY", false, 500, 0, {}, {1, 1, std::nullopt, false}},
      {"FLING_EFFECT_PP_RESTORE", true, 10, 0, {}, {9, 10, 1, false}},
      {"FLING_EFFECT_SPDEF_UP", true, 0, 0, {}, {10, 1, 3, false}},
      {"PLUCK_EFFECT_RANDOM_UP2", false, 0, 0, {{0, 4, 2}}, {10, 2, 4, false}},
      {"FLING_EFFECT_FLINCH", true, 0, 0, {}, {19, 0, std::nullopt, false}},
      {"FLING_EFFECT_BADLY_POISON", true, 0, 0, {}, {16, 0, std::nullopt, false}},
      {"FLING_EFFECT_ALL_RESTORE", true, 0, 0, {}, {8, 0, std::nullopt, false}},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Personality decides the nature, and with it whether the berry's flavor is disliked, so it
    // must be set before the bonus is computed.
    fixture.receiver.personality = c.personality;
    const gen4::ItemData item = c.fling ? bonusItem(c.name, "PLUCK_EFFECT_NONE", c.parameter)
                                        : bonusItem("FLING_EFFECT_NONE", c.name, c.parameter);
    ScriptedRandom random(c.draws);
    EXPECT_EQ(itemBonusEffect(fixture.database, fixture.receiver, item, c.fling, random), c.bonus);
  }
  // The random boost draws again past a stage already at +6.
  fixture.receiver.stages = {6, 0, 0, 0, 0, 0, 0};
  // The first draw, 0, lands on the stage that is already at +6 and is thrown away; the second, 1,
  // lands on stage 1, which becomes the target.
  ScriptedRandom again({{0, 4, 0}, {0, 4, 1}});
  EXPECT_EQ(
      itemBonusEffect(fixture.database, fixture.receiver, bonusItem("", "PLUCK_EFFECT_RANDOM_UP2", 0), false, again)
          .target,
      1);
  // With the five drawable stages at +6 another draw could never find a free one. The case must
  // end without drawing, and the bonus comes back with no target.
  fixture.receiver.stages = {6, 6, 6, 6, 6, 0, 0};
  ScriptedRandom none({});
  EXPECT_FALSE(
      itemBonusEffect(fixture.database, fixture.receiver, bonusItem("", "PLUCK_EFFECT_RANDOM_UP2", 0), false, none)
          .target.has_value());
  struct RefusalCase {
    const char* pluck;
    std::int32_t parameter;
    const char* error;
  };
  // The first row puts a fling name in the pluck field, so the prefix itself is wrong; the bare
  // prefix and WARP have the right prefix but an unknown ending. The zero divisor must be refused
  // before it is used to divide. UMAMI comes with the valid divisor 8, which leaves the flavor as
  // the sole fault.
  const RefusalCase refusals[] = {
      {"FLING_EFFECT_NONE", 0, "Invalid item bonus effect"},
      {"PLUCK_EFFECT_", 0, "Unsupported original item bonus"},
      {"PLUCK_EFFECT_HP_RESTORE_SOUR", 0, "Invalid berry divisor"},
      {"PLUCK_EFFECT_HP_RESTORE_UMAMI", 8, "Invalid berry flavor"},
      {"PLUCK_EFFECT_WARP", 0, "Unsupported original item bonus"},
  };
  for (const RefusalCase& c : refusals) {
    ScriptedRandom random({});
    try {
      itemBonusEffect(fixture.database, fixture.receiver, bonusItem("", c.pluck, c.parameter), false, random);
      // Reached only when the call returned without throwing, which would otherwise pass
      // unnoticed.
      ADD_FAILURE() << c.pluck;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.error) << c.pluck;
    }
  }
}

TEST(ItemBonus, ApplyingABonusChangesTheReceiverOrRefuses) {
  struct ApplyCase {
    const char* name;
    // Prepares the receiver or the battle state just before the bonus is applied; rows that need
    // no preparation share the empty function below.
    std::function<void(BonusFixture&, BattleState&)> arrange;
    ItemBonus bonus;
    std::vector<ScriptedDraw> draws;
    bool applied;
    std::function<void(const BonusFixture&)> check;
  };
  const auto nothing = [](BonusFixture&, BattleState&) {};
  // A bonus is written as kind, amount, target and disliked flag. HP and PP are capped: 4 missing
  // HP take 4 of the 10, and 35 PP plus 10 stops at 40. Under Safeguard the disliked berry still
  // counts as applied because it healed, but no confusion length is drawn. Cures refuse when the
  // status does not match, and a fainted receiver keeps its status even against the full cure.
  const ApplyCase cases[] = {
      {"HP up to the maximum",
       [](BonusFixture& f, BattleState&) { f.receiver.hp = f.maxHp - 4; },
       {1, 10, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.hp, f.maxHp); }},
      {"HP at full", nothing, {1, 10, std::nullopt, false}, {}, false, [](const BonusFixture&) {}},
      {"disliked flavor confuses",
       [](BonusFixture& f, BattleState&) { f.receiver.hp = 1; },
       {1, 10, std::nullopt, true},
       {{2, 5, 4}},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.confusionTurns, 4); }},
      {"disliked flavor under Safeguard",
       [](BonusFixture& f, BattleState& b) { f.receiver.hp = 1, b.safeguardTurns[1] = 3; },
       {1, 10, std::nullopt, true},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.confusionTurns, 0); }},
      {"burn cured",
       [](BonusFixture& f, BattleState&) { f.receiver.status = 2, f.receiver.statusTurns = 1; },
       {3, 0, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.status, 0); }},
      {"burn cure on a poisoned receiver",
       [](BonusFixture& f, BattleState&) { f.receiver.status = 1; },
       {3, 0, std::nullopt, false},
       {},
       false,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.status, 1); }},
      {"every cure",
       [](BonusFixture& f, BattleState&) {
         // Sets three separate fields, since kind 8 has to clear the status, its toxic counter and
         // the confusion together.
         f.receiver.status = 1, f.receiver.toxicCounter = 3, f.receiver.confusionTurns = 2;
       },
       {8, 0, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) {
         EXPECT_EQ(f.receiver.status, 0);
         EXPECT_EQ(f.receiver.toxicCounter, 0);
         EXPECT_EQ(f.receiver.confusionTurns, 0);
       }},
      {"PP to the slot's maximum",
       [](BonusFixture& f, BattleState&) { f.receiver.moves[1].pp = 35; },
       {9, 10, 1, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.moves[1].pp, 40); }},
      {"PP without a slot", nothing, {9, 10, std::nullopt, false}, {}, false, [](const BonusFixture&) {}},
      {"one stage up",
       nothing,
       {10, 1, 4, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.stages[4], 1); }},
      {"two stages up to +6",
       [](BonusFixture& f, BattleState&) { f.receiver.stages[2] = 5; },
       {10, 2, 2, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.stages[2], 6); }},
      {"a stage already at +6",
       [](BonusFixture& f, BattleState&) { f.receiver.stages[0] = 6; },
       {10, 1, 0, false},
       {},
       false,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.stages[0], 6); }},
      {"lowered stages restored",
       [](BonusFixture& f, BattleState&) { f.receiver.stages = {-2, 1, 0, 0, -1, 0, 0}; },
       {13, 0, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) {
         // Stages 0 and 4 rise from -2 and -1 to 0 while the +1 stays. The extra parentheses are
         // needed because the commas in the array type and its braces would otherwise split the
         // macro's arguments.
         EXPECT_EQ(f.receiver.stages, (std::array<std::int32_t, 7>{0, 1, 0, 0, 0, 0, 0}));
       }},
      {"paralysis inflicted",
       nothing,
       {18, 0, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.status, 3); }},
      {"flinch before acting",
       nothing,
       {19, 0, std::nullopt, false},
       {},
       true,
       [](const BonusFixture& f) { EXPECT_TRUE(f.receiver.flinched); }},
      {"flinch after acting",
       [](BonusFixture&, BattleState& b) { b.actedThisRound[1] = true; },
       {19, 0, std::nullopt, false},
       {},
       false,
       [](const BonusFixture& f) { EXPECT_FALSE(f.receiver.flinched); }},
      {"a fainted receiver",
       [](BonusFixture& f, BattleState&) { f.receiver.hp = 0, f.receiver.status = 2; },
       {8, 0, std::nullopt, false},
       {},
       false,
       [](const BonusFixture& f) { EXPECT_EQ(f.receiver.status, 2); }},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fixture and battle are rebuilt for each row, so HP, stages or flags changed by one case
    // cannot leak into the next.
    BonusFixture fixture;
    BattleState battle;
    c.arrange(fixture, battle);
    ScriptedRandom random(c.draws);
    // The last argument puts the receiver on side 1, which is why the rows set safeguardTurns[1]
    // and actedThisRound[1].
    EXPECT_EQ(applyItemBonus(fixture.database, fixture.receiver, fixture.source, c.bonus, random, &battle, 1),
              c.applied);
    c.check(fixture);
  }
  BonusFixture fixture;
  ScriptedRandom random({});
  // Kind 19 is the highest in the tables above, and 20 must throw instead of quietly returning
  // false. No battle state is passed, so the refusal cannot depend on one.
  EXPECT_THROW(applyItemBonus(fixture.database, fixture.receiver, fixture.source, ItemBonus{20, 0, std::nullopt, false},
                              random, nullptr, 1),
               std::logic_error);
}

}  // namespace
}  // namespace yorl
