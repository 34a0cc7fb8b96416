// The ability hooks: each validates its input, answers from the ability numbers and keeps no state.
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"

#include <stdexcept>

namespace yorl {
namespace {

// Answers how an ability changes one number or one yes-no question of a battle, so that a caller
// can ask for each effect on its own. Input out of range ends in std::invalid_argument through the
// small check functions below. Questions about the target's ability usually go through
// countedTarget, which hides it from a Mold Breaker user; noGuardApplies and, for some sources,
// abilityPreventsStatus count it even then. weatherOf turns a weather name into the number the
// hooks compare, and weatherIs treats negated weather as absent. A value passed through several
// hooks depends on the order of the calls, since each one scales what it is given.
[[noreturn]] void invalidContext() { throw std::invalid_argument("Invalid Gen4 ability context"); }

void checkAbility(gen4::Ability ability) {
  // The sign is tested before the cast, because -1 as an unsigned number would be 4294967295 and
  // reach the lookup as a huge id.
  if (ability < 0 || !toGen4Ability(static_cast<std::uint32_t>(ability))) {
    invalidContext();
  }
}

void checkPair(AbilityPair abilities) {
  checkAbility(abilities.user);
  checkAbility(abilities.target);
}

void checkWeather(BattleWeather weather) {
  // The negated flag plays no part here: negated weather must still carry a kind from 0 to 4.
  if (weather.kind < 0 || weather.kind > 4) {
    invalidContext();
  }
}

void checkStage(std::int32_t stage) {
  if (stage < -6 || stage > 6) {
    invalidContext();
  }
}

// The target's ability as it counts: none against a Mold Breaker user.
gen4::Ability countedTarget(AbilityPair abilities) { return abilities.user == kMoldBreaker ? 0 : abilities.target; }

// Negation hides the weather without erasing its kind, so rules must ask here rather than compare
// kind themselves.
bool weatherIs(BattleWeather weather, std::int32_t kind) { return !weather.negated && weather.kind == kind; }

}  // namespace

// An empty name leaves kind at 0, while an unknown name throws instead of passing as no weather.
// Both battlers are looked at because Cloud Nine on either one is enough to negate.
BattleWeather weatherOf(std::string_view weatherName, const Zevuduz& first, const Zevuduz& second) {
  BattleWeather weather;
  if (weatherName == "sun") {
    weather.kind = 1;
  } else if (weatherName == "rain") {
    weather.kind = 2;
  } else if (weatherName == "sand") {
    weather.kind = 3;
  } else if (weatherName == "hail") {
    weather.kind = 4;
  } else if (!weatherName.empty()) {
    throw std::invalid_argument("Invalid battle weather");
  }
  weather.negated = isCloudNine(activeAbility(first)) || isCloudNine(activeAbility(second));
  return weather;
}

// One call applies one kind and returns the power unchanged when its condition fails, so results
// can be chained. The context is checked in full whatever the kind, so even fields that a kind
// does not read must be in range.
std::int32_t abilityPowerHook(std::int32_t kind, std::int32_t power, const AbilityPowerContext& context) {
  checkPair(context.abilities);
  // The maximum HP must be at least 1 and not below the current HP; a user with 0 HP is accepted.
  if (power < 0 || power > 1000000 || context.moveType < 0 || context.moveType > 17 || context.userHp < 0 ||
      context.userMaxHp < 1 || context.userMaxHp < context.userHp || context.userGender < 0 || context.userGender > 2 ||
      context.targetGender < 0 || context.targetGender > 2) {
    invalidContext();
  }
  const gen4::Ability user = context.abilities.user;
  const gen4::Ability target = countedTarget(context.abilities);
  const bool fire = context.moveType == 1;
  switch (kind) {
    case 0:
      return user == kReckless && context.recoil && !context.struggle ? scaleByAbility(power, 12, 10) : power;
    case 1:
      // The limit is tested on the power handed in, so scaling done earlier decides whether it is
      // met: 60 is boosted, 61 is not.
      return user == kTechnician && power <= 60 && !context.struggle ? scaleByAbility(power, 15, 10) : power;
    case 2:
      // The halving drops the remainder: 75 becomes 37, and 1 becomes 0.
      return target == kThickFat && (fire || context.moveType == 5) ? power / 2 : power;
    case 3: {
      const bool pinchType = (user == kOvergrow && context.moveType == 4) || (user == kBlaze && fire) ||
                             (user == kTorrent && context.moveType == 2) || (user == kSwarm && context.moveType == 11);
      // The third is a whole-number division, so the limit is rounded down. With a maximum of 100
      // HP it is 33: the boost holds at 33 HP and is gone at 34.
      return pinchType && context.userHp <= context.userMaxHp / 3 ? scaleByAbility(power, 150, 100) : power;
    }
    case 4:
      return target == kHeatproof && fire ? power / 2 : power;
    case 5:
      return target == kDrySkin && fire ? scaleByAbility(power, 125, 100) : power;
    case 6:
      // A genderless battler on either side leaves the power alone; otherwise equal genders raise
      // it to 125/100 and different ones lower it to 75/100.
      if (user != kRivalry || context.userGender == 0 || context.targetGender == 0) {
        return power;
      }
      return context.userGender == context.targetGender ? scaleByAbility(power, 125, 100)
                                                        : scaleByAbility(power, 75, 100);
    case 7:
      return user == kIronFist && context.punch ? scaleByAbility(power, 12, 10) : power;
    default:
      throw std::invalid_argument("Invalid power hook");
  }
}

// Only the user's ability is passed in, so Mold Breaker has no bearing here. The stat must be at
// least 1, unlike the power in abilityPowerHook, which may be 0.
std::int32_t abilityAttackHook(std::int32_t kind, std::int32_t stat, std::int32_t category, gen4::Ability userAbility,
                               std::int32_t statusCode, BattleWeather weather) {
  checkAbility(userAbility);
  if (stat < 1 || stat > 1000000 || category < 0 || category > 2 || statusCode < 0 || statusCode > 6) {
    invalidContext();
  }
  checkWeather(weather);
  const bool physical = category == 0;
  switch (kind) {
    case 0:
      return (userAbility == kHugePower || userAbility == kPurePower) && physical ? scaleByAbility(stat, 2, 1) : stat;
    case 1:
      // Hustle needs no status, while Guts needs some nonzero status code, whichever it is. Both
      // give the same 150/100 and apply to category 0 alone.
      return physical && (userAbility == kHustle || (userAbility == kGuts && statusCode != 0))
                 ? scaleByAbility(stat, 150, 100)
                 : stat;
    case 2:
      return userAbility == kSolarPower && category == 1 && weatherIs(weather, 1) ? scaleByAbility(stat, 15, 10) : stat;
    default:
      throw std::invalid_argument("Invalid attack hook");
  }
}

// Unaware works crosswise: the target's cancels the attacking stage, and the user's cancels the
// defending stage. With an attack stage of 2 against an Unaware target, the first result is 0.
std::pair<std::int32_t, std::int32_t> effectiveDamageStages(AbilityPair abilities, std::int32_t attackStage,
                                                            std::int32_t defenseStage) {
  checkPair(abilities);
  checkStage(attackStage);
  checkStage(defenseStage);
  // Against a Mold Breaker user this is 0, so neither Unaware nor a stage-scaling ability of the
  // target counts.
  const gen4::Ability target = countedTarget(abilities);
  const std::int32_t attack = target == kUnaware ? 0 : abilityScaledStageChange(attackStage, abilities.user);
  const std::int32_t defense = abilities.user == kUnaware ? 0 : abilityScaledStageChange(defenseStage, target);
  return {attack, defense};
}

// The factors are applied one after another to the running value, so they multiply rather than
// add. Compound Eyes with an effective Sand Veil gives 130/100 times 80/100, about 1.04, not 1.10.
// The result is not cut to 100 here, and moving a step could change the rounding.
std::int32_t abilityAccuracy(std::int32_t accuracy, AbilityPair abilities, std::int32_t category, BattleWeather weather,
                             bool targetConfused, bool fog) {
  checkPair(abilities);
  if (accuracy < 0 || accuracy > 10000 || category < 0 || category > 2) {
    invalidContext();
  }
  checkWeather(weather);
  const gen4::Ability target = countedTarget(abilities);
  std::int32_t value = accuracy;
  if (abilities.user == kCompoundEyes) {
    value = scaleByAbility(value, 130, 100);
  }
  if ((target == kSnowCloak && weatherIs(weather, 4)) || (target == kSandVeil && weatherIs(weather, 3))) {
    value = scaleByAbility(value, 80, 100);
  }
  // Fog comes as its own flag beside the weather kind, yet Cloud Nine cancels it as well through
  // the negated flag.
  if (fog && !weather.negated) {
    value = scaleByAbility(value, 6, 10);
  }
  if (abilities.user == kHustle && category == 0) {
    value = scaleByAbility(value, 80, 100);
  }
  if (target == kTangledFeet && targetConfused) {
    value = scaleByAbility(value, 50, 100);
  }
  return value;
}

bool noGuardApplies(AbilityPair abilities) {
  checkPair(abilities);
  // Both abilities are read as they stand, so a target's No Guard counts even against a Mold
  // Breaker user.
  return abilities.user == kNoGuard || abilities.target == kNoGuard;
}

bool isCloudNine(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kCloudNine;
}

// Super Luck adds one stage with a ceiling of 4: stage 3 becomes 4, and stage 4 stays 4.
std::int32_t abilityCriticalStage(std::int32_t stage, gen4::Ability ability) {
  checkAbility(ability);
  if (stage < 0 || stage > 8) {
    invalidContext();
  }
  if (ability != kSuperLuck) {
    return stage;
  }
  return stage + 1 > 4 ? 4 : stage + 1;
}

bool blocksCriticalHits(AbilityPair abilities) {
  checkPair(abilities);
  const gen4::Ability target = countedTarget(abilities);
  return target == kShellArmor || target == kBattleArmor;
}

// The ability is checked even for a hit that is not critical, so a bad id fails on every path.
std::int32_t criticalMultiplierOf(gen4::Ability ability, bool critical) {
  checkAbility(ability);
  if (!critical) {
    return 1;
  }
  return ability == kSniper ? 3 : 2;
}

// Returns a code, not a factor: 0 for no bonus, 1 for the ordinary one and 2 for Adaptability.
std::int32_t stabKind(gen4::Ability ability, bool sameType) {
  checkAbility(ability);
  if (!sameType) {
    return 0;
  }
  return ability == kAdaptability ? 2 : 1;
}

bool hasGuts(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kGuts;
}

bool reducesSuperEffective(AbilityPair abilities) {
  checkPair(abilities);
  const gen4::Ability target = countedTarget(abilities);
  return target == kFilter || target == kSolidRock;
}

bool hasTintedLens(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kTintedLens;
}

bool scrappyApplies(gen4::Ability ability, std::int32_t moveType) {
  checkAbility(ability);
  if (moveType < 0 || moveType > 17) {
    invalidContext();
  }
  return ability == kScrappy && (moveType == 0 || moveType == 6);
}

// The first matching rule decides, and the code it returns tells the caller what to do beyond
// stopping the move. Nothing is healed or changed here.
std::int32_t typeImmunityAbility(const TypeImmunityContext& context) {
  checkPair(context.abilities);
  if (context.moveType < 0 || context.moveType > 17 || context.power < 0 || context.power > 1000000 ||
      context.targetStatus < 0 || context.targetStatus > 6) {
    invalidContext();
  }
  const gen4::Ability target = countedTarget(context.abilities);
  const std::int32_t type = context.moveType;
  // Gravity or an Iron Ball grounds the holder, and either one is enough to switch this immunity
  // off.
  if (target == kLevitate && type == 8 && !context.gravity && !context.ironBall) {
    return 1;
  }
  if (target == kMotorDrive && type == 3) {
    return 4;
  }
  // Power is not looked at for this type, so moves with 0 power are absorbed too. The next rule,
  // for type 2, does require power.
  if (target == kVoltAbsorb && type == 3) {
    return 2;
  }
  if ((target == kWaterAbsorb || target == kDrySkin) && type == 2 && context.power != 0) {
    return 2;
  }
  if (target == kSoundproof && context.sound) {
    return 1;
  }
  // A move without power is taken in only when it is Will-O-Wisp; other type 1 moves need power
  // above 0.
  if (target == kFlashFire && type == 1 && context.targetStatus != 6 && (context.power != 0 || context.willOWisp)) {
    return 3;
  }
  return 0;
}

bool hasShieldDust(AbilityPair abilities) {
  checkPair(abilities);
  return abilities.target == kShieldDust && abilities.user != kMoldBreaker;
}

bool abilityPreventsStatus(AbilityPair abilities, StatusKind kind, StatusSource source, BattleWeather weather) {
  checkPair(abilities);
  checkWeather(weather);
  const auto kindNumber = static_cast<std::int32_t>(kind);
  const auto sourceNumber = static_cast<std::int32_t>(source);
  // An enum with a fixed underlying type can hold numbers outside its named values, so both are
  // checked as numbers before the rules use them.
  if (kindNumber < 0 || kindNumber > 8 || sourceNumber < 0 || sourceNumber > 6) {
    invalidContext();
  }
  // Mold Breaker gets past the ability only for Move, Secondary and Ability, numbers 0 to 2. For
  // the remaining sources, such as a hazard or a held item, the target's ability counts in full.
  const gen4::Ability target = sourceNumber <= 2 ? countedTarget(abilities) : abilities.target;
  // This comes before the switch because it covers each kind, flinching included, as long as the
  // source is a secondary effect.
  if (source == StatusSource::Secondary && target == kShieldDust) {
    return true;
  }
  // Kinds 0 to 5 run from Poison to Freeze, so confusion, infatuation and flinching pass this rule
  // even in the sun.
  if (target == kLeafGuard && kindNumber <= 5 && weatherIs(weather, 1)) {
    return true;
  }
  switch (kind) {
    case StatusKind::Poison:
    case StatusKind::BadPoison:
      return target == kImmunity;
    case StatusKind::Burn:
      return target == kWaterVeil;
    case StatusKind::Paralysis:
      return target == kLimber;
    case StatusKind::Sleep:
      return target == kInsomnia || target == kVitalSpirit;
    case StatusKind::Freeze:
      return target == kMagmaArmor;
    case StatusKind::Confusion:
      return target == kOwnTempo;
    case StatusKind::Infatuation:
      return target == kOblivious;
    case StatusKind::Flinch:
      return target == kInnerFocus;
  }
  return false;
}

// The direction of the change is not passed in, so this must be asked for drops alone; a rise
// would be refused just the same.
bool abilityPreventsStatDrop(AbilityPair abilities, std::int32_t stat, StatusSource source) {
  checkPair(abilities);
  const auto sourceNumber = static_cast<std::int32_t>(source);
  if (stat < 0 || stat > 6 || sourceNumber < 0 || sourceNumber > 6) {
    invalidContext();
  }
  // A drop the battler causes itself goes through whatever its ability.
  if (source == StatusSource::Self) {
    return false;
  }
  const gen4::Ability target = countedTarget(abilities);
  return target == kClearBody || target == kWhiteSmoke || (target == kHyperCutter && stat == 0) ||
         (target == kKeenEye && stat == 5) || (target == kShieldDust && source == StatusSource::Secondary);
}

bool hasSuctionCups(AbilityPair abilities) {
  checkPair(abilities);
  return abilities.target == kSuctionCups && abilities.user != kMoldBreaker;
}

bool hasStickyHold(AbilityPair abilities) {
  checkPair(abilities);
  return abilities.target == kStickyHold && abilities.user != kMoldBreaker;
}

bool abilityPreventsRecoil(gen4::Ability ability, bool struggle) {
  checkAbility(ability);
  // Struggle comes first, so its recoil is not prevented even by Magic Guard.
  return !struggle && (ability == kMagicGuard || ability == kRockHead);
}

bool hasMagicGuard(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kMagicGuard;
}

bool abilityPreventsIndirectDamage(gen4::Ability ability, IndirectDamageKind kind) {
  checkAbility(ability);
  if (kind < 0 || kind > 16) {
    invalidContext();
  }
  // Kinds 0 to 3 must leave before the next test, or Magic Guard would stop them too.
  if (kind <= 3) {
    return false;
  }
  return ability == kMagicGuard || (ability == kRockHead && kind == 4) || (ability == kSandVeil && kind == 8) ||
         ((ability == kIceBody || ability == kSnowCloak) && kind == 9);
}

bool hasDamp(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kDamp;
}

std::int32_t sleepCountdownStep(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kEarlyBird ? 2 : 1;
}

// The doubled chance is not capped: 60 becomes 120, so callers must accept results up to 200.
std::int32_t abilityScaledEffectChance(std::int32_t chance, gen4::Ability ability) {
  checkAbility(ability);
  if (chance < 0 || chance > 100) {
    invalidContext();
  }
  return ability == kSereneGrace ? chance * 2 : chance;
}

std::int32_t multiHitCount(std::int32_t hits, gen4::Ability ability) {
  checkAbility(ability);
  // The rolled count must be 2 to 5 even with Skill Link, which then ignores it and answers 5.
  if (hits < 2 || hits > 5) {
    invalidContext();
  }
  return ability == kSkillLink ? 5 : hits;
}

bool hasPressure(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kPressure;
}

// A smaller divisor gives a larger share: for 100 HP, dividing by 2 gives 50 and dividing by 4
// gives 25.
std::int32_t pinchBerryDivisor(gen4::Ability ability) {
  checkAbility(ability);
  return ability == kGluttony ? 2 : 4;
}

}  // namespace yorl
