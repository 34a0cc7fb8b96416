// The effect of a flung item or a plucked berry: the bonus its effect name describes and what it does on arrival.
#include "game/battle/moves/item_bonus.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/status_rules.h"

namespace yorl {

namespace {

// Translates an item's Fling or Pluck effect name into an ItemBonus, and then applies such a bonus
// to a battler. itemBonusEffect only reads the receiver and settles kind, amount and target;
// applyItemBonus does the writing and reports whether anything changed. The kind number is the
// contract between the two, so a new kind needs both a name here and a case in the switch. Random
// numbers are drawn in both steps: the stat of a random boost while the bonus is built, confusion
// length and status checks while it is applied.
struct NamedItemBonus {
  std::string_view suffix;
  std::int32_t kind;
};

// Suffixes for which the kind alone says everything. HP, PP and stage bonuses carry an amount or a
// target and are built in itemBonusEffect instead.
constexpr std::array<NamedItemBonus, 16> kPlainItemBonuses{{{"NONE", 0},
                                                            {"PSN_RESTORE", 2},
                                                            {"BRN_RESTORE", 3},
                                                            {"PRZ_RESTORE", 4},
                                                            {"SLP_RESTORE", 5},
                                                            {"FRZ_RESTORE", 6},
                                                            {"CNF_RESTORE", 7},
                                                            {"ALL_RESTORE", 8},
                                                            {"CRIT_UP", 11},
                                                            {"TEMP_ACC_UP", 12},
                                                            {"STATDOWN_RESTORE", 13},
                                                            {"HEAL_INFATUATION", 14},
                                                            {"POISON", 15},
                                                            {"BADLY_POISON", 16},
                                                            {"BURN", 17},
                                                            {"PARALYZE", 18}}};

// The index of a flavor is compared with nature % 5 in natureDislikes, so the order carries
// meaning.
constexpr std::array<std::string_view, 5> kItemBonusFlavors = {"SPICY", "SOUR", "SWEET", "DRY", "BITTER"};
// The index of a name is used directly as the index into the receiver's stages, so SPEED_UP raises
// stage 4.
constexpr std::array<std::string_view, 5> kItemBonusStatUps = {"ATK_UP", "DEF_UP", "SPATK_UP", "SPDEF_UP", "SPEED_UP"};
// The random boost's draw 0..4 names Attack, Defense, Speed, Sp. Atk and Sp. Def.
constexpr std::array<std::int32_t, 5> kItemBonusRandomStages = {0, 1, 4, 2, 3};

// The nature splits into a raised stat (nature / 5) and a lowered one (nature % 5); the flavor of
// the lowered stat is disliked, and equal halves mean no dislike. Personality 28 gives nature 3,
// halves 0 and 3, so flavor 3, DRY, is disliked.
bool natureDislikes(std::uint32_t personality, std::int32_t flavor) {
  const auto nature = static_cast<std::int32_t>(personality % 25);
  return nature / 5 != nature % 5 && nature % 5 == flavor;
}

// The stage a random boost raises, or nothing when every one of the five is at +6.
std::optional<std::int32_t> randomBoostStage(const Zevuduz& receiver, Random& random) {
  // Without this exit the loop below would redraw forever once all five stages are at +6.
  if (std::all_of(receiver.stages.begin(), receiver.stages.begin() + 5, [](std::int32_t stage) { return stage > 5; })) {
    return std::nullopt;
  }
  while (true) {
    // A draw that hits a maxed stage is thrown away and repeated, so the count of random numbers
    // used depends on the receiver's stages.
    const std::int32_t stage = kItemBonusRandomStages.at(static_cast<std::size_t>(random.nextInRange(0, 4)));
    if (receiver.stages.at(static_cast<std::size_t>(stage)) != 6) return stage;
  }
}

// The learned move missing the most PP, the first of equal ones.
std::optional<std::int32_t> mostMissingPpSlot(const Database& database, const Zevuduz& receiver) {
  std::optional<std::int32_t> slot;
  std::int32_t missing = 0;
  for (std::size_t index = 0; index < receiver.moves.size(); ++index) {
    const std::int32_t gap = database.maxPp(receiver.moves[index]) - receiver.moves[index].pp;
    // Starting from a gap of 0 means a move at full PP is not picked. If nothing is missing the
    // slot stays empty, and applyItemBonus then reports no effect.
    if (gap > missing) {
      missing = gap;
      slot = static_cast<std::int32_t>(index);
    }
  }
  return slot;
}

// Runs the status through the same check as a move's secondary effect; code 0 from that check
// means it was inflicted. Without a battle state there is no Safeguard, and weather and uproar
// keep their defaults.
bool inflictItemBonusStatus(const Database& database, Zevuduz& receiver, const Zevuduz& source, StatusKind kind,
                            Random& random, const BattleState* field, std::uint32_t side) {
  BattleWeather weather;
  std::int32_t safeguard = 0;
  UproarFlags uproar{};
  if (field != nullptr) {
    if (side > 1) throw std::invalid_argument("Invalid item side");
    weather = weatherOf(field->weatherName, source, receiver);
    safeguard = field->safeguardTurns[side];
    uproar = field->uproar;
  }
  const AbilityPair abilities{activeAbility(source), activeAbility(receiver)};
  return checkPrimaryStatus(database, receiver, kind, random, abilities, weather, StatusSource::Secondary, safeguard,
                            uproar) == 0;
}

}  // namespace

ItemBonus itemBonusEffect(const Database& database, const Zevuduz& receiver, const gen4::ItemData& item, bool fling,
                          Random& random) {
  const std::string_view prefix = fling ? "FLING_EFFECT_" : "PLUCK_EFFECT_";
  const std::string_view name = fling ? item.flingEffect : item.pluckEffect;
  // Both prefixes are 13 characters long. An empty or foreign name throws; only the suffix NONE
  // stands for an item without a bonus.
  if (name.size() < 13 || !name.starts_with(prefix)) throw std::invalid_argument("Invalid item bonus effect");
  // Looked up before the suffix is known, so the receiver's species must exist in the database
  // even for a bonus that ignores HP.
  const std::int32_t maxHp = zevuduzStat(database.species.at(receiver.species), receiver, 0);
  const std::string_view suffix = name.substr(prefix.size());
  const std::int32_t parameter = item.holdParameter;
  ItemBonus bonus;
  for (const NamedItemBonus& entry : kPlainItemBonuses) {
    if (entry.suffix == suffix) {
      bonus.kind = entry.kind;
      return bonus;
    }
  }
  if (suffix == "HP_RESTORE") return ItemBonus{1, parameter, std::nullopt, false};
  // The amount is a percentage of maximum HP, but at least 1: 50 HP at 25 gives 12, and 3 HP at 10
  // would give 0 and is raised to 1.
  if (suffix == "HP_PCT_RESTORE") return ItemBonus{1, std::max(1, maxHp * parameter / 100), std::nullopt, false};
  if (suffix.starts_with("HP_RESTORE_")) {
    // The hold parameter is a divisor here, so zero has to be rejected before the division below.
    if (parameter <= 0) throw std::invalid_argument("Invalid berry divisor");
    const std::string_view flavor = suffix.substr(std::string_view("HP_RESTORE_").size());
    const auto found = std::find(kItemBonusFlavors.begin(), kItemBonusFlavors.end(), flavor);
    if (found == kItemBonusFlavors.end()) throw std::invalid_argument("Invalid berry flavor");
    const auto index = static_cast<std::int32_t>(found - kItemBonusFlavors.begin());
    return ItemBonus{1, std::max(1, maxHp / parameter), std::nullopt, natureDislikes(receiver.personality, index)};
  }
  if (suffix == "PP_RESTORE") return ItemBonus{9, parameter, mostMissingPpSlot(database, receiver), false};
  const auto statUp = std::find(kItemBonusStatUps.begin(), kItemBonusStatUps.end(), suffix);
  if (statUp != kItemBonusStatUps.end()) {
    return ItemBonus{10, 1, static_cast<std::int32_t>(statUp - kItemBonusStatUps.begin()), false};
  }
  // The stat is chosen now and stored as the target. With every stage at +6 the target is empty
  // and applying the bonus returns false.
  if (suffix == "RANDOM_UP2") return ItemBonus{10, 2, randomBoostStage(receiver, random), false};
  if (suffix == "FLINCH") return ItemBonus{19, 0, std::nullopt, false};
  throw std::invalid_argument("Unsupported original item bonus");
}

bool applyItemBonus(const Database& database, Zevuduz& receiver, const Zevuduz& source, const ItemBonus& bonus,
                    Random& random, const BattleState* field, std::uint32_t side) {
  if (receiver.hp <= 0) return false;
  const std::size_t sideIndex = side > 1 ? 0 : side;
  switch (bonus.kind) {
    case 0:
      return false;
    case 1: {
      const std::int32_t maxHp = zevuduzStat(database.species.at(receiver.species), receiver, 0);
      // At full HP the berry does nothing at all, so its flavor cannot confuse either.
      if (receiver.hp >= maxHp || bonus.amount <= 0) return false;
      const std::int32_t gain = std::min(bonus.amount, maxHp - receiver.hp);
      // Reported before the HP field changes, with a positive value for a gain; the damage code in
      // move_effect.cpp does the same with a negative one.
      markHitByHpChange(receiver, gain);
      receiver.hp += gain;
      const std::int32_t safeguard = field != nullptr ? field->safeguardTurns[sideIndex] : 0;
      const BattleWeather weather =
          field != nullptr ? weatherOf(field->weatherName, source, receiver) : BattleWeather{};
      // Confusion is an extra on top of the healing: whether or not it takes hold, the bonus
      // counts as effective. The length is drawn only once every guard has passed, and a battler
      // already confused keeps its current count.
      if (bonus.confusesByFlavor && receiver.confusionTurns <= 0 &&
          !isStatusShielded(receiver, safeguard, StatusKind::Confusion, StatusSource::HeldItem) &&
          !abilityPreventsStatus(AbilityPair{0, activeAbility(receiver)}, StatusKind::Confusion, StatusSource::HeldItem,
                                 weather)) {
        receiver.confusionTurns = random.nextInRange(2, 5);
      }
      return true;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      // Item kinds 2..6 stand for the stored statuses poison, burn, paralysis, sleep and freeze (1..5).
      if (receiver.status != bonus.kind - 1) return false;
      clearPrimaryStatus(receiver);
      return true;
    }
    case 7:
      if (receiver.confusionTurns <= 0) return false;
      receiver.confusionTurns = 0;
      return true;
    case 8:
      if (receiver.status == 0 && receiver.confusionTurns <= 0) return false;
      clearPrimaryStatus(receiver);
      receiver.confusionTurns = 0;
      return true;
    case 9: {
      if (!bonus.target) return false;
      const auto slot = static_cast<std::size_t>(*bonus.target);
      const ZevuduzMove& entry = receiver.moves.at(slot);
      // Capped at the move's maximum: 3 PP plus 10 with a maximum of 8 gives 8. An unchanged value
      // counts as no effect.
      const std::int32_t pp = std::min(entry.pp + bonus.amount, database.maxPp(entry));
      if (pp == entry.pp) return false;
      receiver.setMovePp(slot, pp);
      return true;
    }
    case 10: {
      if (!bonus.target) return false;
      std::int32_t& stage = receiver.stages.at(static_cast<std::size_t>(*bonus.target));
      // Amount 2 comes from the random boost and is written directly, so a stage at +5 stops at
      // +6. Amount 1 goes through the common stage rules below.
      if (bonus.amount == 2) {
        if (stage >= 6) return false;
        stage = std::min(6, stage + 2);
        return true;
      }
      StatStageTarget self;
      // The receiver's ability fills both places because the receiver raises its own stage.
      self.abilities = AbilityPair{activeAbility(receiver), activeAbility(receiver)};
      self.self = true;
      const StatStageOutcome outcome =
          resolveStatStageRequest(stage, StatStageRequest{*bonus.target, 1, StatusSource::Self}, self);
      if (outcome.code != 0) return false;
      stage = outcome.newStage;
      return true;
    }
    case 11:
      receiver.critStageBonus = 2;
      return true;
    case 12:
      receiver.accuracyBoostNextMove = true;
      return true;
    case 13: {
      bool changed = false;
      // Covers every stage the battler has, not just the five stats, and leaves raised stages
      // alone.
      for (std::int32_t& stage : receiver.stages) {
        if (stage < 0) {
          stage = 0;
          changed = true;
        }
      }
      return changed;
    }
    case 14: {
      const bool was = receiver.infatuated;
      receiver.infatuated = false;
      return was;
    }
    case 15:
      return inflictItemBonusStatus(database, receiver, source, StatusKind::Poison, random, field, side);
    case 16:
      return inflictItemBonusStatus(database, receiver, source, StatusKind::BadPoison, random, field, side);
    case 17:
      return inflictItemBonusStatus(database, receiver, source, StatusKind::Burn, random, field, side);
    case 18:
      return inflictItemBonusStatus(database, receiver, source, StatusKind::Paralysis, random, field, side);
    case 19: {
      // A battler that has already moved this round cannot flinch any more. Without a battle state
      // it is taken as not having acted.
      const bool acted = field != nullptr && field->actedThisRound[sideIndex];
      const BattleWeather weather =
          field != nullptr ? weatherOf(field->weatherName, source, receiver) : BattleWeather{};
      if (acted || abilityPreventsStatus(AbilityPair{activeAbility(source), activeAbility(receiver)},
                                         StatusKind::Flinch, StatusSource::Secondary, weather)) {
        return false;
      }
      receiver.flinched = true;
      return true;
    }
    default:
      throw std::logic_error("Invalid item bonus kind");
  }
}

}  // namespace yorl
