// One hit of one move: the preamble, protection, damage preparation, the hit checks and damage application.
#include "game/battle/moves/move_effect.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/moves/stage_messages.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/damage_formula.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/turn_order.h"

namespace yorl {

namespace {

using detail::targetRole;
using detail::userRole;

// Plays one hit of one move: applyMoveEffect builds an EffectCall, and run() sends it through a
// fixed chain of programs. A program returns a result to end the move or std::nullopt to pass it
// on, so its place in the chain decides which rule wins. Earlier steps leave their findings in
// members such as program_, fixedKind_, prepared_, input_ and miss_, and hitChecks, finishCrash
// and applyDamage rely on them. Random numbers are drawn as the steps are reached, so moving a
// step changes the outcome of later draws.
bool hasType(const Species& species, std::int32_t type) {
  return species.firstType == type || (species.hasSecondType && species.secondType == type);
}

// Needed in two places: bideProgram adds it to the running result, and finishEffect, which
// replaces the message list, has to add it again.
BattleMessageEvent bideReleaseMessage() {
  return singleBattleMessage("battle.effect.bide_release", "{userSubject} unleashes its stored energy. ",
                             {{"userSubject", BattleRoleReference{0, 0, true}}})
      .front();
}

// The type whose hits a resist berry weakens, by the berry's hold effect.
std::optional<std::int32_t> resistBerryType(std::string_view item) {
  const gen4::ItemData* data = gen4::findItemData(item);
  if (data == nullptr) {
    return std::nullopt;
  }
  // Has a name of its own without the SE prefix; applyDamage likewise lets this berry work without
  // a super-effective hit.
  if (data->holdEffect == "HOLD_EFFECT_WEAKEN_NORMAL") {
    return 0;
  }
  // The index is the type number compared with move_.type, so the order must not change:
  // HOLD_EFFECT_WEAKEN_SE_FIRE gives 1.
  static constexpr std::array<std::string_view, 18> kTypeNames{
      "NORMAL", "FIRE",    "WATER", "ELECTRIC", "GRASS", "ICE",    "FIGHTING", "POISON", "GROUND",
      "FLYING", "PSYCHIC", "BUG",   "ROCK",     "GHOST", "DRAGON", "DARK",     "STEEL",  "MYSTERY"};
  constexpr std::string_view kPrefix = "HOLD_EFFECT_WEAKEN_SE_";
  if (!data->holdEffect.starts_with(kPrefix)) {
    return std::nullopt;
  }
  const std::string_view name = data->holdEffect.substr(kPrefix.size());
  for (std::size_t type = 0; type < kTypeNames.size(); ++type) {
    if (kTypeNames[type] == name) {
      return static_cast<std::int32_t>(type);
    }
  }
  return std::nullopt;
}

// The state of one call and the operations its programs share.
}  // namespace

namespace detail {

// Common exit for programs that end the move without ordinary damage. It sets landed even for a
// failure, which keeps such a failure distinct from a miss in hitChecks.
AttackResult EffectCall::finishEffect(BattleMessages events, bool failed) {
  result_.failed = failed;
  // Rollout-like moves and Fury Cutter build up over successive uses, so an ending through this
  // path breaks their streak.
  if (rollout_ || move_.identifier == "fury_cutter") {
    endStreak();
  }
  result_.landed = true;
  // The list is built anew in a fixed order: earlier notices, stockpile, Bide release, then the
  // events of this effect. Anything placed only in result_.messages is dropped here.
  BattleMessages messages = preMessages_;
  if (stockpileUsed_) {
    messages.push_back(stockpileUsedMessage());
  }
  if (bide_ && step_ != nullptr && step_->bide.has_value() && step_->bide->kind == 2) {
    messages.push_back(bideReleaseMessage());
  }
  messages.insert(messages.end(), events.begin(), events.end());
  result_.messages = std::move(messages);
  return result_;
}

AttackResult EffectCall::failEffect(BattleMessages events) {
  result_.noMoveCue = true;
  return finishEffect(std::move(events), true);
}

void EffectCall::rollCriticalHit() {
  std::int32_t stage = hitProgram_.criticalStage + user_.critStageBonus;
  std::int32_t bonus = 0;
  // Klutz or Embargo switches off both the general critical-hit item and the two species items
  // below.
  const bool itemWorks = abilities_.user != kKlutz && user_.embargoTurns == 0;
  if (itemWorks) {
    const std::string_view item = effectiveHeldItem(user_);
    const gen4::ItemData* data = gen4::findItemData(item);
    if (data != nullptr && data->holdEffect == "HOLD_EFFECT_CRITRATE_UP") {
      ++stage;
    }
    const std::int32_t species = user_.battleSpeciesId();
    if ((item == "lucky_punch" && species == 113) || (item == "stick" && species == 83)) {
      // Kept apart from the stage because abilityCriticalStage is applied to the stage alone; the
      // bonus is added to its result.
      bonus = 2;
    }
  }
  // Returns before the draw, so a move that cannot crit uses no random number here.
  if (cannotCrit_) {
    result_.critical = false;
    return;
  }
  // The chance is a denominator: with 16 the draw runs over 0..15 and only 0 is critical. An
  // ability that blocks critical hits is asked after the draw, so the number is used up either
  // way.
  const std::int32_t chance = criticalHitChance(abilityCriticalStage(stage, abilities_.user) + bonus);
  const std::int32_t draw = random_.nextInRange(0, chance - 1);
  result_.critical = draw == 0 && !blocksCriticalHits(abilities_);
}

// Gathers the states of the target that can change its type matchup. Without a battle state
// gravity counts as off.
std::pair<std::int32_t, std::int32_t> EffectCall::moveTypeFactors() const {
  const Species species = effectiveSpecies(database_, target_);
  TypeFactorConditions conditions;
  conditions.identified = target_.foresight;
  conditions.miracleEye = target_.miracleEye;
  conditions.rooted = target_.ingrain;
  conditions.roosting = target_.roosted;
  conditions.ironBall = effectiveHeldItem(target_) == "iron_ball";
  conditions.gravity = battle_ != nullptr && battle_->calling.gravityTurns > 0;
  std::optional<std::int32_t> second;
  if (species.hasSecondType) {
    second = species.secondType;
  }
  return effectiveTypeFactors(move_.type, species.firstType, second, conditions,
                              scrappyApplies(abilities_.user, move_.type));
}

std::int32_t EffectCall::finalDamage() {
  // Requires prepareBeatUpDamage or prepareOrdinaryDamage to have run; the type factors are filled
  // in only now.
  if (!input_.has_value()) {
    throw std::logic_error("Missing prepared damage");
  }
  const bool beatUp = program_ == 6;
  const auto [first, second] = beatUp ? std::pair<std::int32_t, std::int32_t>{10, 10} : factors_;
  input_->typeFactor1 = first;
  input_->typeFactor2 = second;
  // Factors are in tenths, hence the division by 100: 20 and 20 give 4.0, 20 and 5 give 1.0. Beat
  // Up uses 10 and 10 and so ignores types.
  result_.effectiveness = beatUp ? 1.0 : static_cast<double>(first) * second / 100.0;
  return scaleGen4Damage(prepared_, *input_);
}

std::optional<AttackResult> EffectCall::protectProgram() {
  const bool protect = move_.effect == "protect";
  if (!protect && move_.effect != "endure") {
    // Any other move that gets this far breaks the streak, so the next Protect or Endure starts at
    // full chance again.
    user_.protectCount = 0;
    return std::nullopt;
  }
  // Drawn before the foe's turn is considered, so the random number is used even when the move is
  // bound to fail.
  const std::int32_t roll = random_.nextInRange(0, 65535);
  const bool foeActed = battle_ != nullptr && battle_->actedThisRound[static_cast<std::size_t>(targetSide_)];
  // With no streak the threshold is 65535 and the roll cannot exceed it. After one success it is
  // 32767, which leaves half of the 65536 values.
  if (roll > protectThreshold(user_.protectCount) || foeActed) {
    result_.noMoveCue = true;
    user_.protectCount = 0;
    return finishEffect(singleBattleMessage("battle.effect.protect_failed", "Protection failed."), true);
  }
  // The cap matches the last entry of protectThreshold, so longer streaks keep the lowest chance.
  user_.protectCount = std::min(user_.protectCount + 1, 3);
  user_.protecting = protect;
  user_.enduring = !protect;
  if (protect) {
    return finishEffect(singleBattleMessage("battle.effect.protect_ready", "{userSubject} protects itself this turn.",
                                            {{"userSubject", userRole(0, true)}}),
                        false);
  }
  return finishEffect(
      singleBattleMessage("battle.effect.endure_ready", "{userSubject} braces itself to endure the next hit.",
                          {{"userSubject", userRole(0, true)}}),
      false);
}

std::optional<AttackResult> EffectCall::bideProgram() {
  if (!bide_) {
    return std::nullopt;
  }
  // A Bide move cannot run without its step context, because the phase and the stored damage come
  // from there.
  if (step_ == nullptr || !step_->bide.has_value()) {
    throw std::logic_error("Missing Bide action context");
  }
  const std::int32_t phase = step_->bide->kind;
  // Phase 0 starts storing, 1 goes on storing, 2 releases, and 3 and 4 are releases without damage
  // or without a target.
  result_.multiTurnStep = phase != 0;
  result_.announced = phase < 3;
  result_.noMoveCue = phase == 1 || phase == 3 || phase == 4;
  const std::map<std::string, BattleMessageParameter> user{{"userSubject", userRole(0, true)}};
  switch (phase) {
    case 0:
      return finishEffect(singleBattleMessage("battle.effect.bide_start", "{userSubject} is storing energy. ", user),
                          false);
    case 1:
      return finishEffect(
          singleBattleMessage("battle.effect.bide_store", "{userSubject} continues storing energy. ", user), false);
    case 3:
      return finishEffect(singleBattleMessage("battle.effect.bide_no_damage",
                                              "{userSubject} could not return any stored energy. ", user),
                          true);
    case 4:
      return finishEffect(singleBattleMessage("battle.effect.bide_no_target",
                                              "{userSubject} finds no target for its stored energy. ", user),
                          true);
    default:
      // The release returns std::nullopt, so it still passes through the hit checks; applyDamage
      // then takes the stored amount.
      result_.messages.push_back(bideReleaseMessage());
      return std::nullopt;
  }
}

void EffectCall::counterProgram() {
  const std::optional<CounterRecord> record = counterRecord(user_, effect_, move_.effect);
  if (!record.has_value()) {
    return;
  }
  counterMove_ = true;
  // There must be damage to return, it must have come from the side now targeted, and that battler
  // must still stand.
  const bool succeeds = record->amount >= 1 && record->source == targetSide_ && target_.hp > 0;
  const auto amount = static_cast<std::int64_t>(record->amount);
  // Metal Burst returns one and a half times the damage, the others twice: 25 becomes 37 or 50.
  // The 64-bit product lets the limit be tested before narrowing.
  const std::int64_t damage = record->metalBurst ? (amount * 3) >> 1 : amount * 2;
  if (damage > 2147483647LL) {
    throw std::overflow_error("Counter damage overflow");
  }
  // Only noted here; hitChecks reports the failure, after protection has had its say.
  counterFailed_ = !succeeds;
  counterDamage_ = static_cast<std::int32_t>(damage);
}

void EffectCall::prepareBeatUpDamage() {
  // The critical draw comes before the 0..15 damage roll, and beatUpDamage needs its multiplier.
  rollCriticalHit();
  Gen4DamageInput input;
  const Species userSpecies = effectiveSpecies(database_, user_);
  input.stab = stabKind(abilities_.user, hasType(userSpecies, move_.type));
  const std::int32_t multiplier = criticalMultiplierOf(abilities_.user, result_.critical);
  const std::int32_t roll = random_.nextInRange(0, 15);
  prepared_ = beatUpDamage(*step_->beatUpHitter, target_.battleSpeciesId(), multiplier, roll);
  input_ = input;
  result_.noEffectivenessText = true;
}

void EffectCall::prepareOrdinaryDamage() {
  Gen4DamageInput input;
  input.category = move_.damageClass;
  // Drawn before the damage roll further down, since the multiplier depends on it.
  rollCriticalHit();
  const Species userSpecies = effectiveSpecies(database_, user_);
  const Species targetSpecies = effectiveSpecies(database_, target_);
  const bool physical = move_.damageClass == 0;
  input.level = user_.level;
  input.power = static_cast<std::uint32_t>(move_.power);
  // Stat numbers are one above stage numbers: Attack is stat 1 but stage 0, and Sp. Def is stat 4
  // but stage 3.
  input.attack = static_cast<std::uint32_t>(battleStat(userSpecies, user_, physical ? 1 : 3));
  input.defense = static_cast<std::uint32_t>(battleStat(targetSpecies, target_, physical ? 2 : 4));
  // Crash kind 1 marks the moves on which run() lets the user faint; kind 2 marks those that hurt
  // the user on a miss.
  input.halveDefense = crashKind_ == 1;
  const auto [attackStage, defenseStage] =
      effectiveDamageStages(abilities_, user_.stages[physical ? 0 : 2], target_.stages[physical ? 1 : 3]);
  input.attackStage = attackStage;
  input.defenseStage = defenseStage;
  input.criticalMultiplier = criticalMultiplierOf(abilities_.user, result_.critical);
  input.burned = user_.status == 2;
  input.guts = hasGuts(abilities_.user);

  AbilityPowerContext power;
  power.abilities = abilities_;
  power.moveType = move_.type;
  power.userHp = user_.hp;
  power.userMaxHp = maxHp(user_);
  power.struggle = struggle_;
  power.punch = row_->punch;
  power.recoil = crashKind_ == 2 || row_->recoil > 0;
  std::int32_t value = move_.power;
  // Power and attack pass through numbered hooks with the item and sport changes in between. The
  // values are integers and are rounded at several steps, so a different order can give different
  // damage.
  value = abilityPowerHook(0, value, power);
  value = abilityPowerHook(1, value, power);
  std::int32_t attack = abilityAttackHook(0, static_cast<std::int32_t>(input.attack), move_.damageClass,
                                          abilities_.user, statusConditionCode(user_), weather_);
  const std::int32_t itemKind = effectiveHeldItemKind(user_);
  if ((physical && itemKind == 1) || (!physical && itemKind == 2)) {
    // Item kind 1 raises physical attack by half and kind 2 special attack: 101 becomes 151.
    attack = attack * 3 / 2;
  }
  value = abilityPowerHook(2, value, power);
  attack = abilityAttackHook(1, attack, move_.damageClass, abilities_.user, statusConditionCode(user_), weather_);
  // A Water Sport on either battler halves fire moves once, even when both have used it.
  if (move_.type == 1 && (user_.waterSport || target_.waterSport)) {
    value /= 2;
  }
  value = mudSportPower(value, move_.type, user_.mudSport || target_.mudSport);
  for (std::int32_t hook = 3; hook <= 7; ++hook) {
    value = abilityPowerHook(hook, value, power);
  }
  attack = abilityAttackHook(2, attack, move_.damageClass, abilities_.user, statusConditionCode(user_), weather_);
  // The hooks worked on local copies, so the final values must be written back before the formula
  // reads them.
  input.power = static_cast<std::uint32_t>(value);
  input.attack = static_cast<std::uint32_t>(attack);
  // Struggle gets no same-type bonus, whatever the user's types are.
  input.stab = stabKind(abilities_.user, !struggle_ && hasType(userSpecies, move_.type));
  input.flashFire = user_.flashFireBoost && move_.type == 1;
  input.filter = reducesSuperEffective(abilities_);
  input.tintedLens = hasTintedLens(abilities_.user);
  input.lifeOrb = itemKind == 4;
  // Program 2 takes the full 100 without drawing; otherwise the roll is a percentage from 85 to
  // 100.
  input.roll = program_ == 2 ? 100U : static_cast<std::uint32_t>(random_.nextInRange(85, 100));
  prepared_ = gen4BaseDamage(input);
  input_ = input;
}

std::optional<AttackResult> EffectCall::hitChecks() {
  const auto bits = static_cast<std::uint32_t>(row_->range);
  // A move without power whose range has one of these bits is not aimed at the foe. It skips the
  // fainted-target, accuracy and protection tests below.
  nonTarget_ = move_.power == 0 && (bits & 0xE0U) != 0;
  if (target_.hp <= 0 && !nonTarget_ && (bits & 0x91DU) != 0) {
    // Clearing the charge and the streak keeps the user from staying tied to a move that has lost
    // its target.
    user_.chargingMove.clear();
    endStreak();
    return finishEffect(singleBattleMessage("battle.effect.no_target", "There is no target for this move. "), true);
  }
  const bool oneHitKoMove = fixedKind_ == 4;
  if (!nonTarget_ && mode_ != AttackExecutionMode::PursuitIntercept && hitPhase_ != 1 && !oneHitKoMove) {
    const std::int32_t chance = moveAccuracy(move_, user_, target_, std::string(weatherNameInForce()), false, battle_);
    // The one-time accuracy boost has already gone into the chance above, and only a move with an
    // accuracy value uses it up.
    if (move_.accuracy >= 1 && move_.identifier != "struggle") {
      user_.accuracyBoostNextMove = false;
    }
    if (move_.accuracy != 0) {
      // With a chance of 90 the draws 91 to 100 miss. Accuracy 0 means the move takes no draw and
      // leaves miss_ alone.
      miss_ = random_.nextInRange(1, 100) > chance;
    }
  } else {
    // The outcome of a one-hit knockout was settled in run(); 1 stands for a miss.
    miss_ = oneHitKoMove && oneHitKo_.outcome == 1;
  }
  if (hitPhase_ == 0 && !nonTarget_ && mode_ != AttackExecutionMode::PursuitIntercept) {
    if (row_->protectable && target_.protecting) {
      result_.noMoveCue = true;
      user_.consecutiveHits = 0;
      protected_ = true;
      // A jump move does not end here, since a blocked jump still has to reach the crash below.
      if (crashKind_ != 2) {
        return finishEffect(
            singleBattleMessage("battle.effect.protected", "{targetSubject} blocks the move with its protection.",
                                {{"targetSubject", targetRole(0, true)}}),
            true);
      }
    }
    // Thunder in rain and Blizzard in hail always hit, but not a target out of reach.
    const bool weatherSureHit = (move_.effect == "thunder" && weatherNameInForce() == "rain") ||
                                (move_.identifier == "blizzard" && weatherNameInForce() == "hail");
    // Lock-On or No Guard cancels the miss and also skips the reach test, so even a target that is
    // underground is hit. One-hit knockouts took both into account in run().
    if (!oneHitKoMove && (isLockedOnFrom(target_, userSide_) || noGuardApplies(abilities_))) {
      miss_ = false;
    } else {
      miss_ = miss_ && !(weatherSureHit && !oneHitKoMove);
      if (!target_.chargingMove.empty()) {
        const std::string& charging = target_.chargingMove;
        // Each hiding place has its own exceptions: Thunder or a hitProgram with airborneHit
        // reaches Fly and Bounce, Earthquake and Magnitude reach Dig, diveDouble reaches Dive, and
        // nothing reaches Shadow Force.
        const bool reaches =
            (!isAirborneMove(charging) || hitProgram_.airborneHit != 0 || move_.effect == "thunder") &&
            (charging != "dig" || move_.identifier == "earthquake" || move_.identifier == "magnitude") &&
            (charging != "dive" || hitProgram_.diveDouble) && charging != "shadow_force";
        if (!reaches) {
          user_.consecutiveHits = 0;
          miss_ = true;
        }
      }
    }
  }
  if ((miss_ || protected_) && crashKind_ == 2) {
    BattleMessages events;
    if (protected_) {
      events =
          singleBattleMessage("battle.effect.protected_spaced", "{targetSubject} blocks the move with its protection. ",
                              {{"targetSubject", targetRole(0, true)}});
    }
    // The second argument is landed: true for a jump that was blocked without missing, false for
    // one that missed.
    AttackResult crashed = finishCrash(std::move(events), !miss_);
    crashed.noMoveCue = true;
    if (protected_) {
      crashed.effectiveness = 1.0;
    }
    return crashed;
  }
  // These failures are tested before the plain miss, so their own message appears even when the
  // accuracy draw failed as well.
  if (itemMissing_) {
    return failEffect(singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."));
  }
  if (counterMove_ && counterFailed_) {
    return failEffect(
        singleBattleMessage("battle.effect.named_move_failed", "{move} has no effect. ",
                            {{"move", LocalizedText(move_.text2.empty() ? move_.identifier : move_.text2)}}));
  }
  if (endeavorFailed_) {
    return failEffect(singleBattleMessage("battle.effect.endeavor_failed",
                                          "{targetGen} HP is not higher. Endeavor fails. ",
                                          {{"targetGen", targetRole(3, false)}}));
  }
  if (oneHitKoMove && oneHitKo_.outcome == 2) {
    return failEffect(singleBattleMessage("battle.effect.ohko_level",
                                          "{targetGen} level is too high for a one-hit knockout. ",
                                          {{"targetGen", targetRole(3, false)}}));
  }
  if (oneHitKoMove && oneHitKo_.outcome == 3) {
    return failEffect(singleBattleMessage("battle.effect.sturdy",
                                          "Sturdy protects {targetAcc} from a one-hit knockout. ",
                                          {{"targetAcc", targetRole(1, false)}}));
  }
  if (miss_) {
    // A miss returns without finishEffect, so the hit count is reset here directly.
    user_.consecutiveHits = 0;
    result_.noMoveCue = true;
    result_.landed = false;
    return result_;
  }
  result_.landed = true;
  return std::nullopt;
}

AttackResult EffectCall::finishCrash(BattleMessages events, bool landed) {
  result_.landed = landed;
  result_.failed = true;
  result_.noEffectivenessText = true;
  result_.messages = std::move(events);
  // Crash damage derives from what the hit would have dealt, so the damage must be prepared before
  // hitChecks runs.
  const std::int32_t wouldDeal = finalDamage();
  constexpr IndirectDamageKind kCrash = 5;
  if (abilityPreventsIndirectDamage(abilities_.user, kCrash)) {
    return result_;
  }
  const std::int32_t damage = crashDamage(wouldDeal, zevuduzStat(effectiveSpecies(database_, target_), target_, 0));
  // The reported loss is capped at the HP the user has left, which keeps the message in line with
  // the HP bar.
  result_.crashDamage = std::min(damage, user_.hp);
  markHitByHpChange(user_, -damage);
  user_.hp = std::max(0, user_.hp - damage);
  const LocalizedText name = battlerName(user_);
  result_.messages.push_back(
      singleBattleMessage("battle.effect.crash", "{name} crashes into the ground after its jump. ", {{"name", name}})
          .front());
  if (result_.crashDamage > 0) {
    result_.messages.push_back(
        singleBattleMessage("battle.effect.crash_hp", "{name} loses {amount} HP. ",
                            {{"name", name}, {"amount", LocalizedText(std::to_string(result_.crashDamage))}})
            .front());
  }
  return result_;
}

void EffectCall::applyDamage() {
  // The type result applies to fixed and countered damage too, but only as an immunity: a factor
  // of 0 makes the amount 0 and other factors do not scale it.
  const double e = static_cast<double>(factors_.first) * factors_.second / 100.0;
  result_.effectiveness = e;
  std::int32_t amount = 0;
  if (bide_) {
    // Bide returns its stored damage whatever the types are, so even an immune target takes it.
    result_.effectiveness = 1.0;
    amount = step_->bide->damage;
  } else if (fixedKind_ != 0) {
    amount = e == 0.0 ? 0 : (fixedKind_ == 4 ? maxHp(target_) : fixedDamage_);
  } else if (counterMove_) {
    result_.effectiveness = e == 0.0 ? 0.0 : 1.0;
    amount = e == 0.0 ? 0 : counterDamage_;
  } else if (move_.effect == "fixed" || move_.effect == "leveldamage") {
    amount =
        e == 0.0 ? 0 : (move_.effect == "leveldamage" ? user_.level : (move_.identifier == "dragon_rage" ? 40 : 20));
  } else {
    amount = finalDamage();
  }
  // For program 3 types decide only between nothing and a normal hit.
  if (program_ == 3 && result_.effectiveness != 0.0 && !bide_) {
    result_.effectiveness = 1.0;
  }
  result_.damage = amount;
  if (amount >= 1 && target_.hp >= 1) {
    result_.oneHitKo = fixedKind_ == 4;
    const bool pursuit = mode_ == AttackExecutionMode::PursuitIntercept;
    if (!pursuit && target_.bideTurns >= 1) {
      // Recorded even when a substitute takes the blow, so Bide knows which side to answer.
      target_.bideTarget = userSide_;
    }
    if (target_.substituteHp >= 1) {
      result_.hitKind = 2;
      // A substitute with 30 HP hit for 45 loses 30 and breaks; the remaining 15 do not reach the
      // battler.
      const std::int32_t taken = std::min(target_.substituteHp, amount);
      const bool broken = amount >= target_.substituteHp;
      target_.substituteHp -= taken;
      result_.damage = taken;
      const BattleMessages message =
          broken ? singleBattleMessage("battle.effect.substitute_broken",
                                       "{targetGen} substitute takes the hit and fades. ",
                                       {{"targetGen", targetRole(3, false)}})
                 : singleBattleMessage("battle.effect.substitute_hit", "{targetGen} substitute takes the hit. ",
                                       {{"targetGen", targetRole(3, false)}});
      result_.messages.push_back(message.front());
    } else {
      result_.hitKind = 1;
      // Applied before the focus items, so a hit that is held back to leave 1 HP cannot use up an
      // item that triggers on a knockout.
      if (hitProgram_.leaveOneHp && amount >= target_.hp) {
        amount = target_.hp - 1;
      }
      const std::int32_t beforeFocus = amount;
      // Endure does not help against an intercepting Pursuit.
      const FocusItemOutcome focus = focusItemOutcome(effectiveHeldItemKind(target_), target_.hp, maxHp(target_),
                                                      amount, target_.enduring && !pursuit, true, random_, focusCell_);
      amount = focus.damage;
      if (focus.consume) {
        consumeItem(target_);
      }
      if (focus.endured != 0) {
        result_.messages.push_back(singleBattleMessage("battle.effect.endured",
                                                       "{targetSubject} hangs on with one HP. ",
                                                       {{"targetSubject", targetRole(0, true)}})
                                       .front());
        if (fixedKind_ == 4) {
          result_.noEffectivenessText = false;
        }
      }
      if (pursuit) {
        damageByCategory_[0] = beforeFocus;
      } else {
        // These records feed counterRecord later. They are taken after the focus item but before a
        // resist berry halves the damage.
        target_.damageTaken = amount;
        target_.damageSource = userSide_;
        if (move_.damageClass == 0) {
          target_.physicalDamageTaken = amount;
          target_.physicalDamageSource = userSide_;
          damageByCategory_[0] = amount;
        } else if (move_.damageClass == 1) {
          target_.specialDamageTaken = amount;
          target_.specialDamageSource = userSide_;
          damageByCategory_[1] = amount;
        }
      }
      if (!pursuit && target_.bideTurns >= 1) {
        target_.bideDamage = addBideDamage(target_.bideDamage, amount);
      }
      if (!struggle_ && fixedKind_ != 4 && (program_ != 3 || bide_)) {
        const std::string item(effectiveHeldItem(target_));
        const std::optional<std::int32_t> berryType = resistBerryType(item);
        // The berry needs a matching type and a super-effective hit, except for type 0, where any
        // hit will do. Damage of 9 becomes 4, and damage of 1 stays 1.
        if (berryType.has_value() && *berryType == move_.type && (move_.type == 0 || result_.effectiveness > 1.0)) {
          amount = amount == 0 ? 0 : std::max(1, amount / 2);
          consumeItem(target_);
          result_.damageItem = item;
        }
      }
      // hpLost stops at the HP that was there, while result_.damage keeps the whole amount.
      result_.hpLost = std::min(amount, target_.hp);
      markHitByHpChange(target_, -amount);
      target_.hp = std::max(target_.hp - amount, 0);
      result_.damage = amount;
    }
  }
  result_.dealtDamage = damageByCategory_[0] > 0 || damageByCategory_[1] > 0;
  // Thawing needs a fire hit on the battler itself that cost HP and left it standing; a hit on a
  // substitute has hitKind 2 and does not count.
  result_.thawsTarget = result_.hitKind == 1 && move_.type == 1 && result_.hpLost > 0 && target_.hp > 0;
}

AttackResult EffectCall::run() {
  result_.moveType = move_.type;
  result_.announced = true;
  result_.move = move_.identifier;
  // Abilities and weather are read once, and the programs of this call share the stored values.
  abilities_ = {activeAbility(user_), activeAbility(target_)};
  weatherName_ = battle_ != nullptr ? battle_->weatherName : std::string();
  weather_ = weatherOf(weatherName_, user_, target_);
  row_ = gen4::findMoveData(move_.identifier);
  // An unknown move gets an empty effect name. It can still end in one of the early programs;
  // otherwise the row test before damage preparation throws.
  effect_ = row_ != nullptr ? row_->effect : std::string_view();
  if (move_.effect == "curse") {
    const Species userSpecies = effectiveSpecies(database_, user_);
    ghostCurse_ = hasType(userSpecies, 13);
  }
  // The stat is drawn up front and kept for later. A substitute or a lack of raisable stats skips
  // the draw.
  if (selfEffectClass(effect_) == 3 && user_.substituteHp <= 0) {
    const std::vector<std::int32_t> raisable = raisableStats(user_.stages);
    if (!raisable.empty()) {
      acupressureStat_ =
          raisable[static_cast<std::size_t>(random_.nextInRange(0, static_cast<std::int32_t>(raisable.size()) - 1))];
    }
  }
  if (effect_ == "BATTLE_EFFECT_TRI_ATTACK") {
    triAttackPick_ = triAttackStatus(random_.nextInRange(3, 5));
  }
  if (std::optional<AttackResult> ended = uproarSoundproofBlock()) {
    return *ended;
  }
  hitProgram_ = hitProgram(effect_);
  static constexpr std::array<const char*, 5> kSecondaryWords{"burn", "poison", "toxic", "flinch", "paralyze"};
  if (hitProgram_.secondaryStatus >= 1 && hitProgram_.secondaryStatus <= 5) {
    // Later steps look at the effect word, so the numeric code is translated here: 4 becomes
    // "flinch".
    move_.effect = kSecondaryWords[static_cast<std::size_t>(hitProgram_.secondaryStatus - 1)];
  }
  rollout_ = effect_ == "BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO";
  cannotCrit_ = effect_ == "BATTLE_EFFECT_DELAYED_ATTACK";

  if (std::optional<AttackResult> ended = teamFieldPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = recycleProgram()) {
    return *ended;
  }
  itemPower();
  bide_ = effect_ == "BATTLE_EFFECT_BIDE";
  if (std::optional<AttackResult> ended = bideProgram()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = moveGates()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = stockpileUseProgram()) {
    return *ended;
  }
  // Ends nothing itself; it only records the damage and whether the counter can succeed.
  counterProgram();
  if (std::optional<AttackResult> ended = protectProgram()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = guardPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = preparePowerAndType()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = twoTurnProgram()) {
    return *ended;
  }
  if (mode_ == AttackExecutionMode::PursuitIntercept && effect_ == "BATTLE_EFFECT_HIT_BEFORE_SWITCH") {
    move_.power *= 2;
  }
  result_.moveType = move_.type;
  if (row_ == nullptr) {
    throw std::logic_error("Missing original move preparation");
  }
  program_ = damagePreparationProgram(effect_);
  crashKind_ = halveDefenseOrCrashKind(effect_);
  if (crashKind_ == 1) {
    // Damp is asked while the user still has its HP; afterwards the user faints before accuracy is
    // checked, so a miss costs it the same. Mold Breaker hides the target's ability by passing 0.
    if (dampBlocksExplosion(abilities_.user, user_.hp > 0, abilities_.user == kMoldBreaker ? 0 : abilities_.target,
                            target_.hp > 0)) {
      return failEffect(singleBattleMessage("battle.effect.damp", "Damp prevents the explosion. "));
    }
    user_.hp = 0;
    result_.explosion = true;
  }
  fixedKind_ = fixedDamageKind(effect_);
  result_.noEffectivenessText = fixedKind_ == 4 || program_ == 3;
  if (fixedKind_ == 1) {
    fixedDamage_ = superFangDamage(target_.hp);
  } else if (fixedKind_ == 2) {
    fixedDamage_ = psywaveDamage(user_.level, random_.nextInRange(5, 15));
  } else if (fixedKind_ == 3) {
    const auto [damage, works] = endeavorDamage(user_.hp, target_.hp);
    fixedDamage_ = damage;
    endeavorFailed_ = !works;
  } else if (fixedKind_ == 4) {
    OneHitKoInput input;
    input.userLevel = user_.level;
    input.targetLevel = target_.level;
    input.accuracy = move_.accuracy;
    input.sturdy = abilities_.target == kSturdy && abilities_.user != kMoldBreaker;
    input.noGuard = noGuardApplies(abilities_);
    input.lockOn = lockOnState(target_, userSide_);
    std::optional<std::int32_t> roll;
    // The 0..99 roll is drawn only when level, abilities and Lock-On leave the outcome open.
    if (oneHitKoNeedsRoll(input)) {
      roll = random_.nextInRange(0, 99);
    }
    oneHitKo_ = oneHitKo(input, roll);
    sureHitOneHitKo_ = oneHitKo_.accuracyBypassed;
  }
  if (program_ == 4) {
    move_.power = presentPower(random_.nextInRange(0, 255));
    // Present with power 0 becomes program 0, so no damage is prepared, and presentHealing takes
    // over further down.
    program_ = move_.power > 0 ? 1 : 0;
  }
  if (specialPowerEffectKind(effect_) == 4) {
    const MagnitudeResult rolled = magnitude(random_.nextInRange(0, 99), target_.chargingMove == "dig");
    // The dig factor is in tenths: power 70 with a factor of 20 becomes 140.
    move_.power = rolled.power * rolled.digFactor / 10;
    magnitudeNumber_ = rolled.magnitude;
  }
  if (program_ == 6) {
    // Damage is prepared before hitChecks because a crash is computed from it, and so its draws
    // come before the accuracy draw.
    prepareBeatUpDamage();
  } else if ((!itemMissing_ && (program_ == 1 || program_ == 2)) || futureSlotFree()) {
    prepareOrdinaryDamage();
  }
  if (std::optional<AttackResult> ended = futureAttackProgram()) {
    return *ended;
  }
  if (poweringItem_ != nullptr) {
    // The item is gone before the hit is checked, so a miss or a block does not save it.
    consumeItem(user_);
    if (effect_ == "BATTLE_EFFECT_FLING") {
      const BattleMessageEvent flung =
          singleBattleMessage(
              "battle.effect.fling", "{userSubject} flings {item} at {targetAcc}. ",
              {{"userSubject", userRole(0, true)},
               {"item", LocalizedText([item = std::string(poweringItem_->name)](const Localization& localization) {
                  return localizedItemName(localization, item);
                })},
               {"targetAcc", targetRole(1, false)}})
              .front();
      // Stored twice because finishEffect starts from preMessages_, while the other paths keep
      // result_.messages.
      preMessages_.push_back(flung);
      result_.messages.push_back(flung);
    }
  }
  // Struggle skips the type lookup, so factors_ keeps its initial value.
  if (!struggle_) {
    factors_ = moveTypeFactors();
  }
  mementoSelfFaint();
  if (std::optional<AttackResult> ended = hitChecks()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = itemSwapProgram()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = restrictionPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = selfStatusPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = abilityChangePrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = groundFieldPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = moveNumberPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = typeImmunityCheck()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = foeStatusPrograms()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = targetMarkPrograms()) {
    return *ended;
  }
  // Comes after the type immunity check, so an immune target is not healed either.
  if (effect_ == "BATTLE_EFFECT_RANDOM_POWER_MAYBE_HEAL" && move_.power == 0) {
    return presentHealing();
  }
  if (std::optional<AttackResult> ended = sideFieldPrograms()) {
    return *ended;
  }
  // Stockpile itself is kept out of the healing programs and left to stockpileProgram.
  if (stockpileKind(effect_) != 1) {
    if (std::optional<AttackResult> ended = healingPrograms()) {
      return *ended;
    }
  }
  if (std::optional<AttackResult> ended = stockpileProgram()) {
    return *ended;
  }
  if (std::optional<AttackResult> ended = statusMoveGuards()) {
    return *ended;
  }
  return generalPath();
}

}  // namespace detail

std::optional<CounterRecord> counterRecord(const Zevuduz& user, std::string_view effect, std::string_view effectWord) {
  if (effect == "BATTLE_EFFECT_METAL_BURST") {
    // Metal Burst answers damage of either category, so it reads the common record; Counter and
    // Mirror Coat read only the physical or special one.
    return CounterRecord{user.damageTaken, user.damageSource, true};
  }
  // The content list leaves the effect word of most moves empty, so the effect name counts as well.
  if (effectWord == "counter" || effect == "BATTLE_EFFECT_COUNTER") {
    return CounterRecord{user.physicalDamageTaken, user.physicalDamageSource, false};
  }
  if (effectWord == "mirror_coat" || effect == "BATTLE_EFFECT_MIRROR_COAT") {
    return CounterRecord{user.specialDamageTaken, user.specialDamageSource, false};
  }
  return std::nullopt;
}

LocalizedText battlerName(const Zevuduz& battler) {
  if (!battler.nickname.empty()) return LocalizedText(battler.nickname);
  const std::int32_t species = battler.battleSpeciesId();
  // Captures the species number and not the battler, so the text stays valid after the battler
  // changes or is gone.
  return LocalizedText(
      [species](const Localization& localization) { return localizedSpeciesName(localization, species); });
}

// Decides whether a battler survives a hit on 1 HP. focusCell is passed by reference and not
// cleared here, so an item that triggered in one call still counts in the next one that shares the
// variable.
FocusItemOutcome focusItemOutcome(std::int32_t itemKind, std::int32_t hp, std::int32_t maxHp, std::int32_t damage,
                                  bool enduring, bool active, Random& random, std::int32_t& focusCell) {
  if (hp < 0 || maxHp < 1 || hp > maxHp) {
    throw std::invalid_argument("invalid held-item HP");
  }
  if (damage < 0) {
    throw std::invalid_argument("negative incoming damage");
  }
  // Endure goes first: the item is neither used up nor rolled for. With 20 HP, damage of 35
  // becomes 19.
  if (enduring) {
    return damage >= hp ? FocusItemOutcome{std::max(hp - 1, 0), false, 1} : FocusItemOutcome{damage, false, 0};
  }
  // Kind 5 works only from full HP and needs no luck; kind 6 has a 10 in 100 chance and is drawn
  // even when the hit would not be fatal.
  if (active && itemKind == 5 && hp == maxHp) {
    focusCell = 3;
  } else if (active && itemKind == 6 && random.nextInRange(0, 99) < 10) {
    focusCell = 2;
  }
  if (focusCell != 0 && damage >= hp) {
    // Only kind 5 is consumed, and only when it really prevented a knockout.
    return {std::max(hp - 1, 0), itemKind == 5, focusCell};
  }
  return {damage, false, 0};
}

std::int32_t protectThreshold(std::int32_t streak) {
  static constexpr std::array<std::int32_t, 4> kThresholds{65535, 32767, 16383, 8191};
  // The clamp keeps the table lookup in range for any streak, including a negative one.
  return kThresholds[static_cast<std::size_t>(std::clamp(streak, 0, 3))];
}

std::int32_t halfMaxHp(std::int32_t maxHp) {
  if (maxHp < 1) {
    throw std::invalid_argument("Invalid maximum HP");
  }
  // A maximum of 1 would halve to 0, so it stays 1; 101 gives 50.
  return maxHp == 1 ? 1 : maxHp / 2;
}

// The move is taken by value, so the changes run() makes to its power and effect word do not reach
// the caller.
AttackResult applyMoveEffect(const Database& database, Zevuduz& user, Zevuduz& target, Move move, Random& random,
                             BattleState* battle, std::size_t targetSide, bool isStruggle, std::int32_t hitPhase,
                             std::int32_t& focusCell, AttackStepContext* stepContext,
                             const AttackExecutionCallbacks& callbacks, std::array<std::int32_t, 2>& damageByCategory,
                             AttackExecutionMode mode) {
  // The side is used as an index into per-side arrays, so it is checked before the call object is
  // built.
  if (targetSide > 1) {
    throw std::invalid_argument("Invalid target side");
  }
  detail::EffectCall call(database, user, target, std::move(move), random, battle, targetSide, isStruggle, hitPhase,
                          focusCell, stepContext, callbacks, damageByCategory, mode);
  return call.run();
}

}  // namespace yorl
