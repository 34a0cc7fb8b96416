// Magnet Rise against Ground moves and the target's absorbing and nullifying abilities.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/localization.h"
#include "game/battle/effect_bench.h"
#include "game/battle/flow/battle_messages.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::sureHit;

// Pins how a target's ability, or Magnet Rise, turns a move away and which message says so. Each
// case sets the target's state on an EffectBench, uses a move with the sureHit draws and then
// reads the result, the message keys and the HP. Messages travel as keys and become text only when
// rendered, which is why one test can check the same result in two languages.
TEST(TypeImmunity, AbilitiesAbsorbOrNullifyTheMove) {
  struct Case {
    const char* name;
    std::int32_t ability;
    Move move;
    bool fullHp;
    const char* key;
  };
  // The message depends on HP as well as on the ability: Volt Absorb reports absorbing when there
  // is room to heal and plain immunity at full HP.
  const std::vector<Case> cases = {
      {"volt absorb heals", 10, benchMove("thundershock", 3, 40, 1, ""), false, "battle.effect.ability_absorb"},
      {"volt absorb at full hp", 10, benchMove("thundershock", 3, 40, 1, ""), true, "battle.effect.ability_immunity"},
      {"water absorb heals", 11, benchMove("surf", 2, 95, 1, ""), false, "battle.effect.ability_absorb"},
      {"flash fire", 18, benchMove("ember", 1, 40, 1, ""), true, "battle.effect.flash_fire"},
      {"motor drive", 78, benchMove("thundershock", 3, 40, 1, ""), true, "battle.effect.ability_speed_raised"},
      {"levitate", 26, benchMove("earthquake", 8, 100, 0, ""), true, "battle.effect.ability_immunity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.target.abilityOverride = c.ability;
    const std::int32_t maximum = bench.maxHp(bench.target);
    if (!c.fullHp) {
      // Starting from half leaves room for the whole heal, so the cap at full HP cannot hide part
      // of it.
      bench.target.hp = maximum / 2;
    }
    const std::int32_t before = bench.target.hp;
    const AttackResult result = bench.use(c.move, sureHit());
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(result.noMoveCue);
    ASSERT_FALSE(result.messages.empty());
    // The last message is compared, so others may come before it without breaking the case.
    EXPECT_EQ(result.messages.back().key, c.key);
    // The heal is a quarter of the maximum, rounded down: with a maximum of 100, HP would go from
    // 50 to 75. The rows at full HP must show no change.
    EXPECT_EQ(bench.target.hp, c.fullHp ? before : before + maximum / 4);
  }
}

// The line of a blocking ability names the ability, as the absorbing and speed-raising lines do.
TEST(TypeImmunity, TheBlockingAbilityIsNamedInBothLanguages) {
  struct Case {
    const char* language;
    const char* said;
  };
  const Case cases[] = {
      {"en", "The opposing Righty's Levitate blocks the move."},
      {"de", "Schweben vom gegnerischen Righty blockt die Attacke."},
  };
  EffectBench bench;
  bench.target.abilityOverride = 26;
  // The move is used once and the result rendered in both languages, so a difference in the text
  // comes from the catalogs and not from the battle.
  const AttackResult result = bench.use(benchMove("earthquake", 8, 100, 0, ""), sureHit());
  ASSERT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.ability_immunity"});
  const BattleMessageView view{{LocalizedText("Lefty"), true, false}, {LocalizedText("Righty"), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new object for each language keeps the earlier preference from carrying over. The catalogs
    // are loaded before the language is chosen.
    Localization localization;
    localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    localization.setLanguagePreference(c.language);
    EXPECT_EQ(renderBattleMessages(localization, result.messages, view), c.said);
  }
}

TEST(TypeImmunity, FlashFireAndMotorDriveOnlyOnce) {
  EffectBench fire;
  fire.target.abilityOverride = 18;
  fire.use(benchMove("ember", 1, 40, 1, ""), sureHit());
  EXPECT_TRUE(fire.target.flashFireBoost);
  // The first Ember has already switched the boost on, so the second finds nothing to add and is
  // reported as plain immunity.
  EXPECT_EQ(messageKeys(fire.use(benchMove("ember", 1, 40, 1, ""), sureHit())),
            std::vector<std::string>{"battle.effect.ability_immunity"});

  EffectBench motor;
  motor.target.abilityOverride = 78;
  motor.use(benchMove("thundershock", 3, 40, 1, ""), sureHit());
  EXPECT_EQ(motor.target.stages[4], 1);
  // Speed, at index 4, is put at its top stage. Motor Drive cannot raise it further, so the move
  // still does nothing but the message changes.
  motor.target.stages[4] = 6;
  EXPECT_EQ(messageKeys(motor.use(benchMove("thundershock", 3, 40, 1, ""), sureHit())),
            std::vector<std::string>{"battle.effect.ability_move_useless"});
}

TEST(TypeImmunity, MagnetRiseKeepsGroundMovesOffUnlessGrounded) {
  struct Case {
    const char* name;
    bool rooted;
    bool gravity;
    bool ironBall;
    bool immune;
  };
  const Case cases[] = {
      {"lifted", false, false, false, true},
      {"rooted", true, false, false, false},
      {"gravity", false, true, false, false},
      {"iron ball", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    // Magnet Rise has three turns left in every row, so whatever lets the move through is the one
    // grounding cause that the row adds.
    bench.target.magnetRiseTurns = 3;
    bench.target.ingrain = c.rooted;
    // Above zero means that Gravity is running; the other rows set it to 0.
    bench.state.calling.gravityTurns = c.gravity ? 2 : 0;
    if (c.ironBall) {
      bench.target.heldItem = "iron_ball";
    }
    const AttackResult result = bench.use(benchMove("earthquake", 8, 100, 0, ""), sureHit());
    EXPECT_EQ(result.failed, c.immune);
    if (c.immune) {
      EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.magnet_rise_immunity"});
    } else {
      // Checking for lost HP proves that the move landed, which the missing failure flag alone
      // would not show.
      EXPECT_LT(bench.target.hp, bench.maxHp(bench.target));
    }
  }
}

}  // namespace
}  // namespace yorl
