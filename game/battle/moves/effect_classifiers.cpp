// Fixed name tables of the effect classifiers; string_view equality compares the length before the characters.
#include "game/battle/moves/effect_classifiers.h"

#include <array>

namespace yorl {
namespace {

// Turns effect and hold-effect names into small numeric kinds, or into lists of stat-stage
// changes. Most classifiers hand one constant table to a shared linear search that answers 0 when
// nothing matches; plates and stat changes are searched separately because they need an empty
// answer instead. Callers branch on the literal numbers, so renumbering a table entry also means
// changing the code that tests it. The tables are constant, so calls do not influence each other
// and may come in any order.
struct NamedKind {
  std::string_view name;
  std::int32_t kind;
};

// The size is a template parameter so that one search serves tables of different lengths. The
// first match wins, and 0 is reserved for a name that is not listed, so a table searched here must
// not use 0 as a kind.
template <std::size_t N>
std::int32_t lookup(const std::array<NamedKind, N>& table, std::string_view effect) {
  for (const NamedKind& entry : table) {
    if (entry.name == effect) {
      return entry.kind;
    }
  }
  return 0;
}

// allyMoveFlags turns 1 into helpingHand and 2 into followMe. EffectCall::teamFieldPrograms tests
// for 2 and treats the other nonzero kind as Helping Hand, so a third kind added here would end up
// in that failure branch.
constexpr std::array<NamedKind, 2> kAlly{
    {{"BATTLE_EFFECT_BOOST_ALLY_POWER_BY_50_PERCENT", 1}, {"BATTLE_EFFECT_MAKE_GLOBAL_TARGET", 2}}};
constexpr std::array<NamedKind, 2> kIdentification{
    {{"BATTLE_EFFECT_FORESIGHT", 1}, {"BATTLE_EFFECT_IGNORE_EVATION_REMOVE_DARK_IMMUNE", 2}}};
// teamFieldPrograms sets the user's snatch flag for 2 and its magicCoat flag for the other nonzero
// kind.
constexpr std::array<NamedKind, 2> kMagicCoatSnatch{
    {{"BATTLE_EFFECT_APPLY_MAGIC_COAT", 1}, {"BATTLE_EFFECT_STEAL_STATUS_MOVE", 2}}};
// Kind 3 is the one EffectCall::guardPrograms looks for before it sets mudSport.
constexpr std::array<NamedKind, 4> kSpecialPower{{{"BATTLE_EFFECT_NATURE_POWER", 1},
                                                  {"BATTLE_EFFECT_SECRET_POWER", 2},
                                                  {"BATTLE_EFFECT_HALVE_ELECTRIC_DAMAGE", 3},
                                                  {"BATTLE_EFFECT_PSYWAVE", 4}}};
constexpr std::array<NamedKind, 4> kMultiHit{{{"BATTLE_EFFECT_MULTI_HIT", 1},
                                              {"BATTLE_EFFECT_HIT_TWICE", 2},
                                              {"BATTLE_EFFECT_HIT_THREE_TIMES", 3},
                                              {"BATTLE_EFFECT_POISON_MULTI_HIT", 4}}};
// Two names share kind 5, so the six rows yield only the kinds 1 to 5 and a kind cannot be turned
// back into a single name.
constexpr std::array<NamedKind, 6> kConfusion{{{"BATTLE_EFFECT_ATK_DEF_DOWN", 1},
                                               {"BATTLE_EFFECT_SP_ATK_DOWN_2_OPPOSITE_GENDER", 2},
                                               {"BATTLE_EFFECT_SP_ATK_UP_CAUSE_CONFUSION", 3},
                                               {"BATTLE_EFFECT_ATK_UP_2_STATUS_CONFUSION", 4},
                                               {"BATTLE_EFFECT_CONFUSE_ALL", 5},
                                               {"BATTLE_EFFECT_STATUS_CONFUSE", 5}}};
constexpr std::array<NamedKind, 3> kStockpile{
    {{"BATTLE_EFFECT_STOCKPILE", 1}, {"BATTLE_EFFECT_SPIT_UP", 2}, {"BATTLE_EFFECT_SWALLOW", 3}}};
constexpr std::array<NamedKind, 2> kHalveDefenseOrCrash{
    {{"BATTLE_EFFECT_HALVE_DEFENSE", 1}, {"BATTLE_EFFECT_CRASH_ON_MISS", 2}}};
constexpr std::array<NamedKind, 4> kFixedDamage{{{"BATTLE_EFFECT_HALVE_HP", 1},
                                                 {"BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL", 2},
                                                 {"BATTLE_EFFECT_SET_HP_EQUAL_TO_USER", 3},
                                                 {"BATTLE_EFFECT_ONE_HIT_KO", 4}}};
constexpr std::array<NamedKind, 7> kHealing{{{"BATTLE_EFFECT_RESTORE_HALF_HP", 1},
                                             {"BATTLE_EFFECT_HEAL_HALF_REMOVE_FLYING_TYPE", 2},
                                             {"BATTLE_EFFECT_HEAL_HALF_MORE_IN_SUN", 3},
                                             {"BATTLE_EFFECT_RESTORE_HP_EVERY_TURN", 4},
                                             {"BATTLE_EFFECT_GROUND_TRAP_USER_CONTINUOUS_HEAL", 5},
                                             {"BATTLE_EFFECT_STATUS_LEECH_SEED", 6},
                                             {"BATTLE_EFFECT_AVERAGE_HP", 7}}};
// Here the number is a type, not a family: preparePowerAndType writes it straight into the move's
// type for Judgement. The rows are not sorted by number, so each name must keep its own value when
// rows move. Type 0, Normal, has no row.
constexpr std::array<NamedKind, 16> kPlates{{{"HOLD_EFFECT_PLATE_FIGHTING", 6},
                                             {"HOLD_EFFECT_PLATE_FLYING", 9},
                                             {"HOLD_EFFECT_PLATE_POISON", 7},
                                             {"HOLD_EFFECT_PLATE_GROUND", 8},
                                             {"HOLD_EFFECT_PLATE_ROCK", 12},
                                             {"HOLD_EFFECT_PLATE_BUG", 11},
                                             {"HOLD_EFFECT_PLATE_GHOST", 13},
                                             {"HOLD_EFFECT_PLATE_STEEL", 16},
                                             {"HOLD_EFFECT_PLATE_FIRE", 1},
                                             {"HOLD_EFFECT_PLATE_WATER", 2},
                                             {"HOLD_EFFECT_PLATE_GRASS", 4},
                                             {"HOLD_EFFECT_PLATE_ELECTRIC", 3},
                                             {"HOLD_EFFECT_PLATE_PSYCHIC", 10},
                                             {"HOLD_EFFECT_PLATE_ICE", 5},
                                             {"HOLD_EFFECT_PLATE_DRAGON", 14},
                                             {"HOLD_EFFECT_PLATE_DARK", 15}}};

// Each entry is a stage index and a signed amount, so {2, -1} lowers Sp. Atk by one stage. These
// arrays must keep static lifetime, because the rows of kStatChanges hold spans that point into
// them rather than copies.
constexpr StatChange kSpAtkDown[] = {{2, -1}};
constexpr StatChange kSpDefDown2[] = {{3, -2}};
constexpr StatChange kAttackDown[] = {{0, -1}};
constexpr StatChange kDefenseDown[] = {{1, -1}};
// Shared by two rows of kStatChanges: one lowers the target's Speed, the other the user's own
// without a chance roll. Editing it changes both.
constexpr StatChange kSpeedDown[] = {{4, -1}};
constexpr StatChange kSpDefDown[] = {{3, -1}};
constexpr StatChange kAccuracyDown[] = {{5, -1}};
constexpr StatChange kAttackUp[] = {{0, 1}};
constexpr StatChange kDefenseUp[] = {{1, 1}};
constexpr StatChange kSpAtkUp[] = {{2, 1}};
// Speed comes third, before the two special stats, so code that walks the list in order meets the
// stages as 0, 1, 4, 2, 3.
constexpr StatChange kAllUp[] = {{0, 1}, {1, 1}, {4, 1}, {2, 1}, {3, 1}};
constexpr StatChange kSpAtkDown2[] = {{2, -2}};
constexpr StatChange kAttackDefenseDown[] = {{0, -1}, {1, -1}};
constexpr StatChange kDefenseSpDefDown[] = {{1, -1}, {3, -1}};

struct StatChangeRow {
  std::string_view name;
  StatChangeEffect effect;
};

// The two flags are `user`, then `certain`. {true, true, kAttackDefenseDown} therefore lowers the
// user's own Attack and Defense without a chance roll, while {false, false, kSpAtkDown} aims at
// the target and is not marked certain.
const std::array<StatChangeRow, 15> kStatChanges{{
    {"BATTLE_EFFECT_LOWER_SP_ATK_HIT", {false, false, kSpAtkDown}},
    {"BATTLE_EFFECT_LOWER_SP_DEF_2_HIT", {false, false, kSpDefDown2}},
    {"BATTLE_EFFECT_LOWER_ATTACK_HIT", {false, false, kAttackDown}},
    {"BATTLE_EFFECT_LOWER_DEFENSE_HIT", {false, false, kDefenseDown}},
    {"BATTLE_EFFECT_LOWER_SPEED_HIT", {false, false, kSpeedDown}},
    {"BATTLE_EFFECT_LOWER_SP_DEF_HIT", {false, false, kSpDefDown}},
    {"BATTLE_EFFECT_LOWER_ACCURACY_HIT", {false, false, kAccuracyDown}},
    {"BATTLE_EFFECT_RAISE_ATTACK_HIT", {true, false, kAttackUp}},
    {"BATTLE_EFFECT_RAISE_DEF_HIT", {true, false, kDefenseUp}},
    {"BATTLE_EFFECT_RAISE_SP_ATK_HIT", {true, false, kSpAtkUp}},
    {"BATTLE_EFFECT_RAISE_ALL_STATS_HIT", {true, false, kAllUp}},
    {"BATTLE_EFFECT_USER_SP_ATK_DOWN_2", {true, false, kSpAtkDown2}},
    {"BATTLE_EFFECT_LOWER_OWN_ATK_AND_DEF", {true, true, kAttackDefenseDown}},
    {"BATTLE_EFFECT_DEF_SPD_DOWN_HIT", {true, true, kDefenseSpDefDown}},
    {"BATTLE_EFFECT_SPEED_DOWN_HIT", {true, true, kSpeedDown}},
}};

}  // namespace

std::int32_t allyMoveKind(std::string_view effect) { return lookup(kAlly, effect); }
// Kind 0 leaves both flags false, so the answer of allyMoveKind can be passed on without testing
// it first.
AllyMoveFlags allyMoveFlags(std::int32_t kind) { return AllyMoveFlags{kind == 1, kind == 2}; }
std::int32_t identificationKind(std::string_view effect) { return lookup(kIdentification, effect); }
std::int32_t magicCoatSnatchKind(std::string_view effect) { return lookup(kMagicCoatSnatch, effect); }
std::int32_t specialPowerEffectKind(std::string_view effect) { return lookup(kSpecialPower, effect); }
std::int32_t multiHitFamily(std::string_view effect) { return lookup(kMultiHit, effect); }
std::int32_t confusionMoveKind(std::string_view effect) { return lookup(kConfusion, effect); }

// Read the first number before the second. The second names a status only when the first is 1: {1,
// 0} means burn, but the 0 in {2, 0} and {0, 0} is just a filler.
std::pair<std::int32_t, std::int32_t> flinchStatusKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_FLINCH_BURN_HIT") return {1, 0};
  if (effect == "BATTLE_EFFECT_FLINCH_FREEZE_HIT") return {1, 1};
  if (effect == "BATTLE_EFFECT_FLINCH_PARALYZE_HIT") return {1, 2};
  if (effect == "BATTLE_EFFECT_TRI_ATTACK") return {2, 0};
  return {0, 0};
}

std::int32_t stockpileKind(std::string_view effect) { return lookup(kStockpile, effect); }
std::int32_t halveDefenseOrCrashKind(std::string_view effect) { return lookup(kHalveDefenseOrCrash, effect); }
std::int32_t fixedDamageKind(std::string_view effect) { return lookup(kFixedDamage, effect); }
std::int32_t healingKind(std::string_view effect) { return lookup(kHealing, effect); }

// An empty answer tells an item that is no plate apart from a type number, which a plain 0 could
// not do because 0 is itself the Normal type.
std::optional<std::int32_t> plateType(std::string_view holdEffect) {
  for (const NamedKind& entry : kPlates) {
    if (entry.name == holdEffect) {
      return entry.kind;
    }
  }
  return std::nullopt;
}

// Folds "no plate" into Normal, which suits a move that stays Normal without one. Use plateType
// where the difference matters.
std::int32_t plateTypeOfItem(std::string_view holdEffect) { return plateType(holdEffect).value_or(0); }

// The result is a copy, but its span still points at the constant arrays above, so it stays valid
// after the call returns. An empty answer means the name has no row here.
std::optional<StatChangeEffect> statChangeEffect(std::string_view effect) {
  for (const StatChangeRow& row : kStatChanges) {
    if (row.name == effect) {
      return row.effect;
    }
  }
  return std::nullopt;
}

}  // namespace yorl
