// Effect classifiers: every family's names, exact matching, plates and the stat-change secondaries.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/battle/moves/effect_classifiers.h"

namespace yorl {
namespace {

TEST(EffectClassifiers, EveryFamilyAnswersItsNamesAndZeroOtherwise) {
  // The classifiers share one signature, so they can sit in a table as std::function and go
  // through the same checks. A kind number has meaning only within its family: 1 is a different
  // effect in each.
  struct Case {
    const char* family;
    std::function<std::int32_t(std::string_view)> classify;
    std::vector<std::pair<const char*, std::int32_t>> names;
  };
  const std::vector<Case> cases = {
      {"ally",
       allyMoveKind,
       {{"BATTLE_EFFECT_BOOST_ALLY_POWER_BY_50_PERCENT", 1}, {"BATTLE_EFFECT_MAKE_GLOBAL_TARGET", 2}}},
      {"identification",
       identificationKind,
       {{"BATTLE_EFFECT_FORESIGHT", 1}, {"BATTLE_EFFECT_IGNORE_EVATION_REMOVE_DARK_IMMUNE", 2}}},
      {"magic coat",
       magicCoatSnatchKind,
       {{"BATTLE_EFFECT_APPLY_MAGIC_COAT", 1}, {"BATTLE_EFFECT_STEAL_STATUS_MOVE", 2}}},
      {"special power",
       specialPowerEffectKind,
       {{"BATTLE_EFFECT_NATURE_POWER", 1},
        {"BATTLE_EFFECT_SECRET_POWER", 2},
        {"BATTLE_EFFECT_HALVE_ELECTRIC_DAMAGE", 3},
        {"BATTLE_EFFECT_PSYWAVE", 4}}},
      {"multi hit",
       multiHitFamily,
       {{"BATTLE_EFFECT_MULTI_HIT", 1},
        {"BATTLE_EFFECT_HIT_TWICE", 2},
        {"BATTLE_EFFECT_HIT_THREE_TIMES", 3},
        {"BATTLE_EFFECT_POISON_MULTI_HIT", 4},
        {"BATTLE_EFFECT_HIT", 0}}},
      {"confusion",
       confusionMoveKind,
       {{"BATTLE_EFFECT_ATK_DEF_DOWN", 1},
        {"BATTLE_EFFECT_SP_ATK_DOWN_2_OPPOSITE_GENDER", 2},
        {"BATTLE_EFFECT_SP_ATK_UP_CAUSE_CONFUSION", 3},
        {"BATTLE_EFFECT_ATK_UP_2_STATUS_CONFUSION", 4},
        {"BATTLE_EFFECT_CONFUSE_ALL", 5},
        {"BATTLE_EFFECT_STATUS_CONFUSE", 5}}},
      {"stockpile",
       stockpileKind,
       {{"BATTLE_EFFECT_STOCKPILE", 1}, {"BATTLE_EFFECT_SPIT_UP", 2}, {"BATTLE_EFFECT_SWALLOW", 3}}},
      {"halve defense",
       halveDefenseOrCrashKind,
       {{"BATTLE_EFFECT_HALVE_DEFENSE", 1}, {"BATTLE_EFFECT_CRASH_ON_MISS", 2}}},
      {"fixed damage",
       fixedDamageKind,
       {{"BATTLE_EFFECT_HALVE_HP", 1},
        {"BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL", 2},
        {"BATTLE_EFFECT_SET_HP_EQUAL_TO_USER", 3},
        {"BATTLE_EFFECT_ONE_HIT_KO", 4}}},
      {"healing",
       healingKind,
       {{"BATTLE_EFFECT_RESTORE_HALF_HP", 1},
        {"BATTLE_EFFECT_HEAL_HALF_REMOVE_FLYING_TYPE", 2},
        {"BATTLE_EFFECT_HEAL_HALF_MORE_IN_SUN", 3},
        {"BATTLE_EFFECT_RESTORE_HP_EVERY_TURN", 4},
        {"BATTLE_EFFECT_GROUND_TRAP_USER_CONTINUOUS_HEAL", 5},
        {"BATTLE_EFFECT_STATUS_LEECH_SEED", 6},
        {"BATTLE_EFFECT_AVERAGE_HP", 7}}},
  };
  for (const Case& c : cases) {
    // A family may give two names the same kind, as confusion does with 5, or list a name that
    // must answer 0, as multi hit does with the plain hit.
    for (const auto& [name, kind] : c.names) {
      EXPECT_EQ(c.classify(name), kind) << c.family << " " << name;
      // For a name that already answers 0 the altered spellings would prove nothing, so they are
      // skipped.
      if (kind != 0) {
        // Only the first six letters change, so BATTLE_EFFECT_HIT_TWICE becomes
        // battle_EFFECT_HIT_TWICE. A match that ignores case would still accept it, and the test
        // wants 0.
        const std::string lower = std::string(name).replace(0, 6, "battle");
        EXPECT_EQ(c.classify(lower), 0) << c.family << " " << lower;
        // The extra blank at the end catches a classifier that compares just the beginning of the
        // name.
        EXPECT_EQ(c.classify(std::string(name) + " "), 0) << c.family << " trailing blank";
      }
    }
    EXPECT_EQ(c.classify(""), 0) << c.family;
  }
  // The flags are built from the kind numbers of the ally family above: 1 sets helpingHand, 2 sets
  // followMe, and 0 must not set helpingHand.
  EXPECT_TRUE(allyMoveFlags(1).helpingHand);
  EXPECT_FALSE(allyMoveFlags(1).followMe);
  EXPECT_TRUE(allyMoveFlags(2).followMe);
  EXPECT_FALSE(allyMoveFlags(0).helpingHand);
}

// The first number is the family and the second tells the status within it: 0 burn, 1 freeze, 2
// paralysis. The second counts only when the first is 1, since Tri Attack and the plain flinch
// also carry a 0 there.
TEST(EffectClassifiers, FlinchStatusPairs) {
  EXPECT_EQ(flinchStatusKind("BATTLE_EFFECT_FLINCH_BURN_HIT"), std::make_pair(1, 0));
  EXPECT_EQ(flinchStatusKind("BATTLE_EFFECT_FLINCH_FREEZE_HIT"), std::make_pair(1, 1));
  EXPECT_EQ(flinchStatusKind("BATTLE_EFFECT_FLINCH_PARALYZE_HIT"), std::make_pair(1, 2));
  EXPECT_EQ(flinchStatusKind("BATTLE_EFFECT_TRI_ATTACK"), std::make_pair(2, 0));
  EXPECT_EQ(flinchStatusKind("BATTLE_EFFECT_FLINCH_HIT"), std::make_pair(0, 0));
}

TEST(EffectClassifiers, PlateTypes) {
  EXPECT_EQ(plateType("HOLD_EFFECT_PLATE_FIGHTING"), 6);
  EXPECT_EQ(plateType("HOLD_EFFECT_PLATE_DARK"), 15);
  EXPECT_EQ(plateType("HOLD_EFFECT_PLATE_ICE"), 5);
  // plateType answers nullopt for an effect that is no plate, while plateTypeOfItem answers 0. As
  // 0 is also a type number, a caller of the second can't tell the two apart and must use the
  // first if that matters.
  EXPECT_EQ(plateType("HOLD_EFFECT_NONE"), std::nullopt);
  EXPECT_EQ(plateTypeOfItem("HOLD_EFFECT_PLATE_STEEL"), 16);
  EXPECT_EQ(plateTypeOfItem("HOLD_EFFECT_NONE"), 0);
  EXPECT_EQ(plateTypeOfItem(""), 0);
}

TEST(EffectClassifiers, StatChangeSecondaries) {
  // This helper reads the row without checking that there is one, so it may be called only for an
  // effect known to have a row; each use below comes after an ASSERT_TRUE on the same name.
  const auto changesOf = [](std::string_view effect) {
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;
    const std::optional<StatChangeEffect> row = statChangeEffect(effect);
    for (const StatChange& change : row->changes) {
      changes.emplace_back(change.stat, change.amount);
    }
    return changes;
  };
  const auto allUp = statChangeEffect("BATTLE_EFFECT_RAISE_ALL_STATS_HIT");
  ASSERT_TRUE(allUp);
  EXPECT_TRUE(allUp->user);
  EXPECT_FALSE(allUp->certain);
  // The pairs are stat and amount, and the vectors are compared in order, so the sequence counts
  // as well: stat 4 comes before 2 and 3.
  EXPECT_EQ(changesOf("BATTLE_EFFECT_RAISE_ALL_STATS_HIT"),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 1}, {4, 1}, {2, 1}, {3, 1}}));
  const auto closeRange = statChangeEffect("BATTLE_EFFECT_DEF_SPD_DOWN_HIT");
  ASSERT_TRUE(closeRange);
  // user tells whose stats change and certain whether it happens without a chance roll. Here both
  // are set: the attacker surely lowers its own stats 1 and 3.
  EXPECT_TRUE(closeRange->user);
  EXPECT_TRUE(closeRange->certain);
  EXPECT_EQ(changesOf("BATTLE_EFFECT_DEF_SPD_DOWN_HIT"),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, -1}, {3, -1}}));
  const auto lowerSpDef = statChangeEffect("BATTLE_EFFECT_LOWER_SP_DEF_2_HIT");
  ASSERT_TRUE(lowerSpDef);
  // With user unset the change falls on the target, and an amount of -2 lowers the stat by two
  // stages at once.
  EXPECT_FALSE(lowerSpDef->user);
  EXPECT_EQ(changesOf("BATTLE_EFFECT_LOWER_SP_DEF_2_HIT"),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, -2}}));
  EXPECT_TRUE(statChangeEffect("BATTLE_EFFECT_SPEED_DOWN_HIT")->certain);
  EXPECT_FALSE(statChangeEffect("BATTLE_EFFECT_HIT"));
  // Counting the rows checks that all 15 names are known, including those whose changes aren't
  // looked at above. A lower count says that a name is missing but not which one.
  std::int32_t rows = 0;
  for (const char* name :
       {"BATTLE_EFFECT_LOWER_SP_ATK_HIT", "BATTLE_EFFECT_LOWER_SP_DEF_2_HIT", "BATTLE_EFFECT_LOWER_ATTACK_HIT",
        "BATTLE_EFFECT_LOWER_DEFENSE_HIT", "BATTLE_EFFECT_LOWER_SPEED_HIT", "BATTLE_EFFECT_LOWER_SP_DEF_HIT",
        "BATTLE_EFFECT_LOWER_ACCURACY_HIT", "BATTLE_EFFECT_RAISE_ATTACK_HIT", "BATTLE_EFFECT_RAISE_DEF_HIT",
        "BATTLE_EFFECT_RAISE_SP_ATK_HIT", "BATTLE_EFFECT_RAISE_ALL_STATS_HIT", "BATTLE_EFFECT_USER_SP_ATK_DOWN_2",
        "BATTLE_EFFECT_LOWER_OWN_ATK_AND_DEF", "BATTLE_EFFECT_DEF_SPD_DOWN_HIT", "BATTLE_EFFECT_SPEED_DOWN_HIT"}) {
    rows += statChangeEffect(name).has_value() ? 1 : 0;
  }
  EXPECT_EQ(rows, 15);
}

}  // namespace
}  // namespace yorl
